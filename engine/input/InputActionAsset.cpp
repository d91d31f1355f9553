/*
 * Keeps the maps of one asset and finds maps, actions and bindings in them. Searches walk the maps
 * in the order they were added and stop at the first match, so an action name used in two maps
 * resolves to the earlier map. A miss is a null pointer or an empty location and is not logged.
 */
#include "engine/input/InputActionAsset.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace engine {

InputActionAsset::InputActionAsset(std::string name) : name_(std::move(name)) {}

InputActionMap& InputActionAsset::AddActionMap(std::string name) {
    if (InputActionMap* existing = FindActionMap(name)) {
        Log::Error(fmt::format("Input action asset \"{}\" already has a map \"{}\"", name_, name));
        return *existing;
    }
    maps_.push_back(std::make_unique<InputActionMap>(*this, std::move(name)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view name) const {
    for (const auto& m : maps_) {
        if (m->name() == name) return m.get();
    }
    return nullptr;
}

// "Player/Left" splits at the first slash into map "Player" and action "Left". If that finds
// nothing, the whole text is tried as an action name, so a name that itself contains a slash can
// still be found.
InputAction* InputActionAsset::FindAction(std::string_view nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrPath.substr(0, slash))) {
            if (InputAction* a = map->FindAction(nameOrPath.substr(slash + 1))) return a;
        }
    }
    for (const auto& m : maps_) {
        if (InputAction* a = m->FindAction(nameOrPath)) return a;
    }
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    return &action.actionMap().asset() == this;
}

InputBindingLocation InputActionAsset::FindBinding(std::string_view path) const {
    const std::optional<InputControl> control = ParseControlPath(path);
    if (!control) return {};
    InputBindingLocation found;
    ForEachAction([&](InputAction& a) {
        // ForEachAction cannot be stopped early, so this guard keeps later matches from replacing
        // the first.
        if (found.action) return;
        const auto& bindings = a.bindings();
        for (size_t i = 0; i < bindings.size(); ++i) {
            if (bindings[i].control == *control) {
                found = {&a, static_cast<int>(i)};
                return;
            }
        }
    });
    return found;
}

void InputActionAsset::Enable() {
    // By index, since a callback run from here may add a map and reallocate the vector.
    for (size_t i = 0; i < maps_.size(); ++i)
        maps_[i]->Enable();
}

void InputActionAsset::Disable() {
    for (size_t i = 0; i < maps_.size(); ++i)
        maps_[i]->Disable();
}

bool InputActionAsset::enabled() const {
    for (const auto& m : maps_) {
        if (m->enabled()) return true;
    }
    return false;
}

}  // namespace engine
