/*
 * Converts between UTF-8 bytes and UTF-16 code units in both directions. The public functions are
 * thin wrappers over Decode and Encode, each of which takes a flag for surrogates that have no
 * partner: off, they turn into replacement characters; on, they pass through as three-byte
 * sequences. The stored-bytes pair sets the flag on both sides, and the plain UTF-8 pair leaves it
 * off.
 */
#include "mobile/save/TextUnits.h"

#include "foundations/extensions/Utf16.h"

namespace MobileGameSystems::TextUnits {

namespace {

using Thornquill::Extensions::AppendUtf8;

constexpr char16_t kReplacement = 0xFFFD;

bool IsHigh(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// Code points past U+FFFF become a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose top bits
// 0x3D and low ten bits 0x200 give D83D DE00.
void AppendUnits(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Decodes UTF-8 into `out`; `surrogates` also accepts three-byte encodings of surrogate code
// points.
void Decode(std::string_view bytes, bool surrogates, std::u16string& out) {
    out.clear();
    // The byte count is an upper bound on the units: no sequence yields more units than it has
    // bytes, and a malformed byte yields one.
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    auto continuation = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char b = at(i);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, cp = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, cp = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, cp = b & 0x07, min = 0x10000;
        }
        bool ok = length > 0;
        for (int k = 1; ok && k < length; ++k) {
            ok = continuation(i + k);
            if (ok) cp = cp << 6 | (at(i + k) & 0x3F);
        }
        // `min` rejects overlong forms: E0 80 80 decodes to 0, below the 0x800 a three-byte
        // sequence must reach.
        ok = ok && cp >= min && cp <= 0x10FFFF && (surrogates || !(IsHigh(cp) || IsLow(cp)));
        if (!ok) {
            // One replacement per malformed byte, then resynchronise at the next byte.
            out += kReplacement;
            // Only the lead byte is skipped, so valid text after a broken sequence survives: E2 82
            // 41 gives two replacements and then 'A'.
            ++i;
            continue;
        }
        AppendUnits(out, cp);
        i += static_cast<std::size_t>(length);
    }
}

void Encode(std::u16string_view units, bool keepLoneSurrogates, std::string& out) {
    out.clear();
    // Three bytes per unit is the worst case, since a surrogate pair needs four bytes for its two
    // units.
    out.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        if (IsHigh(u) && i + 1 < units.size() && IsLow(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            // The low half was consumed together with the high one; without this step it would be
            // written again as a lone surrogate.
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            AppendUtf8(out, keepLoneSurrogates ? u : kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
}

}  // namespace

std::u16string FromUtf8(std::string_view utf8) {
    std::u16string out;
    FromUtf8(utf8, out);
    return out;
}

void FromUtf8(std::string_view utf8, std::u16string& out) {
    Decode(utf8, false, out);
}

std::string ToUtf8(std::u16string_view units) {
    std::string out;
    Encode(units, false, out);
    return out;
}

std::string ToStoredBytes(std::u16string_view units) {
    std::string out;
    ToStoredBytes(units, out);
    return out;
}

void ToStoredBytes(std::u16string_view units, std::string& out) {
    // Bytes written with this flag need FromStoredBytes to read them: FromUtf8 would turn a stored
    // lone surrogate such as ED A0 80 into three U+FFFD.
    Encode(units, true, out);
}

std::u16string FromStoredBytes(std::string_view bytes) {
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::u16string out;
    Decode(bytes, true, out);
    return out;
}

}  // namespace MobileGameSystems::TextUnits
