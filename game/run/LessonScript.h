// LessonScript: what the first-run lesson says and when it moves on, as content. The lesson lays
// `sections` copies of `stretch` (open road) after the starting section, waits for a turn of at
// least `turnAngle` degrees, then for the heading to come back within `straightAngle`, and shows
// `doneText` for `doneSeconds`.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/track/TrackSection.h"

class LessonScript : public engine::DataAsset {
    ENGINE_ASSET(LessonScript)
public:
    using DataAsset::DataAsset;

    std::string title;           // over the halves while the lesson runs
    std::string holdText;        // on both halves: the first step
    std::string straightenText;  // on the half opposite the heading: the second step
    std::string doneText;
    float doneSeconds = 2.0f;
    float turnAngle = 10.0f;
    float straightAngle = 4.0f;
    engine::Ref<TrackSection> stretch;
    int32_t sections = 0;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "title", title);
        engine::Visit(v, "holdText", holdText);
        engine::Visit(v, "straightenText", straightenText);
        engine::Visit(v, "doneText", doneText);
        engine::Visit(v, "doneSeconds", doneSeconds);
        engine::Visit(v, "turnAngle", turnAngle);
        engine::Visit(v, "straightAngle", straightAngle);
        engine::Visit(v, "stretch", stretch);
        engine::Visit(v, "sections", sections);
    }
};
