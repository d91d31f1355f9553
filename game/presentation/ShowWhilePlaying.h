// ShowWhilePlaying: keeps its scene object shown while a run is driven and hidden between
// runs (from the scene's start, and from a reset until the next run starts), e.g. the plate and
// label behind the in-run high score. It listens from creation, so it hears the run while its
// object is hidden.
#pragma once

#include "engine/core/Scene.h"

class ShowWhilePlaying : public engine::Component {
    ENGINE_COMPONENT(ShowWhilePlaying)
protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show() { sceneObject().SetActive(true); }
    void Hide() { sceneObject().SetActive(false); }
};
