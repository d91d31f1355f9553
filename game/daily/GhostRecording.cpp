/*
 * Records a drive as a list of input changes and stores it as text. Add builds the list during a
 * run, ToText and FromText convert it, and SaveGhost and LoadGhost tie that text to a file. The
 * writer and the reader must agree on the order of words, so a change to one needs the same change
 * in the other. The text carries the content fingerprint, because the same inputs lead to a
 * different drive once the content has changed.
 */
#include "game/daily/GhostRecording.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/content/ContentFingerprint.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kHeader = "skidway ghost 1";
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;  // far above the longest kept attempt

std::string Hex(float f) {
    // Hexadecimal floats keep every bit, so the replay starts from and drives with exactly the
    // recorded values.
    return fmt::format("{:a}", f);
}

std::string Hex(const engine::Vector3& v) {
    return fmt::format("{:a} {:a} {:a}", v.x, v.y, v.z);
}

bool ReadFloat(std::istream& in, float& f) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    f = std::strtof(word.c_str(), &end);
    // The whole word has to be a number: "1.5x" is refused because the parse stops before its end.
    return end && *end == '\0' && end != word.c_str();
}

bool ReadVector(std::istream& in, engine::Vector3& v) {
    return ReadFloat(in, v.x) && ReadFloat(in, v.y) && ReadFloat(in, v.z);
}

bool Expect(std::istream& in, const char* word) {
    std::string got;
    return in >> got && got == word;
}

}  // namespace

bool GhostRecording::Add(const DriveInput& input) {
    if (!Kept()) return false;
    // Stores an input when it differs from the last one. Three steps of one input and a fourth
    // with another give changes at steps 0 and 3, and `steps` ends at 4.
    if (changes.empty() || !(changes.back().input == input)) changes.push_back({steps, input});
    ++steps;
    // False tells the caller that this step took the recording over its limits. From then on the
    // check at the top refuses further input, and KeepAttempt drops the attempt.
    return Kept();
}

std::string GhostRecording::ToText() const {
    std::string text = fmt::format(
        "{}\ncontent {}\nday {}\nscore {}\nstart {} {} {} {}\nend {} {}\n", kHeader,
        engine::ContentFingerprint(), day, Hex(score), Hex(startPosition), Hex(startEuler),
        Hex(startVelocity), Hex(startHeading), steps, Hex(endPosition));
    for (const Change& c : changes) {
        text +=
            fmt::format("d {} {} {} {} {}\n", c.step, Hex(c.input.turn), Hex(c.input.acceleration),
                        Hex(c.input.maxSpeed), Hex(c.input.turnSpeed));
    }
    return text;
}

std::optional<GhostRecording> GhostRecording::FromText(const std::string& text, std::string& why,
                                                       bool& otherContent) {
    // Cleared first, so that true on return means the fingerprint was the reason for refusal.
    otherContent = false;
    std::istringstream in(text);
    std::string line, fingerprint;
    GhostRecording g;
    if (!std::getline(in, line) || line != kHeader) {
        why = "not a ghost recording of this version";
        return std::nullopt;
    }
    if (!Expect(in, "content") || !(in >> fingerprint)) {
        why = "no content fingerprint";
        return std::nullopt;
    }
    // Checked before the remaining fields, so a recording from other content is reported as that
    // and not as damaged.
    if (fingerprint != engine::ContentFingerprint()) {
        otherContent = true;
        why = fmt::format("recorded with other content ({}, this game has {})", fingerprint,
                          engine::ContentFingerprint());
        return std::nullopt;
    }
    if (!Expect(in, "day") || !(in >> g.day) || !Expect(in, "score") || !ReadFloat(in, g.score) ||
        !Expect(in, "start") || !ReadVector(in, g.startPosition) || !ReadVector(in, g.startEuler) ||
        !ReadVector(in, g.startVelocity) || !ReadFloat(in, g.startHeading) || !Expect(in, "end") ||
        !(in >> g.steps) || !ReadVector(in, g.endPosition)) {
        why = "a damaged header";
        return std::nullopt;
    }
    std::string word;
    while (in >> word) {
        Change c;
        // Steps must rise strictly and stay below the total. After a change at step 40, another at
        // 40 is refused, and with 100 steps the last possible change is at 99. GhostCar relies on
        // this order as it walks the list.
        if (word != "d" || !(in >> c.step) || !ReadFloat(in, c.input.turn) ||
            !ReadFloat(in, c.input.acceleration) || !ReadFloat(in, c.input.maxSpeed) ||
            !ReadFloat(in, c.input.turnSpeed) ||
            (!g.changes.empty() && c.step <= g.changes.back().step) || c.step >= g.steps) {
            why = fmt::format("a damaged step after {} changes", g.changes.size());
            return std::nullopt;
        }
        g.changes.push_back(c);
    }
    // A recording with steps needs its first change at step 0, since otherwise there would be no
    // input for the opening steps.
    if (g.steps < 0 || !g.Kept() || (g.steps > 0 && (g.changes.empty() || g.changes[0].step))) {
        why = "steps out of bounds";
        return std::nullopt;
    }
    return g;
}

std::optional<GhostRecording> LoadGhost(const std::filesystem::path& file, const std::string& day) {
    std::error_code ec;
    // No file yet is the normal state before the first kept attempt, so nothing is logged.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::string why;
    bool otherContent = false;
    std::optional<GhostRecording> ghost;
    // The size is looked at before the file is read, so an oversized file never gets into memory.
    if (std::filesystem::file_size(file, ec) > kMaxFileBytes || ec) {
        why = "too large";
    } else {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ghost = GhostRecording::FromText(text.str(), why, otherContent);
    }
    // The file stays where it is, as it is intact and merely unusable here. The next kept attempt
    // replaces it.
    if (otherContent) {
        engine::Log::Info("ghost: " + why + ": the day starts without a ghost");
        return std::nullopt;
    }
    if (!ghost) {
        std::string error;
        // Moved out of the way, because the next SaveGhost writes to this same path and would
        // overwrite what could not be read.
        const auto kept = engine::SetFileAside(file, "unreadable", error);
        engine::Log::Warning(fmt::format("ghost {} cannot be read ({}); {}", file.string(), why,
                                         kept ? "kept as " + kept->string() : error));
        return std::nullopt;
    }
    if (ghost->day != day) return std::nullopt;  // another day's best: no ghost today
    return ghost;
}

bool SaveGhost(const std::filesystem::path& file, const GhostRecording& ghost) {
    std::string error;
    // Takes the place of the earlier recording, whatever its day, as there is one file for all
    // days. The result decides whether KeepAttempt adopts the attempt as its best.
    if (engine::ReplaceFileAtomically(file, ghost.ToText(), error)) return true;
    engine::Log::Warning("ghost: the recording cannot be written: " + error);
    return false;
}
