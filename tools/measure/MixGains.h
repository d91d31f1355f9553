// MixGains: the gain each sound is given in the game's mix, read from the content file that
// builds it (assets/content/Audio.json): the volume of the audio source that plays the clip
// times the levels of its mixer group and the group's parents, as a fresh install starts them.
// A component that names a source and a list of clips (the star chimes) plays those clips on
// that source; a clip two sources play keeps the first one's gain. Backend headroom and the
// master bus's make-up cancel and are not in it.
//
//   const measure::MixGains gains = measure::ReadMixGains("assets/content/Audio.json");
//   gains.at("coin");   // 0.5
#pragma once

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace measure {

using MixGains = std::map<std::string, double>;  // by sound file name

namespace detail {

struct MixFile {
    std::map<std::string, std::string> clipFiles;                   // "@Clip/Coin" -> "coin"
    std::map<std::string, double> groupGains;                       // "@Main#Effects" -> its gain
    std::map<std::string, std::pair<std::string, double>> sources;  // path -> clip ref, gain
};

inline void ReadGroups(const nlohmann::json& mixer, MixFile& file) {
    const std::string prefix = "@" + mixer.value("name", "") + "#";
    std::map<std::string, double> byName;
    for (const auto& g : mixer["fields"].value("groups", nlohmann::json::array())) {
        const std::string name = g.value("name", "");
        double gain = 1.0;
        // As the mixer builds it: only a group with a volume parameter has a level of its own.
        if (!g.value("volumeParameter", "").empty())
            gain = std::pow(10.0, g.value("level", 0.0) / 20);
        if (auto parent = byName.find(g.value("parent", "")); parent != byName.end())
            gain *= parent->second;
        byName[name] = gain;
        file.groupGains[prefix + name] = gain;
    }
}

inline void ReadSources(const nlohmann::json& object, const std::string& path, MixFile& file) {
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        if (c.value("type", "") != "AudioSource") continue;
        const nlohmann::json fields = c.value("fields", nlohmann::json::object());
        double gain = fields.value("volume", 1.0);
        if (auto g = file.groupGains.find(fields.value("output", "")); g != file.groupGains.end())
            gain *= g->second;
        file.sources[path] = {fields.value("clip", ""), gain};
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        ReadSources(child, path + "/" + child.value("name", ""), file);
}

inline void ReadPlayers(const nlohmann::json& object, const MixFile& file, MixGains& gains) {
    for (const auto& c : object.value("components", nlohmann::json::array())) {
        const nlohmann::json fields = c.value("fields", nlohmann::json::object());
        if (!fields.contains("source") || !fields["source"].is_string()) continue;
        std::string source = fields["source"];
        source = source.substr(0, source.find('#'));
        const auto played = file.sources.find(source);
        if (played == file.sources.end()) continue;
        for (const auto& [key, list] : fields.items()) {
            if (!list.is_array()) continue;
            for (const auto& ref : list) {
                if (!ref.is_string()) continue;
                if (auto clip = file.clipFiles.find(ref); clip != file.clipFiles.end())
                    gains.emplace(clip->second, played->second.second);
            }
        }
    }
    for (const auto& child : object.value("children", nlohmann::json::array()))
        ReadPlayers(child, file, gains);
}

}  // namespace detail

// Empty when the file cannot be read as a content file.
inline MixGains ReadMixGains(const nlohmann::json& content) {
    detail::MixFile file;
    MixGains gains;
    if (!content.is_object()) return gains;
    for (const auto& a : content.value("assets", nlohmann::json::array())) {
        const std::string type = a.value("type", "");
        const nlohmann::json fields = a.value("fields", nlohmann::json::object());
        if (type == "AudioClip")
            file.clipFiles["@" + a.value("name", "")] = fields.value("file", "");
        if (type == "AudioMixer") detail::ReadGroups(a, file);
    }
    const nlohmann::json templates = content.value("templates", nlohmann::json::array());
    for (const auto& t : templates)
        detail::ReadSources(t, t.value("name", ""), file);
    for (const auto& [path, source] : file.sources) {
        if (auto clip = file.clipFiles.find(source.first); clip != file.clipFiles.end())
            gains.emplace(clip->second, source.second);
    }
    for (const auto& t : templates)
        detail::ReadPlayers(t, file, gains);
    return gains;
}

}  // namespace measure
