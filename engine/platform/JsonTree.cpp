/*
 * Reads JSON text in one pass into nodes that lie in blocks owned by the tree, then answers
 * lookups on them. Parse empties the tree and runs a short-lived Reader: its Document loop takes
 * one element at a time, Value reads it, and Close moves the finished children of a list or object
 * from the scratch list into space from Take. Parents refer to children by plain pointers into
 * those blocks, so a node reached from the root lasts only until the next Parse or the tree's end.
 * A failure goes up as false, its position written where it was met.
 */
#include "engine/platform/JsonTree.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/platform/Utf8.h"

namespace engine {

using Kind = JsonNode::Kind;

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Bytes 0x80 and up inside a string: one well-formed UTF-8 sequence (no overlong forms, no
// surrogates, nothing past U+10FFFF). Returns its length, 0 when malformed.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
    // The first byte is read unchecked, so p must lie before end. Later bytes go through `in`,
    // which tests the bound first: a sequence cut off by the end gives 0.
    const unsigned char b = p[0];
    auto in = [&](size_t i, unsigned char lo, unsigned char hi) {
        return p + i < end && p[i] >= lo && p[i] <= hi;
    };
    // C0 and C1 could only spell values below 0x80, so they are left out and reach the final 0, as
    // does a continuation byte with no lead.
    if (b >= 0xC2 && b <= 0xDF) return in(1, 0x80, 0xBF) ? 2 : 0;
    // After E0 a second byte under A0 would spell a value below 0x800, which fits two bytes.
    if (b == 0xE0) return in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF)
        return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    // After ED a second byte of A0 or more would spell a surrogate, D800 to DFFF.
    if (b == 0xED) return in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    // After F0 a second byte under 90 would spell a value below 0x10000, which fits three bytes.
    if (b == 0xF0) return in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (b >= 0xF1 && b <= 0xF3)
        return in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (b == 0xF4) return in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    return 0;
}

// The least a block holds; Take makes a bigger one when a single list needs more.
constexpr size_t kBlockNodes = 512;

}  // namespace

// Values are read into a scratch list: each open list or object is followed there by its
// finished values, which move to the tree's blocks, side by side, when it closes.
class JsonTree::Reader {
public:
    // The text is not copied and must outlive the reader. begin_, p_ and end_ are each computed
    // from the one before, so they must stay declared in that order.
    Reader(JsonTree& tree, std::string_view text)
        : tree_(tree), begin_(text.data()), p_(begin_), end_(p_ + text.size()) {}

    bool Parse(std::string& error) {
        // No JSON value starts with byte EF, so a text that does must have the whole mark. Empty
        // text passes by here and fails in Value.
        if (end_ - p_ >= 1 && static_cast<unsigned char>(*p_) == 0xEF) {
            if (end_ - p_ < 3 || static_cast<unsigned char>(p_[1]) != 0xBB ||
                static_cast<unsigned char>(p_[2]) != 0xBF) {
                return Fail(error, "a byte-order mark must be EF BB BF");
            }
            // begin_ stays at the mark, so columns on the first line count its three bytes: the
            // first character after it is column 4.
            p_ += 3;
        }
        if (!Document(error)) return false;
        SkipSpace();
        // A zero byte ends the text, as it does for nlohmann's reader (which stops there).
        if (p_ != end_ && *p_ != '\0') return Fail(error, "text after the document's end");
        // With every list closed, scratch_ is down to the root alone. Moving it keeps its pointer
        // to children, which already lie in the tree's blocks.
        tree_.root_ = std::move(scratch_[0]);
        return true;
    }

private:
    // One open array or object (its node's place in the scratch list), and whether it has had
    // an element yet.
    struct Open {
        // An index, because scratch_ moves its nodes when it grows.
        size_t node;
        bool first;
    };

