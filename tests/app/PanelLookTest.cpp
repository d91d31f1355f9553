#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITransform.h"
#include "game/presentation/ModalPanel.h"
#include "tests/support/DataDir.h"

// Every panel that waits for the player (terms, settings, pause, quit, the rating prompt) is an
// opaque card over a dimmed backdrop, so the menu behind it never shows through its text.
TEST(PanelLook, EveryPanelIsAnOpaqueCardOverADimmedBackdrop) {
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene);
    std::vector<ModalPanel*> panels;
    scene.FindComponents(panels, true);
    ASSERT_GE(panels.size(), 5u);
    for (const ModalPanel* panel : panels) {
        const engine::SceneObject& veil = panel->sceneObject();
        SCOPED_TRACE(veil.Name());
        const auto* backdrop = veil.GetComponent<engine::Image>();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_GE(backdrop->color.a, 0.5f) << "the menu behind is dimmed";
        EXPECT_LT(backdrop->color.a, 1.0f) << "and still there";
        const engine::Image* card = nullptr;
        for (const auto& child : veil.Children()) {
            if ((card = child->GetComponent<engine::Image>())) break;
        }
        ASSERT_NE(card, nullptr) << "the card is the first child with an image";
        EXPECT_EQ(card->color.a, 1.0f) << card->sceneObject().Name() << " is see-through";
    }
}

// The best-score plate keeps its label and its number apart, both on the plate.
TEST(PanelLook, TheBestPlateKeepsItsLabelAndNumberApart) {
    test::ScopedDataDir data;
    engine::Screen::SetSize(540, 960);
    engine::Scene scene;
    BuildGameScene(scene, Driver::Machine);
    scene.RunFrame(1.0f / 60);
    auto rect = [&](const char* path) {
        const engine::SceneObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<engine::UITransform>()->WorldRect() : engine::Rect{};
    };
    const engine::Rect plate = rect("Interface/Content/Score/Best Plate");
    const engine::Rect label = rect("Interface/Content/Score/Best Plate/Label");
    const engine::Rect number = rect("Interface/Content/Score/High Score Text");
    EXPECT_LE(label.x + label.width, number.x) << "the number starts after the label";
    for (const engine::Rect& r : {label, number}) {
        EXPECT_GE(r.x, plate.x);
        EXPECT_LE(r.x + r.width, plate.x + plate.width);
    }
}
