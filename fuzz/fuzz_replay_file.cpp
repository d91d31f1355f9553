// Replay files: any text loads or is refused with a reason; a recording that loads saves to a
// file that loads back to the same recording. The first byte chooses the start: odd, the
// header and this game's content line come first (so the fuzzer reaches the event lines); even,
// the rest is the whole file.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/Replay.h"
#include "fuzz/support/Scratch.h"

namespace {

bool SameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) ||
           std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

bool Same(const Recording& a, const Recording& b) {
    if (a.seed != b.seed || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight ||
        a.frames != b.frames || a.inputs.size() != b.inputs.size() ||
        a.score.has_value() != b.score.has_value() || (a.score && !SameFloat(*a.score, *b.score)))
        return false;
    for (size_t i = 0; i < a.inputs.size(); ++i) {
        const engine::QueuedInput& x = a.inputs[i].input;
        const engine::QueuedInput& y = b.inputs[i].input;
        if (a.inputs[i].frame != b.inputs[i].frame || x.kind != y.kind || x.key != y.key ||
            x.down != y.down || !SameFloat(x.position.x, y.position.x) ||
            !SameFloat(x.position.y, y.position.y))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string file = (fuzz::Scratch() / "run.replay").string();
    const std::string copy = (fuzz::Scratch() / "copy.replay").string();
    static const std::string kStart = "skidway replay 1\ncontent " + ContentFingerprint() + "\n";
    std::string text(fuzz::Text(data + 1, size - 1));
    if (data[0] & 1) text = kStart + text;
    fuzz::WriteFile(file, text);
    Recording recording;
    std::string why;
    if (!recording.Load(file, why)) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    Recording back;
    if (!recording.Save(copy, why) || !back.Load(copy, why) || !Same(recording, back))
        __builtin_trap();
    return 0;
}
