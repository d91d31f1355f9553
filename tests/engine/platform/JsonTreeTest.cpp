/*
 * Holds the engine's JSON reader to nlohmann's, text by text. Each text goes through both readers,
 * which must agree on accepting or refusing it; an accepted one is then compared twice, once
 * converted back to a library value and once by asking the nodes the questions a loader asks. The
 * texts are a hand-written list of edge cases and the game's own JSON files. No expected values
 * are written down, so the library's answer is the only measure.
 */
#include "engine/platform/JsonTree.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/AssetReader.h"

namespace {

using nlohmann::json;

// Equal values of equal kinds: nlohmann's own == takes 1, 1u and 1.0 for one another, and 0.0
// for -0.0, which a loader reading integers or signs would not.
::testing::AssertionResult Same(const json& a, const json& b, const std::string& at = "$") {
    // Signed, unsigned and floating numbers are separate types in nlohmann, so this check already
    // tells 1 from 1.0. The branches below can then rely on both sides having the same type.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " " << a.dump()
                                             << " against " << b.type_name() << " " << b.dump();
    if (a.is_number_float()) {
        const double x = a.get<double>(), y = b.get<double>();
        // Comparing the bits also catches a decimal rounded to the neighbouring double.
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure() << at << ": " << x << " against " << y;
    } else if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": lengths differ";
        for (size_t i = 0; i < a.size(); ++i) {
            auto r = Same(a[i], b[i], at + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
    } else if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": keys differ";
        // nlohmann keeps object members sorted by key, so walking both in step pairs equal keys
        // whatever their order in the text. The sizes were checked first, so ib cannot run past
        // its end.
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key())
                return ::testing::AssertionFailure()
                       << at << ": key " << ia.key() << " against " << ib.key();
            auto r = Same(ia.value(), ib.value(), at + "." + ia.key());
            if (!r) return r;
        }
    } else if (a != b) {
        // Null, booleans, strings and integers arrive here. With the types known to be equal, the
        // library's == is exact for them.
        return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
    }
    return ::testing::AssertionSuccess();
}

// What nlohmann's reader makes of `text`, the reference the fast reader must match.
bool Reference(std::string_view text, json& out) {
    // With exceptions off, malformed text yields a discarded value instead of a throw, so out
    // holds something usable only when this returns true.
    out = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    return !out.is_discarded();
}

