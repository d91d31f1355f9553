// make_sounds: writes the game's sounds as WAV files (mono, 16-bit, 48 kHz, the device's rate),
// synthesised from code. Run it to (re)make assets/sounds, or with --check to verify that the
// committed files are what the recipes make.
//
//   build/skidway_make_sounds assets/sounds
//   build/skidway_make_sounds --check assets/sounds
//
// Each recipe below is one sound: hits start within a few milliseconds, the engine and the
// music loop without a seam, and the three star chimes climb a major triad. Every sound is then
// finished the same way: band-limited under 13 kHz, DC taken out, a one-shot faded in and out,
// and scaled to its designed loudness (the loudest 400 ms, in the folder's Levels.json).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/WavFile.h"
#include "tools/measure/Loudness.h"
#include "tools/sounds/Synth.h"

using namespace synth;

namespace {

// A bell: a few inharmonic partials, each decaying at its own rate.
double Bell(double t, double hz, double tau) {
    return (Sine(hz * t) + 0.5 * Sine(2.76 * hz * t) * std::exp(-t / (tau * 0.5)) +
            0.25 * Sine(5.4 * hz * t) * std::exp(-t / (tau * 0.25))) *
           Decay(t, tau, 0.001);
}

Buffer Coin() {
    // Two rising square blips, the classic pick-up.
    Buffer b(0.32);
    b.Add(0.0, 0.07, [](double t) {
        return 0.5 * Square(NoteHz(83) * t, NoteHz(83)) * Gate(t, 0.06, 0.001, 0.01);
    });
    b.Add(0.07, 0.25, [](double t) {
        return 0.5 * Square(NoteHz(88) * t, NoteHz(88)) * Decay(t, 0.09, 0.001);
    });
    LowPass(b.samples, 6000);
    return b;
}

Buffer SmallHit() {
    // A knock and a short crunch of filtered noise.
    Buffer b(0.3);
    Noise noise(11);
    b.Add(0.0, 0.3, [&](double t) {
        return 0.9 * Sine((180 - 300 * t) * t) * Decay(t, 0.05, 0.001) +
               0.7 * noise.Next() * Decay(t, 0.04, 0.0015);
    });
    SweptLowPass(b.samples, [](double t) { return 4000 * std::exp(-t * 12) + 300; });
    return b;
}

Buffer Crash() {
    // A deep boom, a long rattle of noise and a metallic clang: the run is over.
    Buffer b(1.0);
    Noise noise(23);
    b.Add(0.0, 1.0, [&](double t) {
        const double boom = Sine((90 - 50 * std::min(t, 0.5)) * t) * Decay(t, 0.25, 0.002);
        const double rattle = noise.Next() * Decay(t, 0.18, 0.001);
        const double clang =
            0.3 * (Sine(421 * t) + Sine(737 * t) + Sine(1187 * t)) * Decay(t, 0.12, 0.001);
        return boom + 0.8 * rattle + clang;
    });
    SweptLowPass(b.samples, [](double t) { return 6000 * std::exp(-t * 4) + 200; });
    return b;
}

Buffer Oil() {
    // Tyres losing grip: a wavering squeal over hiss.
    Buffer b(0.7);
    Noise noise(37);
    b.Add(0.0, 0.7, [&](double t) {
        const double env = Gate(t, 0.5, 0.03, 0.2);
        const double squeal = Saw(1250 * t + 0.004 * Sine(9 * t), 1250) * 0.35;
        return env * (squeal + 0.5 * noise.Next());
    });
    HighPass(b.samples, 600);
    LowPass(b.samples, 3500, 2);
    return b;
}

Buffer Water() {
    // A splash: a burst of noise that darkens, and bubbles that rise.
    Buffer b(0.8);
    Noise noise(41);
    b.Add(0.0, 0.8, [&](double t) { return noise.Next() * Decay(t, 0.15, 0.004); });
    SweptLowPass(b.samples, [](double t) { return 5000 * std::exp(-t * 6) + 250; });
    const double bubbles[][2] = {{0.08, 420}, {0.16, 560}, {0.23, 380}, {0.3, 640}, {0.4, 500}};
    for (auto [at, hz] : bubbles) {
        b.Add(at, 0.1, [hz = hz](double t) {
            return 0.35 * Sine(hz * (1 + 6 * t) * t) * Decay(t, 0.025, 0.002);
        });
    }
    return b;
}

Buffer Tick() {
    Buffer b(0.05);
    b.Add(0.0, 0.05, [](double t) { return Sine(2200 * t) * Decay(t, 0.008, 0.0005); });
    return b;
}

Buffer Confetti() {
    // A popper's bang, then sparkles climbing.
    Buffer b(1.1);
    Noise noise(53);
    b.Add(0.0, 0.2, [&](double t) { return noise.Next() * Decay(t, 0.03, 0.0008); });
    HighPass(b.samples, 800);
    const int notes[] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) {
        b.Add(0.06 + 0.07 * i, 0.6,
              [hz = NoteHz(notes[i])](double t) { return 0.3 * Bell(t, hz, 0.15); });
    }
    return b;
}

