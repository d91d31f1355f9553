// A record's fields as JSON in the order its field list gives them (the engine's JSON fields
// keep keys sorted), so a saved record reads in declaration order.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/reflect/JsonFields.h"

namespace MobileGameSystems {

nlohmann::ordered_json WriteOrderedJsonFields(const engine::FieldList& fields);

}  // namespace MobileGameSystems
