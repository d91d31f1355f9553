/*
 * Converts the text to UTF-16, swaps one unit and converts back, so malformed bytes elsewhere
 * become U+FFFD too; a rejected index returns s byte for byte.
 */
#include "foundations/extensions/StringExtensions.h"

#include "foundations/extensions/Utf16.h"

namespace Thornquill::Extensions {

std::string StringExtensions::ReplaceAt(const std::string& s, int index, char16_t c) {
    if (index < 0) return s;
    std::u16string units = Utf8ToUtf16(s);
    if (static_cast<size_t>(index) >= units.size()) return s;
    units[static_cast<size_t>(index)] = c;
    return Utf16ToUtf8(units);
}

}  // namespace Thornquill::Extensions
