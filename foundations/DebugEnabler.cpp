/*
 * Sets the active state once, at creation; nothing here updates it afterwards.
 */
#include "foundations/DebugEnabler.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Build.h"

namespace Thornquill::Debugging {

void DebugEnabler::OnCreate() {
    sceneObject().SetActive(engine::Build::IsDevelopmentBuild());
}

}  // namespace Thornquill::Debugging
