/*
 * Two static events drive the labels: a collected coin takes a copy of one template at the coin's
 * place, and a new high score takes a copy of the other ahead of the camera. From then on each
 * copy runs by itself: enabling it sets its scale and end time afresh, each frame shrinks it, and
 * at the end time it is retired. The fresh start on enable is what lets a pooled copy be used
 * again.
 */
#include "game/presentation/FloatingTextManager.h"

#include <string>

#include "engine/core/Singleton.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/score/ScoreTracker.h"
#include "game/track/CollectableCollisionBehavior.h"

void FloatingTextManager::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "coinTextTemplate", coinTextTemplate);
    engine::Visit(v, "highScoreTextTemplate", highScoreTextTemplate);
}

void FloatingTextManager::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::DestroysItsObject);
}

void FloatingTextManager::OnEnable() {
    subscriptions.Add<&FloatingTextManager::OnCollectableCollisionEventHandler>(
        CollectableCollisionBehavior::OnCollisionEvent, this);
    subscriptions.Add<&FloatingTextManager::OnNewHighScoreHandler>(
        ScoreTickerBehaviour::OnNewHighScore, this);
}

void FloatingTextManager::OnCollectableCollisionEventHandler(Collectable& collectable) {
    if (!coinTextTemplate) return;
    engine::SceneObject& label =
        coinTextTemplate->Take(*scene(), collectable.sceneObject().Position(), engine::kIdentity);
    // The label tells what the coin was worth, from the one place the bonus is set (a short
    // text: no allocation).
    if (auto* text = label.GetComponent<engine::Text>(); text && ScoreTracker::Instance)
        text->text = "+" + std::to_string(ScoreTracker::Instance->coinBonus);
}

void FloatingTextManager::OnNewHighScoreHandler(int32_t) {
    if (!highScoreTextTemplate) return;
    const engine::Camera* camera = engine::Camera::Main(*scene());
    // Four units ahead of the main camera along z; with no main camera the text lands at z = 4.
    const float z = (camera ? camera->sceneObject().Position().z : 0.0f) + 4.0f;
    highScoreTextTemplate->Take(*scene(), {0.0f, 1.35f, z}, engine::kIdentity);
}

void FloatingTextBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "durationInSeconds", durationInSeconds);
    engine::Visit(v, "scale", scale);
}

void FloatingTextBehaviour::OnCreate() {
    // Kept before any frame shrinks `scale`, because a reused label comes back with the small
    // value its last life left.
    startScale_ = scale;
}

void FloatingTextBehaviour::OnEnable() {
    scale = startScale_;
    endsAt_ = engine::Time::Now() + durationInSeconds;
}

void FloatingTextBehaviour::OnFrame() {
    // Each frame takes off its share of the lifetime: with 2 s to live, a 0.5 s frame removes
    // 0.25, so a scale of 1 is used up at the end. The test keeps a duration of 0 from dividing by
    // zero.
    if (durationInSeconds > 0.0f) scale -= engine::Time::DeltaTime() / durationInSeconds;
    sceneObject().SetLocalScale(engine::Vector3(scale));
    // The small margin retires a label whose end time is missed by a rounding error, instead of
    // drawing it for one more frame.
    if (endsAt_ <= engine::Time::Now() + 1e-6) engine::Retire(sceneObject());
}
