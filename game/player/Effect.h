// Effect: a surface effect's data (oil, water): what it adds to the car's speed and steering
// rate in force, for how long, and the material its trails are drawn with. The car's logic
// does not tell oil from water; only these values (and the name the sound routing reads) do.
#pragma once

#include <string>

#include "engine/core/DataAsset.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Assets.h"

class Effect : public engine::DataAsset {
    ENGINE_ASSET(Effect)
public:
    using DataAsset::DataAsset;

    std::string effectName;
    float turningSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float duration = 0.0f;
    engine::Ref<engine::Material> trailColor;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "effectName", effectName);
        engine::Visit(v, "turningSpeed", turningSpeed);
        engine::Visit(v, "maxSpeed", maxSpeed);
        engine::Visit(v, "duration", duration);
        engine::Visit(v, "trailColor", trailColor);
    }
};
