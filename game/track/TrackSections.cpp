/*
 * Sorts the section templates into difficulty groups, then draws one from a band of groups,
 * uniformly or by weight. SortTracks has to run before a banded draw: the draws reach the groups
 * through difficultyLists, whose slots are null until then and add nothing. Both draws walk the
 * band twice, first for the total and then to find the pick, so the two walks must see the same
 * entries in the same order.
 */
#include "game/track/TrackSections.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"

void TrackSections::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "sectionTemplates", sectionTemplates);
}

namespace {

// Whether `o` has a live mover. The mover classes are final, so their names tell them, which
// costs less than two failed casts on every component of every piece.
bool HasMover(const engine::SceneObject& o) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyed()) continue;
        const std::string_view type = c->TypeName();
        if (type == ObstacleMoveBehaviour::StaticTypeName() ||
            type == ObstacleRotatationBehaviour::StaticTypeName())
            return true;
    }
    return false;
}

// Counts descendants only, not `o` itself. The two tallies are independent: a tagged piece that
// also moves adds one to each, while a piece with both kinds of mover still adds one mover.
void CountPieces(const engine::SceneObject& o, TrackSection& into) {
    for (const auto& child : o.Children()) {
        if (child->CompareTag("Large Object") || child->CompareTag("Small Object"))
            ++into.blockingPieces;
        if (HasMover(*child)) ++into.movers;
        CountPieces(*child, into);
    }
}

void CountPieces(TrackSection& s) {
    if (s.piecesCounted) return;
    s.blockingPieces = 0;
    s.movers = 0;
    CountPieces(s.sceneObject(), s);
    s.piecesCounted = true;
}

}  // namespace

void TrackSections::SortTracks() {
    std::array<SectionList*, kGroupCount> groups{&difficulty1, &difficulty2, &difficulty3,
                                                 &difficulty4, &difficulty5, &difficulty6};
    // Sorting happens again at each run's start, so without the clearing every template would be
    // listed once more each time.
    for (SectionList* g : groups)
        g->clear();
    for (const engine::Ref<TrackSection>& s : sectionTemplates) {
        if (!s) continue;
        CountPieces(*s);
        const int32_t d = s->difficulty;
        // A template of difficulty 0 or 7 joins no group, yet stays in sectionTemplates, where a
        // draw from the whole catalogue can still return it.
        if (d >= 1 && d <= kGroupCount) groups[static_cast<size_t>(d - 1)]->push_back(s);
    }
    difficultyLists = groups;
}

engine::Ref<TrackSection> TrackSections::GetRandomSection(int32_t maxDifficulty,
                                                          int32_t minDifficulty) const {
    if (maxDifficulty < 1 || minDifficulty < 1) {
        if (sectionTemplates.empty()) {
            engine::Log::Error("no track section in the catalogue");
            return {};
        }
        const int n = static_cast<int>(sectionTemplates.size());
        return sectionTemplates[static_cast<size_t>(engine::Random::Range(0, n))];
    }

    // The pool is the groups lo..hi laid end to end; index into it without building it.
    // Groups beyond the fifth do not exist, so they add nothing.
    const int32_t lo = minDifficulty;
    // The cap keeps d - 1 within the array: a band of 5 to 7 reads groups 5 and 6.
    const int32_t hi = std::min(maxDifficulty, kGroupCount);
    size_t total = 0;
    for (int32_t d = lo; d <= hi; ++d) {
        if (const SectionList* g = difficultyLists[static_cast<size_t>(d - 1)]) total += g->size();
    }
    if (total == 0) {
        engine::Log::Error(
            fmt::format("no track section for difficulty {} to {}", minDifficulty, maxDifficulty));
        return {};
    }
    size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(total)));
    // With groups of 3 and 2 sections, a pick of 4 passes the first group, becomes 1 and takes the
    // second group's last section.
    for (int32_t d = lo; d <= hi; ++d) {
        const SectionList* g = difficultyLists[static_cast<size_t>(d - 1)];
        if (!g) continue;
        if (pick < g->size()) return (*g)[pick];
        pick -= g->size();
    }
    return {};  // not reached: pick < total
}

float TrackSections::Weight(const TrackSection& s, int32_t lastBand, const LateRun& late,
                            float pressure) {
    const float busy = late.blockerWeight * static_cast<float>(s.blockingPieces) +
                       late.moverWeight * static_cast<float>(s.movers);
    // With pressure 0.5 and busy 4 the weight is 3; above lastBand, a lateWeight of 0.5 makes it
    // 0.75. At zero pressure sections up to lastBand weigh 1 and later ones 0.
    const float weight = 1.0f + pressure * busy;
    return s.difficulty > lastBand ? weight * pressure * late.lateWeight : weight;
}

engine::Ref<TrackSection> TrackSections::GetWeightedSection(int32_t maxDifficulty,
                                                            int32_t minDifficulty, int32_t lastBand,
                                                            const LateRun& late,
                                                            float pressure) const {
    const int32_t lo = std::max(minDifficulty, 1);
    const int32_t hi = std::min(maxDifficulty, kGroupCount);
    float total = 0.0f;
    for (int32_t d = lo; d <= hi; ++d) {
        if (const SectionList* g = difficultyLists[static_cast<size_t>(d - 1)]) {
            for (const engine::Ref<TrackSection>& s : *g)
                total += Weight(*s, lastBand, late, pressure);
        }
    }
    // Reached when the band is empty or its weights come to nothing. The bounds go on unclamped,
    // so one below 1 draws from the whole catalogue.
    if (total <= 0.0f) return GetRandomSection(maxDifficulty, minDifficulty);
    float pick = engine::Random::Range(0.0f, total);
    engine::Ref<TrackSection> last;
    for (int32_t d = lo; d <= hi; ++d) {
        const SectionList* g = difficultyLists[static_cast<size_t>(d - 1)];
        if (!g) continue;
        for (const engine::Ref<TrackSection>& s : *g) {
            const float w = Weight(*s, lastBand, late, pressure);
            if (w <= 0.0f) continue;
            // With weights 1 and 3, a pick of 2.5 passes the first section, becomes 1.5 and takes
            // the second.
            if (pick < w) return s;
            pick -= w;
            // Rounding in the subtractions can also leave a remainder after the walk, so the last
            // section with a positive weight is kept as the answer.
            last = s;
        }
    }
    return last;  // the draw's upper end, which Range includes
}
