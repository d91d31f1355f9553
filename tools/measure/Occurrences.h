// Occurrences: the times one sound is heard in a recording that holds only that sound (a run
// recorded with the others silenced), and how loud each one is: the loudest 400 ms block of its
// stretch, the window a sound's designed level is given in.
//
//   for (const measure::Occurrence& o : measure::FindOccurrences(samples, 2, 48000))
//       ... o.begin, o.end (frames), o.loudestLufs
//
// A stretch is where a sample reaches `floor` (16-bit steps; the rest of such a recording is
// digital silence); stretches under `gapSeconds` apart are one occurrence, as a listener hears a
// quick run of coins as one.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "tools/measure/Loudness.h"

namespace measure {

struct Occurrence {
    size_t begin = 0, end = 0;  // frames
    double loudestLufs = kSilence;
};

inline std::vector<Occurrence> FindOccurrences(std::span<const int16_t> interleaved, int channels,
                                               int rate, double gapSeconds = 0.1, int floor = 2) {
    const size_t ch = static_cast<size_t>(channels);
    const size_t frames = interleaved.size() / ch;
    const size_t gap = static_cast<size_t>(gapSeconds * rate);
    std::vector<Occurrence> out;
    bool open = false;
    size_t lastHeard = 0;
    for (size_t i = 0; i < frames; ++i) {
        bool heard = false;
        for (size_t c = 0; c < ch; ++c)
            heard = heard || std::abs(static_cast<int>(interleaved[i * ch + c])) >= floor;
        if (!heard) continue;
        if (!open || i - lastHeard > gap) {
            out.push_back({i, i + 1});
            open = true;
        }
        lastHeard = i;
        out.back().end = i + 1;
    }
    for (Occurrence& o : out) {
        o.loudestLufs =
            MomentaryMax(interleaved.subspan(o.begin * ch, (o.end - o.begin) * ch), channels, rate);
    }
    return out;
}

}  // namespace measure
