/*
 * Streams a field list into a string as indented JSON, in one pass and with no intermediate tree.
 * TextWriter handles the braces, commas and names of one object, and AppendValue writes each
 * value, opening a nested TextWriter for a record and calling itself for list elements. All of
 * them append to the same string and pass the nesting level down. Failure travels back up as
 * false, and text already appended is not rolled back, so a caller that falls back to another
 * writer must discard it.
 */
#include "mobile/save/RecordText.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace MobileGameSystems {

namespace {

constexpr int kIndentStep = 4;

void Indent(int level, std::string& out) {
    out.append(static_cast<std::size_t>(level * kIndentStep), ' ');
}

template <class Int>
void AppendInteger(Int value, std::string& out) {
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion
    // cannot run out of room and its error code needs no check.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The length of the well-formed UTF-8 sequence at `s[i]` (no overlong forms, surrogates or
// values past U+10FFFF), or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // After E0 a second byte below A0 would be an overlong form: E0 9F BF would spell U+07FF,
        // which fits in two bytes. After ED, a second byte above 9F would give a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        // The same idea for four bytes: F0 8F would encode something below U+10000, and F4 90
        // would start at U+110000, past the last code point.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Bytes 80 to BF cannot start a sequence, C0 and C1 could only start overlong ones, and F5
        // and up would exceed U+10FFFF.
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end on a sequence cut
    // short.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// The string as the tree writes it without forcing ASCII: quotes, backslashes and control
// characters escaped, everything else as it is.
bool AppendString(std::string_view s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        // The opening quote and the characters before the bad byte are already in `out` at this
        // point.
        if (n == 0) return false;
        if (n > 1) {
            out.append(s.data() + i, n);
            i += n;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(s[i++]);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
                    out.append(escaped, sizeof escaped);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return true;
}

bool AppendValue(const engine::FieldPtr& field, int level, std::string& out);

// Writes one object. The opening brace waits for the first field, so that an object without fields
// can come out as {} on one line; Close must therefore be called once, after the last field, to
// finish the text and learn whether every field succeeded.
class TextWriter : public engine::FieldVisitor {
public:
    TextWriter(int level, std::string& out) : level_(level), out_(out) {}

    void Field(std::string_view name, const engine::FieldPtr& field) override {
        // Field returns nothing and so cannot stop the walk; after a failure the remaining fields
        // are simply ignored.
        if (!ok_) return;
        out_ += empty_ ? "{\n" : ",\n";
        empty_ = false;
        Indent(level_ + 1, out_);
        ok_ = AppendString(name, out_);
        if (!ok_) return;
        out_ += ": ";
        ok_ = AppendValue(field, level_ + 1, out_);
    }

    bool Close() {
        if (!ok_) return false;
        if (empty_) {
            out_ += "{}";
        } else {
            out_ += '\n';
            Indent(level_, out_);
            out_ += '}';
        }
        return true;
    }

private:
    int level_;
    std::string& out_;
    bool empty_ = true;
    bool ok_ = true;
};

bool AppendValue(const engine::FieldPtr& field, int level, std::string& out) {
    return std::visit(
        [level, &out](auto&& p) -> bool {
            using P = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<P, bool*>) {
                out += *p ? "true" : "false";
                return true;
            } else if constexpr (std::is_same_v<P, int32_t*> || std::is_same_v<P, int64_t*>) {
                AppendInteger(*p, out);
                return true;
            } else if constexpr (std::is_same_v<P, std::string*>) {
                return AppendString(*p, out);
            } else if constexpr (std::is_same_v<P, engine::RecordField>) {
                // `level` is the depth of the line the value starts on, so the nested closing
                // brace lines up with the start of that line.
                TextWriter inner(level, out);
                p.fields(p.record, inner);
                return inner.Close();
            } else if constexpr (std::is_same_v<P, engine::ListField>) {
                const std::size_t n = p.size(p.list);
                if (n == 0) {
                    out += "[]";
                    return true;
                }
                out += "[\n";
                for (std::size_t i = 0; i < n; ++i) {
                    if (i > 0) out += ",\n";
                    Indent(level + 1, out);
                    // Each element sits one step deeper than the brackets, and the first one that
                    // fails ends the whole list.
                    if (!AppendValue(p.at(p.list, i), level + 1, out)) return false;
                }
                out += '\n';
                Indent(level, out);
                out += ']';
                return true;
            } else {
                return false;  // reals, enums, math types, references: the tree's own forms
            }
        },
        field);
}

}  // namespace

// Appends after whatever `out` already holds and does not indent the opening brace, which belongs
// to the caller's current line. With level 1, field lines start with 8 spaces and the closing
// brace with 4.
bool AppendRecordText(const engine::FieldList& fields, int level, std::string& out) {
    TextWriter writer(level, out);
    fields(writer);
    return writer.Close();
}

}  // namespace MobileGameSystems
