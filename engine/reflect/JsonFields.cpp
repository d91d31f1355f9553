/*
 * Walks an object's field list and, for each field, either finds its name in a JSON object and
 * stores the value there, or builds the JSON for it. A read goes from ReadObject through
 * ObjectReader::Field to ReadValue, which calls ReadObject again for a record and itself for a
 * list element. One ReadContext passes by reference through the whole walk, holding the resolvers,
 * the naming of messages and the result flag. A value that cannot be read is reported and the walk
 * goes on, so one read can report several faults. Writing mirrors this with WriteObject,
 * ObjectWriter and WriteValue, whose forms must stay the ones ReadValue takes.
 */
#include "engine/reflect/JsonFields.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// ReadReal and WriteFloat share these three texts and match them exactly, case included. Changing
// one makes documents already written with it unreadable. Left as numbers, such values would be
// dumped by nlohmann as null, which ReadReal does not take.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

// Builds the path shown in messages: an empty prefix and "speed" give "speed", while "wheel" and
// "radius" give "wheel.radius". ReadValue adds list positions itself, as in "points[2].x".
std::string Join(const std::string& prefix, std::string_view name) {
    return prefix.empty() ? std::string(name) : fmt::format("{}.{}", prefix, name);
}

// Reads from nlohmann's documents and from JsonTree's (J); only nlohmann's take the untyped
// resolver.
template <class J>
struct ReadContext {
    // Null when the read came through an options struct; otherwise it points to a function that
    // may itself be empty, so ReadValue tests both.
    const JsonRefResolver* resolve;
    // Held by reference, so the function must outlive the context. When it is set it is used and
    // `resolve` is not consulted.
    const BasicTypedRefResolver<J>& resolveTyped;
    std::string_view where;
    const std::function<std::string()>* describe = nullptr;
    bool strict = false;
    bool ok = true;
    // The text `describe` gave, kept so that later messages of the same read do not format it
    // again.
    std::string described = {};

    // Returns a view into `where` or into `described`, so the result must not outlive the context.
    std::string_view Where() {
        if (!describe || !*describe) return where;
        if (described.empty()) described = (*describe)();
        return described;
    }

    // Only logs, and leaves `ok` as it is: Fail clears the flag itself, and an unknown key clears
    // it only in a strict read.
    void Report(const std::string& text) {
        if (strict) {
            Log::Error(text);
        } else {
            Log::Warning(text);
        }
    }
    // Records the fault without stopping the walk. `what` is worded to follow the field's name, as
    // in: field "speed" expects a number. The path is empty for the outermost object, where the
    // message goes straight from the object's name to `what`.
    void Fail(const std::string& path, std::string_view what) {
        ok = false;
        if (path.empty()) {
            Report(fmt::format("{}: {}", Where(), what));
        } else {
            Report(fmt::format("{}: field \"{}\" {}", Where(), path, what));
        }
    }
};

