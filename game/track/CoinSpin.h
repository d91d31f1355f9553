// CoinSpin: turns a coin about the world vertical axis.
//
//   coin.AddComponent<CoinSpin>().rotationSpeed = 180;
#pragma once

#include "game/track/SpinAboutY.h"

class CoinSpin : public SpinAboutY {
    ENGINE_COMPONENT(CoinSpin)
public:
    CoinSpin() : SpinAboutY(/*world=*/true) {}
};