// What the loaders ask of a value, asked of both: kinds, numbers as each type, text, sizes,
// members by key (and a key that is not there), recursively.
::testing::AssertionResult SameAnswers(const engine::JsonNode& n, const json& j,
                                       const std::string& at = "$") {
    // The message carries the path built up by the recursion, such as $.b.c[1], so a mismatch deep
    // in a large file can be found.
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure()
               << at << ": " << what << " differs (" << j.dump() << ")";
    };
    // The number kinds overlap: 7 is a number, an integer and an unsigned all at once, while -7 is
    // not unsigned. Each question is therefore compared by itself.
    if (n.is_null() != j.is_null() || n.is_boolean() != j.is_boolean() ||
        n.is_number() != j.is_number() || n.is_number_integer() != j.is_number_integer() ||
        n.is_number_unsigned() != j.is_number_unsigned() ||
        n.is_number_float() != j.is_number_float() || n.is_string() != j.is_string() ||
        n.is_array() != j.is_array() || n.is_object() != j.is_object())
        return fail("a kind");
    // Asked of every kind, not just containers: the library gives 0 for null and 1 for a string,
    // number or boolean, and a node must do the same.
    if (n.size() != j.size()) return fail("the size");
    if (j.is_boolean() && n.get<bool>() != j.get<bool>()) return fail("the truth");
    if (j.is_number()) {
        // Integers are read as reals here too, since a loader may ask for a float where the file
        // has a plain 7. The comparison is by bits, so -0.0 must keep its sign.
        const float nf = n.get<float>(), jf = j.get<float>();
        const double nd = n.get<double>(), jd = j.get<double>();
        if (std::memcmp(&nf, &jf, sizeof nf) != 0 || std::memcmp(&nd, &jd, sizeof nd) != 0)
            return fail("a real");
        // An unsigned number also passes the integer test below. 18446744073709551615 is thus read
        // as int64_t as well, where the library's conversion wraps it to -1, and the node has to
        // wrap it the same way.
        if (j.is_number_unsigned() && n.get<uint64_t>() != j.get<uint64_t>())
            return fail("an unsigned");
        if (j.is_number_integer() && n.get<int64_t>() != j.get<int64_t>())
            return fail("an integer");
    }
    if (j.is_string() && n.get_ref<const std::string&>() != j.get_ref<const std::string&>())
        return fail("the text");
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            auto r = SameAnswers(n[i], j[i], at + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
    }
    if (j.is_object()) {
        if (n.contains("no such key")) return fail("a missing key");
        // A node must list its members in the library's sorted order, with a repeated key
        // appearing once. The end is tested before the key is read, so a list that is too short
        // fails without reading past it.
        auto member = n.items().begin();
        for (const auto& item : j.items()) {
            if (member == n.items().end() || member->key() != item.key())
                return fail("the order of members");
            ++member;
        }
        // A second pass goes through find, because a member that is listed properly could still be
        // missed by the lookup by key. The values are compared on what the lookup returned.
        for (const auto& item : j.items()) {
            const auto it = n.find(item.key());
            if (it == n.end()) return fail("a key");
            auto r = SameAnswers(*it, item.value(), at + "." + item.key());
            if (!r) return r;
        }
    }
    return ::testing::AssertionSuccess();
}

// An object of `n` members in reverse key order, the middle key twice.
std::string ReversedObject(int n) {
    // For n = 5 the text holds k105 down to k101 and then k102 again, with the value "again". The
    // last one wins, so five members remain and k102 is a string. Adding 100 keeps the numbers at
    // three digits, so that sorting as text and as numbers agree.
    std::string text = "{";
    for (int i = n; i > 0; --i)
        text += "\"k" + std::to_string(100 + i) + "\": " + std::to_string(i) + ", ";
    return text + "\"k" + std::to_string(100 + n / 2) + "\": \"again\"}";
}

