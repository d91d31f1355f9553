// UTF-8 <-> UTF-16 conversion, for the places that count text in UTF-16 code units while the
// text itself is UTF-8 in std::string.
//
//   std::u16string units = Thornquill::Extensions::Utf8ToUtf16("é!");   // 2 code units
//   std::string text = Thornquill::Extensions::Utf16ToUtf8(units);      // "é!"
//
// Malformed input never fails: each invalid UTF-8 sequence and each unpaired surrogate becomes
// U+FFFD, so the output is always well formed.
#pragma once

#include <string>
#include <string_view>

namespace Thornquill::Extensions {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view units);

// Appends one code point (up to U+10FFFF) in UTF-8. A surrogate value is written in its
// three-byte form; callers that want well-formed UTF-8 pass U+FFFD instead.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace Thornquill::Extensions