// Numbers, and the texts that stand for the values JSON numbers cannot hold.
template <class J>
std::optional<double> ReadReal(const J& j) {
    if (j.is_number()) return j.template get<double>();
    if (j.is_string()) {
        const auto& text = j.template get_ref<const std::string&>();
        if (text == kNaN) return std::numeric_limits<double>::quiet_NaN();
        if (text == kInfinity) return std::numeric_limits<double>::infinity();
        if (text == kMinusInfinity) return -std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

// A finite double beyond the float range has no float; converting it would be undefined.
template <class J>
std::optional<float> ReadFloat(const J& j) {
    const std::optional<double> d = ReadReal(j);
    // The isfinite test lets NaN and the infinities through, since a float can hold them. 1e39 is
    // finite but above FLT_MAX (about 3.4e38), so it is refused.
    if (!d || (std::isfinite(*d) && std::fabs(*d) > FLT_MAX)) return std::nullopt;
    return static_cast<float>(*d);
}

// Takes JSON integers only: 3.0 is a real to the parser and is refused, even though its value is
// whole. `max` must not be negative and `min` must not be above zero, because the unsigned path
// compares with `max` alone.
template <class J>
std::optional<int64_t> ReadInteger(const J& j, int64_t min, int64_t max) {
    // Must come before the signed test, as nlohmann counts unsigned numbers as integers too. Read
    // as int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        const auto u = j.template get<uint64_t>();
        if (u > static_cast<uint64_t>(max)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) {
        const auto i = j.template get<int64_t>();
        if (i < min || i > max) return std::nullopt;
        return i;
    }
    return std::nullopt;
}

// An array of exactly `n` (at most 4) reals, or with `optionalLast` also of n - 1; written to
// `out` only when all of them can be read.
template <class J>
bool ReadFloats(const J& j, float* out, size_t n, bool optionalLast = false) {
    // Anything but an array counts as 0 elements, which matches none of the lengths asked for here
    // (2 to 4), so it is refused along with an empty array.
    const size_t count = j.is_array() ? j.size() : 0;
    if (count > 4 || !(count == n || (optionalLast && count + 1 == n))) return false;
    float values[4];
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> f = ReadFloat(j[i]);
        if (!f) return false;
        values[i] = *f;
    }
    for (size_t i = 0; i < count; ++i)
        out[i] = values[i];
    return true;
}

// A vector or quaternion from [x, y, ...]; a quaternion's w comes last, as it is written.
template <class J, class V>
bool ReadComponents(const J& j, V& out) {
    constexpr auto n = V::length();
    float values[4];
    // The length must match exactly: a Vector3 refuses both [1, 2] and [1, 2, 3, 4]. On failure
    // `out` has not been touched.
    if (!ReadFloats(j, values, static_cast<size_t>(n))) return false;
    out.x = values[0];
    out.y = values[1];
    // Decided at compile time, since a type of two components need have no z to name. Assigning by
    // member name also keeps the result independent of the order the type stores them in.
    if constexpr (n >= 3) out.z = values[2];
    if constexpr (n >= 4) out.w = values[3];
    return true;
}

// An object whose present keys among `names` are reals; the rest keep their values.
template <class J>
bool ReadNamedFloats(const J& j, std::initializer_list<std::pair<const char*, float*>> names) {
    if (!j.is_object()) return false;
    // Collected first and stored after the loop, so a bad key leaves the whole record alone: with
    // {"x": 1, "width": "wide"}, x keeps its old value too.
    std::vector<std::pair<float*, float>> values;
    for (const auto& [name, out] : names) {
        const auto it = j.find(name);
        if (it == j.end()) continue;
        const std::optional<float> f = ReadFloat(*it);
        if (!f) return false;
        values.emplace_back(out, *f);
    }
    for (const auto& [out, f] : values)
        *out = f;
    return true;
}

// Declared ahead because the two functions call each other: ReadValue comes here for records, and
// this returns to it through ObjectReader.
template <class J>
void ReadObject(const J& object, const FieldList& fields, const std::string& prefix,
                ReadContext<J>& ctx);

// Picks the branch for the field's type at compile time and stores into the field through the
// pointers FieldPtr holds. A new alternative in FieldPtr needs a branch here and in WriteValue;
// without one here it still compiles, but the field is passed over in silence.
template <class J>
void ReadValue(const J& j, const FieldPtr& field, const std::string& path, ReadContext<J>& ctx) {
    std::visit(
        [&](const auto& f) {
            using P = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<P, bool*>) {
                if (j.is_boolean()) {
                    *f = j.template get<bool>();
                } else {
                    ctx.Fail(path, "expects true or false");
                }
            } else if constexpr (std::is_same_v<P, int32_t*>) {
                // The range is the field's own: 3000000000 fails here but is fine for an int64
                // field.
                if (auto i = ReadInteger(j, INT32_MIN, INT32_MAX)) {
                    *f = static_cast<int32_t>(*i);
                } else {
                    ctx.Fail(path, "expects a 32-bit integer");
                }
            } else if constexpr (std::is_same_v<P, int64_t*>) {
                if (auto i = ReadInteger(j, INT64_MIN, INT64_MAX)) {
                    *f = *i;
                } else {
                    ctx.Fail(path, "expects a 64-bit integer");
                }
            } else if constexpr (std::is_same_v<P, float*>) {
                if (auto x = ReadFloat(j)) {
                    *f = *x;
                } else {
                    ctx.Fail(path, "expects a single-precision number");
                }
            } else if constexpr (std::is_same_v<P, double*>) {
                if (auto x = ReadReal(j)) {
                    *f = *x;
                } else {
                    ctx.Fail(path, "expects a number");
                }
            } else if constexpr (std::is_same_v<P, std::string*>) {
                if (j.is_string()) {
                    *f = j.template get<std::string>();
                } else {
                    ctx.Fail(path, "expects text");
                }
            } else if constexpr (std::is_same_v<P, Vector2*> || std::is_same_v<P, Vector3*> ||
                                 std::is_same_v<P, Vector4*> || std::is_same_v<P, Quaternion*>) {
                if (!ReadComponents(j, *f)) {
                    ctx.Fail(path, f->length() == 2   ? "expects [x, y]"
                                   : f->length() == 3 ? "expects [x, y, z]"
                                                      : "expects [x, y, z, w]");
                }
            } else if constexpr (std::is_same_v<P, Color*>) {
                // Alpha starts at 1 instead of the field's present value, so [0.2, 0.4, 0.6] gives
                // an opaque colour whatever alpha was before.
                float c[4] = {f->r, f->g, f->b, 1.0f};
                if (ReadFloats(j, c, 4, true)) {
                    *f = Color{c[0], c[1], c[2], j.size() == 4 ? c[3] : 1.0f};
                } else {
                    ctx.Fail(path, "expects [r, g, b] or [r, g, b, a]");
                }
            } else if constexpr (std::is_same_v<P, Rect*>) {
                if (!ReadNamedFloats(j, {{"x", &f->x},
                                         {"y", &f->y},
                                         {"width", &f->width},
                                         {"height", &f->height}})) {
                    ctx.Fail(path, "expects {\"x\", \"y\", \"width\", \"height\"}");
                }
            } else if constexpr (std::is_same_v<P, Bounds*>) {
                // Works on a copy so that a good center beside a bad size changes neither. A key
                // that is absent keeps its part of the copy, and so of the field.
                Bounds b = *f;
                const bool ok =
                    j.is_object() &&
                    (!j.contains("center") || ReadComponents(j.at("center"), b.center)) &&
                    (!j.contains("size") || ReadComponents(j.at("size"), b.size));
                if (ok) {
                    *f = b;
                } else {
                    ctx.Fail(path, "expects {\"center\": [x, y, z], \"size\": [x, y, z]}");
                }
            } else if constexpr (std::is_same_v<P, RefField>) {
                // Null clears the reference before any resolver is considered, so resolvers are
                // not asked about it.
                if (j.is_null()) {
                    f.assign(*f.ref, nullptr);
                } else if (ctx.resolveTyped) {
                    std::string why;
                    // The resolver gets `accepts` to choose among candidates by type, and the path
                    // for its own messages. If it leaves `why` empty, the JSON value itself is
                    // quoted.
                    Object* target = ctx.resolveTyped(j, f.accepts, path, why);
                    if (!target || !f.assign(*f.ref, target)) {
                        ctx.Fail(path,
                                 why.empty() ? fmt::format("names no object: {}", j.dump()) : why);
                    }
                } else if (!ctx.resolve || !*ctx.resolve) {
                    // Reached when neither resolver is set. Reads through ReadWithOptions pass no
                    // untyped resolver, so without a typed one they end here for any reference but
                    // null.
                    ctx.Fail(path, "is a reference, and only null can be read here");
                } else if constexpr (std::is_same_v<J, json>) {
                    // The untyped resolver takes only nlohmann's json, so this branch must not be
                    // compiled for other documents. `before` is taken ahead of the assignment,
                    // while the reference still holds its old target.
                    if (Object* target = (*ctx.resolve)(j); !target) {
                        ctx.Fail(path, fmt::format("names no object: {}", j.dump()));
                    } else if (Object* before = f.ref->Target(); !f.assign(*f.ref, target)) {
                        f.assign(*f.ref, before);  // a refused assignment clears the reference
                        ctx.Fail(path,
                                 fmt::format("names an object of another type: {}", j.dump()));
                    }
                }
            } else if constexpr (std::is_same_v<P, EnumField>) {
                // An enumerator's name given as text fails; only an integer is taken.
                if (auto i = ReadInteger(j, INT64_MIN, INT64_MAX)) {
                    f.set(f.value, *i);
                } else {
                    ctx.Fail(path, "expects the enumeration's number");
                }
            } else if constexpr (std::is_same_v<P, RecordField>) {
                // Joins the record's pointer and its function into one field list, and hands the
                // path on as the prefix for the names inside.
                ReadObject(
                    j, [&f](FieldVisitor& v) { f.fields(f.record, v); }, path, ctx);
            } else if constexpr (std::is_same_v<P, ListField>) {
                if (!j.is_array()) {
                    ctx.Fail(path, "expects a list");
                    // Leaves before the resize, so a value of the wrong kind keeps the list's
                    // length and contents.
                    return;
                }
                // Must precede the loop, since `at` gives pointers into the list's storage.
                // Elements already there keep their values: reading three records into a list of
                // two merges into the first two and fills a new third.
                f.resize(f.list, j.size());
                for (size_t i = 0; i < j.size(); ++i)
                    ReadValue(j[i], f.at(f.list, i), fmt::format("{}[{}]", path, i), ctx);
            }
        },
        field);
}

