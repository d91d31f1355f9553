// A record's fields written straight into indented JSON text: byte for byte what
// IndentedText(WriteOrderedJsonFields(fields)) gives, without building the JSON tree, so a save
// into a kept buffer allocates nothing once the buffer has grown to the record's size.
//
//   std::string text;
//   if (!AppendRecordText(fields, 1, text)) { /* take the JSON tree's way */ }
#pragma once

#include <string>

#include "engine/reflect/JsonFields.h"

namespace MobileGameSystems {

// Appends the fields as one JSON object whose closing brace is indented `level` steps of four
// spaces (its fields one step further). False, with `out` holding part of the text, for what
// only the JSON tree writes: fields other than booleans, integers, strings, records and lists
// of them, and strings that are not UTF-8 (which the tree refuses).
bool AppendRecordText(const engine::FieldList& fields, int level, std::string& out);

}  // namespace MobileGameSystems
