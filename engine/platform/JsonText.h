// JSON text to a document: the same values, and the same kinds of number, as
// nlohmann::json::parse gives (a non-negative integer is unsigned, a negative one signed, one
// beyond 64 bits or with a fraction or exponent a double; a repeated key keeps its last value; a
// leading UTF-8 byte-order mark is skipped), at a fraction of its cost: its reader takes the
// text a character at a time through an input adapter, and the game's content files are mostly
// indentation. Nesting is kept on a list, not the call stack, so any depth reads.
//
//   nlohmann::json document;
//   std::string error;
//   if (!engine::ParseJsonText(text, document, error)) Log::Error("cannot be read: " + error);
//
// Malformed text (including a string that is not UTF-8, a lone surrogate escape, a number too
// large for a double) gives false, `error` saying where ("line 3, column 7: ...").
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

bool ParseJsonText(std::string_view text, nlohmann::json& out, std::string& error);

// Empties a document from its leaves up, leaving null. nlohmann's destructor first moves every
// nested value of a list or object onto a list of its own, so that any depth is safe; a parsed
// game file is shallow, and freeing its values where they lie costs about half. Below a depth
// of 64 the rest is left to the destructor.
void ReleaseJson(nlohmann::json& document);

}  // namespace engine
