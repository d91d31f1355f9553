// DebugEnabler: keeps its scene object only in development builds. On creation it sets the
// object active in a development build and inactive otherwise (engine::Build).
//
//   scene.CreateObject("FpsCounter").AddComponent<Thornquill::Debugging::DebugEnabler>();
#pragma once

#include "engine/core/Component.h"

namespace Thornquill::Debugging {

class DebugEnabler : public engine::Component {
    ENGINE_COMPONENT(DebugEnabler)

protected:
    void OnCreate() override;
};

}  // namespace Thornquill::Debugging
