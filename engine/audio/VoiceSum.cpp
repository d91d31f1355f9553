/*
 * Mixes slots into one buffer, where a null sample pointer is what marks a slot as silent. Start
 * sets that pointer, and Halt or the end of an unlooped block clears it. The calls that take a
 * slot number ignore one out of range.
 */
#include "engine/audio/VoiceSum.h"

#include <algorithm>

namespace engine {

VoiceSum::Slot* VoiceSum::Find(int slot) {
    return slot >= 0 && slot < Slots() ? &slots_[static_cast<size_t>(slot)] : nullptr;
}

void VoiceSum::Start(int slot, const int16_t* samples, size_t count, bool loop) {
    Slot* s = Find(slot);
    if (!s) return;
    const int volume = s->volume;
    *s = Slot{};
    s->volume = volume;  // a channel's volume outlasts its sounds
    // An empty block must not get past here: looped with a count of 0, it would keep Add from ever
    // finishing.
    if (!samples || count == 0) return;
    s->samples = samples;
    s->count = count;
    s->loop = loop;
}

void VoiceSum::Halt(int slot) {
    if (Slot* s = Find(slot)) {
        s->samples = nullptr;
        s->count = s->next = 0;
        s->paused = false;
    }
}

void VoiceSum::SetPaused(int slot, bool paused) {
    if (Slot* s = Find(slot)) s->paused = paused;
}

void VoiceSum::SetVolume(int slot, int volume) {
    if (Slot* s = Find(slot)) s->volume = std::clamp(volume, 0, kFullVolume);
}

bool VoiceSum::Sounding(int slot) const {
    return slot >= 0 && slot < Slots() && slots_[static_cast<size_t>(slot)].samples != nullptr;
}

void VoiceSum::Add(Slot& s, int16_t* out, int count) {
    int done = 0;
    // Each pass copies up to the end of the block or of the buffer, whichever is nearer. A loop of
    // 3 samples into a buffer of 8 takes 3, 3 and 2, and the next call resumes at sample 2.
    while (done < count && s.samples) {
        const size_t take = std::min(static_cast<size_t>(count - done), s.count - s.next);
        const int16_t* from = s.samples + s.next;
        for (size_t i = 0; i < take; ++i) {
            // Scaled first, then added and held to the 16-bit range, as the device's sum is.
            const int sum = out[done + static_cast<int>(i)] + from[i] * s.volume / kFullVolume;
            out[done + static_cast<int>(i)] = static_cast<int16_t>(std::clamp(sum, -32768, 32767));
        }
        done += static_cast<int>(take);
        s.next += take;
        if (s.next == s.count) {
            if (s.loop) {
                s.next = 0;
            } else {
                s.samples = nullptr;
                s.count = s.next = 0;
            }
        }
    }
}

void VoiceSum::Mix(int16_t* out, int count) {
    std::fill_n(out, std::max(count, 0), int16_t{0});
    for (Slot& s : slots_) {
        if (s.samples && !s.paused) Add(s, out, count);
    }
}

}  // namespace engine
