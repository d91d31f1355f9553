/*
 * Checks the static list of sorting layers: its default content, and lookups by identifier and
 * name after it is replaced.
 */
#include "engine/render/SortingLayers.h"

#include <gtest/gtest.h>

namespace {
struct SortingLayersTest : ::testing::Test {
    // The list is static and outlives a test, so it is put back here for the next one.
    ~SortingLayersTest() override { engine::SortingLayers::Reset(); }
};
}  // namespace

TEST_F(SortingLayersTest, TheListStartsAsTheDefaultLayer) {
    engine::SortingLayers::Reset();
    ASSERT_EQ(engine::SortingLayers::Layers().size(), 1u);
    EXPECT_EQ(engine::SortingLayers::Layers()[0], (engine::SortingLayer{0, "Default", 0}));
    EXPECT_EQ(engine::SortingLayers::ValueOfId(0), 0);
}

TEST_F(SortingLayersTest, ValuesFollowTheOrderAndIdentifiersFindLayers) {
    engine::SortingLayers::SetLayers(
        {{7, "Background"}, {0, "Default"}, {3, "Effects"}, {3, "Duplicate"}});
    const auto& layers = engine::SortingLayers::Layers();
    ASSERT_EQ(layers.size(), 4u);
    // A layer's value is its index in the list, not its identifier: Background has identifier 7
    // but value 0.
    for (size_t i = 0; i < layers.size(); ++i)
        EXPECT_EQ(layers[i].value, static_cast<int32_t>(i));
    EXPECT_EQ(engine::SortingLayers::ValueOfId(7), 0);
    EXPECT_EQ(engine::SortingLayers::ValueOfId(3), 2);  // the first with that identifier
    EXPECT_EQ(engine::SortingLayers::FindById(3)->name, "Effects");
    EXPECT_EQ(engine::SortingLayers::FindByName("Default")->id, 0);
    // An unknown identifier gives an empty optional, which stays distinct from the valid value 0.
    EXPECT_EQ(engine::SortingLayers::ValueOfId(99), std::nullopt);
    EXPECT_EQ(engine::SortingLayers::FindByName("Missing"), nullptr);
}
