// StringExtensions: edits of UTF-8 text addressed by UTF-16 code unit, the unit in which the
// library counts text.
//
//   std::string s = Thornquill::Extensions::StringExtensions::ReplaceAt("cat", 0, u'b');   // "bat"
#pragma once

#include <string>

namespace Thornquill::Extensions {

class StringExtensions {
public:
    StringExtensions() = delete;

    // s with its UTF-16 code unit at `index` replaced by c; s unchanged when index is below 0
    // or not below the length in code units. A surrogate left unpaired by the swap cannot be
    // written in UTF-8 and comes out as U+FFFD.
    static std::string ReplaceAt(const std::string& s, int index, char16_t c);
};

}  // namespace Thornquill::Extensions
