// PlayerInputActions: the key action set "Player Input" — map "Player" with the buttons "Left"
// (<Keyboard>/a and the left arrow) and "Right" (<Keyboard>/d and the right arrow, checked for
// an already held key on enable).
//
//   PlayerInputActions input;
//   input.Player().Enable();
//   input.Player().Left().performed.Add<&PlayerController::TurnLeft>(this);
//
// The set owns its asset; everything asset-wide is forwarded to it. Moving the set keeps its
// actions where they are, so handlers stay bound.
#pragma once

#include "engine/input/InputActionSet.h"

class PlayerInputActions : public engine::InputActionSet {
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

    PlayerActions Player() { return PlayerActions(*this); }

private:
    engine::InputActionMap* player_;
    engine::InputAction* left_;
    engine::InputAction* right_;
    IPlayerActions* playerCallbacks_ = nullptr;  // not owned
};
