/*
 * Drives a slider and a scroll view and checks the values they work out from ranges and screen
 * positions. Slider values are set directly or through pointer events sent to the scene's event
 * system, and a listener records each reported change. The scroll view is checked in both
 * directions: moving the content changes the normalized position, and setting that position moves
 * the content.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UITestScene.h"

using engine::Vector2;
using test::UITestScene;

namespace {

struct SliderTest : ::testing::Test {
    UITestScene ui;
    // The members are initialized in this order: the panel needs the scene, and the slider needs
    // the panel's object.
    engine::SceneObject& object = ui.Panel("Volume", {0, 0}, {400, 40});
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    std::vector<float> reported;

    SliderTest() {
        slider.onValueChanged.AddListener([this](float v) { reported.push_back(v); });
    }
};

}  // namespace

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f);
    slider.SetValue(7.0f);
    slider.SetValue(-1.0f);
    // The second 0.5 is no change and adds nothing; 7 is clamped to 1 and -1 to 0.
    EXPECT_EQ((std::vector<float>{0.5f, 1.0f, 0.0f}), reported);

    slider.SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(0.25f, slider.value());
    EXPECT_EQ(3u, reported.size()) << "showing a value does not report it";

    slider.SetMaxValue(10.0f);
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(0.0f, slider.value()) << "0.25 rounds to 0";
    slider.SetValue(3.6f);
    EXPECT_FLOAT_EQ(4.0f, slider.value());
    // 4 in a range of 0 to 10.
    EXPECT_FLOAT_EQ(0.4f, slider.normalizedValue());
    slider.SetMaxValue(2.0f);
    EXPECT_FLOAT_EQ(2.0f, slider.value()) << "a shrinking range pulls the value in";
    EXPECT_EQ(2.0f, reported.back());
}

TEST_F(SliderTest, PressingAndDraggingAlongTheSliderSetsTheValueAndMovesTheFill) {
    // The fill has no size of its own, so its anchors alone decide how much of the slider it
    // covers.
    auto& fill = ui.Element("Fill", {0, 0}, {0, 0}, &object);
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    slider.fillRect = &fill;
    // The slider is 400 wide and centred on a 1080-wide screen, so its left edge is at 340. A
    // press at 440 is then 100 / 400 = 0.25 along it.
    const float left = 540 - 200;

    ui.events->PointerDown({left + 100, 960});
    EXPECT_FLOAT_EQ(0.25f, slider.value());
    EXPECT_FLOAT_EQ(0.25f, fill.anchorMax.x);
    ui.events->PointerMove({left + 300, 960});
    EXPECT_FLOAT_EQ(0.75f, slider.value()) << "no drag threshold for sliders";
    // This point is also far off the slider vertically; the drag still belongs to the slider until
    // the release.
    ui.events->PointerMove({left + 900, 1200});
    EXPECT_FLOAT_EQ(1.0f, slider.value()) << "dragging past the end holds at the end";
    ui.events->PointerUp({left + 900, 1200});
    ui.events->PointerMove({left, 960});
    EXPECT_FLOAT_EQ(1.0f, slider.value()) << "moving without a press changes nothing";
    EXPECT_EQ((std::vector<float>{0.25f, 0.75f, 1.0f}), reported);

    slider.SetInteractable(false);
    ui.events->PointerDown({left + 100, 960});
    EXPECT_FLOAT_EQ(1.0f, slider.value());
}

TEST(ScrollViewTest, NormalizedPositionFollowsTheContentAndMovesIt) {
    UITestScene ui;
    // A strip of three 300-wide adverts seen through a 300-wide window.
    engine::UITransform& view = ui.Element("Strip", {0, 0}, {300, 200});
    auto& scroll = view.sceneObject().AddComponent<engine::ScrollView>();
    engine::UITransform& content = ui.Element("Content", {0, 0}, {900, 200}, &view.sceneObject());
    // With anchor and pivot on the left edge, anchoredPosition.x is the distance between the left
    // edges of content and view, zero at the start.
    content.anchorMin = content.anchorMax = {0, 0.5f};
    content.pivot = {0, 0.5f};
    scroll.content = &content;

    EXPECT_FLOAT_EQ(0.0f, scroll.HorizontalNormalizedPosition());
    content.TranslateWorld({-300, 0});
    // The content is 600 wider than the view, so moving it by 300 is half of the way.
    EXPECT_FLOAT_EQ(0.5f, scroll.HorizontalNormalizedPosition());
    content.TranslateWorld({-300, 0});
    EXPECT_FLOAT_EQ(1.0f, scroll.HorizontalNormalizedPosition()) << "the last advert in view";

    // Taking 1 off the position jumps from the last advert back to the first.
    scroll.SetHorizontalNormalizedPosition(scroll.HorizontalNormalizedPosition() - 1.0f);
    EXPECT_FLOAT_EQ(0.0f, scroll.HorizontalNormalizedPosition());
    EXPECT_FLOAT_EQ(0.0f, content.anchoredPosition.x);
    scroll.SetHorizontalNormalizedPosition(0.25f);
    // A quarter of the 600 of hidden width, negative because the content moves left.
    EXPECT_FLOAT_EQ(-150.0f, content.anchoredPosition.x);

    // A separate viewport counts instead of the view's own rectangle.
    engine::UITransform& window = ui.Element("Window", {0, 0}, {600, 200});
    scroll.viewport = &window;
    scroll.SetHorizontalNormalizedPosition(1.0f);
    // The 600-wide window is centred on 540 and so ends at 840. At position 1 the content's right
    // edge meets that edge.
    EXPECT_FLOAT_EQ(840.0f, content.WorldRect().Max().x) << "the window's right edge";

    // Content no wider than the view: 1 once it starts before the view, else 0.
    content.SetWidth(600);
    // The window's left edge is 540 - 300 = 240, so the content, now just as wide, covers it
    // exactly.
    content.SetWorldPosition({240, 960});
    EXPECT_FLOAT_EQ(0.0f, scroll.HorizontalNormalizedPosition());
    content.TranslateWorld({-1, 0});
    EXPECT_FLOAT_EQ(1.0f, scroll.HorizontalNormalizedPosition());
}
