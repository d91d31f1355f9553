/*
 * Lists the section's markers, length and difficulty by name for a field visitor.
 */
#include "game/track/TrackSection.h"

#include "engine/reflect/FieldVisitor.h"

void TrackSection::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "start", start);
    engine::Visit(v, "end", end);
    engine::Visit(v, "zLength", zLength);
    engine::Visit(v, "difficulty", difficulty);
}
