/*
 * Checks that structs describing themselves through a Fields method can be written to JSON and
 * read back. The same Fields method serves both directions, and the names it passes become the
 * JSON keys and the paths in warnings. Object references go through two helpers, one turning an
 * object into {"asset": name} and one finding it again by that name. The tests cover full round
 * trips, partial input, bad values that must leave fields alone, and the callbacks around a write
 * or read.
 */
#include "engine/reflect/JsonFields.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/platform/Log.h"

using nlohmann::json;

namespace {

// The values have gaps, so a conversion that confused an enumerator's position with its value
// would be noticed: Fast is third in the list but has the value 7.
enum class Mode : int32_t { Off = 0, Slow = 3, Fast = 7 };

class Target : public engine::DataAsset {
    ENGINE_ASSET(Target)
public:
    using engine::DataAsset::DataAsset;
};

// A second asset type, unrelated to Target, for a reference that finds an object by name but may
// not hold it.
class OtherTarget : public engine::DataAsset {
    ENGINE_ASSET(OtherTarget)
};

struct Waypoint {
    engine::Vector3 position{0.0f};
    float wait = 0;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "position", position);
        engine::Visit(v, "wait", wait);
    }
    // Needed for comparing the nested struct as well as whole vectors of it in the round-trip
    // test.
    friend bool operator==(const Waypoint&, const Waypoint&) = default;
};

// One field for each supported kind, including lists and nested structs. A new kind of field needs
// a member here, a line in Fields and a comparison in the round-trip test, or it goes unchecked.
struct Everything {
    bool flag = false;
    int32_t count = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string label;
    engine::Vector2 v2{0.0f};
    engine::Vector3 v3{0.0f};
    engine::Vector4 v4{0.0f};
    engine::Quaternion rotation = engine::kIdentity;
    engine::Color tint;
    engine::Rect area;
    engine::Bounds box;
    Mode mode = Mode::Off;
    engine::Ref<Target> target;
    std::vector<int32_t> numbers;
    std::vector<Waypoint> path;
    Waypoint home;

    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "flag", flag);
        engine::Visit(v, "count", count);
        engine::Visit(v, "big", big);
        engine::Visit(v, "ratio", ratio);
        engine::Visit(v, "precise", precise);
        engine::Visit(v, "label", label);
        engine::Visit(v, "v2", v2);
        engine::Visit(v, "v3", v3);
        engine::Visit(v, "v4", v4);
        engine::Visit(v, "rotation", rotation);
        engine::Visit(v, "tint", tint);
        engine::Visit(v, "area", area);
        engine::Visit(v, "box", box);
        engine::Visit(v, "mode", mode);
        engine::Visit(v, "target", target);
        engine::Visit(v, "numbers", numbers);
        engine::Visit(v, "path", path);
        engine::Visit(v, "home", home);
    }
};

// Resolves {"asset": name} to one of the given objects.
engine::JsonRefResolver ByName(std::vector<engine::Object*> objects) {
    // The lambda copies the list of pointers but not the objects, so these must outlive the
    // resolver.
    return [objects](const json& value) -> engine::Object* {
        // Values of any other shape resolve to null, the same answer as for an unknown name.
        if (!value.is_object() || !value.contains("asset")) return nullptr;
        for (engine::Object* o : objects) {
            if (o->Name() == value["asset"].get<std::string>()) return o;
        }
        return nullptr;
    };
}

// The counterpart of ByName: an object named "speed" is written as {"asset": "speed"}, which
// ByName can resolve.
engine::JsonRefWriter AsAsset() {
    return [](const engine::Object& o) { return json{{"asset", o.Name()}}; };
}

}  // namespace

TEST(JsonFields, EveryKindOfFieldSurvivesAWriteAndARead) {
    Target speed("speed");
    Everything a;
    a.flag = true;
    // The smallest 32-bit value, spelled as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    a.count = -2147483647 - 1;
    a.big = 9007199254740993LL;  // not exactly a double: must travel as an integer
    a.ratio = 0.1f;
    a.precise = 1.0 / 3.0;
    a.label = "Straße \"quoted\"";
    a.v2 = {1.5f, -2};
    a.v3 = {1, 2, 3};
    a.v4 = {4, 3, 2, 1};
    a.rotation = engine::Euler({10, 20, 30});
    a.tint = {0.25f, 0.5f, 0.75f, 0.125f};
    a.area = {1, 2, 30, 40};
    a.box = {{1, 2, 3}, {4, 5, 6}};
    a.mode = Mode::Fast;
    a.target = &speed;
    a.numbers = {5, -6, 7};
    a.path = {{{1, 0, 0}, 0.5f}, {{0, 0, 9}, 2}};
    a.home = {{7, 7, 7}, 3};

    const json written = engine::WriteJsonFields(a, AsAsset());
    // Through text, as a file would carry it.
    const json reread = json::parse(written.dump());
    Everything b;
    engine::LogCapture log;
    // The reference comes back as the same object and not a copy, because the resolver is handed
    // the very object that was written.
    EXPECT_TRUE(engine::ReadJsonFields(reread, b, ByName({&speed})));
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(b.flag, a.flag);
    EXPECT_EQ(b.count, a.count);
    EXPECT_EQ(b.big, a.big);
    EXPECT_EQ(b.ratio, a.ratio);
    EXPECT_EQ(b.precise, a.precise);
    EXPECT_EQ(b.label, a.label);
    EXPECT_EQ(b.v2, a.v2);
    EXPECT_EQ(b.v3, a.v3);
    EXPECT_EQ(b.v4, a.v4);
    EXPECT_EQ(b.rotation, a.rotation);
    EXPECT_EQ(b.tint, a.tint);
    EXPECT_EQ(b.area, a.area);
    EXPECT_EQ(b.box, a.box);
    EXPECT_EQ(b.mode, a.mode);
    EXPECT_EQ(b.target.Get(), &speed);
    EXPECT_EQ(b.numbers, a.numbers);
    EXPECT_EQ(b.path, a.path);
    EXPECT_EQ(b.home, a.home);
    EXPECT_EQ(written["rotation"][3].get<float>(), a.rotation.w);  // w written last
}