// Reads one JSON object, driven by the field list and not by the keys, so a field with no key is
// never touched. It holds references only and lives within a single ReadObject call.
template <class J>
struct ObjectReader : FieldVisitor {
    ObjectReader(const J& o, const std::string& p, ReadContext<J>& c)
        : object(o), prefix(p), ctx(c) {}
    const J& object;
    const std::string& prefix;
    ReadContext<J>& ctx;
    size_t taken = 0;  // keys that named a field (a field list names each field once)

    void Field(std::string_view name, const FieldPtr& field) override {
        const auto it = object.find(name);
        if (it == object.end()) return;
        // Counted before the value is read: a key whose value is refused is still a known key.
        ++taken;
        ReadValue(*it, field, Join(prefix, name), ctx);
    }
};

// Gathers names without touching the fields. They are copied, as a string_view need not outlast
// the call that passed it.
struct NameList : FieldVisitor {
    std::vector<std::string> names;
    void Field(std::string_view name, const FieldPtr&) override { names.emplace_back(name); }
};

template <class J>
void ReadObject(const J& object, const FieldList& fields, const std::string& prefix,
                ReadContext<J>& ctx) {
    if (!object.is_object()) {
        ctx.Fail(prefix, "expects an object");
        return;
    }
    ObjectReader<J> reader(object, prefix, ctx);
    fields(reader);
    // With three keys in the object and two taken, one key named no field and the slower search
    // below runs; equal counts mean there is nothing to report.
    if (reader.taken == object.size()) return;
    // A misspelt key would otherwise leave its field at the default without a word. The names
    // are listed only now: nearly every object has none.
    NameList list;
    // Runs the field list a second time, so a Fields method must be repeatable and list the same
    // names each time.
    fields(list);
    for (const auto& item : object.items()) {
        bool known = false;
        for (const std::string& n : list.names)
            known = known || n == item.key();
        if (known) continue;
        ctx.Report(fmt::format("{}: unknown field \"{}\"", ctx.Where(), Join(prefix, item.key())));
        if (ctx.strict) ctx.ok = false;
    }
}

