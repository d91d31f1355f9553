/*
 * Checks how anchors, pivot, size and parent scale turn into screen rectangles, then how alpha
 * groups combine down the hierarchy and how an image limits its fill amount. The tests build their
 * elements under the root canvas of a UITestScene, change layout fields or scales and read the
 * result back without running a frame. Results must therefore follow the current fields and screen
 * size at the moment they are asked for.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/UITransform.h"
#include "tests/engine/ui/UITestScene.h"

using engine::Rect;
using engine::Vector2;

namespace {

void ExpectRect(const Rect& expected, const Rect& actual) {
    EXPECT_FLOAT_EQ(expected.x, actual.x);
    EXPECT_FLOAT_EQ(expected.y, actual.y);
    EXPECT_FLOAT_EQ(expected.width, actual.width);
    EXPECT_FLOAT_EQ(expected.height, actual.height);
}

// One row of the layout table. Size is the anchor span times the parent's size plus sizeDelta, and
// the pivot point sits at anchoredPosition from the anchors. With margins: 1080 - 40 = 1040 wide,
// centred on 540, so x starts at 540 - 520 = 20. Pivot at the top-right corner: the pivot is at
// 1080 - 10 = 1070, so x starts at 970.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // on a 1080 x 1920 screen
};

}  // namespace

TEST(UITransformTest, PlacesRectanglesAgainstTheScreenByAnchorsPivotAndSize) {
    const LayoutCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {490, 910, 100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        {"stretched over all", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -100},
         {20, 50, 1040, 1820}},
        {"top-right, pivot at corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 100},
         {970, 1810, 100, 100}},
        {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 200}, {0, 1720, 1080, 200}},
    };
    test::UITestScene ui;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::UITransform& t = ui.Element(c.name, c.anchoredPosition, c.sizeDelta);
        // Element leaves the anchors and pivot at their centred defaults, so they are replaced
        // here before the rectangle is read.
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        ExpectRect(c.expected, t.WorldRect());
        EXPECT_FLOAT_EQ(c.expected.width, t.Size().x);
        EXPECT_FLOAT_EQ(c.expected.height, t.Size().y);
    }
}

TEST(UITransformTest, ParentScaleScalesChildrenAboutThePivotAndMirrorsWhenNegative) {
    test::UITestScene ui;
    engine::UITransform& parent = ui.Element("Parent", {0, 0}, {400, 400});
    parent.sceneObject().SetLocalScale({0.5f, 0.5f, 1});
    // 400 at half scale is 200 about the centre 540, 960, so the rectangle starts at 440, 860.
    ExpectRect({440, 860, 200, 200}, parent.WorldRect());

    engine::UITransform& child = ui.Element("Child", {0, 0}, {100, 100}, &parent.sceneObject());
    child.anchorMin = child.anchorMax = {1, 1};  // at the parent's top-right corner
    // The parent's scaled corner is at 640, 1060. The child's 100 units shrink to 50 around that
    // point, giving 615, 1035.
    ExpectRect({615, 1035, 50, 50}, child.WorldRect());
    EXPECT_EQ(Vector2(640, 1060), child.WorldPosition());
    EXPECT_EQ(Vector2(200, 200), child.LocalPosition()) << "in the parent's own units";

    child.sceneObject().SetLocalScale({-1, 1, 1});
    // The rectangle keeps a positive width under a negative scale. With the pivot at the centre,
    // mirroring puts it back on the same spot.
    ExpectRect({615, 1035, 50, 50}, child.WorldRect());  // mirrored about its centre pivot

    parent.sceneObject().SetLocalScale({0, 0, 1});
    // The point was the child's centre before the parent collapsed. At zero scale the child folds
    // onto the parent's pivot at 540, 960.
    EXPECT_FALSE(child.Contains({640, 1060})) << "a collapsed parent leaves nothing to hit";
}

TEST(UITransformTest, RootCanvasCoversTheScreenWhateverItsOwnLayout) {
    test::UITestScene ui;
    engine::UITransform* root = ui.canvas->Transform();
    ASSERT_NE(nullptr, root) << "a canvas brings its own transform";
    // Neither value may have an effect: the root canvas takes its rectangle from the screen.
    root->sizeDelta = {10, 10};
    root->anchoredPosition = {300, 300};
    // Changed after the canvas was made, so its rectangle has to follow the current screen size.
    // The scene's destructor resets the screen for the next test.
    engine::Screen::SetSize(800, 600);
    ExpectRect({0, 0, 800, 600}, root->WorldRect());
    engine::UITransform& centred = ui.Element("Centred", {0, 0}, {100, 100});
    ExpectRect({350, 250, 100, 100}, centred.WorldRect());

    // A canvas inside another is laid out like any element.
    engine::UITransform& inner = ui.Element("Inner", {100, 0}, {200, 200});
    // Being nested makes the difference, not the component: the centre is at 400 + 100 = 500, 300
    // and the 200 x 200 size is kept.
    inner.sceneObject().AddComponent<engine::Canvas>();
    EXPECT_FALSE(inner.sceneObject().GetComponent<engine::Canvas>()->IsRootCanvas());
    EXPECT_EQ(ui.canvas, &inner.sceneObject().GetComponent<engine::Canvas>()->RootCanvas());
    ExpectRect({400, 200, 200, 200}, inner.WorldRect());
}

TEST(UITransformTest, SizeAndWorldMovesKeepAnchorsAndHonourParentScale) {
    test::UITestScene ui;
    engine::UITransform& parent = ui.Element("Parent", {0, 0}, {400, 200});
    engine::UITransform& bar = ui.Element("Bar", {0, 0}, {0, 0}, &parent.sceneObject());
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 1};
    bar.SetSize({300, 50});
    // The anchors span the parent's 400 x 200, so a size of 300 x 50 needs a delta of 300 - 400 =
    // -100 and 50 - 200 = -150.
    EXPECT_EQ(Vector2(-100, -150), bar.sizeDelta) << "anchors kept, the delta absorbs the size";
    EXPECT_EQ(Vector2(300, 50), bar.Size());
    bar.SetWidth(500);
    // Setting the width leaves the height alone, even though both come from the same delta.
    EXPECT_EQ(Vector2(500, 50), bar.Size());

    parent.sceneObject().SetLocalScale({2, 2, 1});
    const Vector2 before = bar.WorldPosition();
    bar.TranslateWorld({10, -4});
    // The parent's scale of 2 doubles local moves on screen, so a world move of 10, -4 is stored
    // as 5, -2.
    EXPECT_EQ(Vector2(5, -2), bar.anchoredPosition);
    EXPECT_EQ(before + Vector2(10, -4), bar.WorldPosition());
    bar.SetWorldPosition({100, 100});
    EXPECT_EQ(Vector2(100, 100), bar.WorldPosition());
}

TEST(AlphaGroupTest, AlphaMultipliesDownUntilAGroupIgnoresItsParents) {
    test::UITestScene ui;
    engine::SceneObject& outer = ui.Element("Outer", {0, 0}, {100, 100}).sceneObject();
    engine::SceneObject& middle = ui.Element("Middle", {0, 0}, {100, 100}, &outer).sceneObject();
    engine::SceneObject& leaf = ui.Panel("Leaf", {0, 0}, {100, 100}, &middle);
    auto& outerGroup = outer.AddComponent<engine::AlphaGroup>();
    auto& middleGroup = middle.AddComponent<engine::AlphaGroup>();
    outerGroup.alpha = 0.5f;
    middleGroup.alpha = 0.5f;
    auto* image = leaf.GetComponent<engine::Image>();
    image->color = {1, 1, 1, 0.8f};

    // AlphaAt covers the groups alone, 0.5 * 0.5. The image's own 0.8 comes in with
    // EffectiveColor: 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(0.25f, engine::AlphaGroup::AlphaAt(leaf));
    EXPECT_FLOAT_EQ(0.2f, image->EffectiveColor().a);

    middleGroup.ignoreParentGroups = true;
    // Ignoring the parents cuts off the outer group, while the middle group's own 0.5 still
    // counts.
    EXPECT_FLOAT_EQ(0.5f, engine::AlphaGroup::AlphaAt(leaf));
    middleGroup.ignoreParentGroups = false;

    middleGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(0.5f, engine::AlphaGroup::AlphaAt(leaf))
        << "a disabled group counts for nothing";
    middleGroup.SetEnabled(true);

    outerGroup.alpha = 3.0f;  // tweens may overshoot; drawing clamps
    // The product is 0.8 * 0.5 * 3 = 1.2, clamped to 1 at the end. Clamping the group's 3 first
    // would give 0.4.
    EXPECT_FLOAT_EQ(1.0f, image->EffectiveColor().a);

    outerGroup.interactable = false;
    outerGroup.blocksRaycasts = false;
    EXPECT_FALSE(engine::AlphaGroup::InteractableAt(leaf));
    EXPECT_FALSE(engine::AlphaGroup::BlocksRaycastsAt(leaf));
    // The same switch that cuts off alpha also cuts off both flags, so the leaf no longer feels
    // the outer group.
    middleGroup.ignoreParentGroups = true;
    EXPECT_TRUE(engine::AlphaGroup::InteractableAt(leaf));
    EXPECT_TRUE(engine::AlphaGroup::BlocksRaycastsAt(leaf));
}

TEST(ImageTest, FillAmountIsClampedAndANonNumberEmptiesIt) {
    test::UITestScene ui;
    auto* image = ui.Panel("Bar", {0, 0}, {10, 10}).GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(1.0f, image->fillAmount());
    // NaN compares false with every number, so a clamp built on comparisons alone can let it
    // through. It has to come out as 0, while infinity is clamped like any large value.
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f},
                 {-1, 0},
                 {7, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const auto& c : cases) {
        image->SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(c.out, image->fillAmount()) << c.in;
    }
}
