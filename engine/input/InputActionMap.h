// InputActionMap: a named group of actions of an asset, enabled and disabled together.
//
//   engine::InputActionMap& player = asset.AddActionMap("Player");
//   player.AddAction("Left", engine::InputActionType::Button, "Button")
//       .WithBinding("<Keyboard>/a");
//   player.Enable();
//   engine::InputAction* left = player.FindAction("Left");
//
// Actions keep their addresses for the map's lifetime. Enabling the map enables its actions in
// the order they were added; that is also the order in which they hear a shared control.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/PointeeRange.h"
#include "engine/input/InputAction.h"

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    InputActionAsset& asset() const { return *asset_; }

    // A second action of the same name is an error: it is logged and the existing one returned.
    InputAction& AddAction(std::string name, InputActionType type,
                           std::string expectedControlType = {}, bool initialStateCheck = false);
    InputAction* FindAction(std::string_view name) const;

    // Iterates the actions as InputAction&.
    PointeeRange<InputAction> actions() const { return PointeeRange<InputAction>(actions_); }
    size_t actionCount() const { return actions_.size(); }

    void Enable();
    void Disable();
    // True between Enable and Disable of the map.
    bool enabled() const { return enabled_; }

private:
    InputActionAsset* asset_;
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
    bool enabled_ = false;
};

}  // namespace engine
