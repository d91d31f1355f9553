#include "game/presentation/DayPalette.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldVisitor.h"

void DayPalette::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "camera", camera);
    engine::Visit(v, "traveller", traveller);
    engine::Visit(v, "skies", skies);
    engine::Visit(v, "metresPerStage", metresPerStage);
}

engine::Color DayPalette::SkyAt(float metres) const {
    if (skies.empty()) return camera ? camera->background : engine::Color{};
    const float stages = std::max(0.0f, metres) / std::max(1.0f, metresPerStage);
    const float whole = std::floor(stages);
    const size_t n = skies.size();
    const size_t from = static_cast<size_t>(whole) % n, to = (from + 1) % n;
    const float t = stages - whole;
    const float eased = t * t * (3.0f - 2.0f * t);
    const engine::Color& a = skies[from];
    const engine::Color& b = skies[to];
    auto mix = [eased](float x, float y) { return x + (y - x) * eased; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void DayPalette::OnFirstFrame() {
    if (traveller) origin_ = traveller->Position().z;
}

void DayPalette::OnLateFrame() {
    if (!camera || !traveller || skies.empty()) return;
    camera->background = SkyAt(traveller->Position().z - origin_);
}
