// ScoreUI: the in-run readout. While a run is under way it shows the distance ("12m") and the
// high score ("- 57 -"); between runs it shows "High Score" and the best distance. While a
// surface effect acts on the car it rocks its readout gently from side to side.
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/ui/Text.h"

class ScoreUI : public engine::Component {
    ENGINE_COMPONENT(ScoreUI)
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> highscoreText;
    bool playing = false;
    engine::RoutineHandle textRotation;

    void setPlaying() { playing = !playing; }
    void ToggleRotation(bool toggle);
    void ResetScoreRotation();
    engine::Routine RotationBounce(engine::Ref<engine::SceneObject> canvasObject, float maxDegrees,
                                   float moveSpeed, bool forward);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    // What the texts show, so a step that leaves the whole metres as they were formats nothing.
    struct Shown {
        const engine::Text* text = nullptr;
        const engine::Text* highscoreText = nullptr;
        bool playing = false;
        long long score = 0, highScore = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown shown_;

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
