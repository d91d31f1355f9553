// Pause: freezes and resumes the game through the global time scale. Designers bind
// PauseGame / ResumeGame to interface controls; pauseOnStart freezes on the first frame.
#pragma once

#include "engine/core/Scene.h"

class Pause : public engine::Component {
    ENGINE_COMPONENT(Pause)
public:
    bool pauseOnStart = false;
    bool PauseOnStart() const { return pauseOnStart; }
    void SetPauseOnStart(bool value) { pauseOnStart = value; }

    // Time scale 0 and 1; neither remembers a previous scale.
    void PauseGame();
    void ResumeGame();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override;
};
