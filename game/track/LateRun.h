// LateRun: how the run keeps rising once the last difficulty band is reached. Over `distance`
// metres past that point the pressure climbs from 0 to 1; at pressure p the car drives
// p * speedGain faster, sections above the last band join the draw with weight p * lateWeight,
// and each section's weight grows by p * (blockerWeight per blocking piece + moverWeight per
// mover), and its movers move up to p * moverSpeedGain faster (a share of their own speed), so
// the late track is faster, denser and moves more, up to these limits. The ramp is long, so a
// run keeps getting harder rather than reaching a plateau a strong driver can hold for ever.
#pragma once

#include <algorithm>

#include "engine/core/DataAsset.h"
#include "engine/reflect/FieldVisitor.h"

class LateRun : public engine::DataAsset {
    ENGINE_ASSET(LateRun)
public:
    using DataAsset::DataAsset;

    float distance = 1.0f;  // metres from the last band to full pressure
    float speedGain = 0.0f;
    float lateWeight = 0.0f;
    float blockerWeight = 0.0f;
    float moverWeight = 0.0f;
    float moverSpeedGain = 0.0f;

    float Pressure(float metresPast) const {
        return distance > 0.0f ? std::clamp(metresPast / distance, 0.0f, 1.0f) : 1.0f;
    }

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "distance", distance);
        engine::Visit(v, "speedGain", speedGain);
        engine::Visit(v, "lateWeight", lateWeight);
        engine::Visit(v, "blockerWeight", blockerWeight);
        engine::Visit(v, "moverWeight", moverWeight);
        engine::Visit(v, "moverSpeedGain", moverSpeedGain);
    }
};
