// CallGuarded: how the engine calls into a component. No exception crosses a component
// boundary: one thrown by a hook is logged, with the component and the hook, and goes no
// further.
#pragma once

#include <exception>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"

namespace engine {

template <class F>
void CallGuarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{}.{} on '{}' failed: {}", c.TypeName(), hook,
                               c.sceneObject().Name(), e.what()));
    } catch (...) {
        Log::Error(fmt::format("{}.{} on '{}' failed", c.TypeName(), hook, c.sceneObject().Name()));
    }
}

}  // namespace engine
