#include "ui/UITween.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/events/BoundEvent.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/UITransform.h"

namespace Thornquill::UI {

namespace {
const bool kBindable = engine::RegisterOperation<&UITween::TweenIn>("TweenIn") &&
                       engine::RegisterOperation<&UITween::TweenOut>("TweenOut") &&
                       engine::RegisterOperation<&UITween::InstantTweenIn>("InstantTweenIn") &&
                       engine::RegisterOperation<&UITween::InstantTweenOut>("InstantTweenOut") &&
                       engine::RegisterOperation<&UITween::ToggleTween>("ToggleTween") &&
                       engine::RegisterOperation<&UITween::CancelTween>("CancelTween") &&
                       engine::RegisterOperation<&UITween::FinishTween>("FinishTween");
}  // namespace

void UITween::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "tweenDuration", tweenDuration);
    engine::Visit(v, "tweenDelay", tweenDelay);
    engine::Visit(v, "tweenCurve", tweenCurve);
    engine::Visit(v, "obeyTimescale", obeyTimescale);
}

void UITween::OnCreate() {
    Initialize();
}

void UITween::Initialize() {
    if (initialized) return;
    rectTransform = GetComponent<engine::UITransform>();
    OnInitialize();
    initialized = true;
}

engine::UITransform* UITween::OwnTransform() const {
    return rectTransform.Get();
}

float UITween::Progress(float x) const {
    // The curve is fetched every frame so that a change of ease type shows at once. A custom
    // curve that was never set eases linearly rather than leaving the panel stuck.
    const engine::Curve* curve = tweenCurve.Curve();
    return curve ? curve->Evaluate(x) : x;
}

void UITween::TweenIn() {
    Start(true);
}

void UITween::TweenOut() {
    Start(false);
}

void UITween::Start(bool in) {
    Initialize();
    if (in) sceneObject().SetActive(true);
    if (!currentTween.Empty()) StopRoutine(currentTween);
    const State moving = in ? State::TweeningIn : State::TweeningOut;
    tweenState = moving;
    const uint32_t serial = ++tweenSerial_;
    currentTween = StartRoutine(Tween(in, serial));
    const bool started = !currentTween.Empty();
    if (in) {
        OnTweenIn();
        OnTweenInStart.Raise();
    } else {
        OnTweenOut();
        OnTweenOutStart.Raise();
    }
    // A panel that is not active in the scene (under a hidden parent, or already hidden when
    // sent out) cannot run the routine; it arrives at once instead of staying "tweening"
    // with nothing to end it. A start handler may already have moved it on.
    if (!started && serial == tweenSerial_ && tweenState == moving) FinishTween();
}

engine::Routine UITween::Tween(bool in, uint32_t serial) {
    OnTweenUpdated(in ? 0.0f : 1.0f);
    // Always scaled time, whatever obeyTimescale says. Even a zero delay holds the start pose
    // for one frame, so the start events always come before the end events.
    co_await engine::Seconds{tweenDelay};
    float elapsed = 0.0f;
    while (elapsed < tweenDuration) {
        co_await engine::NextFrame{};
        elapsed += obeyTimescale ? engine::Time::DeltaTime() : engine::Time::UnscaledDeltaTime();
        const float c = Progress(std::clamp(elapsed / tweenDuration, 0.0f, 1.0f));
        OnTweenUpdated(in ? c : 1.0f - c);
    }
    // A zero-length tween never moved off its start pose; it arrives where an instant change
    // would put it rather than ending "in" while still showing "out".
    if (tweenDuration <= 0.0f) OnTweenUpdated(in ? 1.0f : 0.0f);
    if (in) {
        TweenInEnd();
    } else {
        TweenOutEnd();
    }
    // An end handler may have started the next tween; its handle stays.
    if (serial == tweenSerial_) currentTween = {};
}

void UITween::TweenInEnd() {
    tweenState = State::In;
    OnTweenInEnd.Raise();
    OnTweenEnd.Raise();
}

void UITween::TweenOutEnd() {
    tweenState = State::Out;
    sceneObject().SetActive(false);
    OnTweenOutEnd.Raise();
    OnTweenEnd.Raise();
}

void UITween::InstantTweenIn() {
    Initialize();
    FinishTween();
    sceneObject().SetActive(true);
    tweenState = State::In;
    OnTweenUpdated(1.0f);
    OnInstantTweenIn();
    OnTweenInStart.Raise();
    TweenInEnd();
}

void UITween::InstantTweenOut() {
    Initialize();
    FinishTween();
    tweenState = State::Out;
    OnTweenUpdated(0.0f);
    OnInstantTweenOut();
    OnTweenOutStart.Raise();
    TweenOutEnd();
}

void UITween::ToggleTween() {
    if (tweenState == State::In || tweenState == State::TweeningIn) {
        TweenOut();
    } else {
        TweenIn();
    }
}

void UITween::FinishTween() {
    if (!currentTween.Empty()) StopRoutine(currentTween);
    if (tweenState == State::TweeningOut) {
        OnTweenUpdated(0.0f);
        TweenOutEnd();
    } else if (tweenState == State::TweeningIn) {
        OnTweenUpdated(1.0f);
        TweenInEnd();
    }
}

void UITween::CancelTween() {
    if (!currentTween.Empty()) StopRoutine(currentTween);
    if (tweenState == State::TweeningOut) {
        OnTweenUpdated(1.0f);
        tweenState = State::In;
    } else if (tweenState == State::TweeningIn) {
        OnTweenUpdated(0.0f);
        sceneObject().SetActive(false);
        tweenState = State::Out;
    }
}

}  // namespace Thornquill::UI
