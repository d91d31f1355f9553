#include "game/presentation/ScoreUI.h"

#include <cmath>

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/presentation/TextFormat.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"

void ScoreUI::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "text", text);
    engine::Visit(v, "highscoreText", highscoreText);
}

void ScoreUI::OnEnable() {
    // An empty record has null text pointers and so matches no real state, which forces a rewrite
    // on the first step after enabling.
    shown_ = {};
    // Both events call the same toggle, so the flag is right only while play and reset arrive in
    // turn.
    subscriptions.Add<&ScoreUI::setPlaying>(GameManager::OnGamePlay, this);
    subscriptions.Add<&ScoreUI::setPlaying>(GameManager::OnGameReset, this);
    subscriptions.Add<&ScoreUI::ToggleRotation>(UserInterfaceManager::OnSpeedToggle, this);
}

void ScoreUI::OnPhysicsStep() {
    const ScoreTracker* score = ScoreTracker::Instance.Get();
    if (!score || !text || !highscoreText) return;
    const Shown now{text.Get(), highscoreText.Get(), playing,
                    playing ? ScoreTracker::WholeMetres(score->currentScore) : 0,
                    ScoreTracker::WholeMetres(score->currentHighScore)};
    if (now == shown_) return;
    shown_ = now;
    if (playing) {
        SetText(*text, "{}m", now.score);
        SetText(*highscoreText, "{} m", now.highScore);
    } else {
        SetText(*text, "High Score\n{}m", now.highScore);
        highscoreText->text.clear();
    }
}

void ScoreUI::ToggleRotation(bool toggle) {
    if (!toggle) {
        StopRoutine(textRotation);
        textRotation = {};
        // The stopped routine leaves the object at its last tilt, so it is set upright here.
        ResetScoreRotation();
        return;
    }
    // A repeated switch-on keeps the swing under way instead of starting a second routine that
    // would fight over the rotation.
    if (textRotation.Running()) return;
    textRotation = StartRoutine(RotationBounce(&sceneObject(), 8.0f, 1.0f, true));
}

void ScoreUI::ResetScoreRotation() {
    // Euler angles of zero, which is the identity bit for bit: the car asks for this reset every
    // step it has no effect running, so it is written without converting.
    sceneObject().SetLocalRotation(engine::kIdentity);
}

engine::Routine ScoreUI::RotationBounce(engine::Ref<engine::SceneObject> canvasObject,
                                        float maxDegrees, float moveSpeed, bool forward) {
    // The swing's centre sits at maxDegrees; the readout is tilted by objectRotation - maxDegrees.
    // The start reads the tilt as a signed angle, so a tilt just below zero starts near the
    // centre rather than a whole turn away.
    float objectRotation = engine::SignedAngle(canvasObject->EulerAnglesWorld().z) + maxDegrees;
    // Degrees for this frame, fastest at the centre. With maxDegrees 8 and moveSpeed 1 the speed
    // is 1 + 0.75 * 8 = 7 degrees a second upright and about 1 at either end, so moveSpeed must be
    // positive for the swing to reach its turns.
    auto rate = [&] {
        return (moveSpeed + 0.75f * (maxDegrees - std::abs(objectRotation - maxDegrees))) *
               engine::Time::DeltaTime();
    };
    for (;;) {
        if (!canvasObject) co_return;
        if (forward) {
            // Turns back from 15.9, a tilt of 7.9 degrees; the other turn is at 0, a tilt of -8.
            // Each pass that goes on must await once, or the loop would never give up control.
            if (objectRotation < 2.0f * maxDegrees - 0.1f) {
                objectRotation += rate();
                canvasObject->SetLocalEulerAngles({0, 0, objectRotation - maxDegrees});
                co_await engine::EndOfFrame{};
            } else {
                co_await engine::EndOfFrame{};
                forward = false;
            }
        } else {
            if (objectRotation > 0.0f) {
                objectRotation -= rate();
                canvasObject->SetLocalEulerAngles({0, 0, objectRotation - maxDegrees});
                co_await engine::NextFrame{};
            } else {
                co_await engine::EndOfFrame{};
                forward = true;
            }
        }
    }
}
