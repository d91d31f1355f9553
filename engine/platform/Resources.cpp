/*
 * Turns resource names into shared assets held in one process-wide store. A load looks in the map
 * first, then reads the JSON, checks its type, builds the asset through the caller's factory and
 * fills its fields. Assets made at run time go to a separate list that loads never search. Callers
 * get raw pointers or references, which stay good until UnloadAll.
 */
#include "engine/platform/Resources.h"

#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/platform/AssetReader.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Keyed by type name, then resource name.
using LoadedMap = std::map<std::pair<std::string, std::string>, std::unique_ptr<DataAsset>>;

struct Store {
    // Freeing an asset at exit updates the object table, so the table is made first and thus
    // outlives the store.
    Store() { detail::SlotGenerations(); }
    LoadedMap loaded;
    std::vector<std::unique_ptr<DataAsset>> created;
};

Store& TheStore() {
    static Store store;
    return store;
}

LoadedMap& Loaded() {
    return TheStore().loaded;
}

std::vector<std::unique_ptr<DataAsset>>& Created() {
    return TheStore().created;
}

}  // namespace

fs::path Resources::PathOf(std::string_view name) {
    return AssetsFolder::Root() / "resources" / (std::string(name) + ".json");
}

DataAsset* Resources::LoadAsset(std::string_view name, std::string_view typeName,
                                const std::function<std::unique_ptr<DataAsset>()>& make) {
    LoadedMap& loaded = Loaded();
    std::pair<std::string, std::string> key{std::string(typeName), std::string(name)};
    // Failures return before anything is stored, so only a successful load is answered from here.
    // The type is part of the key, so a hit under one type never answers for another.
    if (auto it = loaded.find(key); it != loaded.end()) return it->second.get();

    const fs::path path = PathOf(name);
    // One buffer for every resource: its storage is reused from file to file.
    static std::string text;
    std::string error;
    switch (AssetReader::Shared().Read("resources/" + std::string(name) + ".json", text, error)) {
        case FileRead::Ok:
            break;
        case FileRead::Missing:
            return nullptr;
        case FileRead::Failed:
            Log::Error(fmt::format("Resources: {}", error));
            return nullptr;
    }
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        Log::Error(fmt::format("Resources: \"{}\" cannot be read: {}", path.string(), e.what()));
        return nullptr;
    }
    const auto type = doc.is_object() ? doc.find("type") : doc.end();
    // The order of the tests matters: the iterator is read only once the root is known to be an
    // object holding the key, so [], {} and {"type": 3} all stop here.
    if (!doc.is_object() || type == doc.end() || !type->is_string()) {
        Log::Error(fmt::format("Resources: \"{}\" has no \"type\"", path.string()));
        return nullptr;
    }
    if (type->get_ref<const std::string&>() != typeName) {
        Log::Error(fmt::format("Resources: \"{}\" holds a {}, not a {}", path.string(),
                               type->get_ref<const std::string&>(), typeName));
        return nullptr;
    }

    std::unique_ptr<DataAsset> asset = make();
    asset->SetName(std::string(name));
    static const json kNoFields = json::object();
    const json& fields = doc.contains("fields") ? doc.at("fields") : kNoFields;
    ReadJsonFields(fields, *asset, {}, fmt::format("Resources: {}", name));
    // Taken before the move below empties asset; the map holds the object through a pointer, so
    // later inserts do not move it.
    DataAsset* result = asset.get();
    loaded.emplace(std::move(key), std::move(asset));
    return result;
}

void Resources::Keep(std::unique_ptr<DataAsset> asset) {
    Created().push_back(std::move(asset));
}

void Resources::UnloadAll() {
    // Moved out first: an asset's destructor may load or create another.
    LoadedMap loaded = std::move(Loaded());
    std::vector<std::unique_ptr<DataAsset>> created = std::move(Created());
    // A moved-from container has no guaranteed contents, so both are emptied explicitly. The old
    // assets die at the closing brace, created ones before loaded ones, and whatever their
    // destructors add stays in the store.
    Loaded().clear();
    Created().clear();
}

}  // namespace engine
