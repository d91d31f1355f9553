/*
 * Turns strict JSON text into an nlohmann json tree or, on bad input, into one message with line
 * and column. ParseJsonText runs a Reader into a local document and hands it over only on success.
 * Document loops over a stack of open arrays and objects, while Value reads one scalar or opens
 * one container, so nesting takes heap memory and not call stack. ReleaseJson empties a tree from
 * the inside out, to a fixed depth.
 */
#include "engine/platform/JsonText.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

// Only the four characters JSON allows; isspace would accept more and depend on the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes 0x80 and up inside a string: one well-formed UTF-8 sequence (no overlong forms, no
// surrogates, nothing past U+10FFFF). Returns its length, 0 when malformed.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
    const unsigned char b = p[0];
    // False past the end of the text, so a sequence that is cut short counts as malformed.
    auto in = [&](size_t i, unsigned char lo, unsigned char hi) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    if (b >= 0xC2 && b <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    // A second byte below A0 would encode a code under 0x800, which belongs in two bytes.
    if (b == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    // A second byte above 9F would encode a surrogate, D800 to DFFF.
    if (b == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    // A second byte below 90 would encode a code under 0x10000, which belongs in three bytes.
    if (b == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    // A second byte above 8F would pass U+10FFFF.
    if (b == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    // What is left cannot start a sequence: 80 to BF are continuation bytes, C0 and C1 overlong,
    // F5 and up too large.
    return 0;
}

// Checks nothing: Escape has already ruled out surrogates and cannot build a code past U+10FFFF.
// 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A cursor over text it does not own, so the text must outlive it. p_ only moves forward, and a
// method that returns false has already set `error` through Fail, so callers just pass the false
// on.
class Reader {
public:
    explicit Reader(std::string_view text)
        : begin_(text.data()), p_(begin_), end_(p_ + text.size()) {}

    bool Parse(json& out, std::string& error) {
        // No JSON value starts with EF, so that first byte can only be meant as a byte-order mark.
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
                static_cast<unsigned char>(p_[2]) != 0xBF) {
                return Fail(error, "a byte-order mark must be EF BB BF");
            }
            p_ += 3;
        }
        if (!Document(out, error)) return false;
        SkipSpace();
        if (p_ != end_) return Fail(error, "text after the document's end");
        return true;
    }

private:
    // One open array or object, and whether it has had an element yet.
    struct Open {
        // Points into the tree being built. Elements are added only to the top container, when all
        // those opened inside it are closed, so an array that reallocates never moves one the
        // stack still points to.
        json* container;
        // Tells `[]`, where the bracket may close at once, from `[1,]`, where a value must follow
        // the comma.
        bool first;
    };

    bool Document(json& out, std::string& error) {
        std::vector<Open> open;
        // A document that is a single scalar leaves the stack empty and skips the loop.
        if (!Value(out, open, error)) return false;
        // Each pass closes the top container or reads one element of it. For `[1,2]` the passes
        // read 1, then the comma and 2, then the bracket.
        while (!open.empty()) {
            Open& top = open.back();
            json& container = *top.container;
            SkipSpace();
            if (p_ == end_) return Fail(error, "the text ends inside a list or object");
            const bool isArray = container.is_array();
            const char close = isArray ? ']' : '}';
            if (*p_ == close && top.first) {
                ++p_;
                open.pop_back();
                continue;
            }
            if (!top.first) {
                if (*p_ == close) {
                    ++p_;
                    open.pop_back();
                    continue;
                }
                if (*p_ != ',')
                    return Fail(error, isArray ? "expects ',' or ']'" : "expects ',' or '}'");
                ++p_;
                SkipSpace();
            }
            // After a comma there is no second look for the closing bracket: `[1,]` fails in Value
            // at the ']' and `{"a":1,}` fails at the missing key.
            top.first = false;
            json* slot = nullptr;
            if (isArray) {
                auto& array = container.get_ref<json::array_t&>();
                // Most lists are short ([x, y, z]): room for four at once, not growth by doubling.
                if (array.empty()) array.reserve(4);
                slot = &array.emplace_back();
            } else {
                if (p_ == end_ || *p_ != '"') return Fail(error, "expects a key in quotes");
                ++p_;
                std::string key;
                if (!String(key, error)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return Fail(error, "expects ':' after a key");
                ++p_;
                auto& object = container.get_ref<json::object_t&>();
                const auto [it, added] = object.try_emplace(std::move(key));
                if (!added) it->second = json();  // the last of a repeated key counts
                slot = &it->second;
            }
            // `open` may grow and move its elements: nothing above refers to `top` from here.
            if (!Value(*slot, open, error)) return false;
        }
        return true;
    }

    // A value into `slot`; an array or object is left open, to be filled by Document.
    bool Value(json& slot, std::vector<Open>& open, std::string& error) {
        SkipSpace();
        if (p_ == end_) return Fail(error, "expects a value, the text ends");
        switch (*p_) {
            case '{':
                ++p_;
                slot = json(json::value_t::object);  // json::object() takes a list to check
                // The address of the slot goes on the stack, so Document fills the container in
                // place, without a later copy.
                open.push_back({&slot, true});
                return true;
            case '[':
                ++p_;
                slot = json(json::value_t::array);
                open.push_back({&slot, true});
                return true;
            case '"': {
                ++p_;
                std::string text;
                if (!String(text, error)) return false;
                slot = std::move(text);
                return true;
            }
            case 't':
                return Literal("true", slot, true, error);
            case 'f':
                return Literal("false", slot, false, error);
            case 'n':
                return Literal("null", slot, nullptr, error);
            default:
                // Number relies on this test: it starts on a digit or '-'.
                if (*p_ == '-' || IsDigit(*p_)) return Number(slot, error);
                return Fail(error, fmt::format("unexpected '{}'", Shown(*p_)));
        }
    }

    template <class V>
    bool Literal(std::string_view word, json& slot, V value, std::string& error) {
        // The length is tested first so the comparison cannot read past the end. Only the word
        // itself is matched; in `truex` the 'x' is refused by whoever reads on.
        if (static_cast<size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return Fail(error, "unknown literal (true, false or null)");
        p_ += word.size();
        slot = value;
        return true;
    }

    // After the opening quote, up to and past the closing one.
    bool String(std::string& out, std::string& error) {
        while (true) {
            // Plain ASCII is gathered and appended as one run; the loop stops at a quote, a
            // backslash, a control character or a byte from 0x80 up.
            const char* run = p_;
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            out.append(run, p_);
            if (p_ == end_) return Fail(error, "the text ends inside a string");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return Fail(error, "a control character in a string must be escaped");
            if (c >= 0x80) {
                const size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(p_),
                                            reinterpret_cast<const unsigned char*>(end_));
                if (n == 0) return Fail(error, "a string that is not UTF-8");
                // Once checked, the sequence is copied as it stands, so the resulting string is
                // valid UTF-8 throughout.
                out.append(p_, n);
                p_ += n;
                continue;
            }
            if (!Escape(out, error)) return false;
        }
    }

    bool Escape(std::string& out, std::string& error) {
        ++p_;  // the backslash
        if (p_ == end_) return Fail(error, "the text ends inside a string");
        // Steps past the escape letter at once, so each simple case leaves p_ on the next
        // character of the string.
        const char c = *p_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return Fail(error, "an unknown escape in a string");
        }
        uint32_t code = 0;
        if (!Hex4(code, error)) return false;
        // Surrogates are valid only as a pair, high then low; a lone one has no UTF-8 form.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Fail(error, "a low surrogate escape without a high one before it");
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                return Fail(error, "a high surrogate escape without a low one after it");
            p_ += 2;
            uint32_t low = 0;
            if (!Hex4(low, error)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail(error, "a high surrogate escape without a low one after it");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // Adds to what `code` holds, so the caller must pass it as 0.
    bool Hex4(uint32_t& code, std::string& error) {
        if (end_ - p_ < 4) return Fail(error, "\\u needs four hexadecimal digits");
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            uint32_t d = 0;
            if (IsDigit(c)) {
                d = static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                d = static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                d = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                return Fail(error, "\\u needs four hexadecimal digits");
            }
            code = code * 16 + d;
        }
        return true;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool Number(json& slot, std::string& error) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail(error, "a number needs a digit after '-'");
        // A leading zero ends the whole part. In `012` the number is 0, and the '1' left over is
        // refused by the caller.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        // Set by a fraction or an exponent: `1.0` and `1e2` are stored as doubles although their
        // values are whole.
        bool real = false;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) return Fail(error, "a number needs a digit after '.'");
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
            real = true;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !IsDigit(*p_))
                return Fail(error, "a number needs a digit in its exponent");
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
            real = true;
        }
        // A whole number beyond 64 bits falls through and is kept as a rounded double. `-0`
        // becomes the integer 0, while `-0.0` keeps its sign as a double.
        if (!real && Integer(start + (negative ? 1 : 0), p_, negative, slot)) return true;
        double value = 0;
        if (!Real(start, p_, value)) return Fail(error, "a number too large for a double");
        slot = value;
        return true;
    }

    // Digits that fit 64 bits: unsigned, or signed when negative; false when they do not fit.
    static bool Integer(const char* digits, const char* end, bool negative, json& slot) {
        uint64_t magnitude = 0;
        for (const char* c = digits; c != end; ++c) {
            const auto digit = static_cast<uint64_t>(*c - '0');
            // Asks whether magnitude * 10 + digit would pass the maximum without computing it.
            // After 1844674407370955161 a 5 still fits, giving 18446744073709551615, but a 6 does
            // not.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
        }
        if (!negative) {
            slot = magnitude;
            return true;
        }
        constexpr uint64_t kMostNegative = uint64_t{1} << 63;
        if (magnitude > kMostNegative) return false;
        // 2^63 has no positive int64_t, so the lowest value is given directly and not by negation.
        slot = magnitude == kMostNegative ? std::numeric_limits<int64_t>::min()
                                          : -static_cast<int64_t>(magnitude);
        return true;
    }

    // Correctly rounded, as strtod in the C locale; an underflow gives what strtod gives.
    static bool Real(const char* start, const char* end, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        const auto [ptr, ec] = std::from_chars(start, end, value);
        // from_chars reports both overflow and underflow as out of range and leaves the value
        // alone, so those cases go on to strtod: 1e400 becomes infinite and is refused, while
        // 1e-400 is accepted.
        if (ec == std::errc() && ptr == end) return std::isfinite(value);
#endif
        // strtod needs a terminating zero, which the viewed text does not have after the number.
        const std::string copy(start, end);
        value = std::strtod(copy.c_str(), nullptr);
        return std::isfinite(value);
    }

    // Pretty-printed text is mostly indentation: runs of spaces go eight at a time.
    void SkipSpace() {
        const char* p = p_;
        while (p != end_) {
            // The length test comes first, as memcmp would read eight bytes whatever is left.
            if (end_ - p >= 8 && std::memcmp(p, "        ", 8) == 0) {
                p += 8;
            } else if (IsSpace(*p)) {
                ++p;
            } else {
                break;
            }
        }
        p_ = p;
    }

    static std::string Shown(char c) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters and bytes outside ASCII are shown as hexadecimal, so the message
        // stays printable: a tab reads \x09.
        return u >= 0x20 && u < 0x7F ? std::string(1, c) : fmt::format("\\x{:02X}", u);
    }

    bool Fail(std::string& error, std::string_view what) const {
        int line = 1;
        const char* lineStart = begin_;
        for (const char* c = begin_; c < p_ && c < end_; ++c) {
            if (*c == '\n') {
                ++line;
                lineStart = c + 1;
            }
        }
        error = fmt::format("line {}, column {}: {}", line, p_ - lineStart + 1, what);
        return false;
    }

    // Stays at the start of the text, byte-order mark included, for Fail to count from.
    const char* begin_;
    const char* p_;
    const char* end_;
};

// Empties the children before their container, so clear() finds little left to destroy in each
// element. `depth` bounds the recursion, which matters because Document sets no limit on nesting;
// levels below it are left to json's own destructor.
void Release(json& value, int depth) {
    if (depth == 0) return;
    if (value.is_array()) {
        auto& array = value.get_ref<json::array_t&>();
        for (json& v : array)
            Release(v, depth - 1);
        array.clear();
    } else if (value.is_object()) {
        auto& object = value.get_ref<json::object_t&>();
        for (auto& [key, v] : object)
            Release(v, depth - 1);
        object.clear();
    }
}

}  // namespace

void ReleaseJson(json& document) {
    // 64 levels of containers are emptied by hand; the assignment then frees the rest and leaves
    // the document null.
    Release(document, 64);
    document = nullptr;
}

bool ParseJsonText(std::string_view text, json& out, std::string& error) {
    // Parsed apart from `out`, which therefore keeps its old value when the text is bad.
    json document;
    if (!Reader(text).Parse(document, error)) return false;
    out = std::move(document);
    return true;
}

}  // namespace engine