    bool Document(std::string& error) {
        scratch_.reserve(256);
        // The root takes place 0. If it is a plain value, open_ stays empty and the loop below
        // never runs.
        scratch_.emplace_back();
        if (!Value(0, error)) return false;
        while (!open_.empty()) {
            Open& top = open_.back();
            SkipSpace();
            if (p_ == end_) return Fail(error, "the text ends inside a list or object");
            const bool isArray = scratch_[top.node].kind_ == Kind::Array;
            const char close = isArray ? ']' : '}';
            // The closing bracket is accepted only here, before a comma is taken. In [1,] the
            // comma leads straight on to Value, which refuses the ']'.
            if (*p_ == close) {
                ++p_;
                // Close pops open_, so `top` no longer refers to anything and the loop must start
                // afresh.
                Close();
                continue;
            }
            if (!top.first) {
                if (*p_ != ',')
                    return Fail(error, isArray ? "expects ',' or ']'" : "expects ',' or '}'");
                ++p_;
                SkipSpace();
            }
            top.first = false;
            // Children that are lists themselves have closed down to one node by now, so what
            // follows top.node is exactly its direct children, and the new one goes last.
            const size_t slot = scratch_.size();
            scratch_.emplace_back();
            if (!isArray) {
                if (p_ == end_ || *p_ != '"') return Fail(error, "expects a key in quotes");
                ++p_;
                if (!String(scratch_[slot].key_, error)) return false;
                SkipSpace();
                if (p_ == end_ || *p_ != ':') return Fail(error, "expects ':' after a key");
                ++p_;
            }
            // `open_` may grow and move its elements: nothing above refers to `top` from here.
            if (!Value(slot, error)) return false;
        }
        return true;
    }

    // The innermost open list or object is complete: its values move to the tree.
    void Close() {
        // Everything after the node is its children. For [1,[2,3]] the scratch list is outer, 1,
        // inner, 2, 3: closing inner has first 3 and count 2, and leaves outer, 1, inner; closing
        // outer then has first 1 and count 2.
        const size_t node = open_.back().node;
        open_.pop_back();
        const size_t first = node + 1;
        const size_t count = scratch_.size() - first;
        // An empty list keeps a null pointer and count 0, so begin() equals end().
        JsonNode* values = count ? tree_.Take(count) : nullptr;
        size_t kept = count;
        if (scratch_[node].kind_ == Kind::Array) {
            std::move(scratch_.begin() + static_cast<std::ptrdiff_t>(first), scratch_.end(),
                      values);
        } else {
            // Repeated keys make kept smaller than count; the nodes left over at the end of the
            // taken space stay unused until Clear.
            kept = MoveMembers(first, values);
        }
        // The moved-from children are cut off only after the move; the node itself lies before
        // `first` and stays.
        scratch_.resize(first);
        scratch_[node].first_ = values;
        scratch_[node].count_ = static_cast<uint32_t>(kept);
    }

    // An object's members from scratch_[first...] to `out` in key order, of a repeated key the
    // last; the order is sorted as positions, so each member moves once. Returns how many.
    size_t MoveMembers(size_t first, JsonNode* out) {
        const size_t count = scratch_.size() - first;
        order_.resize(count);
        for (size_t i = 0; i < count; ++i)
            order_[i] = first + i;
        // JsonNode::find searches larger objects by this same comparison, so the two must agree.
        const auto byKey = [this](size_t a, size_t b) {
            return scratch_[a].key_ < scratch_[b].key_;
        };
        // Usually a handful of members, often written in order already: an insertion sort
        // (stable, and without the merge sort's buffer) unless there are many.
        if (count > 16) {
            // Stability matters: equal keys stay in text order, so the last of a run is the last
            // one written.
            std::stable_sort(order_.begin(), order_.end(), byKey);
        } else {
            // Keys c, a, b at places 4, 5, 6 go from 4 5 6 to 5 4 6 to 5 6 4.
            for (size_t i = 1; i < count; ++i) {
                const size_t moving = order_[i];
                size_t j = i;
                // A strict less-than stops at an equal key, which keeps repeated keys in text
                // order.
                for (; j > 0 && byKey(moving, order_[j - 1]); --j)
                    order_[j] = order_[j - 1];
                order_[j] = moving;
            }
        }
        size_t kept = 0;
        for (size_t i = 0; i < count; ++i) {
            // Skips a member when the next has the same key: {"a":1,"b":2,"a":3} keeps a as 3 and
            // b as 2. It looks ahead, not back, since a node already moved out no longer has a
            // dependable key.
            if (i + 1 < count && scratch_[order_[i + 1]].key_ == scratch_[order_[i]].key_) continue;
            out[kept++] = std::move(scratch_[order_[i]]);
        }
        return kept;
    }

    // A value into scratch_[slot]; an array or object is left open, to be filled by Document.
    bool Value(size_t slot, std::string& error) {
        SkipSpace();
        if (p_ == end_) return Fail(error, "expects a value, the text ends");
        // This reference holds because nothing called from here grows scratch_.
        JsonNode& node = scratch_[slot];
        switch (*p_) {
            case '{':
            case '[':
                // Set at once, since Document picks the closing bracket and the need for keys by
                // it.
                node.kind_ = *p_ == '{' ? Kind::Object : Kind::Array;
                ++p_;
                open_.push_back({slot, true});
                return true;
            case '"':
                ++p_;
                node.kind_ = Kind::String;
                return String(node.text_, error);
            case 't':
                node.number_.boolean = true;
                return Literal("true", node, Kind::Boolean, error);
            case 'f':
                node.number_.boolean = false;
                return Literal("false", node, Kind::Boolean, error);
            case 'n':
                return Literal("null", node, Kind::Null, error);
            default:
                // Number relies on this test for its first character; forms such as +1 and .5 are
                // refused below.
                if (*p_ == '-' || IsDigit(*p_)) return Number(node, error);
                return Fail(error, fmt::format("unexpected '{}'", Shown(*p_)));
        }
    }

