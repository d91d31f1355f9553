// UITween: shows and hides an interface panel with a short animation. It owns the timing, the
// easing, a four-state life cycle and the events; a subclass says what a progress value t
// means (1 fully shown, "in"; 0 fully hidden, "out"): opacity (UITweenAlpha), position
// (UITweenPosition) or scale (UITweenScale).
//
//   auto& fade = panel.AddComponent<Thornquill::UI::UITweenAlpha>();
//   fade.tweenDuration = 0.3f;
//   fade.tweenCurve.easeType = Thornquill::TweenCurve::EaseType::OutBack;
//   fade.OnTweenOutEnd.Subscribe<&Menu::Closed>(this);
//   fade.TweenOut();          // animates to out, then deactivates the panel
//   fade.InstantTweenIn();    // shows it at once, with the same events
//
// The pose the panel has when the tween first initialises (on creation) is its fully-in pose.
// A tween started while another runs replaces it without end events. Deactivating the panel
// stops its routine and leaves the state as it was.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "foundations/TweenCurve.h"

namespace engine {
class UITransform;
}

namespace Thornquill::UI {

class UITween : public engine::Component {
public:
    enum class State : int32_t { TweeningIn = 0, TweeningOut = 1, In = 2, Out = 3 };
    using UITweenEvent = void();

    float tweenDuration = 1.0f;
    float tweenDelay = 0.0f;
    TweenCurve tweenCurve;
    bool obeyTimescale = true;

    engine::Event<> OnTweenEnd;
    engine::Event<> OnTweenInStart;
    engine::Event<> OnTweenInEnd;
    engine::Event<> OnTweenOutStart;
    engine::Event<> OnTweenOutEnd;

    void Fields(engine::FieldVisitor& v) override;

    State TweenState() const { return tweenState; }

    void TweenIn();
    void TweenOut();
    void InstantTweenIn();
    void InstantTweenOut();
    void ToggleTween();
    // Goes back to where the running tween came from, without events.
    virtual void CancelTween();
    // Jumps to where the running tween was going, with its end events.
    virtual void FinishTween();

protected:
    virtual void OnTweenIn() {}
    virtual void OnTweenOut() {}
    virtual void OnInstantTweenIn() {}
    virtual void OnInstantTweenOut() {}
    // Captures the fully-in values from the panel's current pose.
    virtual void OnInitialize() = 0;
    // Applies progress t (0 out, 1 in). t may leave 0..1 on curves that overshoot.
    virtual void OnTweenUpdated(float t) = 0;

    void OnCreate() override;

    void TweenInEnd();
    void TweenOutEnd();
    void SetTweenState(State state) { tweenState = state; }
    // The panel's own interface transform, if it has one (set on initialisation).
    engine::UITransform* OwnTransform() const;

private:
    void Initialize();
    void Start(bool in);
    engine::Routine Tween(bool in, uint32_t serial);
    float Progress(float x) const;

    engine::Ref<engine::UITransform> rectTransform;
    engine::RoutineHandle currentTween;
    uint32_t tweenSerial_ = 0;  // names the latest started routine
    bool initialized = false;
    State tweenState = State::In;
};

}  // namespace Thornquill::UI