TEST(JsonTree, ReadsWhatTheLibraryReaderReadsAndRefusesWhatItRefuses) {
    // The headings only group the texts; the verdict comes from Reference. The number limits come
    // in pairs: 18446744073709551615 still fits an unsigned 64-bit integer, and one more makes it
    // a float. Texts with a zero byte are given their length, because a string built from the bare
    // literal would end at that byte and the case would shrink to "9" or "[1, ".
    const std::vector<std::string> texts = {
        // members sorted: few (inserted one by one) and many
        ReversedObject(5),
        ReversedObject(16),
        ReversedObject(40),
        // numbers and their kinds
        "0",
        "-0",
        "7",
        "-7",
        "-0.0",
        "0.5",
        "1e3",
        "1E+3",
        "2.5e-3",
        "-1.25E2",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-9223372036854775809",
        "4.9e-324",
        "1e-400",
        "1.7976931348623157e308",
        "0.1000000000000000055511151231257827",
        "123456789012345678901234567890",
        // literals, strings, escapes, UTF-8
        "true",
        "false",
        "null",
        "\"\"",
        "\"plain\"",
        R"("a\"b\\c\/d\be\ff\ng\rh\ti")",
        R"("\u0041\u00e9\u20AC\ud83d\ude00")",
        R"("\u0000 inside")",
        "\"caf\xC3\xA9\"",
        "\"\xE2\x82\xAC \xF0\x9F\x98\x80\"",
        "\xEF\xBB\xBF{\"bom\": 1}",
        // containers, nesting, repeated keys, whitespace
        "[]",
        "{}",
        " [ 1 , [ ] , { } , [ [ 2 ] ] ] ",
        R"({"a": 1, "b": {"c": [true, null]}})",
        R"({"k": 1, "k": {"x": 2}})",
        R"({"k": [1, 2], "k": "last"})",
        "\t\r\n[1,\n2]\n",
        R"({"z": 1, "a": 2, "m": 3})",
        std::string(300, '[') + std::string(300, ']'),
        // a zero byte after the value ends the text; one inside it does not
        std::string("9\0\xF9]", 4),
        std::string("{\"a\": 1}\0\0", 10),
        std::string("[1, \0 2]", 8),
        // refused
        "",
        " ",
        "01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "1e+",
        "--1",
        "0x10",
        "1.5.2",
        "1e400",
        "-1e400",
        "tru",
        "truex",
        "nul",
        "[1,]",
        "[1 2]",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "{a: 1}",
        "[",
        "]",
        "{",
        "{\"a\":",
        "\"open",
        "\"tab\there\"",
        "\"\\x\"",
        R"("\u12")",
        R"("\uZZZZ")",
        R"("\ud83d")",
        R"("\ud83d\u0041")",
        R"("\ude00")",
        "\"\xC3\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xFF\"",
        "\xEF\xBB{}",
        "[1] [2]",
        "{} x",
        "[nan]",
        "[Infinity]",
        "'single'",
        std::string("[1\0]", 4),
        std::string(300, '['),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(::testing::Message() << "text: " << text);
        json expected;
        const bool expectedOk = Reference(text, expected);
        engine::JsonTree tree;
        std::string error;
        const bool ok = tree.Parse(text, error);
        // Stops the test on a disagreement, because the branches below rely on one verdict:
        // expected holds a real value only if both readers accepted the text.
        ASSERT_EQ(ok, expectedOk) << error;
        if (ok) {
            // The conversion checks the tree as a whole; the second check uses the node's own
            // accessors, whose mistakes the conversion need not show.
            EXPECT_TRUE(Same(tree.Root().ToJson(), expected));
            EXPECT_TRUE(SameAnswers(tree.Root(), expected));
        } else {
            EXPECT_TRUE(tree.Root().is_null()) << "a refused text leaves an empty tree";
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(JsonTree, AnErrorSaysWhere) {
    engine::JsonTree tree;
    std::string error;
    // In the third line two spaces, "b", the colon and a space fill columns 1 to 7, so the bad
    // word starts at column 8. The error must name the start of the word, counted from 1, not the
    // place where it breaks off.
    ASSERT_FALSE(tree.Parse("{\n  \"a\": 1,\n  \"b\": tru\n}", error));
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(error.rfind("line 3, column 8:", 0), 0u) << error;
}

TEST(JsonTree, ReadsEveryGameFileAsTheLibraryReaderDoes) {
    const engine::AssetReader& assets = engine::AssetReader::Shared();
    int files = 0;
    for (const char* folder : {"content", "scenes", "resources"}) {
        std::vector<std::string> names;
        std::string error;
        ASSERT_TRUE(assets.List(folder, ".json", names, error)) << error;
        for (const std::string& name : names) {
            const std::string path = std::string(folder) + "/" + name;
            SCOPED_TRACE(path);
            std::string text;
            ASSERT_EQ(assets.Read(path, text, error), engine::FileRead::Ok) << error;
            json expected;
            engine::JsonTree tree;
            // The library must accept the file too, so a malformed asset fails here instead of
            // passing as a text both readers refuse.
            ASSERT_TRUE(Reference(text, expected));
            ASSERT_TRUE(tree.Parse(text, error)) << error;
            EXPECT_TRUE(Same(tree.Root().ToJson(), expected));
            EXPECT_TRUE(SameAnswers(tree.Root(), expected));
            ++files;
        }
    }
    // Guards against a listing that comes back empty without an error, with which the loops would
    // check nothing and pass.
    EXPECT_GT(files, 10);
}

}  // namespace