// A float arrives widened to double, so 0.1f is written as 0.10000000149011612, which reads back
// as the same float.
json WriteFloat(double value) {
    if (std::isnan(value)) return kNaN;
    if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
    return value;
}

json WriteValue(const FieldPtr& field, const JsonRefWriter& write);

struct ObjectWriter : FieldVisitor {
    ObjectWriter(json& o, const JsonRefWriter& w) : out(o), write(w) {}
    json& out;
    const JsonRefWriter& write;
    void Field(std::string_view name, const FieldPtr& field) override {
        // nlohmann's json keeps its keys sorted, so the output is in order of name, not in the
        // order of the field list.
        out[std::string(name)] = WriteValue(field, write);
    }
};

json WriteObject(const FieldList& fields, const JsonRefWriter& write) {
    // Starts as an object so that a record without fields is written as {} and not as null, which
    // ReadObject would refuse.
    json out = json::object();
    ObjectWriter writer(out, write);
    fields(writer);
    return out;
}

json WriteValue(const FieldPtr& field, const JsonRefWriter& write) {
    return std::visit(
        [&](const auto& f) -> json {
            using P = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<P, bool*> || std::is_same_v<P, int32_t*> ||
                          std::is_same_v<P, int64_t*> || std::is_same_v<P, std::string*>) {
                return *f;
            } else if constexpr (std::is_same_v<P, float*> || std::is_same_v<P, double*>) {
                return WriteFloat(static_cast<double>(*f));
            } else if constexpr (std::is_same_v<P, Vector2*>) {
                return json::array({WriteFloat(f->x), WriteFloat(f->y)});
            } else if constexpr (std::is_same_v<P, Vector3*>) {
                return json::array({WriteFloat(f->x), WriteFloat(f->y), WriteFloat(f->z)});
            } else if constexpr (std::is_same_v<P, Vector4*> || std::is_same_v<P, Quaternion*>) {
                return json::array(
                    {WriteFloat(f->x), WriteFloat(f->y), WriteFloat(f->z), WriteFloat(f->w)});
            } else if constexpr (std::is_same_v<P, Color*>) {
                return json::array(
                    {WriteFloat(f->r), WriteFloat(f->g), WriteFloat(f->b), WriteFloat(f->a)});
            } else if constexpr (std::is_same_v<P, Rect*>) {
                // nlohmann turns a brace list of pairs that each begin with text into an object;
                // the vectors above ask for an array by name.
                return json{{"x", WriteFloat(f->x)},
                            {"y", WriteFloat(f->y)},
                            {"width", WriteFloat(f->width)},
                            {"height", WriteFloat(f->height)}};
            } else if constexpr (std::is_same_v<P, Bounds*>) {
                // FieldPtr takes a Vector3*, so both parts go through WriteValue and get the same
                // [x, y, z] form that ReadComponents expects.
                Vector3 center = f->center;
                Vector3 size = f->size;
                return json{{"center", WriteValue(&center, write)},
                            {"size", WriteValue(&size, write)}};
            } else if constexpr (std::is_same_v<P, RefField>) {
                const Object* target = f.ref->Target();
                if (!target) return nullptr;
                return write ? write(*target) : json(target->Name());
            } else if constexpr (std::is_same_v<P, EnumField>) {
                return f.get(f.value);
            } else if constexpr (std::is_same_v<P, RecordField>) {
                return WriteObject([&f](FieldVisitor& v) { f.fields(f.record, v); }, write);
            } else if constexpr (std::is_same_v<P, ListField>) {
                // Starts as an array so that an empty list is written as [] and not as null, which
                // ReadValue would refuse.
                json out = json::array();
                const size_t n = f.size(f.list);
                for (size_t i = 0; i < n; ++i)
                    out.push_back(WriteValue(f.at(f.list, i), write));
                return out;
            }
        },
        field);
}

}  // namespace

