// SpinSkybox: turns the sky object about its local y axis.
//
//   sky.AddComponent<SpinSkybox>().rotationSpeed = 2;
#pragma once

#include "game/track/SpinAboutY.h"

class SpinSkybox : public SpinAboutY {
    ENGINE_COMPONENT(SpinSkybox)
public:
    SpinSkybox() : SpinAboutY(/*world=*/false) {}
};