TEST(JsonFields, NonFiniteRealsTravelAsText) {
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    // Matches the values above by index. JSON has no numbers for these three, so the text form has
    // to be exact for a later read to accept it.
    const char* texts[] = {"NaN", "Infinity", "-Infinity"};
    for (int i = 0; i < 3; ++i) {
        Everything a;
        a.ratio = values[i];
        const json written = engine::WriteJsonFields(a);
        EXPECT_EQ(written["ratio"], texts[i]);
        Everything b;
        EXPECT_TRUE(engine::ReadJsonFields(written, b));
        if (std::isnan(values[i])) {
            EXPECT_TRUE(std::isnan(b.ratio));
        } else {
            EXPECT_EQ(b.ratio, values[i]);
        }
    }
}

TEST(JsonFields, LeftOutFieldsKeepTheirValuesAndUnknownKeysAreReported) {
    Everything e;
    e.count = 42;
    e.label = "kept";
    e.numbers = {1, 2, 3};
    engine::LogCapture log;
    // The misspelled "cuont" matches no field, so count keeps 42. An unknown key causes a warning
    // but is not a failure, hence the true result.
    EXPECT_TRUE(
        engine::ReadJsonFields(json{{"flag", true}, {"cuont", 5}, {"numbers", {9}}}, e, {}, "Car"));
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.count, 42);
    EXPECT_EQ(e.label, "kept");
    EXPECT_EQ(e.numbers, std::vector<int32_t>{9});  // a shorter list shrinks the field
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Car: unknown field \"cuont\""));
}

TEST(JsonFields, PartialForms) {
    Everything e;
    e.tint = {0.1f, 0.2f, 0.3f, 0.4f};
    e.area = {1, 2, 3, 4};
    e.box = {{1, 1, 1}, {2, 2, 2}};
    // Partial input is treated differently by type: a color without alpha becomes opaque, dropping
    // the old 0.4, while area and box change only the members named and keep the others.
    EXPECT_TRUE(engine::ReadJsonFields(json::parse(R"({"tint": [1, 0, 0], "area": {"width": 8},
                                                      "box": {"size": [5, 5, 5]},
                                                      "ratio": 3, "precise": 2})"),
                                       e));
    EXPECT_EQ(e.tint, (engine::Color{1, 0, 0, 1}));  // three components: opaque
    EXPECT_EQ(e.area, (engine::Rect{1, 2, 8, 4}));
    EXPECT_EQ(e.box, (engine::Bounds{{1, 1, 1}, {5, 5, 5}}));
    EXPECT_EQ(e.ratio, 3.0f);  // an integer where a real is expected
    EXPECT_EQ(e.precise, 2.0);
}

TEST(JsonFields, ABadValueIsReportedWithItsPathAndLeavesTheFieldAlone) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The numeric cases sit just past a limit: 2147483648 is one above the 32-bit maximum,
    // 18446744073709551615 exceeds a signed 64-bit integer, and 1e39 exceeds the largest float,
    // about 3.4e38.
    const Case cases[] = {
        {R"({"flag": 1})", "flag"},
        {R"({"count": 2147483648})", "count"},
        {R"({"count": -2147483649})", "count"},
        {R"({"count": 1.5})", "count"},
        {R"({"big": 18446744073709551615})", "big"},
        {R"({"ratio": 1e39})", "ratio"},
        {R"({"ratio": "fast"})", "ratio"},
        {R"({"precise": null})", "precise"},
        {R"({"label": 5})", "label"},
        {R"({"v2": [1, 2, 3]})", "v2"},
        {R"({"v3": [1, "2", 3]})", "v3"},
        {R"({"v4": {"x": 1}})", "v4"},
        {R"({"rotation": [0, 0, 1]})", "rotation"},
        {R"({"tint": [1, 1]})", "tint"},
        {R"({"area": [1, 2, 3, 4]})", "area"},
        {R"({"area": {"x": "left"}})", "area"},
        {R"({"box": {"center": [1, 2]}})", "box"},
        {R"({"mode": "Fast"})", "mode"},
        {R"({"target": "speed"})", "target"},
        {R"({"numbers": {"0": 1}})", "numbers"},
        {R"({"home": [1, 2, 3]})", "home"},
        {R"({"home": {"position": [1, 2]}})", "home.position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Everything before;
        // Lists of two elements make it visible if a bad value for "numbers" cleared or resized
        // the field; an empty list would hide that.
        before.numbers = {4, 4};
        before.path = {{}, {}};
        Everything e;
        e.numbers = before.numbers;
        e.path = before.path;
        engine::LogCapture log;
        EXPECT_FALSE(engine::ReadJsonFields(json::parse(c.json), e, {}, "Test"));
        // Exactly one entry, so a bad nested value is not reported a second time for the struct
        // that contains it.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
        // Finding the text at position 0 means the message starts with it. The closing quote is
        // part of the match, so "home" cannot pass for "home.position".
        EXPECT_EQ(log.Entries()[0].message.rfind(fmt::format("Test: field \"{}\"", c.path), 0), 0u)
            << log.Entries()[0].message;
        // Whatever was not readable stays as it was.
        EXPECT_EQ(engine::WriteJsonFields(e).dump(), engine::WriteJsonFields(before).dump());
    }
}

