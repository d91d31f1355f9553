/*
 * Turns JSON documents into named assets and templates that other code looks up by name. Loading
 * runs in two stages: the documents' entries are first registered under their names, then the
 * waiting ones are built, so an entry may refer to another that stands later or in another file.
 * Building is recursive: a field that says "@Name" builds its target on the spot, and each entry's
 * state keeps it from being built twice or descending forever. The entries own the finished
 * objects, while the parsed documents live only until the build ends. A faulty entry is logged and
 * refused, and loading goes on with the others.
 */
#include "engine/content/ContentLibrary.h"

#include <fmt/format.h>

#include "engine/content/HierarchyReader.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"

namespace engine {

using json = JsonNode;

ContentLibrary::~ContentLibrary() = default;

// A file that cannot be read or parsed is logged and skipped; the rest of the folder still loads.
void ContentLibrary::LoadFolder(std::string_view folder, const AssetReader& reader) {
    std::vector<std::string> files;
    std::string error;
    if (!reader.List(folder, ".json", files, error)) Log::Error(fmt::format("Content: {}", error));
    std::string text;  // one buffer for the folder's files
    for (const std::string& name : files) {
        const std::string shown = fmt::format("{}/{}", folder, name);
        if (reader.Read(shown, text, error) != FileRead::Ok) {
            Log::Error(fmt::format("{}: cannot be read: {}", shown, error));
            continue;
        }
        auto document = std::make_unique<JsonTree>();
        if (!document->Parse(text, error)) {
            Log::Error(fmt::format("{}: cannot be read: {}", shown, error));
            continue;
        }
        AddEntries(document->Root(), shown);
        documents_.push_back(std::move(document));
    }
    // Runs after the last file, so "@Name" can reach across the folder whatever order the files
    // are listed in. A name that only a later load brings in is not found here, and the entry
    // asking for it is refused for good.
    BuildWaiting();
}

void ContentLibrary::LoadDocument(const nlohmann::json& document, const std::string& file) {
    auto tree = std::make_unique<JsonTree>();
    std::string error;
    // The tree parses text, so the document is written out first. The replace handler puts a
    // substitute character where a string is not valid UTF-8; the default handler would throw.
    const std::string text =
        document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!tree->Parse(text, error)) {
        Log::Error(fmt::format("{}: cannot be read: {}", file, error));
        return;
    }
    AddEntries(tree->Root(), file);
    documents_.push_back(std::move(tree));
    BuildWaiting();
}

// Registers entries without building them. Each keeps a pointer into the parsed tree, so the
// caller must hold that tree in documents_ until BuildWaiting is done.
void ContentLibrary::AddEntries(const json& document, const std::string& file) {
    if (!document.is_object()) {
        Log::Error(fmt::format("{}: expects an object with \"assets\" and \"templates\"", file));
        return;
    }
    for (const auto& item : document.items()) {
        const bool templates = item.key() == "templates";
        if (!templates && item.key() != "assets") {
            Log::Error(fmt::format("{}: unknown field \"{}\"", file, item.key()));
            continue;
        }
        if (!item.value().is_array()) {
            Log::Error(fmt::format("{}: field \"{}\" expects a list", file, item.key()));
            continue;
        }
        for (size_t i = 0; i < item.value().size(); ++i) {
            const json& e = item.value()[i];
            // An entry that is not an object gets end() here, so the test below rejects it
            // together with a missing, non-string or empty name. The third faulty asset is
            // reported as assets[2], counting from zero.
            const auto name = e.is_object() ? e.find("name") : e.end();
            if (name == e.end() || !name->is_string() ||
                name->get_ref<const std::string&>().empty()) {
                Log::Error(fmt::format("{}: {}[{}]: needs a \"name\"", file, item.key(), i));
                continue;
            }
            const std::string& n = name->get_ref<const std::string&>();
            // Assets and templates share one set of names, across loads too. The first holder
            // keeps the name, even if it was refused.
            if (const auto it = entries_.find(n); it != entries_.end()) {
                Log::Error(
                    fmt::format("{}: {}: the name is taken (by {})", file, n, it->second.file));
                continue;
            }
            Entry& entry = entries_[n];
            entry.file = file;
            entry.json = &e;
            entry.isTemplate = templates;
        }
    }
}

void ContentLibrary::BuildWaiting() {
    std::string why;
    for (auto& [name, entry] : entries_) {
        // Ensure may build other entries on the way, so the state is checked anew at each step. It
        // logs refusals itself, which is why the reason is dropped here.
        if (entry.state == State::Waiting) Ensure(name, why);
    }
    for (auto& [name, entry] : entries_) {
        // These pointers lead into the trees freed just below, so they are cleared first.
        entry.json = nullptr;
    }
    documents_.clear();
}

// Gives nullptr alike for an unknown name, a refused entry and one still being built. The library
// keeps ownership of the result.
Object* ContentLibrary::Find(std::string_view name) const {
    const auto it = entries_.find(name);
    if (it == entries_.end() || it->second.state != State::Ready) return nullptr;
    return it->second.object.get();
}

