/*
 * Runs the steering lesson as a small state machine over step_. A run's start enters Turn, OnFrame
 * moves on to Straighten and Done by reading the car's heading, and a run's end returns to Off
 * from whichever step was reached. pending_ says whether the next run teaches, and the track is
 * kept in line with it between runs. Changes of step go through Show, which also updates the
 * overlay.
 */
#include "game/run/FirstRunLesson.h"

#include <cmath>

#include "engine/core/Singleton.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/run/GameManager.h"

void FirstRunLesson::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "script", script);
    engine::Visit(v, "car", car);
    engine::Visit(v, "track", track);
    engine::Visit(v, "overlay", overlay);
    engine::Visit(v, "title", title);
    engine::Visit(v, "leftText", leftText);
    engine::Visit(v, "rightText", rightText);
    engine::Visit(v, "leftHalf", leftHalf);
    engine::Visit(v, "rightHalf", rightHalf);
    engine::Visit(v, "hintColor", hintColor);
    engine::Visit(v, "idleColor", idleColor);
}

void FirstRunLesson::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::StaysAlive);
    // The overlay is a template of its own, so it finds the scene's car and track.
    if (!car) car = scene()->FindComponent<PlayerController>();
    if (!track) track = scene()->FindComponent<SectionManager>();
    // Finish stores 1 under this key, so a later launch reads a nonzero value and does not teach.
    pending_ = engine::SettingsStore::Shared().GetInt(kStoreKey) == 0;
    if (overlay) overlay->SetActive(false);
}

void FirstRunLesson::OnEnable() {
    subscriptions.Add<&FirstRunLesson::OnRunStarts>(GameManager::OnGamePlay, this);
    subscriptions.Add<&FirstRunLesson::OnRunEnds>(GameManager::OnGameEnd, this);
}

// After the scene is built, so a machine mode's choice comes first and a returning player's
// track is the one the seed laid.
void FirstRunLesson::OnFirstFrame() {
    // Must be set before the call below, since SetPending leaves the track alone while laid_ is
    // false.
    laid_ = true;
    if (pending_) SetPending(true);
}

void FirstRunLesson::SetPending(bool pending) {
    // Stored ahead of the guard so that a request made too early or during a run is not lost:
    // OnFirstFrame or OnRunEnds reads it and lays the track then.
    pending_ = pending;
    if (!laid_ || driving_ || !track || !script) return;
    if (pending) {
        track->BeginLesson(script->stretch, script->sections);
    } else {
        track->EndLesson();
    }
}

void FirstRunLesson::OnRunStarts() {
    driving_ = true;
    if (!pending_ || !script) return;
    engine::Log::Info("lesson: hold to turn");
    Show(Step::Turn, 0);
}

void FirstRunLesson::OnRunEnds() {
    driving_ = false;
    // A run that ends in Done has already passed the lesson, so it is not reported as a crash
    // before the end.
    if (step_ == Step::Turn || step_ == Step::Straighten) {
        engine::Log::Info("lesson: crashed before the end; the next run teaches again");
    }
    // Also when asked for again during the run (the settings panel, while paused).
    if (pending_ && track && script) track->QueueLesson(script->stretch, script->sections);
    Show(Step::Off, 0);
}

void FirstRunLesson::Show(Step step, int side) {
    // OnFrame asks for Straighten on every frame until the car is straight; without this check
    // each of those frames would log and rewrite the overlay.
    if (step == step_ && side == side_) return;
    if (step == Step::Straighten) {
        engine::Log::Info(side < 0 ? "lesson: tap the left side to straighten"
                                   : "lesson: tap the right side to straighten");
    }
    step_ = step;
    side_ = side;
    if (overlay) overlay->SetActive(step != Step::Off);
    if (step == Step::Off || !script) return;
    // Turn hints on both halves, whatever the side. Straighten with side -1 puts the hint on the
    // left and clears the right. Done comes with side 0, so both texts are empty and both halves
    // take idleColor.
    const bool both = step == Step::Turn;
    if (title) title->text = step == Step::Done ? script->doneText : script->title;
    const std::string& hint = both ? script->holdText : script->straightenText;
    const std::string none;
    if (leftText) leftText->text = both || side < 0 ? hint : none;
    if (rightText) rightText->text = both || side > 0 ? hint : none;
    if (leftHalf)
        leftHalf->color = step != Step::Done && (both || side < 0) ? hintColor : idleColor;
    if (rightHalf) {
        rightHalf->color = step != Step::Done && (both || side > 0) ? hintColor : idleColor;
    }
}

void FirstRunLesson::OnFrame() {
    if (step_ == Step::Off || !car || !script) return;
    const float heading = car->currentAngle;
    switch (step_) {
        case Step::Turn:
            if (std::abs(heading) >= script->turnAngle) {
                engine::Log::Info("lesson: turned");
                // The side is the opposite of the heading's sign: with a turnAngle of 10, a
                // heading of 12 asks for the left half (-1) and -12 for the right (1).
                Show(Step::Straighten, heading > 0.0f ? -1 : 1);
            }
            break;
        case Step::Straighten:
            if (std::abs(heading) <= script->straightAngle) {
                Finish();
            } else {
                // A frame can step over the straight range: with a straightAngle of 4, going from
                // 5 to -6 never reads as straight, so the hint changes from left to right.
                Show(Step::Straighten, heading > 0.0f ? -1 : 1);  // past straight: the other way
            }
            break;
        case Step::Done:
            if (engine::Time::Now() >= doneUntil_) Show(Step::Off, 0);
            break;
        case Step::Off:
            break;
    }
}

// Called from OnFrame, which has already checked script. Clearing pending_ here keeps OnRunEnds
// from queueing the lesson again when this run ends.
void FirstRunLesson::Finish() {
    engine::Log::Info("lesson done");
    pending_ = false;
    if (track) track->EndLesson();
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    store.SetInt(kStoreKey, 1);
    store.SaveInBackground();
    // The closing text stays until this time, unless the run ends sooner and OnRunEnds hides it.
    doneUntil_ = engine::Time::Now() + static_cast<double>(script->doneSeconds);
    Show(Step::Done, 0);
}
