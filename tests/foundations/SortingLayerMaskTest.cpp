/*
 * Checks how a 32-bit mask selects sorting layers by their position in the global layer list, and
 * how it maps between bits, layer identifiers and positions. Tests install a list with Layers,
 * build a mask from a raw value with Mask and compare the answers with hand-worked ones.
 * Identifiers start at 100 so that an identifier can't be mistaken for a position.
 */
#include "foundations/SortingLayerMask.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/JsonFields.h"

using Thornquill::SortingLayerMask;

namespace {

struct SortingLayerMaskTest : ::testing::Test {
    // The layer list is shared by the whole process, so each test has to put it back or the next
    // one would see its layers.
    ~SortingLayerMaskTest() override { engine::SortingLayers::Reset(); }

    // `count` layers with identifiers 100, 101, ...
    static void Layers(int count) {
        std::vector<engine::SortingLayers::Definition> layers;
        for (int i = 0; i < count; ++i)
            layers.push_back({100 + i, fmt::format("L{}", i)});
        engine::SortingLayers::SetLayers(layers);
    }
    static SortingLayerMask Mask(int32_t value) {
        SortingLayerMask m;
        m.SetValue(value);
        return m;
    }
};

}  // namespace

TEST_F(SortingLayerMaskTest, CountAndLayersFollowTheBitsInLayerOrder) {
    struct Case {
        int layers;
        int32_t value;
        int32_t count;
        std::vector<int32_t> ids;
    };
    std::vector<int32_t> first32;
    for (int i = 0; i < 32; ++i)
        first32.push_back(100 + i);
    // With three layers, -1 counts 3 and not 32, while 0b11000 counts both of its bits though
    // neither has a layer. With 40 layers, value 1 also matches position 32, but the list stops
    // after the one entry that Count() allows.
    const Case cases[] = {
        {3, 0, 0, {}},
        {3, -1, 3, {100, 101, 102}},
        {3, 0b101, 2, {100, 102}},
        {3, 0b110, 2, {101, 102}},
        // A bit beyond the last layer selects nothing; its place holds the default layer.
        {3, 0b1001, 2, {100, 0}},
        {3, 0b11000, 2, {0, 0}},
        // The top bit is bit 31, of a negative value.
        {32, INT32_MIN, 1, {131}},
        {32,
         0x55555555,
         16,
         {100, 102, 104, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 126, 128, 130}},
        // Past 32 layers the bits wrap around; the list holds Count() of them.
        {40, -1, 32, first32},
        {40, 1, 1, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layers << " layers, value " << c.value);
        Layers(c.layers);
        const SortingLayerMask mask = Mask(c.value);
        EXPECT_EQ(mask.Count(), c.count);
        EXPECT_EQ(mask.LayerIDs(), c.ids);
        const std::vector<engine::SortingLayer> layers = mask.Layers();
        // Stops here on a length mismatch, as the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(layers.size(), c.ids.size());
        for (size_t i = 0; i < layers.size(); ++i)
            EXPECT_EQ(layers[i].id, c.ids[i]);
    }
}

TEST_F(SortingLayerMaskTest, CompareTestsTheBitAtTheLayersValue) {
    Layers(40);
    const SortingLayerMask mask = Mask(0b100);
    const auto& layers = engine::SortingLayers::Layers();
    EXPECT_TRUE(mask.Compare(layers[2]));
    EXPECT_FALSE(mask.Compare(layers[3]));
    EXPECT_TRUE(mask.Compare(layers[34]));  // 34 modulo 32
    EXPECT_TRUE(mask.CompareByID(102));
    // Identifier 134 sits at position 34, which shares bit 2 with position 2.
    EXPECT_TRUE(mask.CompareByID(134));
    EXPECT_FALSE(mask.CompareByID(101));
    EXPECT_FALSE(mask.CompareByID(7));  // no such layer
    // A position below 0 wraps as a 32-bit shift count does: -30 is bit 2.
    EXPECT_TRUE(mask.Compare(engine::SortingLayer{1, "odd", -30}));
    // -1 wraps to bit 31, which is clear in 0b100 but is the one bit set in INT32_MIN below.
    EXPECT_FALSE(mask.Compare(engine::SortingLayer{1, "odd", -1}));
    EXPECT_TRUE(Mask(INT32_MIN).Compare(engine::SortingLayer{1, "odd", -1}));
}

TEST_F(SortingLayerMaskTest, FindIdIndexIsThePositionAmongTheIncludedLayers) {
    Layers(5);
    // Bits 1, 3 and 4 are set, so the included identifiers are 101, 103 and 104, at indices 0, 1
    // and 2.
    const SortingLayerMask mask = Mask(0b11010);
    EXPECT_EQ(mask.FindIdIndex(101), 0);
    EXPECT_EQ(mask.FindIdIndex(103), 1);
    EXPECT_EQ(mask.FindIdIndex(104), 2);
    EXPECT_EQ(mask.FindIdIndex(100), -1);  // a layer not in the mask
    EXPECT_EQ(mask.FindIdIndex(999), -1);
}

TEST_F(SortingLayerMaskTest, TheValueIsItsStoredState) {
    SortingLayerMask mask;
    EXPECT_EQ(mask.Value(), 0);
    // Reads into a mask that already exists, and the signed value -1 must come through unchanged.
    EXPECT_TRUE(engine::ReadJsonFields(nlohmann::json{{"value", -1}}, mask));
    EXPECT_EQ(mask.Value(), -1);
    mask.SetValue(6);
    EXPECT_EQ(engine::WriteJsonFields(mask)["value"], 6);
}
