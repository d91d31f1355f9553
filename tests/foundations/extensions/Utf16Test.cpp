/*
 * Converts text between UTF-8 and UTF-16 and checks both directions. Well-formed text must survive
 * the round trip, while malformed input becomes U+FFFD instead of stopping the conversion. The
 * tables pin down how many replacements each kind of damage yields.
 */
#include "foundations/extensions/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Thornquill::Extensions::Utf16ToUtf8;
using Thornquill::Extensions::Utf8ToUtf16;

TEST(Utf16Test, RoundTripsWellFormedText) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The rows cover each UTF-8 length from one to four bytes, with U+FFFF the last code point
    // held in one UTF-16 unit and U+10FFFF the last of all. The zero byte inside the last row
    // needs an explicit length, or the string would end at it.
    const Case cases[] = {
        {"", u""},
        {"Skidway 75m", u"Skidway 75m"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16Test, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u16string utf16;
    };
    // A sequence that is cut short, or has the right shape but a forbidden value, gives a single
    // replacement. C0 cannot begin any sequence, so it is replaced alone and the AF after it
    // counts as a stray byte, making two.
    const Case cases[] = {
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"invalid byte", "\xFF", u"\uFFFD"},
        {"truncated at the end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated before ASCII", "\xE2\x82x", u"\uFFFDx"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(Utf16Test, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(u"\xDE00x"), "\xEF\xBF\xBDx");
    // The first high surrogate is followed by another high one and is replaced alone; the second
    // must still pair with the low half to give U+1F600.
    EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xD83D\xDE00"), "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

}  // namespace
