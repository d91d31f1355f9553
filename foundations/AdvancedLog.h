// AdvancedLog: console messages filtered by build kind, target platform and an optional
// category. A message marked debugOnly is dropped outside development builds; a message is
// written only on the platforms it names; a categorised message is written only while its
// category's flag is on (AdvancedLogTypeData names the categories, AdvancedLogEnabledData holds
// the flags). A category index out of range, or a name that is not a category, is not dropped:
// the message is written with a red note appended (still subject to the other two filters).
//
//   Thornquill::AdvancedLog::Log("spawned");                           // everywhere, always
//   Thornquill::AdvancedLog::LogWarning("slow frame", "Performance");  // if "Performance" is on
//   Thornquill::AdvancedLog::LogError("bad save", 2, true, Thornquill::PlatformSettings::Mobile);
//
// The platform is taken from engine::Build once per process. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/platform/Log.h"
#include "foundations/PlatformSettings.h"

namespace Thornquill {

class AdvancedLog {
public:
    static constexpr const char* ResourceFileLocation =
        "Assets/Thornquill/ThornquillExtensions/Debug/AdvancedLog/Resources/";

    static void Log(std::string_view message, bool debugOnly = false,
                    PlatformSettings platformSettings = PlatformSettings::All);
    static void Log(std::string_view message, int32_t typeIndex, bool debugOnly = false,
                    PlatformSettings platformSettings = PlatformSettings::All);
    static void Log(std::string_view message, std::string_view type, bool debugOnly = false,
                    PlatformSettings platformSettings = PlatformSettings::All);
    static void Log(std::string_view message, const char* type, bool debugOnly = false,
                    PlatformSettings platformSettings = PlatformSettings::All);

    static void LogWarning(std::string_view message, bool debugOnly = false,
                           PlatformSettings platformSettings = PlatformSettings::All);
    static void LogWarning(std::string_view message, int32_t typeIndex, bool debugOnly = false,
                           PlatformSettings platformSettings = PlatformSettings::All);
    static void LogWarning(std::string_view message, std::string_view type, bool debugOnly = false,
                           PlatformSettings platformSettings = PlatformSettings::All);
    static void LogWarning(std::string_view message, const char* type, bool debugOnly = false,
                           PlatformSettings platformSettings = PlatformSettings::All);

    static void LogError(std::string_view message, bool debugOnly = false,
                         PlatformSettings platformSettings = PlatformSettings::All);
    static void LogError(std::string_view message, int32_t typeIndex, bool debugOnly = false,
                         PlatformSettings platformSettings = PlatformSettings::All);
    static void LogError(std::string_view message, std::string_view type, bool debugOnly = false,
                         PlatformSettings platformSettings = PlatformSettings::All);
    static void LogError(std::string_view message, const char* type, bool debugOnly = false,
                         PlatformSettings platformSettings = PlatformSettings::All);

    // The flag of the platform the program was built for (from engine::Build, on first use).
    static PlatformSettings PlatformState();
    // Forgets the platform, so that the next message takes it from engine::Build again, as a
    // relaunch would. Used by tests.
    static void ResetPlatformState() { platformState = PlatformSettings{}; }

private:
    static constexpr std::string_view INVALID_TYPE_TEXT =
        "\n<color=red>Logging with invalid type. Ensure that type exists in "
        "AdvancedLogSettings.</color>";

    static void Write(engine::LogLevel level, std::string_view message, bool debugOnly,
                      PlatformSettings platformSettings);
    static void WriteTyped(engine::LogLevel level, std::string_view message, int32_t typeIndex,
                           bool debugOnly, PlatformSettings platformSettings);
    static void WriteNamed(engine::LogLevel level, std::string_view message, std::string_view type,
                           bool debugOnly, PlatformSettings platformSettings);

    static inline PlatformSettings platformState{};
};

}  // namespace Thornquill
