// TrackCatalogue: the track's section templates, built in code once per process, and the
// TrackSections catalogue over them. Every section is kSectionLength long and starts at its
// root (z = 0 to 40 locally), between boundary walls whose inner faces are at x = -6 and 6.
// Tags: walls "Boundary", big blocks "Large Object", small crates "Small Object", coins
// "Collectable" (triggers), oil and water patches "Effect" (triggers); trees beside the track
// are scenery without colliders. Difficulties run from 1 to 3.
//
//   TrackCatalogue& track = TrackCatalogue::Shared();
//   manager.sections = &track.sections();
//   manager.startingSection = &track.startingSection();
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"
#include "game/track/TrackSection.h"
#include "game/track/TrackSections.h"

class TrackCatalogue {
public:
    static constexpr int kSectionLength = 40;
    static constexpr float kWallInnerX = 6.0f;

    static TrackCatalogue& Shared();

    TrackSections& sections() const { return *sections_; }
    // The open stretch every run starts on; not part of the random catalogue.
    TrackSection& startingSection() const;
    const std::vector<std::unique_ptr<engine::Template>>& templates() const { return templates_; }

private:
    TrackCatalogue();
    // A template with its road, walls and scenery; `drawn` puts it in the catalogue.
    engine::Template& NewSection(const char* name, int difficulty, bool drawn = true);

    std::unique_ptr<engine::Template> start_;
    std::vector<std::unique_ptr<engine::Template>> templates_;
    std::unique_ptr<TrackSections> sections_;
};
