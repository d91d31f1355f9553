// FloatAway: the motion of a floating text: it pops up by `lift` when it appears, then keeps its
// distance ahead of the main camera along z while it rises, so a text that appears where the
// car took a coin clears the coin and stays in view as the camera drives on instead of rushing
// past it.
//
//   coinText.Root().AddComponent<FloatAway>().rise = 1.5f;
#pragma once

#include "engine/core/Scene.h"

class FloatAway : public engine::Component {
    ENGINE_COMPONENT(FloatAway)
public:
    float lift = 0.0f;  // scene units, at once
    float rise = 1.5f;  // scene units per second (scaled time)

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    float CameraZ() const;
    float ahead_ = 0.0f;
};
