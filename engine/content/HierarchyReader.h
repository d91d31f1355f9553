// HierarchyReader: builds scene objects and their components from JSON object entries, for the
// content library's templates and for scene files. Shared by both loaders; not for game code.
//
// An object entry:
//   {"name": "Car", "tag": "Player", "active": true,
//    "position": [0, 0, -6], "rotation": [0, 90, 0] (Euler degrees), "scale": [1, 1, 1],
//    "template": "@Coin",                  // optional: start from a copy of this template
//    "components": [{"type": "RigidBody", "enabled": true, "fields": {...}}],
//    "children": [ ...object entries... ]}
// With "template", the copy keeps the template's values unless the entry gives its own, and
// the entry's components and children are added to the copy's.
//
// References in fields are texts: "@Name" an asset or template of the library (a reference to a
// component takes it from the template's root), "@Name#part" a part of it (a component type on
// a template's root, or an asset's own part: a mixer's group by name), "Root/Child/Object" a path
// from a root of the file, "." the object itself, "./Child" and "../Sibling" relative to it;
// "#Type" after a path picks a component by type, else the first of the object and its components
// that fits.
//
// Use: Build every root entry (pass 1), then ReadFields (pass 2: references may point forward).
// A fault refuses the object it is in (with its children), and in turn every object that refers
// to a refused one; each fault is logged as an error naming the file, object path and field.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/JsonTree.h"

namespace engine {

class Scene;

namespace content {

// A library entry by name (without the "@"): the object, or nullptr with `why` filled in.
using LibraryLookup = std::function<Object*(std::string_view name, std::string& why)>;

// What a library reference "@name#part" (`part` empty without "#") names in the entry `found`,
// if `accepts` takes it; else nullptr with `why` filled in (`text` is the reference as written).
Object* PickInEntry(Object& found, std::string_view part, bool (*accepts)(Object*),
                    std::string_view text, std::string& why);
// Splits "@name#part" (without the "@") into the entry's name and the part.
std::pair<std::string_view, std::string_view> SplitLibraryReference(std::string_view reference);

class HierarchyReader {
public:
    HierarchyReader(std::string file, LibraryLookup lookup);

    // Pass 1: the object of `entry` with its children and components. In a scene (`scene` set)
    // it is created under `parent` (a root when null); as a prototype (`scene` null) it is
    // adopted by `parent`, or handed to `prototypeRoot` when `parent` is null. Null when the
    // entry could not be made at all (a fault is logged).
    SceneObject* Build(const JsonNode& entry, Scene* scene, SceneObject* parent,
                       std::unique_ptr<SceneObject>* prototypeRoot = nullptr);

    // Pass 2: every component's fields, then refusal of what refers to refused objects.
    void ReadFields();

    bool AnyFault() const { return !refused_.empty(); }
    // The refused objects, outermost first (an object inside a refused one is not listed).
    std::vector<SceneObject*> RefusedRoots() const;
    std::string PathOf(const SceneObject& o) const;

private:
    struct Pending {
        Component* component;
        SceneObject* object;
        const JsonNode* fields;
    };
    struct Dependency {
        SceneObject* holder;
        std::string_view type;  // of the component whose field refers
        std::string field;
        SceneObject* target;
        std::string text;
    };

    void Fault(SceneObject* object, const std::string& where, std::string_view what);
    bool IsRefused(const SceneObject& o) const;
    std::string Where(const SceneObject& o, std::string_view type = {}) const;
    Object* Resolve(const JsonNode& value, bool (*accepts)(Object*), std::string_view field,
                    SceneObject& holder, std::string_view type, std::string& why);
    SceneObject* FindPath(std::string_view path, SceneObject& from, bool& ambiguous) const;
    void ApplyTransform(const JsonNode& entry, SceneObject& o);
    void AddComponents(const JsonNode& list, SceneObject& o, Scene* scene);

    std::string file_;
    LibraryLookup lookup_;
    std::vector<SceneObject*> roots_;
    std::vector<Pending> pending_;
    std::vector<Dependency> dependencies_;
    std::unordered_set<const SceneObject*> refused_;
};

}  // namespace content
}  // namespace engine