    bool Literal(std::string_view word, JsonNode& node, Kind kind, std::string& error) {
        // The length is tested first so the comparison cannot run past the end. What follows the
        // word is left to the caller: in [truex] the x fails as a missing comma.
        if (static_cast<size_t>(end_ - p_) < word.size() ||
            std::string_view(p_, word.size()) != word)
            return Fail(error, "unknown literal (true, false or null)");
        p_ += word.size();
        node.kind_ = kind;
        return true;
    }

    // After the opening quote, up to and past the closing one.
    bool String(std::string& out, std::string& error) {
        while (true) {
            // Plain characters are gathered as a run and appended at once; only a quote, a
            // backslash, a control character or a byte from 0x80 up breaks it.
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
        // The letter is consumed before it is judged, so an error about an unknown escape points
        // just past it.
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
        // A low half is legal only when read together with its high half below, so one met here
        // stands alone.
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
        AppendUtf8(out, static_cast<char32_t>(code));
        return true;
    }

    bool Hex4(uint32_t& code, std::string& error) {
        // Checked once for all four digits, so the loop needs no bound test. `code` must come in
        // as zero: 00e9 builds up 0, 0, 14, 233.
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
    bool Number(JsonNode& node, std::string& error) {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (p_ == end_ || !IsDigit(*p_)) return Fail(error, "a number needs a digit after '-'");
        // Nothing more is taken after a leading zero, so 012 reads as 0 and the caller refuses the
        // 12 that follows.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && IsDigit(*p_))
                ++p_;
        }
        // Set by form, not by value: 1.0 and 1e2 are doubles though both are whole.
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
        // Integer gets the digits without the sign. When they do not fit, as with
        // 18446744073709551616, the same text is read again as a double, sign included.
        if (!real && Integer(start + (negative ? 1 : 0), p_, negative, node)) return true;
        double value = 0;
        if (!Real(start, p_, value)) return Fail(error, "a number too large for a double");
        node.kind_ = Kind::Real;
        node.number_.real = value;
        return true;
    }

    // Digits that fit 64 bits: unsigned, or signed when negative; false when they do not fit.
    static bool Integer(const char* digits, const char* end, bool negative, JsonNode& node) {
        uint64_t magnitude = 0;
        for (const char* c = digits; c != end; ++c) {
            const auto digit = static_cast<uint64_t>(*c - '0');
            // Tests for overflow before multiplying. With magnitude 1844674407370955161, digit 5
            // passes and gives the largest 64-bit value; digit 6 lowers the limit to ...160 and is
            // refused.
            if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) return false;
            magnitude = magnitude * 10 + digit;
        }
        if (!negative) {
            node.kind_ = Kind::Unsigned;
            node.number_.unsignedValue = magnitude;
            return true;
        }
        constexpr uint64_t kMostNegative = uint64_t{1} << 63;
        if (magnitude > kMostNegative) return false;
        node.kind_ = Kind::Integer;
        // The most negative value has no positive counterpart in int64_t, so it cannot be made by
        // negating and is given directly.
        node.number_.integer = magnitude == kMostNegative ? std::numeric_limits<int64_t>::min()
                                                          : -static_cast<int64_t>(magnitude);
        return true;
    }

    // Correctly rounded, as strtod in the C locale; an underflow gives what strtod gives.
    static bool Real(const char* start, const char* end, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        // Out of range here means too large or too small, without telling which, so both go on to
        // strtod: 1e400 becomes infinity and is refused, 1e-400 a finite value that is kept.
        const auto [ptr, ec] = std::from_chars(start, end, value);
        if (ec == std::errc() && ptr == end) return std::isfinite(value);
#endif
        // strtod reads up to a terminating zero, which a piece of the text does not have, hence
        // the copy.
        const std::string copy(start, end);
        value = std::strtod(copy.c_str(), nullptr);
        return std::isfinite(value);
    }

