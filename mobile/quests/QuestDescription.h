// Description templates: "<name>" placeholders filled from an object's fields, found through
// its field list. The placeholders are the shortest non-empty runs (no line break) between a
// '<' and a '>'; each one found is replaced everywhere in the text by the field's value as text
// (integers in decimal, booleans "True" / "False", reals in their shortest form, text as it is).
// A placeholder that names no field, or a field with no plain value, is left as written.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/JsonFields.h"

namespace MobileGameSystems::Quests {

std::string ExpandDescription(std::string_view description, const engine::FieldList& fields);
// The same into `out`, whose storage it reuses (`out` must not hold `description`).
void ExpandDescription(std::string_view description, const engine::FieldList& fields,
                       std::string& out);

}  // namespace MobileGameSystems::Quests
