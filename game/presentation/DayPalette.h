// DayPalette: the sky (and so the fog the far scene fades into) and the sunlight shift with the
// distance driven, so a long run looks like it travels through the day. `skies` are the stages,
// each `metresPerStage` long, blended smoothly into the next; after the last the first comes
// back. `lights` are the sunlight's colours at the same stages (stage i's light with stage i's
// sky); without them the light is left alone.
//
//   palette.camera = &mainCamera;  palette.traveller = &car;
//   palette.skies = {day, afternoon, sunset, dusk, night, dawn};   // in data, in the scene
//   palette.lights = {white, warm, orange, rose, moonlight, pink};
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
    std::vector<engine::Color> lights;
    float metresPerStage = 700.0f;

    // The sky and the light `metres` from where the traveller started.
    engine::Color SkyAt(float metres) const;
    engine::Color LightAt(float metres) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    engine::Color Blend(const std::vector<engine::Color>& stages, float metres) const;
    float origin_ = 0.0f;  // the traveller's z at the start
};
