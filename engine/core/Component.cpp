/*
 * Carries a component's requests to its scene, which is reached through the owning object. Routine
 * calls and hook opt-outs do nothing while there is no scene. Enabling still stores the flag then,
 * but nothing is refreshed.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/events/Subscriptions.h"

namespace engine {

std::string Component::Describe() const {
    std::string text(TypeName());
    if (object_) text += " on '" + object_->Name() + "'";
    return text;
}

void Component::NoteValuesWritten() {
    if (object_) object_->NotePoseWrite(SceneObject::PoseWrite::kPlaced);
}

Scene* Component::scene() const {
    return object_ ? object_->scene() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so Refresh sees the new value.
    if (Scene* s = scene()) s->Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Scene* s = scene();
    // A non-null scene implies a non-null object_, so the dereference after it is safe.
    if (!s || !object_->activeInHierarchy() || IsDestroyed()) return {};  // inactive: none
    return s->Routines().Start(std::move(routine), this, &routineCount_);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Scene* s = scene()) s->Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    // The count skips the scheduler call when this component owns no routines.
    if (Scene* s = scene(); s && routineCount_ > 0) s->Routines().StopOwnedBy(this);
}

void Component::ClearSubscriptions(bool destroyed) {
    // next_ is read after Clear, so Clear must leave the chain linked.
    for (Subscriptions* s = subscriptions_; s; s = s->next_) {
        if (destroyed || s->until_ == Subscriptions::Until::Disabled) s->Clear();
    }
}

void Component::OnFrame() {
    if (Scene* s = scene()) s->DropHook(*this, Scene::kNoFrame);
}

void Component::OnPhysicsStep() {
    if (Scene* s = scene()) s->DropHook(*this, Scene::kNoPhysics);
}

void Component::OnLateFrame() {
    if (Scene* s = scene()) s->DropHook(*this, Scene::kNoLate);
}

void Component::OnTriggerBegin(Collider&) {}

void Component::OnCollisionBegin(const Collision&) {}

}  // namespace engine