Buffer Star(int step) {
    // C, E, G: each star that fills sounds a step higher.
    const int notes[] = {79, 83, 86};
    Buffer b(0.9);
    b.Add(0.0, 0.9, [hz = NoteHz(notes[step])](double t) {
        return Bell(t, hz, 0.3) + 0.4 * Bell(t, hz * 2, 0.15);
    });
    return b;
}

Buffer Click() {
    Buffer b(0.06);
    Noise noise(67);
    b.Add(0.0, 0.06, [&](double t) {
        return Sine(1400 * t) * Decay(t, 0.01, 0.0005) +
               0.3 * noise.Next() * Decay(t, 0.003, 0.0003);
    });
    return b;
}

Buffer EngineLoop() {
    // One second that loops: a 55 Hz firing note with its harmonics, throbbing at 11 Hz, and
    // a little mechanical hiss. Whole cycles only, so the end meets the start.
    Buffer b(1.0);
    Noise noise(71);
    b.Add(0.0, 1.0, [&](double t) {
        const double throb = 0.75 + 0.25 * Sine(11 * t);
        const double note = Saw(55 * t, 55) + 0.5 * Pulse(110 * t, 110, 0.3) + 0.3 * Sine(165 * t);
        return throb * note + 0.15 * noise.Next();
    });
    LowPass(b.samples, 700, 2, true);
    return b;
}

Buffer Music() {
    // Four seconds at 120 beats a minute: two bars of kick, snare, hats, a bass line and an
    // arpeggio over Am - F - C - G. Notes that ring past the end wrap to the start.
    constexpr double kBeat = 0.5;
    Buffer drums(4.0), bass(4.0), lead(4.0);
    Noise noise(89);
    for (int beat = 0; beat < 8; ++beat) {
        const double at = beat * kBeat;
        drums.Add(
            at, 0.4,
            [](double t) {
                return Sine((50 + 110 * std::exp(-t * 30)) * t) * Decay(t, 0.12, 0.001);
            },
            true);
        if (beat % 2 == 1) {
            drums.Add(
                at, 0.3,
                [&](double t) {
                    return 0.6 * noise.Next() * Decay(t, 0.07, 0.001) +
                           0.3 * Sine(190 * t) * Decay(t, 0.05, 0.001);
                },
                true);
        }
        for (double half : {0.0, 0.25}) {
            drums.Add(
                at + half, 0.06,
                [&](double t) { return 0.25 * noise.Next() * Decay(t, 0.015, 0.0005); }, true);
        }
    }
    const int roots[] = {45, 41, 48, 43};  // A, F, C, G
    const int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    for (int chord = 0; chord < 4; ++chord) {
        const double bar = chord * 2 * kBeat;
        for (int eighth = 0; eighth < 4; ++eighth) {
            const double hz = NoteHz(roots[chord] + (eighth == 3 ? 12 : 0));
            bass.Add(
                bar + eighth * 0.25, 0.3,
                [hz](double t) {
                    return 0.5 * (Saw(hz * t, hz) + Square(hz * t, hz)) * Gate(t, 0.2, 0.004, 0.05);
                },
                true);
        }
        for (int sixteenth = 0; sixteenth < 8; ++sixteenth) {
            const int note = chords[chord][sixteenth % 3] + 12 * (sixteenth / 6);
            lead.Add(
                bar + sixteenth * 0.125, 0.3,
                [hz = NoteHz(note)](double t) {
                    return 0.22 * (Triangle(hz * t, hz) + 0.3 * Pulse(hz * t, hz, 0.25)) *
                           Decay(t, 0.09, 0.002);
                },
                true);
        }
    }
    HighPass(drums.samples, 30, 1, true);
    LowPass(bass.samples, 900, 2, true);
    LowPass(lead.samples, 5000, 1, true);
    Buffer mix(4.0);
    for (size_t i = 0; i < mix.size(); ++i)
        mix.samples[i] = drums.samples[i] + 0.8 * bass.samples[i] + 0.9 * lead.samples[i];
    return mix;
}

