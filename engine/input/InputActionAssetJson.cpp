// InputActionAsset::FromJson: the asset's JSON form, described in InputActionAsset.h.
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/input/InputActionAsset.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Each reader logs what is wrong and returns false; `where` names the element for the log.
bool ReadString(const json& object, const char* field, bool required, const std::string& where,
                std::string& out) {
    // An absent optional field leaves `out` as the caller set it, while a present field of the
    // wrong type, null included, fails even when optional.
    const auto it = object.find(field);
    if (it == object.end()) {
        if (!required) return true;
        Log::Error(fmt::format("Input actions JSON: {} has no \"{}\"", where, field));
        return false;
    }
    if (!it->is_string()) {
        Log::Error(fmt::format("Input actions JSON: \"{}\" of {} is not text", field, where));
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool ReadBool(const json& object, const char* field, const std::string& where, bool& out) {
    const auto it = object.find(field);
    if (it == object.end()) return true;
    if (!it->is_boolean()) {
        Log::Error(
            fmt::format("Input actions JSON: \"{}\" of {} is not true or false", field, where));
        return false;
    }
    out = it->get<bool>();
    return true;
}

// An absent list reads as empty.
const json* ReadArray(const json& object, const char* field, const std::string& where, bool& ok) {
    // Static, because the caller keeps the returned pointer after this call ends.
    static const json kEmpty = json::array();
    const auto it = object.find(field);
    if (it == object.end()) return &kEmpty;
    if (!it->is_array()) {
        Log::Error(fmt::format("Input actions JSON: \"{}\" of {} is not a list", field, where));
        // `ok` is only ever cleared here, so the caller must set it to true first. The null result
        // must not be read.
        ok = false;
        return nullptr;
    }
    // Points into the parsed document, so it is valid only while that document lives.
    return &*it;
}

// Run before any field is read: find on a non-object reports every field as absent, so without
// this check the text [] would load as an empty, unnamed asset.
bool IsObject(const json& value, const std::string& where) {
    if (value.is_object()) return true;
    Log::Error(fmt::format("Input actions JSON: {} is not an object", where));
    return false;
}

// Reads and checks the action's own fields before adding it to the map, then adds its bindings one
// by one. Failing at a later binding leaves the action in the map; FromJson deals with that by
// dropping the whole asset.
bool ReadAction(const json& data, InputActionMap& map, const std::string& where) {
    if (!IsObject(data, where)) return false;
    std::string name, typeName, expected;
    bool initialStateCheck = false;
    if (!ReadString(data, "name", true, where, name)) return false;
    // Until the name is known, errors give the position, as in: action 1 of map "Player". From
    // here on they give the name, as in: action "Player/Left".
    const std::string named = fmt::format("action \"{}/{}\"", map.name(), name);
    if (!ReadString(data, "type", true, named, typeName) ||
        !ReadString(data, "expectedControlType", false, named, expected) ||
        !ReadBool(data, "initialStateCheck", named, initialStateCheck)) {
        return false;
    }
    const std::optional<InputActionType> type = InputActionTypeFromName(typeName);
    if (!type) {
        Log::Error(
            fmt::format("Input actions JSON: {} has the unknown type \"{}\"", named, typeName));
        return false;
    }
    bool ok = true;
    const json* bindings = ReadArray(data, "bindings", named, ok);
    if (!ok) return false;
    // A repeated name is logged by AddAction but does not fail the load. The existing action comes
    // back with its own type and settings, and the bindings below are added to it.
    InputAction& action = map.AddAction(name, *type, expected, initialStateCheck);
    for (size_t i = 0; i < bindings->size(); ++i) {
        const std::string bindingWhere = fmt::format("binding {} of {}", i, named);
        std::string path;
        if (!IsObject((*bindings)[i], bindingWhere) ||
            !ReadString((*bindings)[i], "path", true, bindingWhere, path)) {
            return false;
        }
        // The result is ignored on purpose: an unknown path costs only this binding, whereas a
        // binding that is no object or has no text path fails the load above.
        action.AddBinding(path);
    }
    return true;
}

bool ReadMap(const json& data, InputActionAsset& asset, const std::string& where) {
    if (!IsObject(data, where)) return false;
    std::string name;
    if (!ReadString(data, "name", true, where, name)) return false;
    const std::string named = fmt::format("map \"{}\"", name);
    bool ok = true;
    const json* actions = ReadArray(data, "actions", named, ok);
    if (!ok) return false;
    // A repeated map name returns the earlier map, so the actions of both entries end up in one
    // map.
    InputActionMap& map = asset.AddActionMap(name);
    for (size_t i = 0; i < actions->size(); ++i) {
        if (!ReadAction((*actions)[i], map, fmt::format("action {} of {}", i, named))) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value instead of a throw. `data` must
    // outlive the loop below, since the lists are read in place.
    const json data = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (data.is_discarded()) {
        Log::Error("Input actions JSON: the text is not valid JSON");
        return nullptr;
    }
    if (!IsObject(data, "the asset")) return nullptr;
    std::string name;
    if (!ReadString(data, "name", false, "the asset", name)) return nullptr;
    auto asset = std::make_unique<InputActionAsset>(name);
    bool ok = true;
    const json* maps = ReadArray(data, "maps", "the asset", ok);
    if (!ok) return nullptr;
    for (size_t i = 0; i < maps->size(); ++i) {
        // Returning here destroys the partly built asset, so a caller gets either the complete
        // result or null.
        if (!ReadMap((*maps)[i], *asset, fmt::format("map {}", i))) return nullptr;
    }
    return asset;
}

}  // namespace engine