TEST(JsonFields, ABadListElementKeepsItsPlaceAndTheRestIsRead) {
    Everything e;
    // The old elements show through where the input is bad: [1, "two", 3] over {4, 4} gives {1, 4,
    // 3}, the middle one keeping its 4 while the list still grows to three.
    e.numbers = {4, 4};
    e.path = {{{1, 1, 1}, 5}, {{2, 2, 2}, 6}};
    engine::LogCapture log;
    EXPECT_FALSE(engine::ReadJsonFields(
        json::parse(R"({"numbers": [1, "two", 3], "path": [{"wait": 1}, {"wait": true}]})"), e, {},
        "Test"));
    EXPECT_EQ(e.numbers, (std::vector<int32_t>{1, 4, 3}));
    // An element that is an object is read into the existing one, so naming only wait leaves the
    // position {1, 1, 1} in place.
    EXPECT_EQ(e.path[0], (Waypoint{{1, 1, 1}, 1}));
    EXPECT_EQ(e.path[1], (Waypoint{{2, 2, 2}, 6}));
    EXPECT_TRUE(log.ContainsText("Test: field \"numbers[1]\" expects a 32-bit integer"));
    EXPECT_TRUE(log.ContainsText("Test: field \"path[1].wait\" expects a single-precision number"));
}

TEST(JsonFields, ReferencesAreClearedByNullAndCheckedForType) {
    Target speed("speed");
    OtherTarget other;
    other.SetName("other");
    Everything e;
    e.target = &speed;
    // Knows both objects, so the first read below fails on the type of the object and not because
    // its name is missing.
    const auto resolve = ByName({&speed, &other});

    engine::LogCapture log;
    EXPECT_FALSE(engine::ReadJsonFields(json{{"target", {{"asset", "other"}}}}, e, resolve));
    EXPECT_EQ(e.target.Get(), &speed);
    EXPECT_TRUE(log.ContainsText("names an object of another type"));

    EXPECT_FALSE(engine::ReadJsonFields(json{{"target", {{"asset", "nobody"}}}}, e, resolve));
    // A failed lookup leaves the old reference in place; only an explicit null, as in the last
    // read, clears it.
    EXPECT_EQ(e.target.Get(), &speed);
    EXPECT_TRUE(log.ContainsText("names no object"));

    EXPECT_TRUE(engine::ReadJsonFields(json{{"target", nullptr}}, e, resolve));
    EXPECT_FALSE(e.target);
    EXPECT_TRUE(engine::WriteJsonFields(e)["target"].is_null());
}

namespace {
// Records each callback with the value at that moment, so the log shows the order of calls and
// also whether the field had been filled yet.
class Listening : public engine::DataAsset, public engine::SerializationCallbacks {
    ENGINE_ASSET(Listening)
public:
    int32_t value = 0;
    std::vector<std::string> calls;
    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "value", value); }
    void OnBeforeSerialize() override { calls.push_back("before " + std::to_string(value)); }
    void OnAfterDeserialize() override { calls.push_back("after " + std::to_string(value)); }
};
}  // namespace

TEST(JsonFields, SerializationCallbacksFrameTheWriteAndFollowTheRead) {
    Listening asset;
    asset.value = 3;
    const json written = engine::WriteJsonFields(asset);
    EXPECT_TRUE(engine::ReadJsonFields(json{{"value", 8}}, asset));
    // Through a base reference, as Resources reads its assets.
    engine::DataAsset& base = asset;
    // The static type here is only DataAsset, so both the fields and the callback have to be found
    // from the object's real type.
    EXPECT_TRUE(engine::ReadJsonFields(json{{"value", 9}}, base));
    EXPECT_EQ(written["value"], 3);
    // The write produced one "before" call and no "after". Each read produced only an "after"
    // call, and it already saw the new value, 8 and then 9.
    EXPECT_EQ(asset.calls, (std::vector<std::string>{"before 3", "after 8", "after 9"}));
}