std::map<std::string, Buffer> AllSounds() {
    std::map<std::string, Buffer> sounds;
    sounds.emplace("coin", Coin());
    sounds.emplace("hit_small", SmallHit());
    sounds.emplace("hit_large", Crash());
    sounds.emplace("oil", Oil());
    sounds.emplace("water", Water());
    sounds.emplace("tick", Tick());
    sounds.emplace("confetti", Confetti());
    sounds.emplace("star_1", Star(0));
    sounds.emplace("star_2", Star(1));
    sounds.emplace("star_3", Star(2));
    sounds.emplace("click", Click());
    sounds.emplace("engine", EngineLoop());
    sounds.emplace("music", Music());
    return sounds;
}

// Another compiler or CPU may round the maths a little differently (fused multiply-adds): a
// sample may differ by a step or two and still be the same sound.
bool SameSound(const engine::WavData& made, const std::filesystem::path& committed) {
    engine::WavData file;
    std::string why;
    if (!engine::ReadWav(committed, file, why) || file.sampleRate != made.sampleRate ||
        file.channels != made.channels || file.samples.size() != made.samples.size()) {
        return false;
    }
    for (size_t i = 0; i < made.samples.size(); ++i) {
        if (std::abs(made.samples[i] - file.samples[i]) > 2) return false;
    }
    return true;
}

constexpr double kCeiling = 0.88;  // a clip's peak stays under -1 dB of full scale

// Band-limited, DC-free, faded and at `designed` LUFS (the loudest 400 ms); a sound whose peak
// would pass the ceiling there is held at the ceiling, and says so.
std::vector<int16_t> Finish(const std::string& name, Buffer& buffer, bool loops, double designed) {
    std::vector<double>& x = buffer.samples;
    BandLimit(x, 13000.0, loops);
    RemoveDc(x, loops);
    if (!loops) {
        FadeHead(x, 0.002);
        FadeTail(x, 0.01);
    }
    double gain = 0.25 / std::max(1e-9, Peak(x));
    for (int round = 0; round < 2; ++round) {
        std::vector<double> trial = x;
        for (double& v : trial)
            v *= gain;
        const double lufs = measure::MomentaryMax(ToPcm(trial), 1, kRate, loops);
        gain *= std::pow(10.0, (designed - lufs) / 20.0);
    }
    if (gain * Peak(x) > kCeiling) {
        const double held = kCeiling / Peak(x);
        std::fprintf(stderr, "%s: held at the peak ceiling, %.1f dB under its level\n",
                     name.c_str(), 20.0 * std::log10(gain / held));
        gain = held;
    }
    for (double& v : x)
        v *= gain;
    return ToPcm(x);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    const int folderArg = check ? 2 : 1;
    if (argc <= folderArg) {
        std::fprintf(stderr, "usage: %s [--check] <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[folderArg];
    std::ifstream levelsFile(folder / "Levels.json");
    const nlohmann::json levels = nlohmann::json::parse(levelsFile, nullptr, false);
    if (levels.is_discarded() || !levels.contains("clips")) {
        std::fprintf(stderr, "%s has no designed levels\n", (folder / "Levels.json").c_str());
        return 2;
    }
    const nlohmann::json loopNames = levels.value("loops", nlohmann::json::array());
    int mismatches = 0;
    for (auto& [name, buffer] : AllSounds()) {
        const bool loops = std::find(loopNames.begin(), loopNames.end(), name) != loopNames.end();
        if (!levels["clips"].contains(name)) {
            std::fprintf(stderr, "%s has no designed level\n", name.c_str());
            return 2;
        }
        const double designed = levels["clips"][name].get<double>();
        const engine::WavData wav{kRate, 1, Finish(name, buffer, loops, designed)};
        const auto file = folder / (name + ".wav");
        if (check) {
            if (!SameSound(wav, file)) {
                std::fprintf(stderr, "%s differs from what its recipe makes\n", file.c_str());
                ++mismatches;
            }
            continue;
        }
        std::string why;
        if (!engine::WriteWav(file, wav, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        std::printf("%s.wav  %.2f s\n", name.c_str(), static_cast<double>(buffer.size()) / kRate);
    }
    if (check && mismatches == 0) std::puts("every sound matches its recipe");
    return mismatches == 0 ? 0 : 1;
}
