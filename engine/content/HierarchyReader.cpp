/*
 * Builds scene objects from JSON entries in two passes that share the reader's lists. Build
 * recurses through an entry and its children, makes or copies the object, applies its plain values
 * and queues its components' field nodes in pending_. ReadFields then works through that queue and
 * hands references to Resolve, which asks lookup_ for "@" texts and walks the built tree from
 * roots_ or the holder for paths. Faults mark objects in refused_, and path references leave
 * entries in dependencies_, so refusal can spread at the end. The JSON nodes and the built objects
 * must stay alive until ReadFields returns, since the queue holds plain pointers to both.
 */
#include "engine/content/HierarchyReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "engine/core/Clone.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/reflect/JsonFields.h"

namespace engine::content {

using json = JsonNode;

namespace {

// A key missing here faults its object even if the code below reads it, so a new key has to be
// added in both places.
constexpr std::array<std::string_view, 9> kObjectKeys{
    "name", "tag", "active", "position", "rotation", "scale", "template", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentKeys{"type", "enabled", "fields"};

template <size_t N>
bool Known(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// `out` is written only after the size and all three elements have passed, so a list such as [1,
// "2", 3] returns false and leaves it as it was.
bool ReadVector3(const json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const json& x : j)
        if (!x.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return true;
}

}  // namespace

// Splits at the first '#': "Mixer#Music" gives "Mixer" and "Music", while "Mixer" and "Mixer#"
// both give an empty part. The results are views into `reference`, so its text must outlive them.
std::pair<std::string_view, std::string_view> SplitLibraryReference(std::string_view reference) {
    const size_t hash = reference.find('#');
    if (hash == std::string_view::npos) return {reference, {}};
    return {reference.substr(0, hash), reference.substr(hash + 1)};
}

namespace {

// On `o`: the component of type `type`, or with no type the object itself or its first
// component `accepts` takes. `shown` names `o` in messages.
Object* PickOn(const SceneObject& o, std::string_view type, bool (*accepts)(Object*),
               std::string_view text, std::string_view shown, std::string& why) {
    // `accepts` and the result need a non-const Object; nothing is changed here.
    auto* object = const_cast<SceneObject*>(&o);
    if (type.empty() && accepts(object)) return object;
    bool typed = false;
    for (const auto& c : o.Components()) {
        if (!type.empty() && c->TypeName() != type) continue;
        typed = true;
        if (accepts(c.get())) return c.get();
        // A named type is settled by its first component, even when `accepts` turns it down;
        // without a type the search goes on through the remaining components.
        if (!type.empty()) break;
    }
    // `typed` stays false with a named type only when no component has that type, which picks the
    // second message: "#Light" on an object without one reports the missing component, not a wrong
    // type.
    why = typed || type.empty() ? fmt::format("names an object of another type: \"{}\"", text)
                                : fmt::format("names no component {} on \"{}\"", type, shown);
    return nullptr;
}

}  // namespace

Object* PickInEntry(Object& found, std::string_view part, bool (*accepts)(Object*),
                    std::string_view text, std::string& why) {
    // A template can stand for itself or for its root. For "@Coin", a field that takes a Template
    // gets the template; otherwise the root object and then its components are tried. With
    // "@Coin#RigidBody" the template itself is skipped and that component of the root is looked
    // up.
    if (const auto* t = dynamic_cast<const Template*>(&found)) {
        if (part.empty() && accepts(&found)) return &found;
        return PickOn(t->Root(), part, accepts, text, text.substr(0, text.find('#')), why);
    }
    Object* picked = &found;
    if (!part.empty()) {
        const auto* asset = dynamic_cast<const DataAsset*>(&found);
        // Only a DataAsset can have parts; for another kind of object a part ends in the same
        // error as an unknown part name.
        picked = asset ? asset->FindPart(part) : nullptr;
        if (!picked) {
            why = fmt::format("names no part \"{}\" of \"{}\"", part, found.Name());
            return nullptr;
        }
    }
    if (accepts(picked)) return picked;
    why = fmt::format("names an object of another type: \"{}\"", text);
    return nullptr;
}

HierarchyReader::HierarchyReader(std::string file, LibraryLookup lookup)
    : file_(std::move(file)), lookup_(std::move(lookup)) {}

std::string HierarchyReader::PathOf(const SceneObject& o) const {
    // Every object the reader made or copied hangs below one it made without a parent, and
    // nothing renames them while a file is read, so the names up the tree are the path: made
    // when a message needs it, not kept for every object.
    if (!o.Parent()) return o.Name();
    std::string path = PathOf(*o.Parent());
    // An unnamed root gives an empty path, and then no slash is put in front: its child "Wheel" is
    // "Wheel", while below "Car" it is "Car/Wheel".
    if (!path.empty()) path += '/';
    path += o.Name();
    return path;
}

// Gives the prefix of a message, such as "scenes/Game.json: Car/Wheel", with " [RigidBody]" added
// when the fault lies in a component.
std::string HierarchyReader::Where(const SceneObject& o, std::string_view type) const {
    if (type.empty()) return fmt::format("{}: {}", file_, PathOf(o));
    return fmt::format("{}: {} [{}]", file_, PathOf(o), type);
}

// With a null `object` the fault is only logged: a root entry that could not be made has nothing
// to mark, so AnyFault does not show it and the caller learns of it from Build's null result.
void HierarchyReader::Fault(SceneObject* object, const std::string& where, std::string_view what) {
    Log::Error(fmt::format("{}: {}", where, what));
    if (object) refused_.insert(object);
}

// refused_ holds only the objects marked directly. Walking up the parents makes a mark cover
// everything below it, so children need no marks of their own.
bool HierarchyReader::IsRefused(const SceneObject& o) const {
    for (const SceneObject* p = &o; p; p = p->Parent()) {
        if (refused_.count(p)) return true;
    }
    return false;
}

SceneObject* HierarchyReader::Build(const json& entry, Scene* scene, SceneObject* parent,
                                    std::unique_ptr<SceneObject>* prototypeRoot) {
    const auto nameIt = entry.is_object() ? entry.find("name") : entry.end();
    const bool named = entry.is_object() && nameIt != entry.end() && nameIt->is_string();
    std::string name = named ? nameIt->get<std::string>() : std::string();
    // Without a usable name, messages borrow the template reference. The comparison counts as 1 or
    // 0, so "@Coin" loses its first character and "Coin" stays whole.
    if (const auto t = entry.is_object() ? entry.find("template") : entry.end();
        !named && t != entry.end() && t->is_string()) {
        name = t->get<std::string>().substr(t->get_ref<const std::string&>().rfind('@', 0) == 0);
    }
    // Named for messages only, so made only for one.
    const auto where = [&] {
        const std::string parentPath = parent ? PathOf(*parent) : std::string();
        const std::string guessPath = parentPath.empty() ? name : parentPath + "/" + name;
        return fmt::format("{}: {}", file_, guessPath.empty() ? "?" : guessPath);
    };
    // Until the object exists, a fault can only be put on the parent, so a child entry that cannot
    // be made refuses the object it sits in.
    if (!entry.is_object()) {
        Fault(parent, where(), "an object entry must be a JSON object");
        return nullptr;
    }
    // A missing name is allowed and stays empty unless a template supplies one; a name that is not
    // text ends the build of this entry.
    if (nameIt != entry.end() && !named) {
        Fault(parent, where(), "field \"name\" expects text");
        return nullptr;
    }

    // The object itself: a copy of a template, or a new one.
    SceneObject* made = nullptr;
    std::unique_ptr<SceneObject> prototype;
    if (const auto t = entry.find("template"); t != entry.end()) {
        std::string why;
        const Template* source = nullptr;
        // rfind with position 0 tests just the start of the text, so this is a prefix check; the
        // '@' is then cut off, because lookup_ takes names without it.
        if (!t->is_string() || t->get_ref<const std::string&>().rfind('@', 0) != 0) {
            why = "field \"template\" expects \"@Name\" of a template";
        } else if (Object* found = lookup_(t->get_ref<const std::string&>().substr(1), why)) {
            source = dynamic_cast<const Template*>(found);
            if (!source) why = fmt::format("field \"template\" names no template: {}", t->dump());
        } else {
            why = fmt::format("field \"template\" {}", why);
        }
        if (!source) {
            Fault(parent, where(), why);
            return nullptr;
        }
        // Both ways copy the source, so what the entry changes below does not reach the template
        // or its other copies.
        if (scene) {
            made = &scene->Instantiate(*source, parent);
        } else {
            prototype = CloneHierarchy(source->Root(), nullptr);
        }
        // Replaces the name borrowed for messages with the template root's own, because SetName
        // below runs for copies too.
        if (!named) name = source->Root().Name();
    } else if (scene) {
        made = &scene->CreateObject(name, parent);
    } else {
        prototype = std::make_unique<SceneObject>(nullptr, name);
    }
    // `prototype` is set only without a scene. It is handed to its owner before components and
    // children are read: PathOf and IsRefused follow the parent links from here on, and `made`
    // stays in use after this local pointer is gone.
    if (prototype) {
        made = prototype.get();
        if (parent) {
            parent->AdoptChild(std::move(prototype));
        } else if (prototypeRoot) {
            *prototypeRoot = std::move(prototype);
        }
    }
    SceneObject& o = *made;
    o.SetName(name);
    // Only parentless objects are listed, as the starting points for paths without "./" or "../";
    // FindUnique reaches the others through their parents.
    if (!parent) roots_.push_back(&o);

    // An unknown key refuses the object but does not stop the build, so further faults in the same
    // entry are logged in one run.
    for (const auto& item : entry.items()) {
        if (!Known(kObjectKeys, item.key()))
            Fault(&o, Where(o), fmt::format("unknown field \"{}\"", item.key()));
    }
    ApplyTransform(entry, o);
    if (const auto c = entry.find("components"); c != entry.end()) AddComponents(*c, o, scene);
    // Children are added after those of a template copy. If the copy already has a "Wheel" and the
    // entry adds another, a path through that name becomes ambiguous.
    if (const auto c = entry.find("children"); c != entry.end()) {
        if (!c->is_array()) {
            Fault(&o, Where(o), "field \"children\" expects a list");
        } else {
            // The result can be ignored: a child that could not be made has already put its fault
            // on `o`.
            for (const json& child : *c)
                Build(child, scene, &o);
        }
    }
    return &o;
}

// Touches only what the entry gives, which is how a template copy keeps its other values. A value
// of the wrong type also leaves the old one in place, besides refusing the object.
void HierarchyReader::ApplyTransform(const json& entry, SceneObject& o) {
    const auto where = [&] { return Where(o); };
    if (const auto t = entry.find("tag"); t != entry.end()) {
        if (t->is_string()) {
            o.SetTag(t->get<std::string>());
        } else {
            Fault(&o, where(), "field \"tag\" expects text");
        }
    }
    if (const auto a = entry.find("active"); a != entry.end()) {
        if (a->is_boolean()) {
            o.SetActive(a->get<bool>());
        } else {
            Fault(&o, where(), "field \"active\" expects true or false");
        }
    }
    // Shared by the three vectors below; it is used only after ReadVector3 has filled it, so no
    // value carries over from one to the next.
    Vector3 v;
    if (const auto p = entry.find("position"); p != entry.end()) {
        if (ReadVector3(*p, v)) {
            o.SetLocalPosition(v);
        } else {
            Fault(&o, where(), "field \"position\" expects [x, y, z]");
        }
    }
    if (const auto r = entry.find("rotation"); r != entry.end()) {
        if (ReadVector3(*r, v)) {
            o.SetLocalEulerAngles(v);
        } else {
            Fault(&o, where(), "field \"rotation\" expects [x, y, z] (degrees)");
        }
    }
    if (const auto s = entry.find("scale"); s != entry.end()) {
        if (ReadVector3(*s, v)) {
            o.SetLocalScale(v);
        } else {
            Fault(&o, where(), "field \"scale\" expects [x, y, z]");
        }
    }
}

// Creates and attaches the components but leaves their fields to ReadFields, since a field may
// refer to an object that is not built yet. A component that cannot be made refuses the object,
// and the loop goes on to report the rest.
void HierarchyReader::AddComponents(const json& list, SceneObject& o, Scene* scene) {
    if (!list.is_array()) {
        Fault(&o, Where(o), "field \"components\" expects a list");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        // Names the component by its index, as in "components[2]", for faults found before its
        // type is known to be good.
        const auto at = [&] { return fmt::format("{}: components[{}]", Where(o), i); };
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        if (type == entry.end() || !type->is_string()) {
            Fault(&o, at(), "a component needs \"type\"");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        std::unique_ptr<Component> component = TypeRegistry::NewComponent(typeName);
        if (!component) {
            Fault(&o, at(), fmt::format("unknown component type \"{}\"", typeName));
            continue;
        }
        for (const auto& item : entry.items()) {
            if (!Known(kComponentKeys, item.key()))
                Fault(&o, Where(o, typeName), fmt::format("unknown field \"{}\"", item.key()));
        }
        bool enabled = true;
        if (const auto e = entry.find("enabled"); e != entry.end()) {
            if (e->is_boolean()) {
                enabled = e->get<bool>();
            } else {
                Fault(&o, Where(o, typeName), "field \"enabled\" expects true or false");
            }
        }
        // Taken before the move below empties `component`; both the enabled flag and the queue
        // need the pointer.
        Component* c = component.get();
        if (scene) {
            o.Attach(std::move(component));
            c->SetEnabled(enabled);
        } else {
            o.AttachDetached(std::move(component), enabled);
        }
        const auto fields = entry.find("fields");
        // An entry without "fields" is queued with null, and ReadFields passes over it, its
        // deserialize callback included. Components that came with a template copy are not queued
        // here; they keep the values they were copied with.
        pending_.push_back({c, &o, fields == entry.end() ? nullptr : &*fields});
    }
}

namespace {

// The one object at `path` below `base` (or among `roots`); a name two siblings share is
// ambiguous and names nothing.
SceneObject* FindUnique(std::string_view path, const std::vector<SceneObject*>* roots,
                        const SceneObject* base, bool& ambiguous) {
    // Takes one name per round: for "Car/Wheel/Hub" it finds "Car" among the roots, "Wheel" among
    // its children, then "Hub" below that. A step needs exactly one match, so a missing or doubled
    // name ends the search there.
    SceneObject* found = nullptr;
    while (true) {
        const size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        SceneObject* match = nullptr;
        int matches = 0;
        auto consider = [&](SceneObject* candidate) {
            if (candidate->Name() != head) return;
            match = candidate;
            ++matches;
        };
        // `roots` is read only while `base` is null, which can be so only in the first round;
        // callers that give a base may pass null roots.
        if (base) {
            for (const auto& child : base->Children())
                consider(child.get());
        } else {
            for (SceneObject* root : *roots)
                consider(root);
        }
        // Only ever set to true, so the caller must start it at false to tell a doubled name from
        // a missing one.
        if (matches > 1) ambiguous = true;
        if (matches != 1) return nullptr;
        found = match;
        if (slash == std::string_view::npos) return found;
        base = found;
        path.remove_prefix(slash + 1);
    }
}

}  // namespace

SceneObject* HierarchyReader::FindPath(std::string_view path, SceneObject& from,
                                       bool& ambiguous) const {
    if (path == ".") return &from;
    if (path.rfind("./", 0) == 0) return FindUnique(path.substr(2), nullptr, &from, ambiguous);
    // Each "../" climbs one parent. From "Car/Wheel", "../Door" looks for "Door" below "Car", and
    // "../" alone is "Car" itself. Climbing past a root names nothing, so one root reaches another
    // by its plain name, not by "../".
    if (path.rfind("../", 0) == 0) {
        SceneObject* base = &from;
        while (path.rfind("../", 0) == 0) {
            // Stays null once above a root, so surplus "../" steps do not follow a null parent.
            base = base ? base->Parent() : nullptr;
            path.remove_prefix(3);
        }
        if (!base) return nullptr;
        return path.empty() ? base : FindUnique(path, nullptr, base, ambiguous);
    }
    return FindUnique(path, &roots_, nullptr, ambiguous);
}

// Turns one reference text into an object that `accepts` takes, or returns null with `why` set.
// "@" texts go to the library and record no dependency, because refused_ covers only objects of
// this reader.
Object* HierarchyReader::Resolve(const json& value, bool (*accepts)(Object*),
                                 std::string_view field, SceneObject& holder, std::string_view type,
                                 std::string& why) {
    if (!value.is_string()) {
        why =
            "expects a reference: \"@Asset\", \"Path/To/Object\", \"./Child\" (\"#Type\" picks "
            "a component)";
        return nullptr;
    }
    const std::string& text = value.get_ref<const std::string&>();
    if (text.rfind('@', 0) == 0) {
        const auto [name, part] = SplitLibraryReference(std::string_view(text).substr(1));
        Object* found = lookup_(name, why);
        return found ? PickInEntry(*found, part, accepts, text, why) : nullptr;
    }
    const size_t hash = text.find('#');
    const std::string_view path = std::string_view(text).substr(0, hash);
    bool ambiguous = false;
    SceneObject* target = FindPath(path, holder, ambiguous);
    if (!target) {
        why = ambiguous ? fmt::format(
                              "names more than one object: \"{}\" (names on a path "
                              "must be unique among their siblings)",
                              text)
                        : fmt::format("names no object: \"{}\"", text);
        return nullptr;
    }
    // Recorded before the component is picked, and for the target object, not its component,
    // because refusal works on whole objects. The target may still be refused later in this pass,
    // so its state is checked at the end of ReadFields.
    dependencies_.push_back({&holder, type, std::string(field), target, text});
    const std::string_view picked =
        hash == std::string::npos ? std::string_view() : std::string_view(text).substr(hash + 1);
    return PickOn(*target, picked, accepts, text, path, why);
}

void HierarchyReader::ReadFields() {
    for (const Pending& p : pending_) {
        // Once an object or one of its parents is refused, its remaining components are skipped,
        // so one object's bad fields can hide faults in its later components.
        if (IsRefused(*p.object) || !p.fields) continue;
        const std::string_view type = p.component->TypeName();
        JsonNodeReadOptions options;
        options.describe = [&] { return Where(*p.object, type); };
        options.strict = true;
        options.resolve = [&](const json& value, bool (*accepts)(Object*), std::string_view field,
                              std::string& why) {
            return Resolve(value, accepts, field, *p.object, type, why);
        };
        Component& c = *p.component;
        if (!ReadJsonFields(
                *p.fields, [&c](FieldVisitor& v) { c.Fields(v); }, options)) {
            // Marks the object directly, without the log line Fault would write.
            refused_.insert(p.object);
        } else if (auto* callbacks = dynamic_cast<SerializationCallbacks*>(&c)) {
            // Runs only when the component's fields were all read without a fault, so it never
            // sees a half-read component.
            callbacks->OnAfterDeserialize();
        }
    }
    // What refers to a refused object is refused in turn, until nothing changes.
    for (bool changed = true; changed;) {
        // Repeats because dependencies are in reading order. If "Car" refers to "Door" and "Door"
        // to a refused "Key", the first round may pass "Car" before it refuses "Door"; the second
        // then refuses "Car" and the third changes nothing. A refused holder is skipped, so the
        // loop ends.
        changed = false;
        for (const Dependency& d : dependencies_) {
            if (IsRefused(*d.holder) || !IsRefused(*d.target)) continue;
            Fault(d.holder, Where(*d.holder, d.type),
                  fmt::format("field \"{}\" names a refused object: \"{}\"", d.field, d.text));
            changed = true;
        }
    }
}

std::vector<SceneObject*> HierarchyReader::RefusedRoots() const {
    std::vector<SceneObject*> out;
    for (const SceneObject* o : refused_) {
        // Keeps an object only if nothing above it is refused, so a caller that destroys the
        // results does not meet a child of one already destroyed.
        if (!o->Parent() || !IsRefused(*o->Parent())) out.push_back(const_cast<SceneObject*>(o));
    }
    // Stable order for messages: by path.
    std::sort(out.begin(), out.end(), [this](const SceneObject* a, const SceneObject* b) {
        // The set has no fixed order of its own; objects with equal paths may still come out
        // either way round.
        return PathOf(*a) < PathOf(*b);
    });
    return out;
}

}  // namespace engine::content
