#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UITestScene.h"
#include "ui/UIController.h"
#include "ui/UIDisplay.h"
#include "ui/UITweenScale.h"

using Thornquill::UI::UIController;
using Thornquill::UI::UIDisplay;
using Thornquill::UI::UITweenScale;

namespace {

constexpr float kDt = 0.125f;

// A menu with displays A, B and C; A starts open, B and C closed. A has a scale tween for
// opening and closing, B and C switch at once.
struct UIControllerTest : ::testing::Test {
    test::UITestScene ui;
    engine::SceneObject* menu = nullptr;
    UIController* controller = nullptr;
    UIDisplay* a = nullptr;
    UIDisplay* b = nullptr;
    UIDisplay* c = nullptr;

    UIControllerTest() {
        ui.scene.BeginLoad();
        menu = &ui.Element("Menu", {0, 0}, {1080, 1920}).sceneObject();
        controller = &menu->AddComponent<UIController>();
        a = &Display("A", UIDisplay::StartEvent::None);
        auto& pop = a->sceneObject().AddComponent<UITweenScale>();
        a->openTween = a->closeTween = &pop;
        b = &Display("B", UIDisplay::StartEvent::Disabled);
        c = &Display("C", UIDisplay::StartEvent::Disabled);
        ui.scene.EndLoad();
        ui.Frames(2, kDt);  // first frames, then the first snapshot
    }
    UIDisplay& Display(const std::string& name, UIDisplay::StartEvent start) {
        auto& d = ui.Panel(name, {0, 0}, {100, 100}, menu).AddComponent<UIDisplay>();
        d.startEvent = start;
        return d;
    }
    // The history as names, e.g. {"A", "BC"}.
    std::vector<std::string> History() const {
        std::vector<std::string> out;
        for (const auto& snapshot : controller->History()) {
            std::string s;
            for (const auto& d : snapshot)
                s += d ? d->sceneObject().Name() : "?";
            out.push_back(s);
        }
        return out;
    }
};

}  // namespace

TEST_F(UIControllerTest, TheInitialOpenSetIsTheFirstSnapshot) {
    EXPECT_EQ((std::vector<std::string>{"A"}), History());
    ASSERT_EQ(3u, controller->Displays().size());
    EXPECT_EQ(a, controller->Displays()[0].Get());
}

TEST_F(UIControllerTest, SoloClosesTheOthersAndMakesOneSnapshotOnTheNextFrame) {
    b->Solo();
    EXPECT_EQ(UIDisplay::DisplayState::Closing, a->CurrentDisplayState());
    EXPECT_EQ(UIDisplay::DisplayState::Open, b->CurrentDisplayState());
    EXPECT_EQ(UIDisplay::DisplayState::Closed, c->CurrentDisplayState());
    EXPECT_EQ((std::vector<std::string>{"A"}), History()) << "not in the same frame";
    ui.Frames(1, kDt);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), History());
    ui.Frames(12, kDt);  // A's close tween ends: a change, but not of the open set
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), History());

    // The open set as GetOpenDisplays sees it: opening counts, closing does not.
    a->Open();
    b->Close();
    const UIController::Snapshot open = controller->GetOpenDisplays();
    ASSERT_EQ(1u, open.size());
    EXPECT_EQ(a, open[0].Get());
}

TEST_F(UIControllerTest, TheBackActionRestoresThePreviousSetWithoutADuplicate) {
    b->Solo();
    ui.Frames(12, kDt);
    ASSERT_EQ((std::vector<std::string>{"A", "B"}), History());

    controller->LoadPreviousHistory();
    EXPECT_EQ((std::vector<std::string>{"A"}), History());
    EXPECT_EQ(UIDisplay::DisplayState::Opening, a->CurrentDisplayState());
    EXPECT_EQ(UIDisplay::DisplayState::Closed, b->CurrentDisplayState());
    ui.Frames(12, kDt);
    EXPECT_EQ((std::vector<std::string>{"A"}), History()) << "the restored set is not appended";

    controller->LoadPreviousHistory();
    EXPECT_EQ((std::vector<std::string>{"A"}), History()) << "one snapshot: nothing to go back to";
    EXPECT_EQ(UIDisplay::DisplayState::Open, a->CurrentDisplayState());
}

TEST_F(UIControllerTest, OpenAllAndCloseAllMakeOneSnapshotEach) {
    controller->OpenAll();
    ui.Frames(1, kDt);
    controller->CloseAll();
    ui.Frames(1, kDt);
    controller->CloseAll();  // nothing left to close: no change, no snapshot
    ui.Frames(1, kDt);
    EXPECT_EQ((std::vector<std::string>{"A", "ABC", ""}), History());
}

TEST_F(UIControllerTest, HidingTheControllerDuringAPendingSnapshotDoesNotStopTheHistory) {
    b->Solo();
    menu->SetActive(false);  // stops the pending snapshot
    ui.Frames(1, kDt);
    menu->SetActive(true);
    EXPECT_TRUE(controller->DoSave());
    c->Open();
    ui.Frames(1, kDt);
    EXPECT_EQ((std::vector<std::string>{"A", "BC"}), History());
}

TEST_F(UIControllerTest, DisplaysOutlivingTheirControllerNoLongerCallIt) {
    ui.scene.Destroy(*controller);
    ui.Frames(1, kDt);
    b->Open();  // would reach a freed controller if it were still subscribed
    c->Close();
    ui.Frames(1, kDt);
    EXPECT_EQ(UIDisplay::DisplayState::Open, b->CurrentDisplayState());
}
