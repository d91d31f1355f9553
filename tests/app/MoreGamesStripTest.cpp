/*
 * Builds the whole game scene for a 540 by 960 screen and judges the advert strip by its world
 * rectangles. The still scene comes first: panel, strip and title positions, then the look of each
 * advert's tile. The same scene is then run for up to 20 simulated seconds, and the tiles are
 * measured again each time the strip begins a wait.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "app/GameScene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UITransform.h"
#include "mobile/menus/AutoScrollAdButtons.h"
#include "tests/support/DataDir.h"

using MobileGameSystems::Menus::AdButton;
using MobileGameSystems::Menus::AutoScrollAdButtons;

namespace {

// The slack absorbs rounding in layout sums: against an outer left edge of 10, an inner edge at
// 9.6 passes and one at 9.4 fails.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap. A tile parked
// exactly beside the viewport therefore counts as hidden.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

engine::Rect RectOf(const engine::SceneObject& object) {
    return object.GetComponent<engine::UITransform>()->WorldRect();
}

// Searches direct children only and returns the first match, or null when there is none.
const engine::SceneObject* ChildNamed(const engine::SceneObject& parent, std::string_view name) {
    for (const auto& child : parent.Children())
        if (child->Name() == name) return child.get();
    return nullptr;
}

}  // namespace

// On the portrait frame the "more games" strip fills its panel (a tile slides out at the panel's
// edge, not in the middle of it), every tile at rest lies whole inside the strip, clear of the
// panel's title, and each advert's tile is dressed in its own colour and name.
TEST(MoreGamesStrip, TilesFitTheStripAndEachAdvertHasItsOwnLook) {
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene);
    scene.RunFrame(1.0f / 60);
    scene.RunFrame(1.0f / 60);
    auto* strip = scene.FindComponent<AutoScrollAdButtons>(true);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip->View()->Viewport(), nullptr);
    const engine::SceneObject& panel = *strip->sceneObject().Parent();
    const engine::Rect panelRect = RectOf(panel);
    const engine::Rect viewport = strip->View()->Viewport()->WorldRect();
    const engine::SceneObject* title = ChildNamed(panel, "Title");
    ASSERT_NE(title, nullptr);

    EXPECT_TRUE(Inside(panelRect, {0, 0, 540, 960})) << "the panel is on the screen";
    EXPECT_TRUE(Inside(viewport, panelRect)) << "the strip is inside its panel";
    constexpr float kMaxInset = 16;
    EXPECT_LE(viewport.x - panelRect.x, kMaxInset) << "the strip reaches the panel's left edge";
    // The gap is the panel's right edge minus the strip's: a panel ending at 520 and a strip
    // ending at 510 leave 10, within the limit.
    EXPECT_LE(panelRect.x + panelRect.width - viewport.x - viewport.width, kMaxInset)
        << "and its right edge";
    EXPECT_FALSE(Overlaps(RectOf(*title), viewport))
        << "the panel's title stays clear of the tiles";

    const auto& tiles = strip->Content()->sceneObject().Children();
    // There is one tile more than there are adverts. The look check below stops at the advert
    // count, while the check at rest goes through all the tiles.
    ASSERT_EQ(tiles.size(), strip->ads.size() + 1);
    // Sets drop duplicates, so two adverts out of four sharing a colour would leave three entries
    // and fail the size check.
    std::set<std::tuple<float, float, float>> colours;
    std::set<std::string> names;
    for (std::size_t i = 0; i < strip->ads.size(); ++i) {
        const auto* ad = tiles[i]->GetComponent<AdButton>();
        ASSERT_TRUE(ad->tile && ad->title);
        colours.insert({ad->tile->color.r, ad->tile->color.g, ad->tile->color.b});
        names.insert(ad->title->text);
    }
    EXPECT_EQ(colours.size(), strip->ads.size()) << "every advert has its own tile colour";
    EXPECT_EQ(names.size(), strip->ads.size()) << "and its own name";

    int rests = 0;
    bool wasWaiting = false;
    for (int frame = 0; frame < 60 * 20 && rests < 4; ++frame) {
        // Only the change from moving to waiting counts, so a wait that lasts many frames is one
        // rest.
        if (strip->waiting && !wasWaiting) {
            ++rests;
            int whole = 0;
            for (const auto& tile : tiles) {
                const engine::Rect rect = RectOf(*tile);
                // A tile wholly outside is skipped, but one partly inside goes on to the
                // containment check and fails there.
                if (!Overlaps(rect, viewport)) continue;
                EXPECT_TRUE(Inside(rect, viewport))
                    << tile->Name() << " is cut at rest " << rests << " (x " << rect.x << ")";
                ++whole;
            }
            EXPECT_EQ(whole, 1) << "one tile shows at rest " << rests;
        }
        wasWaiting = strip->waiting;
        scene.RunFrame(1.0f / 60);
    }
    EXPECT_EQ(rests, 4);
}
