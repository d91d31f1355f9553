// FloatingTextManager: places short-lived texts in the scene: where a coin was collected, and
// in front of the camera when the end-screen count passes the old high score. The texts are
// pooled copies of their templates; each retires itself through its FloatingTextBehaviour.
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/events/Subscriptions.h"
#include "game/track/Collectable.h"

class FloatingTextManager : public engine::Component {
    ENGINE_COMPONENT(FloatingTextManager)
public:
    static inline engine::Ref<FloatingTextManager> Instance;

    engine::Ref<engine::Template> coinTextTemplate;
    engine::Ref<engine::Template> highScoreTextTemplate;

    void OnCollectableCollisionEventHandler(Collectable& collectable);
    void OnNewHighScoreHandler(int32_t score);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

// Shrinks its text from its starting scale to 0 over its lifetime and retires it at the end
// (engine::Retire; scaled time, so a paused game freezes the text).
class FloatingTextBehaviour : public engine::Component {
    ENGINE_COMPONENT(FloatingTextBehaviour)
public:
    float durationInSeconds = 1.0f;
    float scale = 1.0f;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    float startScale_ = 1.0f;
    double endsAt_ = 0.0;
};

// A marker on the text templates; it has no behaviour of its own.
class TextBounce : public engine::Component {
    ENGINE_COMPONENT(TextBounce)
};
