// GhostRecording: a daily attempt as what the car's driving step was given, step by step (only
// the changes are kept), with the car's state at the start and its position at the end, so a
// ghost replays it with the same code (DriveStep) and ends where the attempt ended. One file in
// the data folder keeps the day's best attempt; it is text, written atomically:
//
//   skidway ghost 1
//   content 5f3c9a21e07b44d0                       the content's fingerprint
//   day 2027-01-04
//   score 0x1.e4b2p+9
//   start <x y z> <euler x y z> <velocity x y z> <heading>   (exact hexadecimal floats)
//   end 2400 <x y z>                                steps driven, where the car stopped
//   d 0 <turn> <acceleration> <speed> <turn rate>   from this step on
//
// An attempt longer than kMaxSteps steps (or with more than kMaxChanges changes) is not kept,
// which bounds the file. A file that cannot be read is set aside; one made with other content
// is refused with one line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/player/DriveStep.h"

struct GhostRecording {
    static constexpr int32_t kMaxSteps = 50 * 60 * 10;  // ten minutes of physics steps
    static constexpr size_t kMaxChanges = 8192;

    struct Change {
        int32_t step = 0;
        DriveInput input;
    };

    std::string day;  // "2027-01-04"
    float score = 0;
    engine::Vector3 startPosition{0.0f}, startEuler{0.0f}, startVelocity{0.0f};
    float startHeading = 0;
    int32_t steps = 0;
    engine::Vector3 endPosition{0.0f};
    std::vector<Change> changes;

    // Counts one step driven with `input`; false once the attempt is too long to keep.
    bool Add(const DriveInput& input);
    bool Kept() const { return steps <= kMaxSteps && changes.size() <= kMaxChanges; }

    std::string ToText() const;
    // nullopt with the reason in `why`; `otherContent` tells a refusal of another content
    // version from a damaged file.
    static std::optional<GhostRecording> FromText(const std::string& text, std::string& why,
                                                  bool& otherContent);
};

// The day's best attempt in `file`: Load gives it when it is that day's and of this content
// (else none, with one line in the log; a damaged file is set aside); Save replaces the file
// atomically.
std::optional<GhostRecording> LoadGhost(const std::filesystem::path& file, const std::string& day);
bool SaveGhost(const std::filesystem::path& file, const GhostRecording& ghost);
