/*
 * Checks how hold buttons turn a press and passing frames into events, held time and the fill of a
 * ring image. The fixture builds a TimedHoldButton whose listeners write to one journal, while the
 * per-frame hold event is only counted. A test presses through ui.events, advances time with
 * ui.Frames and compares the journal with the expected order. Take empties the journal, so an
 * expectation covers just what came since the previous Take. The last test runs a plain HoldButton
 * in a scene of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/engine/ui/UITestScene.h"
#include "ui/HoldButton.h"
#include "ui/TimedHoldButton.h"

using Thornquill::UI::HoldButton;
using Thornquill::UI::TimedHoldButton;
using Journal = std::vector<std::string>;

namespace {

// Exact in binary, so eight frames add up to exactly 1 s and a test can tell "at the hold time"
// from "beyond it".
constexpr float kDt = 0.125f;

struct HoldButtonTest : ::testing::Test {
    test::UITestScene ui;
    Journal journal;
    int holds = 0;
    const engine::Vector2 on = test::UITestScene::At({0, 0});
    // The button reaches 150 units from its centre, so 600 below is well outside it, and the ring
    // lies above.
    const engine::Vector2 off = test::UITestScene::At({0, -600});
    engine::Image* ringImage = nullptr;
    TimedHoldButton* timed = nullptr;

    // Built as a scene loads: the designer's fields are set before the button is enabled.
    HoldButtonTest() {
        ui.scene.BeginLoad();
        ringImage = ui.Panel("Ring", {0, 300}, {100, 100}).GetComponent<engine::Image>();
        timed = &ui.Panel("Hold", {0, 0}, {300, 300}).AddComponent<TimedHoldButton>();
        timed->progressImage = ringImage;
        timed->OnButtonDown.AddListener([this] { journal.push_back("down"); });
        timed->OnButtonUp.AddListener([this] { journal.push_back("up"); });
        // Raised every frame while held, so it is counted; in the journal it would bury the other
        // events.
        timed->OnButtonHold.AddListener([this] { ++holds; });
        timed->OnHoldTimerFinish.AddListener([this] { journal.push_back("fired"); });
        timed->onClick.AddListener([this] { journal.push_back("click"); });
        ui.scene.EndLoad();
        ui.Frames(1, kDt);  // first frames
    }
    // The time scale is global and the pause test sets it to 0; without the reset later tests
    // could start paused.
    ~HoldButtonTest() override { engine::Time::SetTimeScale(1.0f); }
    Journal Take() { return std::exchange(journal, {}); }
};

}  // namespace

TEST_F(HoldButtonTest, TheTimerFiresOnceInTheFirstFrameBeyondTheHoldTime) {
    EXPECT_EQ(engine::Image::Type::Filled, ringImage->type) << "made a filled image when enabled";
    EXPECT_FLOAT_EQ(0.0f, ringImage->fillAmount());

    ui.events->PointerDown(on);
    EXPECT_TRUE(timed->IsHeld());
    EXPECT_EQ(Journal{"down"}, Take());
    ui.Frames(8, kDt);  // exactly 1 s held
    EXPECT_FLOAT_EQ(1.0f, timed->CurrentHeldTime());
    EXPECT_FLOAT_EQ(1.0f, ringImage->fillAmount());
    EXPECT_EQ(Journal{}, Take()) << "not beyond the hold time yet";
    EXPECT_EQ(8, holds);

    // The timer needs more than the hold time: eight frames give 1.0, which is not beyond 1, and
    // the ninth gives 1.125.
    ui.Frames(1, kDt);
    EXPECT_EQ(Journal{"fired"}, Take());
    EXPECT_FALSE(timed->IsHeld());
    ui.Frames(5, kDt);
    EXPECT_EQ(Journal{}, Take()) << "only once per press";
    // The ninth frame still reports a hold before the timer ends it; the five frames after it add
    // none.
    EXPECT_EQ(9, holds) << "holding stops when the timer fires";
    EXPECT_FLOAT_EQ(1.125f, timed->CurrentHeldTime()) << "kept until the press ends";
    EXPECT_FLOAT_EQ(1.0f, ringImage->fillAmount());

    ui.events->PointerUp(on);
    EXPECT_EQ((Journal{"up", "click"}), Take()) << "still an ordinary button";
    EXPECT_FLOAT_EQ(0.0f, ringImage->fillAmount());
    EXPECT_FLOAT_EQ(0.0f, timed->CurrentHeldTime());

    // A second press starts over.
    ui.events->PointerDown(on);
    ui.Frames(9, kDt);
    EXPECT_EQ((Journal{"down", "fired"}), Take());
}

TEST_F(HoldButtonTest, ReleasingEarlyEndsTheHoldWithoutTheTimer) {
    ui.events->PointerDown(on);
    ui.Frames(4, kDt);
    EXPECT_FLOAT_EQ(0.5f, ringImage->fillAmount());
    ui.events->PointerUp(on);
    // Ten more frames would bring the total to 1.75 s, past the hold time, if the release had not
    // stopped the count.
    ui.Frames(10, kDt);
    EXPECT_EQ((Journal{"down", "up", "click"}), Take());
    EXPECT_FLOAT_EQ(0.0f, ringImage->fillAmount());
    EXPECT_EQ(4, holds);
}

TEST_F(HoldButtonTest, SlidingOffAHeldButtonEndsTheHoldAndOffAnIdleOneDoesNothing) {
    ui.events->PointerDown(on);
    ui.Frames(2, kDt);
    ui.events->PointerMove(off);
    EXPECT_EQ((Journal{"down", "up"}), Take()) << "leaving while held counts as a release";
    EXPECT_FALSE(timed->IsHeld());
    EXPECT_FLOAT_EQ(0.0f, ringImage->fillAmount());
    ui.Frames(3, kDt);
    EXPECT_EQ(2, holds);
    // The release still goes to the pressed button, and every release reports the end of a
    // press, so a slide-off followed by a release reports it twice.
    ui.events->PointerUp(off);
    EXPECT_EQ((Journal{"up"}), Take()) << "no click: released elsewhere";

    // After the timer has fired the button is not held: leaving it is ignored entirely.
    ui.events->PointerDown(on);
    // Nine frames let the timer fire, and the Take below drops "down" and "fired".
    ui.Frames(9, kDt);
    Take();
    ui.events->PointerMove(off);
    EXPECT_EQ(Journal{}, Take());
    // Held and pressed are separate states: the timer ended the hold, but the press lasts until
    // the pointer is released, which is why "up" still follows.
    EXPECT_EQ(engine::Selectable::SelectionState::Pressed, timed->CurrentSelectionState());
    ui.events->PointerUp(off);
    EXPECT_EQ((Journal{"up"}), Take());
}

TEST_F(HoldButtonTest, WhilePausedTheHoldIsReportedButTheTimeStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    ui.events->PointerDown(on);
    // At time scale 0 frames still run but add no time, so holds reaches 20 while the held time
    // stays 0.
    ui.Frames(20, kDt);
    EXPECT_EQ(20, holds);
    EXPECT_FLOAT_EQ(0.0f, timed->CurrentHeldTime());
    EXPECT_EQ(Journal{"down"}, Take());

    // A zero hold time fires on the first frame with time in it, not before.
    timed->holdActivationTime = 0;
    ui.Frames(1, kDt);
    // Zero held over a zero hold time has to read as empty, although the ratio itself is
    // undefined.
    EXPECT_FLOAT_EQ(0.0f, ringImage->fillAmount());
    EXPECT_EQ(Journal{}, Take());
    engine::Time::SetTimeScale(1.0f);
    // Now 0.125 is beyond 0, so the timer fires and the ring is full.
    ui.Frames(1, kDt);
    EXPECT_EQ(Journal{"fired"}, Take());
    EXPECT_FLOAT_EQ(1.0f, ringImage->fillAmount());
}

TEST_F(HoldButtonTest, DisablingEndsTheHoldSilentlyAndLeavesTheFill) {
    ui.events->PointerDown(on);
    ui.Frames(4, kDt);
    Take();
    timed->SetEnabled(false);
    EXPECT_FALSE(timed->IsHeld());
    EXPECT_FLOAT_EQ(0.0f, timed->CurrentHeldTime());
    EXPECT_FLOAT_EQ(0.5f, ringImage->fillAmount()) << "the fill is not touched";
    // No "up" is raised, so a listener that starts something on "down" is not told of this end.
    EXPECT_EQ(Journal{}, Take());
    ui.Frames(4, kDt);
    EXPECT_EQ(4, holds);

    timed->SetEnabled(true);
    EXPECT_FLOAT_EQ(0.0f, ringImage->fillAmount()) << "enabling empties it";
}

TEST(HoldButtonPlainTest, AHoldButtonCountsTheHeldTimeAndReportsEveryFrame) {
    test::UITestScene ui;
    auto& button = ui.Panel("Gas", {0, 0}, {200, 200}).AddComponent<HoldButton>();
    int holds = 0, ups = 0;
    button.OnButtonHold.AddListener([&] { ++holds; });
    button.onUp().AddListener([&] { ++ups; });
    ui.Frames(1, kDt);
    ui.events->PointerDown(test::UITestScene::At({0, 0}));
    // 24 frames of 0.125 s make 3 s, well past the point where the timed button stops.
    ui.Frames(24, kDt);
    EXPECT_EQ(24, holds);
    EXPECT_FLOAT_EQ(3.0f, button.CurrentHeldTime()) << "no timer: it holds on";
    ui.events->PointerUp(test::UITestScene::At({0, 0}));
    EXPECT_EQ(1, ups);
    EXPECT_FLOAT_EQ(0.0f, button.CurrentHeldTime());
}
