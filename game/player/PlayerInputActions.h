// PlayerInputActions: the key action set "Player Input" — map "Player" with the buttons "Left"
// (<Keyboard>/a) and "Right" (<Keyboard>/d, checked for an already held key on enable).
//
//   PlayerInputActions input;
//   input.Player().Enable();
//   input.Player().Left().performed.Add<&PlayerController::TurnLeft>(this);
//
// The set owns its asset; everything asset-wide is forwarded to it. Moving the set keeps its
// actions where they are, so handlers stay bound.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"

class PlayerInputActions {
public:
    // Receives every phase of both actions, once SetCallbacks names it.
    class IPlayerActions {
    public:
        virtual void OnLeft(const engine::InputAction::CallbackContext& context) = 0;
        virtual void OnRight(const engine::InputAction::CallbackContext& context) = 0;

    protected:
        ~IPlayerActions() = default;
    };

    // A view of the "Player" map; valid while the set lives.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputActions& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction& Left() const { return *wrapper_->left_; }
        engine::InputAction& Right() const { return *wrapper_->right_; }
        engine::InputActionMap& Get() const { return *wrapper_->player_; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // Replaces the interface receiving the map's callbacks; null removes it.
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        PlayerInputActions* wrapper_;
    };

    PlayerInputActions();
    PlayerInputActions(PlayerInputActions&&) = default;
    PlayerInputActions& operator=(PlayerInputActions&&) = default;

    engine::InputActionAsset& asset() const { return *asset_; }
    PlayerActions Player() { return PlayerActions(*this); }

    void Enable() { asset_->Enable(); }
    void Disable() { asset_->Disable(); }
    bool Contains(const engine::InputAction& action) const { return asset_->Contains(action); }
    engine::InputAction* FindAction(std::string_view nameOrPath) const {
        return asset_->FindAction(nameOrPath);
    }
    engine::InputBindingLocation FindBinding(std::string_view path) const {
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
    const std::optional<std::vector<engine::InputDevice>>& devices() const {
        return asset_->devices();
    }
    void SetDevices(std::optional<std::vector<engine::InputDevice>> devices) {
        asset_->SetDevices(std::move(devices));
    }
    const std::vector<std::string>& controlSchemes() const { return asset_->controlSchemes(); }

private:
    std::unique_ptr<engine::InputActionAsset> asset_;
    engine::InputActionMap* player_;
    engine::InputAction* left_;
    engine::InputAction* right_;
    IPlayerActions* playerCallbacks_ = nullptr;  // not owned
};
