/*
 * Routes messages to engine::Log through a chain of filters. The public overloads only fix the
 * level and pick a route: plain messages go straight to Write, indexed ones pass through
 * WriteTyped, and named ones are first turned into an index by WriteNamed. Write is the single
 * exit, so the build and platform tests also apply to messages marked as having an invalid
 * category. The only state kept here is the platform flag, filled in when a message first needs
 * it.
 */
#include "foundations/AdvancedLog.h"

#include <string>

#include "engine/platform/Build.h"
#include "foundations/AdvancedLogEnabledData.h"
#include "foundations/AdvancedLogTypeData.h"

namespace Thornquill {

namespace {
PlatformSettings FlagOf(engine::BuildTarget target) {
    switch (target) {
        case engine::BuildTarget::StandaloneLinux:
            return PlatformSettings::StandaloneLinux;
        case engine::BuildTarget::StandaloneWindows:
            return PlatformSettings::StandaloneWindows;
        case engine::BuildTarget::StandaloneOSX:
            return PlatformSettings::StandaloneOSX;
        case engine::BuildTarget::Android:
            return PlatformSettings::Android;
        case engine::BuildTarget::iOS:
            return PlatformSettings::iOS;
        case engine::BuildTarget::WebGL:
            return PlatformSettings::WebGL;
    }
    // Reached only for a target without a case above. PlatformState takes this empty value as "not
    // known yet", so such a target is looked up again on each call.
    return PlatformSettings{};
}
}  // namespace

PlatformSettings AdvancedLog::PlatformState() {
    // The empty value doubles as the "not known yet" mark, which is why ResetPlatformState only
    // has to assign it.
    if (platformState == PlatformSettings{}) platformState = FlagOf(engine::Build::Target());
    return platformState;
}

void AdvancedLog::Write(engine::LogLevel level, std::string_view message, bool debugOnly,
                        PlatformSettings platformSettings) {
    // Tested before the platform, so a dropped debug message never triggers the platform lookup.
    if (debugOnly && !engine::Build::IsDevelopmentBuild()) return;
    if (!HasAny(platformSettings, PlatformState())) return;
    engine::Log::Write(level, message);
}

// Without the category list (its resource missing) no index is valid, so the message is kept and
// marked rather than lost; without the flags every category is off.
void AdvancedLog::WriteTyped(engine::LogLevel level, std::string_view message, int32_t typeIndex,
                             bool debugOnly, PlatformSettings platformSettings) {
    const AdvancedLogTypeData* typeData = AdvancedLogTypeData::Instance();
    const size_t typeCount = typeData ? typeData->types.size() : 0;
    // With three categories, 0 to 2 pass; 3 and the -1 that WriteNamed passes for an unknown name
    // both take this branch, which never consults the flags.
    if (typeIndex < 0 || static_cast<size_t>(typeIndex) >= typeCount) {
        // A string_view cannot be appended to, so the note goes on a copy, which lives until Write
        // returns.
        std::string marked(message);
        marked += INVALID_TYPE_TEXT;
        Write(level, marked, debugOnly, platformSettings);
        return;
    }
    const AdvancedLogEnabledData* enabled = AdvancedLogEnabledData::Instance();
    // The two assets are separate lists: a category added to the names but not to the flags has a
    // valid index and is still silent, without the note.
    if (!enabled || !enabled->IsEnabled(typeIndex)) return;
    Write(level, message, debugOnly, platformSettings);
}

void AdvancedLog::WriteNamed(engine::LogLevel level, std::string_view message,
                             std::string_view type, bool debugOnly,
                             PlatformSettings platformSettings) {
    const AdvancedLogTypeData* typeData = AdvancedLogTypeData::Instance();
    // A missing list and an unknown name both give -1, leaving WriteTyped to mark the message.
    const int32_t index = typeData ? typeData->GetTypeIndex(type) : -1;
    WriteTyped(level, message, index, debugOnly, platformSettings);
}

// --- the nine entry points (and the text-literal forms of the named ones) -----------------------

void AdvancedLog::Log(std::string_view message, bool debugOnly, PlatformSettings platforms) {
    Write(engine::LogLevel::Info, message, debugOnly, platforms);
}
void AdvancedLog::Log(std::string_view message, int32_t typeIndex, bool debugOnly,
                      PlatformSettings platforms) {
    WriteTyped(engine::LogLevel::Info, message, typeIndex, debugOnly, platforms);
}
void AdvancedLog::Log(std::string_view message, std::string_view type, bool debugOnly,
                      PlatformSettings platforms) {
    WriteNamed(engine::LogLevel::Info, message, type, debugOnly, platforms);
}
// Needed for text literals: without this overload, a const char* would convert to bool in
// preference to string_view, and the category would be taken as debugOnly. Null is replaced
// because a string_view must not be built from a null pointer.
void AdvancedLog::Log(std::string_view message, const char* type, bool debugOnly,
                      PlatformSettings platforms) {
    WriteNamed(engine::LogLevel::Info, message, type ? type : "", debugOnly, platforms);
}

void AdvancedLog::LogWarning(std::string_view message, bool debugOnly, PlatformSettings platforms) {
    Write(engine::LogLevel::Warning, message, debugOnly, platforms);
}
void AdvancedLog::LogWarning(std::string_view message, int32_t typeIndex, bool debugOnly,
                             PlatformSettings platforms) {
    WriteTyped(engine::LogLevel::Warning, message, typeIndex, debugOnly, platforms);
}
void AdvancedLog::LogWarning(std::string_view message, std::string_view type, bool debugOnly,
                             PlatformSettings platforms) {
    WriteNamed(engine::LogLevel::Warning, message, type, debugOnly, platforms);
}
void AdvancedLog::LogWarning(std::string_view message, const char* type, bool debugOnly,
                             PlatformSettings platforms) {
    WriteNamed(engine::LogLevel::Warning, message, type ? type : "", debugOnly, platforms);
}

void AdvancedLog::LogError(std::string_view message, bool debugOnly, PlatformSettings platforms) {
    Write(engine::LogLevel::Error, message, debugOnly, platforms);
}
void AdvancedLog::LogError(std::string_view message, int32_t typeIndex, bool debugOnly,
                           PlatformSettings platforms) {
    WriteTyped(engine::LogLevel::Error, message, typeIndex, debugOnly, platforms);
}
void AdvancedLog::LogError(std::string_view message, std::string_view type, bool debugOnly,
                           PlatformSettings platforms) {
    WriteNamed(engine::LogLevel::Error, message, type, debugOnly, platforms);
}
// For example, LogError("bad save", "Audio", true) with "Audio" at position 1: WriteNamed finds 1,
// WriteTyped tests flag 1, and Write then requires a development build.
void AdvancedLog::LogError(std::string_view message, const char* type, bool debugOnly,
                           PlatformSettings platforms) {
    WriteNamed(engine::LogLevel::Error, message, type ? type : "", debugOnly, platforms);
}

}  // namespace Thornquill
