// PlatformSettings: a set of platforms as bit flags, e.g. the platforms an AdvancedLog message is
// meant for. Groups are unions of single platforms; All has every bit.
//
//   auto where = Thornquill::PlatformSettings::Android | Thornquill::PlatformSettings::iOS;
//   bool mobile = Thornquill::HasAny(where, Thornquill::PlatformSettings::Mobile);
#pragma once

#include <cstdint>

namespace Thornquill {

enum class PlatformSettings : int32_t {
    Editor = 1,
    StandaloneWindows = 2,
    StandaloneOSX = 4,
    StandaloneLinux = 8,
    Android = 16,
    iOS = 32,
    WebGL = 64,
    WSAPlayer = 128,
    PS4 = 256,
    PS5 = 512,
    XboxOne = 1024,
    tvOS = 2048,
    Switch = 4096,
    Standalone = 14,
    Mobile = 48,
    PlayStation = 768,
    Console = 5888,
    All = -1,
};

constexpr PlatformSettings operator|(PlatformSettings a, PlatformSettings b) {
    return static_cast<PlatformSettings>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr PlatformSettings operator&(PlatformSettings a, PlatformSettings b) {
    return static_cast<PlatformSettings>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// Whether the two sets have a platform in common.
constexpr bool HasAny(PlatformSettings a, PlatformSettings b) {
    return (static_cast<int32_t>(a) & static_cast<int32_t>(b)) != 0;
}

}  // namespace Thornquill
