// DayPalette: the sky (and so the fog the far scene fades into) shifts with the distance
// driven, so a long run looks like it travels through the day. `skies` are the stages, each
// `metresPerStage` long, blended smoothly into the next; after the last the first comes back.
//
//   palette.camera = &mainCamera;  palette.traveller = &car;
//   palette.skies = {day, afternoon, sunset, dusk, night, dawn};   // in data, in the scene
#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

class DayPalette : public engine::Component {
    ENGINE_COMPONENT(DayPalette)
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> traveller;
    std::vector<engine::Color> skies;
    float metresPerStage = 700.0f;

    // The sky `metres` from where the traveller started.
    engine::Color SkyAt(float metres) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    float origin_ = 0.0f;  // the traveller's z at the start
};
