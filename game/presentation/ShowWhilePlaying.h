// ShowWhilePlaying: keeps its scene object shown while a run is driven and hidden between
// runs (from the scene's start, and from a reset until the next run starts), e.g. the plate and
// label behind the in-run high score; with hideAtCrash, only while the car drives (the pause
// button, which has nothing to pause after the crash). It listens from creation, so it hears
// the run while its object is hidden.
#pragma once

#include "engine/core/Scene.h"

class ShowWhilePlaying : public engine::Component {
    ENGINE_COMPONENT(ShowWhilePlaying)
public:
    bool hideAtCrash = false;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show() { sceneObject().SetActive(true); }
    void Hide() { sceneObject().SetActive(false); }
    void Crashed() {
        if (hideAtCrash) Hide();
    }
};