int ContentLibrary::loadedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return e.second.state == State::Ready;
    }));
}

// Counts only registered entries: a duplicate, a nameless entry or an unreadable file is logged
// but not counted.
int ContentLibrary::refusedCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return e.second.state == State::Refused;
    }));
}

// Returns the named object, building it first if it is still waiting, or nullptr with the reason
// in why.
Object* ContentLibrary::Ensure(std::string_view name, std::string& why) {
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        why = fmt::format("names no asset or template: \"@{}\"", name);
        return nullptr;
    }
    Entry& entry = it->second;
    switch (entry.state) {
        case State::Ready:
            return entry.object.get();
        case State::Refused:
            why = fmt::format("names a refused entry: \"@{}\"", name);
            return nullptr;
        case State::Building:
            // If asset A names B and B names A, B receives A's object here while A's fields are
            // still being read. Only the pointer may be relied on at that point, not the values.
            if (!entry.isTemplate && entry.object) return entry.object.get();  // assets may cycle
            why = fmt::format("names a template that contains itself: \"@{}\"", name);
            return nullptr;
        case State::Waiting:
            break;
    }
    // Set before the builder runs, so that a reference leading back here is recognised as a cycle.
    entry.state = State::Building;
    if (entry.isTemplate) {
        BuildTemplate(it->first, entry);
    } else {
        BuildAsset(it->first, entry);
    }
    // The builders return nothing: they set Ready on success, and any early return leaves the
    // state at Building, which counts as failure.
    if (entry.state != State::Ready) {
        entry.object.reset();
        entry.state = State::Refused;
        Log::Error(fmt::format("{}: {} \"{}\" refused", entry.file,
                               entry.isTemplate ? "template" : "asset", it->first));
        why = fmt::format("names a refused entry: \"@{}\"", name);
        return nullptr;
    }
    return entry.object.get();
}

void ContentLibrary::BuildAsset(const std::string& name, Entry& entry) {
    const json& e = *entry.json;
    // Named for messages only, so made only for one.
    const auto where = [&] { return fmt::format("{}: {}", entry.file, name); };
    const auto type = e.find("type");
    if (type == e.end() || !type->is_string()) {
        Log::Error(fmt::format("{}: an asset needs \"type\"", where()));
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    // The object is stored in the entry before its fields are read, which is what lets assets
    // refer to each other in a cycle.
    entry.object = TypeRegistry::NewAsset(typeName);
    if (!entry.object) {
        Log::Error(fmt::format("{}: unknown asset type \"{}\"", where(), typeName));
        return;
    }
    bool ok = true;
    for (const auto& item : e.items()) {
        if (item.key() != "name" && item.key() != "type" && item.key() != "fields") {
            Log::Error(fmt::format("{} [{}]: unknown field \"{}\"", where(), typeName, item.key()));
            ok = false;
        }
    }
    entry.object->SetName(name);
    if (const auto fields = e.find("fields"); fields != e.end()) {
        JsonNodeReadOptions options;
        options.describe = [&] { return fmt::format("{} [{}]", where(), typeName); };
        options.strict = true;
        options.resolve = [this](const json& value, bool (*accepts)(Object*), std::string_view,
                                 std::string& why) -> Object* {
            // rfind with position 0 tests only the start of the string, so it works as a prefix
            // check.
            if (!value.is_string() || value.get_ref<const std::string&>().rfind('@', 0) != 0) {
                why = "expects \"@Name\" of an asset or template";
                return nullptr;
            }
            const std::string& text = value.get_ref<const std::string&>();
            const auto [target, part] =
                content::SplitLibraryReference(std::string_view(text).substr(1));
            Object* found = Ensure(target, why);
            return found ? content::PickInEntry(*found, part, accepts, text, why) : nullptr;
        };
        DataAsset& asset = *entry.object;
        // The read comes first in the && so that it runs, and reports its own faults, even after
        // an unknown key has already failed the asset.
        ok = ReadJsonFields(
                 *fields, [&asset](FieldVisitor& v) { asset.Fields(v); }, options) &&
             ok;
        // Called even when a field was faulty, but not for an asset without "fields".
        if (auto* callbacks = dynamic_cast<SerializationCallbacks*>(&asset))
            callbacks->OnAfterDeserialize();
    }
    if (ok) entry.state = State::Ready;
}

void ContentLibrary::BuildTemplate(const std::string& name, Entry& entry) {
    // Nested references go through Ensure as well, so a template that reaches itself, directly or
    // through others, finds itself Building and is refused.
    content::HierarchyReader reader(
        entry.file, [this](std::string_view n, std::string& why) { return Ensure(n, why); });
    std::unique_ptr<SceneObject> root;
    reader.Build(*entry.json, nullptr, nullptr, &root);
    if (!root) return;
    reader.ReadFields();
    if (reader.AnyFault()) return;
    root->SetName(name);
    // Stored only once the whole hierarchy has been read without a fault, so a half-built template
    // is never handed out.
    entry.object = std::make_unique<Template>(name, std::move(root));
    entry.state = State::Ready;
}

}  // namespace engine
