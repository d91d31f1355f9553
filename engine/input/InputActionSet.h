// InputActionSet: the base of a typed action-set wrapper (a class that builds one input-action
// asset and exposes its maps and actions by name). It owns the asset and forwards the
// asset-wide operations, so each wrapper only adds its own maps and actions.
//
//   class MyControls : public engine::InputActionSet {
//   public:
//       MyControls() : InputActionSet(BuildMyAsset()) {}
//   };
//   MyControls controls;
//   controls.Enable();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputActionAsset.h"

namespace engine {

class InputActionSet {
public:
    InputActionSet(InputActionSet&&) = default;
    InputActionSet& operator=(InputActionSet&&) = default;

    InputActionAsset& asset() const { return *asset_; }

    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    bool Contains(const InputAction& action) const { return asset_->Contains(action); }
    InputAction* FindAction(std::string_view nameOrPath) const {
        return asset_->FindAction(nameOrPath);
    }
    InputBindingLocation FindBinding(std::string_view path) const {
        return asset_->FindBinding(path);
    }
    template <class F>
    void ForEachAction(F&& f) const {
        asset_->ForEachAction(std::forward<F>(f));
    }
    const std::optional<std::string>& bindingMask() const { return asset_->bindingMask(); }
    void SetBindingMask(std::optional<std::string> mask) {
        asset_->SetBindingMask(std::move(mask));
    }
    const std::optional<std::vector<InputDevice>>& devices() const { return asset_->devices(); }
    void SetDevices(std::optional<std::vector<InputDevice>> devices) {
        asset_->SetDevices(std::move(devices));
    }
    const std::vector<std::string>& controlSchemes() const { return asset_->controlSchemes(); }

    // Moves a callback interface's handler for `action` from `old` to `instance` (either may be
    // null) on all three phases.
    template <auto Method, class I>
    static void Rebind(InputAction& action, I* old, I* instance) {
        for (InputActionCallbacks* list : {&action.started, &action.performed, &action.canceled}) {
            if (old) list->Remove<Method>(old);
            if (instance) list->Add<Method>(instance);
        }
    }

protected:
    explicit InputActionSet(std::unique_ptr<InputActionAsset> asset) : asset_(std::move(asset)) {}
    ~InputActionSet() = default;

    std::unique_ptr<InputActionAsset> asset_;
};

}  // namespace engine
