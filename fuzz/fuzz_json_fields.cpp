// The field reader: any JSON object read into a record of every field type there is, leniently
// (as resources are read) or strictly (as content is); whatever it leaves in the record writes
// to JSON that reads back, without a fault, to a record that writes the same JSON.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/reflect/JsonFields.h"
#include "fuzz/support/Scratch.h"

namespace {

enum class Mode : int32_t { Off, On, Auto };

// Serves both as a single nested field and as the element of a vector, so records inside records
// and records inside arrays are both reached.
struct Inner {
    float weight = 1.0f;
    std::vector<int32_t> counts;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "weight", weight);
        engine::Visit(v, "counts", counts);
    }
};

// A new member needs a Visit line in Fields as well: one left out is neither read nor written, and
// the comparison below would not notice. The explicit defaults make every new record start out
// equal, so a field the input does not set has the same value in both records.
struct Everything {
    bool flag = false;
    int32_t small = 0;
    int64_t big = 0;
    float single = 0.0f;
    double real = 0.0;
    std::string text;
    engine::Vector2 v2{0.0f};
    engine::Vector3 v3{0.0f};
    engine::Vector4 v4{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Rect rect{};
    engine::Bounds bounds{};
    Mode mode = Mode::Off;
    Inner inner;
    std::vector<Inner> inners;
    std::vector<engine::Vector3> points;
    std::vector<std::string> names;
    std::vector<std::vector<float>> grid;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "flag", flag);
        engine::Visit(v, "small", small);
        engine::Visit(v, "big", big);
        engine::Visit(v, "single", single);
        engine::Visit(v, "real", real);
        engine::Visit(v, "text", text);
        engine::Visit(v, "v2", v2);
        engine::Visit(v, "v3", v3);
        engine::Visit(v, "v4", v4);
        engine::Visit(v, "rotation", rotation);
        engine::Visit(v, "color", color);
        engine::Visit(v, "rect", rect);
        engine::Visit(v, "bounds", bounds);
        engine::Visit(v, "mode", mode);
        engine::Visit(v, "inner", inner);
        engine::Visit(v, "inners", inners);
        engine::Visit(v, "points", points);
        engine::Visit(v, "names", names);
        engine::Visit(v, "grid", grid);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Scratch();
    // With exceptions turned off, text that is not JSON comes back as a discarded value instead of
    // throwing. Other kinds of value, such as an array or a bare number, still go on to the
    // reader.
    const nlohmann::json input = nlohmann::json::parse(data, data + size, nullptr, false);
    if (input.is_discarded()) return 0;
    // Each mode fills its own fresh record, so nothing from the lenient read carries over into the
    // strict one.
    for (const bool strict : {false, true}) {
        Everything record;
        engine::JsonReadOptions options;
        options.strict = strict;
        // The result is ignored on purpose: after a refused read, the record must still survive
        // the round trip below.
        engine::ReadJsonFields(
            input, [&record](engine::FieldVisitor& v) { record.Fields(v); }, options);
        const nlohmann::json written = engine::WriteJsonFields(record);
        Everything back;
        // The second read uses the default options and has to succeed before the texts are
        // compared. Comparing JSON rather than records spares Everything and Inner an equality
        // operator.
        if (!engine::ReadJsonFields(written, back) || engine::WriteJsonFields(back) != written)
            __builtin_trap();
    }
    return 0;
}
