// InputActionAsset: a named set of action maps — the unit that is built, loaded and enabled.
//
//   auto asset = engine::InputActionAsset::FromJson(text);   // or InputActionAssetBuilder
//   asset->Enable();
//   engine::InputAction* left = asset->FindAction("Player/Left");   // or FindAction("Left")
//
// JSON form (unknown fields are ignored; type is "Button" or "PassThrough"):
//   {"name": "Player Input", "maps": [{"name": "Player", "actions": [
//       {"name": "Left", "type": "Button", "expectedControlType": "Button",
//        "initialStateCheck": false, "bindings": [{"path": "<Keyboard>/a"}]}]}]}
// Malformed text, a missing map or action name or an unknown type is logged as an error and
// nothing is loaded; an unknown binding path drops only that binding (logged by AddBinding).
//
// Maps and actions keep their addresses for the asset's lifetime, so the asset neither copies
// nor moves; hold it by std::unique_ptr to pass it around.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PointeeRange.h"
#include "engine/input/InputActionMap.h"

namespace engine {

// Where FindBinding found a binding; `action` is null if nowhere.
struct InputBindingLocation {
    InputAction* action = nullptr;
    int index = -1;
};

class InputActionAsset {
public:
    explicit InputActionAsset(std::string name = {});
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    static std::unique_ptr<InputActionAsset> FromJson(std::string_view text);

    const std::string& name() const { return name_; }

    // A second map of the same name is an error: it is logged and the existing one returned.
    InputActionMap& AddActionMap(std::string name);
    InputActionMap* FindActionMap(std::string_view name) const;
    // "Map/Action", or an action name looked up through the maps in order.
    InputAction* FindAction(std::string_view nameOrPath) const;
    bool Contains(const InputAction& action) const;
    // The first binding whose path names the same control as `path`.
    InputBindingLocation FindBinding(std::string_view path) const;

    PointeeRange<InputActionMap> actionMaps() const { return PointeeRange<InputActionMap>(maps_); }
    // Calls f(InputAction&) for every action, map by map.
    template <class F>
    void ForEachAction(F&& f) const {
        for (const auto& m : maps_) {
            for (InputAction& a : m->actions())
                f(a);
        }
    }

    void Enable();
    void Disable();
    // True while any of its maps is enabled.
    bool enabled() const;

    // Kept for the asset's users; they do not filter bindings or devices yet (the game sets
    // none and has no control schemes).
    const std::optional<std::string>& bindingMask() const { return bindingMask_; }
    void SetBindingMask(std::optional<std::string> mask) { bindingMask_ = std::move(mask); }
    const std::optional<std::vector<InputDevice>>& devices() const { return devices_; }
    void SetDevices(std::optional<std::vector<InputDevice>> devices) {
        devices_ = std::move(devices);
    }
    const std::vector<std::string>& controlSchemes() const { return controlSchemes_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    std::optional<std::string> bindingMask_;
    std::optional<std::vector<InputDevice>> devices_;
    std::vector<std::string> controlSchemes_;
};

}  // namespace engine
