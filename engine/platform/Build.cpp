/*
 * Derives the target and development flag from predefined macros, keeping each as a constant and
 * as a settable copy that Reset restores.
 */
#include "engine/platform/Build.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {
constexpr BuildTarget CompiledTarget() {
#if defined(__ANDROID__)
    return BuildTarget::Android;
#elif defined(__EMSCRIPTEN__)
    return BuildTarget::WebGL;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return BuildTarget::iOS;
#else
    return BuildTarget::StandaloneOSX;
#endif
#elif defined(_WIN32)
    return BuildTarget::StandaloneWindows;
#else
    // Whatever no earlier branch matched counts as Linux, so a new platform needs its own test
    // above.
    return BuildTarget::StandaloneLinux;
#endif
}
}  // namespace

const BuildTarget Build::kCompiledTarget = CompiledTarget();
#ifdef NDEBUG
const bool Build::kCompiledDevelopmentBuild = false;
#else
const bool Build::kCompiledDevelopmentBuild = true;
#endif

// Both copies start from constant expressions, so they are set before any dynamic initializer
// could read them.
BuildTarget Build::target_ = CompiledTarget();
bool Build::development_ = Build::kCompiledDevelopmentBuild;

void Build::Reset() {
    target_ = kCompiledTarget;
    development_ = kCompiledDevelopmentBuild;
}

}  // namespace engine
