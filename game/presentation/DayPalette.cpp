/*
 * Turns the traveller's z distance from its start into a place in the colour lists and writes the
 * blended colours to the camera late in each frame. An empty list leaves the camera's own colour
 * in force.
 */
#include "game/presentation/DayPalette.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"

void DayPalette::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "camera", camera);
    engine::Visit(v, "traveller", traveller);
    engine::Visit(v, "skies", skies);
    engine::Visit(v, "lights", lights);
    engine::Visit(v, "metresPerStage", metresPerStage);
}

engine::Color DayPalette::SkyAt(float metres) const {
    if (skies.empty()) return camera ? camera->background : engine::Color{};
    return Blend(skies, metres);
}

engine::Color DayPalette::LightAt(float metres) const {
    if (lights.empty()) return camera ? camera->lightColor : engine::Color{1, 1, 1, 1};
    return Blend(lights, metres);
}

engine::Color DayPalette::Blend(const std::vector<engine::Color>& list, float metres) const {
    // With 700 per stage, 875 metres is 1.25 stages: entry 1 blends towards entry 2 at t = 0.25,
    // eased to about 0.16. Distances behind the start count as 0, and the lower limit of 1
    // prevents a division by zero.
    const float stages = std::max(0.0f, metres) / std::max(1.0f, metresPerStage);
    const float whole = std::floor(stages);
    const size_t n = list.size();
    // The modulo needs a non-empty list, which both callers check first.
    const size_t from = static_cast<size_t>(whole) % n, to = (from + 1) % n;
    const float t = stages - whole;
    const float eased = t * t * (3.0f - 2.0f * t);
    const engine::Color& a = list[from];
    const engine::Color& b = list[to];
    auto mix = [eased](float x, float y) { return x + (y - x) * eased; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void DayPalette::OnFirstFrame() {
    if (traveller) origin_ = traveller->Position().z;
    // Each list wraps at its own length: at 700 per stage, 6 skies repeat after 4200 metres but 5
    // lights after 3500.
    if (!lights.empty() && !skies.empty() && lights.size() != skies.size()) {
        engine::Log::Warning("day palette: {} skies but {} lights; they drift apart after a day",
                             skies.size(), lights.size());
    }
}

void DayPalette::OnLateFrame() {
    if (!camera || !traveller) return;
    const float driven = traveller->Position().z - origin_;
    if (!skies.empty()) camera->background = SkyAt(driven);
    if (!lights.empty()) camera->lightColor = LightAt(driven);
}
