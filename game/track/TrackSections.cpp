/*
 * Sorts the catalogue's templates into per-difficulty lists and draws one at random from a band of
 * them. SortTracks must run before a banded draw, and again after sectionTemplates changes,
 * because that draw reads the sorted lists; a draw with a bound below 1 reads sectionTemplates
 * directly.
 */
#include "game/track/TrackSections.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/FieldVisitor.h"

void TrackSections::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "sectionTemplates", sectionTemplates);
}

void TrackSections::SortTracks() {
    std::array<SectionList*, kGroupCount> groups{&difficulty1, &difficulty2, &difficulty3,
                                                 &difficulty4, &difficulty5};
    // Clearing first lets the sort be repeated without doubling entries.
    for (SectionList* g : groups)
        g->clear();
    for (const engine::Ref<TrackSection>& s : sectionTemplates) {
        if (!s) continue;
        const int32_t d = s->difficulty;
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
    const int32_t hi = std::min(maxDifficulty, kGroupCount);
    size_t total = 0;
    for (int32_t d = lo; d <= hi; ++d) {
        if (const SectionList* g = difficultyLists[static_cast<size_t>(d - 1)]) total += g->size();
    }
    // Also catches a lower bound above the upper one, when the loop never runs, and lists not yet
    // sorted.
    if (total == 0) {
        engine::Log::Error(
            fmt::format("no track section for difficulty {} to {}", minDifficulty, maxDifficulty));
        return {};
    }
    // With groups of 2, 0 and 3 sections total is 5: pick 3 leaves the first group as 1, passes
    // the empty one unchanged and takes index 1 of the third.
    size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(total)));
    for (int32_t d = lo; d <= hi; ++d) {
        const SectionList* g = difficultyLists[static_cast<size_t>(d - 1)];
        if (!g) continue;
        if (pick < g->size()) return (*g)[pick];
        pick -= g->size();
    }
    return {};  // not reached: pick < total
}