bool ReadJsonFields(const json& object, const FieldList& fields, const JsonRefResolver& resolve,
                    std::string_view where) {
    // The context keeps a reference to its typed resolver, so this path needs an empty one that
    // outlives it; being empty, it sends references on to `resolve`.
    static const JsonTypedRefResolver kNoTyped;
    ReadContext<json> ctx{&resolve, kNoTyped, where};
    ReadObject(object, fields, std::string(), ctx);
    return ctx.ok;
}

namespace {

// Serves both overloads below, so the two document types are read by the same rules. The context
// points into `options`, which must stay alive for the whole read.
template <class J>
bool ReadWithOptions(const J& object, const FieldList& fields,
                     const BasicJsonReadOptions<J>& options) {
    ReadContext<J> ctx{nullptr, options.resolve, options.where, &options.describe, options.strict};
    ReadObject(object, fields, std::string(), ctx);
    return ctx.ok;
}

}  // namespace

bool ReadJsonFields(const json& object, const FieldList& fields, const JsonReadOptions& options) {
    return ReadWithOptions(object, fields, options);
}

bool ReadJsonFields(const JsonNode& object, const FieldList& fields,
                    const JsonNodeReadOptions& options) {
    return ReadWithOptions(object, fields, options);
}

// Serialization callbacks are run by the header's templates for whole objects; a bare field list
// passed here triggers none.
json WriteJsonFields(const FieldList& fields, const JsonRefWriter& write) {
    return WriteObject(fields, write);
}

}  // namespace engine
