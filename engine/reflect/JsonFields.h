// JSON fields: fills an object's designer fields from a JSON object, and writes them back, through
// the same field list (`Fields(FieldVisitor&)`) that cloning uses.
//
//   nlohmann::json data = {{"duration", 2.5}, {"tags", {"oil", "water"}}};
//   bool ok = engine::ReadJsonFields(data, effect);           // warnings name each bad value
//   nlohmann::json back = engine::WriteJsonFields(effect);
//
// Forms: bool true/false; integers as JSON integers (in range of the field); reals as numbers or
// the texts "NaN", "Infinity", "-Infinity"; text as strings; enums as their number; Vector2/3/4
// and Quaternion as [x, y, (z, (w))]; Color as [r, g, b] or [r, g, b, a]; Rect as {"x", "y",
// "width", "height"}; Bounds as {"center": [..], "size": [..]}; lists as arrays; records as
// objects. A reference is null (cleared) or whatever the caller's resolver understands; without
// a resolver only null can be read, and writing gives the target's name.
//
// Reading keeps the value of every field the JSON leaves out and of every value it cannot read
// (a list takes the array's length; an unreadable element keeps its place, default if new); an
// unknown key is reported but does not fail the read. An object that implements
// SerializationCallbacks hears OnBeforeSerialize before it is written and OnAfterDeserialize
// after it has been read.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>

#include "engine/platform/JsonTree.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

// The engine's serialization callbacks, for objects that must act when their stored state is
// written or read (e.g. to register an identifier).
class SerializationCallbacks {
public:
    virtual void OnBeforeSerialize() = 0;
    virtual void OnAfterDeserialize() = 0;

protected:
    ~SerializationCallbacks() = default;
};

// The object a JSON reference value names, or nullptr when it names none.
using JsonRefResolver = std::function<Object*(const nlohmann::json& value)>;
// The JSON form of a reference to `target` (never called for an absent reference: that is null).
using JsonRefWriter = std::function<nlohmann::json(const Object& target)>;

using FieldList = std::function<void(FieldVisitor&)>;

// A resolver that picks its target by the reference's type: the object `value` (read for the
// field at `path`) names that `accepts` takes, or nullptr with `why` saying what went wrong
// ("names no object: …"). J: nlohmann::json, or JsonNode (the content loaders' documents).
template <class J>
using BasicTypedRefResolver = std::function<Object*(const J& value, bool (*accepts)(Object*),
                                                    std::string_view path, std::string& why)>;
using JsonTypedRefResolver = BasicTypedRefResolver<nlohmann::json>;

// How a loader reads: strictly, an unknown key fails the read too, and every fault is logged
// as an error (the asset is refused) rather than a warning.
template <class J>
struct BasicJsonReadOptions {
    BasicTypedRefResolver<J> resolve;
    std::string_view where = "JSON";
    // When set, names the object in messages instead of `where`, asked only once there is
    // something to report: a loader would otherwise format a name for every object it reads.
    std::function<std::string()> describe;
    bool strict = false;
};
using JsonReadOptions = BasicJsonReadOptions<nlohmann::json>;
using JsonNodeReadOptions = BasicJsonReadOptions<JsonNode>;

// False when some value could not be read (each logged as a warning that starts with `where`).
bool ReadJsonFields(const nlohmann::json& object, const FieldList& fields,
                    const JsonRefResolver& resolve = {}, std::string_view where = "JSON");
bool ReadJsonFields(const nlohmann::json& object, const FieldList& fields,
                    const JsonReadOptions& options);
bool ReadJsonFields(const JsonNode& object, const FieldList& fields,
                    const JsonNodeReadOptions& options);
nlohmann::json WriteJsonFields(const FieldList& fields, const JsonRefWriter& write = {});

template <class T>
requires requires(T& t, FieldVisitor& v) {
    t.Fields(v);
}
bool ReadJsonFields(const nlohmann::json& object, T& target, const JsonRefResolver& resolve = {},
                    std::string_view where = "JSON") {
    const bool ok = ReadJsonFields(
        object, [&target](FieldVisitor& v) { target.Fields(v); }, resolve, where);
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* callbacks = dynamic_cast<SerializationCallbacks*>(&target))
            callbacks->OnAfterDeserialize();
    }
    return ok;
}

template <class T>
requires requires(T& t, FieldVisitor& v) {
    t.Fields(v);
}
nlohmann::json WriteJsonFields(T& target, const JsonRefWriter& write = {}) {
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto* callbacks = dynamic_cast<SerializationCallbacks*>(&target))
            callbacks->OnBeforeSerialize();
    }
    return WriteJsonFields([&target](FieldVisitor& v) { target.Fields(v); }, write);
}

}  // namespace engine
