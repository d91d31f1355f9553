// RowLayout: lays its object's children out in a row from its left edge, each at its own width,
// vertically centred (the scene's stand-in for a horizontal layout group). It lays out again
// whenever the number of children changes, before the frame is drawn.
#pragma once

#include <cstddef>

#include "engine/core/Scene.h"

class RowLayout : public engine::Component {
    ENGINE_COMPONENT(RowLayout)
protected:
    void OnLateFrame() override;

private:
    std::size_t laidOut_ = 0;
};
