// measure_sounds: the sound checks, on the committed clips and on recordings of the game (the
// raw 16-bit 48 kHz stereo that SDL's disk audio driver writes). One row per file: clipped
// samples, peak, DC offset, the strongest tone in 16-24 kHz, the gated integrated loudness and
// the loudest 400 ms, with the clip's designed level from the levels file beside it.
//
//   build/skidway_measure_sounds --levels assets/sounds/Levels.json assets/sounds/*.wav
//   build/skidway_measure_sounds --check --levels assets/sounds/Levels.json run.raw
//   build/skidway_measure_sounds --find assets/sounds/star_1.wav run.raw
//   build/skidway_measure_sounds --check --levels assets/sounds/Levels.json
//       --mix assets/content/Audio.json --stem assets/sounds/coin.wav coin.raw
//
// --check makes the exit status 1 when a goal of the levels file is missed; --find prints where
// a clip sounds best in each recording and how well it matches (0..1). --stem reads a recording
// of a run in which only that clip was heard (SKIDWAY_AUDIO_SOLO): each time it sounds, its
// loudest 400 ms must be within the tolerance of its level in the mix, which is its designed level
// plus its gain in the mix file plus 3 dB for a mono clip on both channels; --list prints each.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"
#include "tools/measure/FindClip.h"
#include "tools/measure/MixGains.h"
#include "tools/measure/Occurrences.h"
#include "tools/measure/SoundFigures.h"

