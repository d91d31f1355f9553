// TouchControls: the touch action set "TouchControls" — map "Touch" with "TouchPosition" (a
// pass-through Vector2, <Touchscreen>/primaryTouch/position, pixels) and "TouchPress" (a
// button, <Touchscreen>/Press).
//
//   TouchControls touch;
//   touch.Enable();
//   touch.Touch().TouchPress().started.Add<&ScoreTickerBehaviour::SkipCounting>(this);
//   float x = touch.Touch().TouchPosition().ReadValue<engine::Vector2>().x;
//
// The set owns its asset; everything asset-wide is forwarded to it. Each holder creates its own
// set; several sets hear the same touch. Moving the set keeps its actions where they are.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionAsset.h"

class TouchControls {
public:
    // Receives every phase of both actions, once SetCallbacks names it.
    class ITouchActions {
    public:
        virtual void OnTouchPosition(const engine::InputAction::CallbackContext& context) = 0;
        virtual void OnTouchPress(const engine::InputAction::CallbackContext& context) = 0;

    protected:
        ~ITouchActions() = default;
    };

    // A view of the "Touch" map; valid while the set lives.
    class TouchActions {
    public:
        explicit TouchActions(TouchControls& wrapper) : wrapper_(&wrapper) {}
        engine::InputAction& TouchPosition() const { return *wrapper_->touchPosition_; }
        engine::InputAction& TouchPress() const { return *wrapper_->touchPress_; }
        engine::InputActionMap& Get() const { return *wrapper_->touch_; }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().enabled(); }
        // Replaces the interface receiving the map's callbacks; null removes it.
        void SetCallbacks(ITouchActions* instance) const;

    private:
        TouchControls* wrapper_;
    };

    TouchControls();
    TouchControls(TouchControls&&) = default;
    TouchControls& operator=(TouchControls&&) = default;

    engine::InputActionAsset& asset() const { return *asset_; }
    TouchActions Touch() { return TouchActions(*this); }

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
    engine::InputActionMap* touch_;
    engine::InputAction* touchPosition_;
    engine::InputAction* touchPress_;
    ITouchActions* touchCallbacks_ = nullptr;  // not owned
};
