// TrackSections: the catalogue of section templates, grouped by difficulty. An entry is the
// TrackSection on a template's root (so its length and difficulty read without a lookup, and
// spawning instantiates that root). SortTracks fills the six groups and counts each section's
// blocking pieces and movers; GetRandomSection draws uniformly from a band of groups, or from the
// whole catalogue when a bound is below 1; GetWeightedSection draws from a band by LateRun's
// weights at a given pressure.
//
//   catalogue.SortTracks();
//   if (engine::Ref<TrackSection> s = catalogue.GetRandomSection(3, 2)) manager.SpawnSection(*s);
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "game/track/LateRun.h"
#include "game/track/TrackSection.h"

class TrackSections : public engine::DataAsset {
    ENGINE_ASSET(TrackSections)
public:
    using SectionList = std::vector<engine::Ref<TrackSection>>;
    static constexpr int kGroupCount = 6;

    using DataAsset::DataAsset;

    SectionList sectionTemplates;  // the whole catalogue
    SectionList difficulty1, difficulty2, difficulty3, difficulty4, difficulty5, difficulty6;
    // After SortTracks, difficultyLists[d - 1] is the group of difficulty d; empty slots before.
    std::array<SectionList*, kGroupCount> difficultyLists{};

    const SectionList& SectionTemplates() const { return sectionTemplates; }

    void SortTracks();
    // Note the order: the upper bound first. An empty pool logs an error naming the band and
    // gives an empty Ref.
    engine::Ref<TrackSection> GetRandomSection(int32_t maxDifficulty, int32_t minDifficulty) const;
    // Groups minDifficulty..maxDifficulty; those above `lastBand` count only as late sections.
    engine::Ref<TrackSection> GetWeightedSection(int32_t maxDifficulty, int32_t minDifficulty,
                                                 int32_t lastBand, const LateRun& late,
                                                 float pressure) const;
    static float Weight(const TrackSection& s, int32_t lastBand, const LateRun& late,
                        float pressure);

    void Fields(engine::FieldVisitor& v) override;
};
