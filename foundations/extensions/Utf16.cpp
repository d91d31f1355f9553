/*
 * Converts text between UTF-8 and UTF-16 in one left-to-right pass each way, with a single code
 * point as the step between the two forms. DecodeUtf8 moves the caller's index itself and consumes
 * at least one byte per call, which is what ends the loop in Utf8ToUtf16. Writing UTF-8 is left to
 * engine::AppendUtf8, so surrogates must be paired or replaced before a value gets there.
 */
#include "foundations/extensions/Utf16.h"

#include <cstdint>

#include "engine/platform/Utf8.h"

namespace Thornquill::Extensions {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point at text[i] and advances i past it; a malformed sequence yields
// U+FFFD and advances past the bytes read so far (at least the lead byte).
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    // Needs i < text.size(); the read is unchecked.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int length;
    char32_t cp;
    char32_t min;
    // C0 and C1 could only start overlong forms, and F5 upwards only values past U+10FFFF, so they
    // are refused with the stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        // The byte that breaks a sequence is not consumed: E2 41 gives U+FFFD, then 'A'.
        if (i >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i]))) {
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past U+10FFFF are not UTF-8.
    if (cp < min || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    return cp;
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    engine::AppendUtf8(out, cp);
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string units;
    // Enough for any input, as no byte yields more than one unit: four bytes make at most a pair.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = DecodeUtf8(text, i);
        if (cp < 0x10000) {
            units += static_cast<char16_t>(cp);
        } else {
            // U+1F600 gives v = 0xF600, hence D83D (0x3D on top) and DE00 (0x200 below).
            const char32_t v = cp - 0x10000;
            units += static_cast<char16_t>(0xD800 + (v >> 10));
            units += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return units;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            const char32_t cp = 0x10000 + ((char32_t{u} - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            AppendUtf8(text, cp);
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            // Consumes one unit only, so a character after a lone high surrogate is kept.
            AppendUtf8(text, kReplacement);
        } else {
            AppendUtf8(text, u);
        }
    }
    return text;
}

}  // namespace Thornquill::Extensions