namespace {

struct Goals {
    nlohmann::json clips = nlohmann::json::object();
    double tolerance = 3.0, peakDb = -1.0, dc = 0.002, imageDb = -60.0;
    double mixMin = -20.0, mixMax = -16.0;
    std::vector<std::string> loops;
};

bool Load(const std::filesystem::path& file, engine::WavData& out) {
    std::string why;
    if (file.extension() == ".wav") {
        if (engine::ReadWav(file, out, why)) return true;
        std::fprintf(stderr, "%s: %s\n", file.c_str(), why.c_str());
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    out = {48000, 2, std::vector<int16_t>(bytes.size() / 2)};
    std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * 2);
    return true;
}

std::vector<double> FirstChannel(const engine::WavData& wav) {
    std::vector<double> out(wav.samples.size() / static_cast<size_t>(wav.channels));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = wav.samples[i * static_cast<size_t>(wav.channels)] / 32768.0;
    return out;
}

std::string Db(double v) {
    char text[32];
    if (std::isinf(v)) return "-inf";
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The figures of one file against the goals; false when one is missed.
bool Report(const std::filesystem::path& file, const engine::WavData& wav, const Goals& goals) {
    const std::string name = file.stem().string();
    const bool recording = file.extension() != ".wav";
    bool loop = false;
    for (const std::string& l : goals.loops)
        loop = loop || l == name;
    const measure::SoundFigures f =
        measure::Measure(wav.samples, wav.channels, wav.sampleRate, loop);
    std::string designed = "", off = "";
    bool ok = f.clipped == 0 && f.peakDb <= goals.peakDb && f.dc < goals.dc;
    // Above the file's own band there is nothing to find.
    if (wav.sampleRate >= 32000) ok = ok && f.imageDb < goals.imageDb;
    if (recording) {
        designed = Db(goals.mixMin) + ".." + Db(goals.mixMax);
        ok = ok && f.integratedLufs >= goals.mixMin && f.integratedLufs <= goals.mixMax;
    } else if (goals.clips.contains(name)) {
        const double level = goals.clips[name].get<double>();
        designed = Db(level);
        off = Db(f.momentaryMaxLufs - level);
        ok = ok && std::abs(f.momentaryMaxLufs - level) <= goals.tolerance;
    }
    std::printf("%-12s %6d %8lld %7s %8.4f %7s %7s %7s %9s %6s  %s\n", name.c_str(), wav.sampleRate,
                static_cast<long long>(f.clipped), Db(f.peakDb).c_str(), f.dc,
                wav.sampleRate >= 32000 ? Db(f.imageDb).c_str() : "n/a",
                Db(f.integratedLufs).c_str(), Db(f.momentaryMaxLufs).c_str(), designed.c_str(),
                off.c_str(), ok ? "ok" : "MISSED");
    return ok;
}

// The clip's occurrences in a recording of it alone against its level in the mix.
bool ReportStem(const std::filesystem::path& file, const engine::WavData& wav,
                const std::string& name, int clipChannels, const Goals& goals,
                const measure::MixGains& gains, bool list) {
    const auto gain = gains.find(name);
    if (!goals.clips.contains(name) || gain == gains.end()) {
        std::printf("%s: no designed level or no gain in the mix for \"%s\"\n", file.c_str(),
                    name.c_str());
        return false;
    }
    const double designed = goals.clips[name].get<double>();
    const double inMix = designed + 20.0 * std::log10(gain->second) +
                         10.0 * std::log10(static_cast<double>(wav.channels) / clipChannels);
    const std::vector<measure::Occurrence> heard =
        measure::FindOccurrences(wav.samples, wav.channels, wav.sampleRate);
    std::vector<double> levels;
    const measure::Occurrence* worst = nullptr;
    for (const measure::Occurrence& o : heard) {
        levels.push_back(o.loudestLufs);
        if (!worst || std::abs(o.loudestLufs - inMix) > std::abs(worst->loudestLufs - inMix))
            worst = &o;
    }
    if (list) {
        for (const measure::Occurrence& o : heard)
            std::printf("  at %7.2f s for %5.2f s: %s LUFS\n",
                        static_cast<double>(o.begin) / wav.sampleRate,
                        static_cast<double>(o.end - o.begin) / wav.sampleRate,
                        Db(o.loudestLufs).c_str());
    }
    std::sort(levels.begin(), levels.end());
    const bool ok = worst && std::abs(worst->loudestLufs - inMix) <= goals.tolerance;
    const double median = levels.empty() ? measure::kSilence : levels[levels.size() / 2];
    std::printf("%-10s %5.3f %8s %8s %6zu %7s %7s %7s %7s %8s %7s  %s\n", name.c_str(),
                gain->second, Db(designed).c_str(), Db(inMix).c_str(), heard.size(),
                Db(median).c_str(), Db(levels.empty() ? measure::kSilence : levels.front()).c_str(),
                Db(levels.empty() ? measure::kSilence : levels.back()).c_str(),
                Db(median - inMix).c_str(),
                worst ? Db(static_cast<double>(worst->begin) / wav.sampleRate).c_str() : "-",
                Db(measure::IntegratedLoudness(wav.samples, wav.channels, wav.sampleRate)).c_str(),
                ok ? "ok" : (heard.empty() ? "NOT HEARD" : "MISSED"));
    return ok;
}

bool ReadGoals(const std::filesystem::path& file, Goals& goals) {
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        std::fprintf(stderr, "%s: not a levels file\n", file.c_str());
        return false;
    }
    goals.clips = j.value("clips", nlohmann::json::object());
    goals.tolerance = j.value("tolerance", goals.tolerance);
    goals.peakDb = j.value("peakDb", goals.peakDb);
    goals.dc = j.value("dc", goals.dc);
    goals.imageDb = j.value("imageDb", goals.imageDb);
    goals.loops = j.value("loops", goals.loops);
    if (j.contains("mix")) {
        goals.mixMin = j["mix"].at(0).get<double>();
        goals.mixMax = j["mix"].at(1).get<double>();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Goals goals;
    bool check = false, list = false;
    std::filesystem::path find, stem;
    measure::MixGains gains;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--levels" && i + 1 < argc) {
            if (!ReadGoals(argv[++i], goals)) return 2;
        } else if (arg == "--find" && i + 1 < argc) {
            find = argv[++i];
        } else if (arg == "--stem" && i + 1 < argc) {
            stem = argv[++i];
        } else if (arg == "--mix" && i + 1 < argc) {
            std::ifstream in(argv[++i]);
            gains = measure::ReadMixGains(nlohmann::json::parse(in, nullptr, false));
            if (gains.empty()) {
                std::fprintf(stderr, "%s: no sound's gain in it\n", argv[i]);
                return 2;
            }
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr,
                     "usage: %s [--check] [--levels FILE] [--find CLIP.wav | --mix AUDIO.json "
                     "--stem CLIP.wav [--list]] FILE.wav|FILE.raw...\n",
                     argv[0]);
        return 2;
    }
    engine::WavData clip;
    if (!find.empty() && !Load(find, clip)) return 2;
    if (!stem.empty() && !Load(stem, clip)) return 2;
    if (!stem.empty()) {
        std::printf("%-10s %5s %8s %8s %6s %7s %7s %7s %7s %8s %7s\n", "sound", "gain", "designed",
                    "in mix", "heard", "median", "least", "most", "off", "worst s", "LUFS-I");
    } else if (find.empty()) {
        std::printf("%-12s %6s %8s %7s %8s %7s %7s %7s %9s %6s\n", "sound", "Hz", "clipped", "peak",
                    "dc", "16-24k", "LUFS-I", "LUFS-M", "designed", "off");
    }
    bool ok = true;
    for (const auto& file : files) {
        engine::WavData wav;
        if (!Load(file, wav)) return 2;
        if (!stem.empty()) {
            ok = ReportStem(file, wav, stem.stem().string(), clip.channels, goals, gains, list) &&
                 ok;
            continue;
        }
        if (!find.empty()) {
            const measure::Match m = measure::FindClip(FirstChannel(wav), FirstChannel(clip));
            std::printf("%s in %s: at %.3f s, score %.3f\n", find.stem().c_str(),
                        file.filename().c_str(), static_cast<double>(m.frame) / wav.sampleRate,
                        m.score);
            continue;
        }
        ok = Report(file, wav, goals) && ok;
    }
    return check && !ok ? 1 : 0;
}