    // Pretty-printed text is mostly indentation: runs of spaces go eight at a time.
    void SkipSpace() {
        const char* p = p_;
        while (p != end_) {
            // The length test keeps memcmp within the text. Ten spaces take one step of eight and
            // two of one; a newline takes a single step, after which the eights resume.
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
        // Bytes outside printable ASCII appear as hexadecimal, so byte 0x01 shows as \x01 in the
        // message.
        return u >= 0x20 && u < 0x7F ? std::string(1, c) : fmt::format("\\x{:02X}", u);
    }

    bool Fail(std::string& error, std::string_view what) const {
        // Lines are counted only on failure, by going over the text again, so normal reading keeps
        // no count. Both numbers start at 1 and columns count bytes: an x after a newline and one
        // space is column 2. The constant false lets callers return the call itself.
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

    JsonTree& tree_;
    const char* begin_;
    const char* p_;
    const char* end_;
    std::vector<JsonNode> scratch_;
    // The innermost open list or object is last.
    std::vector<Open> open_;
    std::vector<size_t> order_;  // an object's members by key, while it closes
};

JsonTree::JsonTree() = default;
JsonTree::~JsonTree() = default;

void JsonTree::Clear() {
    root_ = JsonNode();
    blocks_.clear();
    // free_ points into a block just freed; left as it was, the next Take would hand out dead
    // memory.
    free_ = nullptr;
    freeCount_ = 0;
}

JsonNode* JsonTree::Take(size_t n) {
    // Nodes taken together must be adjacent, so a remainder that is too short is given up. With
    // 100 free, a request for 150 starts a block of 512 and leaves 362; one for 600 gets a block
    // of exactly 600.
    if (n > freeCount_) {
        const size_t size = std::max(n, kBlockNodes);
        // Growing this vector moves the owning pointers, not the arrays, so nodes already handed
        // out keep their addresses.
        blocks_.push_back(std::make_unique<JsonNode[]>(size));
        free_ = blocks_.back().get();
        freeCount_ = size;
    }
    JsonNode* taken = free_;
    free_ += n;
    freeCount_ -= n;
    return taken;
}

bool JsonTree::Parse(std::string_view text, std::string& error) {
    // This frees every string of the old document, so `text` must not view one of them.
    Clear();
    if (Reader(*this, text).Parse(error)) return true;
    // A failed read may have filled blocks already, from lists that closed before the error.
    Clear();
    return false;
}

size_t JsonNode::size() const {
    switch (kind_) {
        case Kind::Null:
            return 0;
        case Kind::Array:
        case Kind::Object:
            return count_;
        default:
            return 1;
    }
}

const JsonNode* JsonNode::find(std::string_view key) const {
    // end() belongs to this node, so a result must be compared with the same node's end().
    if (kind_ != Kind::Object) return end();
    // Most objects have a handful of members: a scan that compares lengths first beats halving.
    if (count_ <= 8) {
        for (const JsonNode& m : *this) {
            if (m.key_.size() == key.size() && m.key_ == key) return &m;
        }
        return end();
    }
    // Relies on the key order MoveMembers made. The search gives the first key not less than the
    // one sought, which may be a different key, hence the equality test after it.
    const JsonNode* it = std::lower_bound(
        begin(), end(), key, [](const JsonNode& m, std::string_view k) { return m.key_ < k; });
    return it != end() && it->key_ == key ? it : end();
}

const JsonNode& JsonNode::at(std::string_view key) const {
    const JsonNode* it = find(key);
    // Also reached when this node is not an object, since find gives end() there too.
    if (it == end()) throw std::out_of_range(fmt::format("no member \"{}\"", key));
    return *it;
}

// Builds a full copy, calling itself once per level of nesting; the result owns its strings and
// does not depend on the tree.
nlohmann::json JsonNode::ToJson() const {
    switch (kind_) {
        case Kind::Null:
            return nullptr;
        case Kind::Boolean:
            return number_.boolean;
        case Kind::Unsigned:
            return number_.unsignedValue;
        case Kind::Integer:
            return number_.integer;
        case Kind::Real:
            return number_.real;
        case Kind::String:
            return text_;
        case Kind::Array: {
            // The type is given outright so that an empty list comes out as [] and not as null.
            nlohmann::json out(nlohmann::json::value_t::array);
            for (const JsonNode& v : *this)
                out.push_back(v.ToJson());
            return out;
        }
        case Kind::Object: {
            nlohmann::json out(nlohmann::json::value_t::object);
            // Keys are already unique here, so no assignment replaces an earlier one.
            for (const JsonNode& m : items())
                out[m.key_] = m.ToJson();
            return out;
        }
    }
    return nullptr;
}

}  // namespace engine
