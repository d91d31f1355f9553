// CallGuarded: how the engine calls into a component (or any other code it does not own, such
// as a backend's frame step). No exception crosses a component boundary: one thrown by a hook
// is logged, with the component and the hook, and goes no further.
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

// The same for a step that belongs to no component: logged as "<what> failed: <reason>".
template <class F>
void CallGuarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("{} failed: {}", what, e.what()));
    } catch (...) {
        Log::Error(fmt::format("{} failed", what));
    }
}

}  // namespace engine
