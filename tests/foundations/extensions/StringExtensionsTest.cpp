#include "foundations/extensions/StringExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Thornquill::Extensions::StringExtensions;

TEST(StringExtensionsTest, ReplaceAtCountsUtf16CodeUnits) {
    struct Case {
        const char* name;
        std::string s;
        int index;
        char16_t c;
        std::string expected;
    };
    const Case cases[] = {
        {"first", "cat", 0, u'b', "bat"},
        {"last", "cat", 2, u'r', "car"},
        {"negative index", "cat", -1, u'x', "cat"},
        {"index at length", "cat", 3, u'x', "cat"},
        {"far past the end", "cat", 100, u'x', "cat"},
        {"empty text", "", 0, u'x', ""},
        // "é" is two bytes of UTF-8 but one code unit, so index 1 is the "t".
        {"after a two-byte letter", "\xC3\xA9t\xC3\xA9", 1, u'!', "\xC3\xA9!\xC3\xA9"},
        {"a two-byte letter", "caf\xC3\xA9", 3, u'e', "cafe"},
        {"to a three-byte letter", "a-b", 1, u'\u20AC',
         "a\xE2\x82\xAC"
         "b"},
        // "😀" (U+1F600) is two code units; the text "x😀" is three units long.
        {"after a surrogate pair", "\xF0\x9F\x98\x80x", 2, u'y', "\xF0\x9F\x98\x80y"},
        {"index at length after a pair", "x\xF0\x9F\x98\x80", 3, u'y', "x\xF0\x9F\x98\x80"},
        // Swapping the low half of 😀 (DE00) for DE01 gives 😁 (U+1F601).
        {"within a pair", "\xF0\x9F\x98\x80", 1, u'\xDE01', "\xF0\x9F\x98\x81"},
        // Overwriting the high half leaves the low half unpaired: U+FFFD in UTF-8.
        {"breaking a pair", "\xF0\x9F\x98\x80", 0, u'a', "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::ReplaceAt(c.s, c.index, c.c), c.expected) << c.name;
    }
}

TEST(StringExtensionsTest, OutOfRangeReturnsTheTextByteForByte) {
    // Not even malformed bytes are touched when nothing is replaced.
    const std::string malformed = "ab\xFF\xC3";
    EXPECT_EQ(StringExtensions::ReplaceAt(malformed, 10, u'x'), malformed);
    EXPECT_EQ(StringExtensions::ReplaceAt(malformed, -3, u'x'), malformed);
}

}  // namespace
