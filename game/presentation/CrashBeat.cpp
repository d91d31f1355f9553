#include "game/presentation/CrashBeat.h"

#include <cmath>

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace {
const bool kBindable = engine::RegisterOperation<&CrashBeat::Play>("Play");
}  // namespace

void CrashBeat::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "target", target);
    engine::Visit(v, "seconds", seconds);
    engine::Visit(v, "shake", shake);
    engine::Visit(v, "onBeatOver", onBeatOver);
}

void CrashBeat::Play() {
    if (seconds <= 0.0f) {
        onBeatOver.Invoke();
        return;
    }
    left_ = seconds;
    frame_ = 0;
}

// After the camera rig (created earlier, so its late frame comes first) has placed the camera:
// the offset lasts one frame, and the rig's next placement takes it away again.
void CrashBeat::OnLateFrame() {
    if (left_ <= 0.0f) return;
    left_ -= engine::Time::DeltaTime();
    if (left_ <= 0.0f) {
        left_ = 0.0f;
        onBeatOver.Invoke();
        return;
    }
    if (!target) return;
    // A fixed pattern, not the shared random generator, so a seeded run stays the same.
    const float amount = shake * (left_ / seconds);
    const float t = static_cast<float>(++frame_);
    target->Translate({amount * std::sin(t * 2.9f), amount * std::cos(t * 3.7f), 0.0f});
}
