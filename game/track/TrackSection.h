// TrackSection: the component on the root of each section template. The root marks the
// section's start edge; zLength is how far along z the section reaches and difficulty (1 to 6)
// puts it in a difficulty group of the catalogue (6: the late run's, above the last band).
//
//   engine::Template t("Straight");
//   auto& s = t.Root().AddComponent<TrackSection>();
//   s.zLength = 40;
//   s.difficulty = 2;
//   catalogue.sectionTemplates.push_back(&s);   // a catalogue entry is the template's section
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"

class TrackSection : public engine::Component {
    ENGINE_COMPONENT(TrackSection)
public:
    engine::Ref<engine::SceneObject> start;  // markers; no behaviour reads them
    engine::Ref<engine::SceneObject> end;
    int32_t zLength = 0;
    int32_t difficulty = 0;  // 1 to 6; any other value keeps it out of every group
    // Counted by the catalogue the first time it sorts, for the late run's weighting: a
    // template's pieces never change, and every run's start sorts again.
    int32_t blockingPieces = 0;
    int32_t movers = 0;
    bool piecesCounted = false;

    engine::Ref<engine::SceneObject> Start() const { return start; }
    engine::Ref<engine::SceneObject> End() const { return end; }
    int32_t ZLength() const { return zLength; }
    int32_t Difficulty() const { return difficulty; }

    void Fields(engine::FieldVisitor& v) override;
};
