// Build: what the program was built for, the target platform and whether it is a development
// build (one with debugging left in). Both come from the compiler; tests may set them.
//
//   if (engine::Build::IsDevelopmentBuild()) ShowDebugOverlay();
//   if (engine::Build::Target() == engine::BuildTarget::Android) ...
//   engine::Build::SetDevelopmentBuild(false);   // a test of release behaviour
//   engine::Build::Reset();                      // back to the compiled values
//
// The development flag defaults to true unless NDEBUG is defined. Main thread only.
#pragma once

namespace engine {

enum class BuildTarget { StandaloneLinux, StandaloneWindows, StandaloneOSX, Android, iOS, WebGL };

class Build {
public:
    static const BuildTarget kCompiledTarget;
    static const bool kCompiledDevelopmentBuild;

    static BuildTarget Target() { return target_; }
    static void SetTarget(BuildTarget target) { target_ = target; }
    static bool IsDevelopmentBuild() { return development_; }
    static void SetDevelopmentBuild(bool development) { development_ = development; }
    static void Reset();

private:
    static BuildTarget target_;
    static bool development_;
};

}  // namespace engine
