/*
 * Runs an advert strip in a small scene, frame by frame, and checks the buttons it makes and how
 * its content moves. The fixture holds a button template; Build puts together the scroll view,
 * viewport and content and adds the strip, and tests run a few frames before they look at the
 * buttons. Moving the strip along lowers the content's x and raises the view's normalised
 * position.
 */
#include "mobile/menus/AutoScrollAdButtons.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"

namespace {

using engine::Vector2;
using MobileGameSystems::Menus::AdButton;
using MobileGameSystems::Menus::AutoScrollAdButtons;

constexpr float kFrame = 1.0f / 60;

AutoScrollAdButtons::AdImage Ad(std::vector<std::string> pictures, std::string url,
                                std::string iosUrl = "") {
    AutoScrollAdButtons::AdImage ad;
    ad.image = std::move(pictures);
    ad.androidURL = std::move(url);
    ad.iosURL = std::move(iosUrl);
    return ad;
}

class AutoScrollAdButtonsTest : public ::testing::Test {
protected:
    AutoScrollAdButtonsTest() {
        engine::Screen::SetSize(1080, 1920);
        engine::SceneObject& root = button.Root();
        root.AddComponent<engine::UITransform>().sizeDelta = {300, 120};
        auto& image = root.AddComponent<engine::Image>();
        // Marks a button whose picture was not replaced; the advert without pictures is recognised
        // by it.
        image.sprite = "Template";
        auto& ad = root.AddComponent<AdButton>();
        ad.image = &image;
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    ~AutoScrollAdButtonsTest() override { engine::Screen::Reset(); }

    // The strip: the scroll view, its viewport, and the content laid out from its left edge.
    AutoScrollAdButtons& Build(std::vector<AutoScrollAdButtons::AdImage> ads,
                               AutoScrollAdButtons::scrollType type) {
        engine::SceneObject& strip = scene.CreateObject("Strip");
        strip.AddComponent<engine::UITransform>();
        engine::SceneObject& viewport = scene.CreateObject("Viewport", &strip);
        auto& viewRect = viewport.AddComponent<engine::UITransform>();
        engine::SceneObject& content = scene.CreateObject("Content", &viewport);
        auto& contentRect = content.AddComponent<engine::UITransform>();
        contentRect.anchorMin = contentRect.anchorMax = {0, 0.5f};
        contentRect.pivot = {0, 0.5f};
        contentRect.sizeDelta = {0, 120};
        auto& view = strip.AddComponent<engine::ScrollView>();
        view.content = &contentRect;
        view.viewport = &viewRect;
        auto& ads_ = strip.AddComponent<AutoScrollAdButtons>();
        ads_.ads = std::move(ads);
        ads_.scroll = type;
        ads_.scrollSpeed = 2;
        ads_.adButtonTemplate = button.Root().GetComponent<AdButton>();
        return ads_;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(kFrame);
    }

    // Declared before the scene, and so destroyed after it, because strips in the scene are given
    // this template's button.
    engine::Template button{"Ad Button"};
    engine::Scene scene;
};

TEST_F(AutoScrollAdButtonsTest, TwoAdvertsMakeAStripOfThreeButtonsOneAtATime) {
    auto& strip = Build(
        {Ad({"A1", "A2"}, "market://details?id=a", "ios-a"), Ad({"B1"}, "market://details?id=b")},
        AutoScrollAdButtons::scrollType::stopAtEach);
    Frames(2);
    engine::SceneObject& content = strip.Content()->sceneObject();
    ASSERT_EQ(content.Children().size(), 3u);
    std::vector<std::string> urls, sprites;
    for (const auto& child : content.Children()) {
        auto* ad = child->GetComponent<AdButton>();
        urls.push_back(ad->URL);
        sprites.push_back(ad->image->sprite);
    }
    EXPECT_EQ(urls, (std::vector<std::string>{"market://details?id=a", "market://details?id=b",
                                              "market://details?id=a"}));
    // The picture may be either of the two, but the choice is made once: the third button has to
    // show the same one.
    EXPECT_TRUE(sprites[0] == "A1" || sprites[0] == "A2");
    EXPECT_EQ(sprites[1], "B1");
    EXPECT_EQ(sprites[2], sprites[0]);  // the wrap-around copy looks like the first
    // Three buttons of 300 make 900, the viewport is as wide as one advert, and the strip's own
    // rectangle is 200 larger each way.
    EXPECT_EQ(strip.Content()->Size(), (Vector2{900, 120}));
    EXPECT_EQ(strip.View()->Viewport()->Size(), (Vector2{300, 120}));
    EXPECT_EQ(strip.GetComponent<engine::UITransform>()->Size(), (Vector2{500, 320}));
    EXPECT_EQ(strip.advertWidth, 300);

    // It rests five seconds on the first advert, slides one advert on, and rests again.
    const float start = strip.Content()->LocalPosition().x;
    // With the 2 frames already run this ends at frame 292, about 4.9 seconds, still short of the
    // 300 frames that five seconds take; the next 20 pass it.
    Frames(290);
    EXPECT_EQ(strip.Content()->LocalPosition().x, start);
    Frames(20);
    EXPECT_LT(strip.Content()->LocalPosition().x, start);
    Frames(200);  // 300 px at 2 px a frame is 150 frames
    const float rested = strip.Content()->LocalPosition().x;
    EXPECT_NEAR(rested, start - 300, 2.0f);
    EXPECT_TRUE(strip.waiting);
    Frames(60);
    EXPECT_EQ(strip.Content()->LocalPosition().x, rested);

    // Switched off while resting (its routine stops) and on again: it rests, then moves on.
    strip.sceneObject().SetActive(false);
    Frames(10);
    strip.sceneObject().SetActive(true);
    // The rest starts over in full. About 120 frames of it had passed before the switch-off, so
    // carrying on with the remainder would move the strip some 180 frames into these 295.
    Frames(295);
    EXPECT_EQ(strip.Content()->LocalPosition().x, rested);
    Frames(30);
    EXPECT_LT(strip.Content()->LocalPosition().x, rested);
}

TEST_F(AutoScrollAdButtonsTest, ContinuousScrollWrapsBackToTheFirstAdvert) {
    auto& strip = Build({Ad({"A"}, "https://a.example"), Ad({"B"}, "https://b.example")},
                        AutoScrollAdButtons::scrollType::continuous);
    Frames(2);
    float lowest = 1e9f, highest = -1e9f;
    // The content can travel 900 - 300 = 600 px, so at 2 px a frame 700 frames cover 1400 px and
    // take in more than one wrap.
    for (int i = 0; i < 700; ++i) {
        Frames(1);
        const float p = strip.View()->HorizontalNormalizedPosition();
        lowest = std::min(lowest, p);
        highest = std::max(highest, p);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LT(highest, 1.0f);  // never shows past the copy of the first advert
    EXPECT_GT(highest, 0.9f);
}

TEST_F(AutoScrollAdButtonsTest, AdvertsWithoutPicturesOrNoAdvertsAtAllAreHarmless) {
    auto& strip = Build({Ad({}, "https://a.example")}, AutoScrollAdButtons::scrollType::continuous);
    Frames(3);
    // One advert still gets its wrap-around copy, hence two buttons.
    ASSERT_EQ(strip.Content()->sceneObject().Children().size(), 2u);
    EXPECT_EQ(strip.Content()->sceneObject().Children()[0]->GetComponent<AdButton>()->image->sprite,
              "Template");

    auto& empty = Build({}, AutoScrollAdButtons::scrollType::stopAtEach);
    Frames(30);
    EXPECT_TRUE(empty.Content()->sceneObject().Children().empty());
}

}  // namespace
