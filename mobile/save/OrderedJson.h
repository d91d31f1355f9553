// A record's fields as JSON in the order its field list gives them (the engine's JSON fields
// keep keys sorted), so a saved record reads in declaration order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/reflect/JsonFields.h"

namespace MobileGameSystems {

nlohmann::ordered_json WriteOrderedJsonFields(const engine::FieldList& fields);

// `json.dump(4)`, written into a buffer of the calling thread's that keeps its storage: the
// text stays valid until the thread's next call.
const std::string& IndentedText(const nlohmann::ordered_json& json);

}  // namespace MobileGameSystems
