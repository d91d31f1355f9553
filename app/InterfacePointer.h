// InterfacePointer: hands the primary touch (the mouse in a window) to the interface's event
// system, so buttons can be pressed: a press is a pointer down, a drag a move, a lift a pointer
// up (a click when it ends on the pressed button). The touch still reaches the game's own input
// as well. Put it beside the scene's UIEventSystem.
#pragma once

#include "engine/core/Scene.h"
#include "engine/math/Math.h"

class InterfacePointer : public engine::Component {
    ENGINE_COMPONENT(InterfacePointer)
protected:
    void OnFrame() override;

private:
    bool wasPressed_ = false;
    engine::Vector2 last_{0.0f};
};
