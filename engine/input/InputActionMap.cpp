/*
 * Owns the actions of one map and keeps their enabled state in step with its own. Each action is
 * allocated separately, so references handed out survive later additions.
 */
#include "engine/input/InputActionMap.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace engine {

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name)
    : asset_(&asset), name_(std::move(name)) {}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type,
                                       std::string expectedControlType, bool initialStateCheck) {
    // On a duplicate, the type, control type and check flag passed in are dropped and the existing
    // action stays as it was.
    if (InputAction* existing = FindAction(name)) {
        Log::Error(
            fmt::format("Input action map \"{}\" already has an action \"{}\"", name_, name));
        return *existing;
    }
    actions_.push_back(std::make_unique<InputAction>(
        *this, std::move(name), type, std::move(expectedControlType), initialStateCheck));
    InputAction& action = *actions_.back();
    // Done after the action is stored, so a callback it triggers can already find it by name.
    if (enabled_) action.Enable();
    return action;
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& a : actions_) {
        if (a->name() == name) return a.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    enabled_ = true;
    // By index: a callback may add actions (enabled on arrival since the map is enabled).
    for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->Enable();
}

void InputActionMap::Disable() {
    // Cleared before the loop, so an action added by a canceled callback is not enabled on
    // arrival.
    enabled_ = false;
    for (size_t i = 0; i < actions_.size(); ++i)
        actions_[i]->Disable();
}

}  // namespace engine
