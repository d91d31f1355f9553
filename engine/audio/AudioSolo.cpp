/*
 * Decides whether a clip may be heard by comparing its name with a list of soloed names. The list
 * is parsed from the environment at its first use and lives in a static inside Soloed, which Set
 * overwrites and Audible reads; an empty list lets every clip through.
 */
#include "engine/audio/AudioSolo.h"

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine::AudioSolo {

namespace {

// Spaces around a name are trimmed and empty entries dropped: " coin, ,water" gives "coin" and
// "water".
std::vector<std::string> Parse(std::string_view names) {
    std::vector<std::string> out;
    while (!names.empty()) {
        const size_t comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        if (!name.empty()) out.emplace_back(name);
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return out;
}

std::vector<std::string>& Soloed() {
    // Read once; the log line tells a recording's reader that it holds only part of the mix.
    static std::vector<std::string> soloed = [] {
        // getenv needs a terminated string; kEnvironment views a whole literal, so its data() is
        // one.
        const char* env = std::getenv(kEnvironment.data());
        std::vector<std::string> names = Parse(env ? env : "");
        if (!names.empty()) {
            std::string list;
            for (const std::string& n : names)
                list += (list.empty() ? "" : ", ") + n;
            Log::Info("audio: only " + list + " can be heard (" + std::string(kEnvironment) + ")");
        }
        return names;
    }();
    return soloed;
}

}  // namespace

std::string_view SoundName(const AudioClip& clip) {
    return clip.file.empty() ? std::string_view(clip.Name()) : std::string_view(clip.file);
}

bool Audible(const AudioClip& clip) {
    const std::vector<std::string>& soloed = Soloed();
    if (soloed.empty()) return true;
    const std::string_view name = SoundName(clip);
    for (const std::string& s : soloed) {
        if (s == name) return true;
    }
    return false;
}

void Set(std::string_view names) {
    // If this is the first use, Soloed() still reads the environment, and may log its names,
    // before the assignment replaces them.
    Soloed() = Parse(names);
}

}  // namespace engine::AudioSolo
