/*
 * Checks the touch action set against its table, then queues touches and follows them into small
 * models of the game's listeners. Car keeps a touching flag from the press and reads the position
 * on each step; Ticker and Controller model the handover where skipping the count binds the next
 * press. Several sets can hear the same touch, so much here concerns who hears it and in what
 * order. Each queued touch is delivered by InputSystem::Update.
 */
#include "game/player/TouchControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>

#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "tests/engine/input/PhaseLog.h"

namespace {

using engine::InputActionType;
using engine::InputSystem;
using engine::Vector2;
using Context = engine::InputAction::CallbackContext;
using Entries = std::vector<std::string>;

class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    // The screen size is global too, and the steering test changes it, so it has to be restored
    // along with the input state.
    void TearDown() override {
        InputSystem::Reset();
        engine::Screen::Reset();
    }
};

void Touch(bool down, Vector2 at) {
    InputSystem::QueueTouch(down, at);
    InputSystem::Update();
}

TEST_F(TouchControlsTest, TheAssetIsTouchControlsAsTabled) {
    TouchControls touch;
    EXPECT_EQ(touch.asset().name(), "TouchControls");
    ASSERT_EQ(touch.asset().actionMaps().size(), 1u);
    EXPECT_EQ(touch.Touch().Get().name(), "Touch");
    ASSERT_EQ(touch.Touch().Get().actionCount(), 2u);

    struct Row {
        engine::InputAction& action;
        const char* name;
        InputActionType type;
        const char* expected;
        // Order matters: the bindings are compared index by index. Space and enter press like a
        // finger but bring no position.
        std::vector<std::string> paths;
    };
    const Row rows[] = {
        {touch.Touch().TouchPosition(),
         "TouchPosition",
         InputActionType::PassThrough,
         "Vector2",
         {"<Touchscreen>/primaryTouch/position"}},
        {touch.Touch().TouchPress(),
         "TouchPress",
         InputActionType::Button,
         "Button",
         {"<Touchscreen>/Press", "<Keyboard>/space", "<Keyboard>/enter"}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.action.name(), r.name);
        EXPECT_EQ(r.action.type(), r.type);
        EXPECT_EQ(r.action.expectedControlType(), r.expected);
        EXPECT_FALSE(r.action.initialStateCheck());
        ASSERT_EQ(r.action.bindings().size(), r.paths.size());
        for (size_t i = 0; i < r.paths.size(); ++i)
            EXPECT_EQ(r.action.bindings()[i].path, r.paths[i]);
        EXPECT_EQ(touch.FindAction(r.name), &r.action);
    }
    EXPECT_TRUE(touch.controlSchemes().empty());
}

// The touch bindings of a player car, and its per-step read of the touch position.
struct Car {
    // The press events only set and clear this flag; the side is worked out in Step, so it can
    // change during one touch.
    bool touching = false;
    float turn = 0;
    TouchControls touchControls;
    Car() {
        touchControls.Touch().TouchPress().started.Add<&Car::StartTouch>(this);
        touchControls.Touch().TouchPress().canceled.Add<&Car::EndTouch>(this);
        touchControls.Enable();
    }
    void StartTouch(Context) { touching = true; }
    void EndTouch(Context) {
        touching = false;
        // Cleared here because Step returns early once the touch is over and would otherwise leave
        // the last turn in place.
        turn = 0;
    }
    void Step() {
        if (!touching) return;
        const float x = touchControls.Touch().TouchPosition().ReadValue<Vector2>().x;
        // Whole-number division: a width of 1081 gives 540, so x = 540 is not greater and steers
        // left while 541 steers right.
        turn = x > static_cast<float>(engine::Screen::Width() / 2) ? 1.0f : -1.0f;
    }
};

TEST_F(TouchControlsTest, AHeldTouchSteersByItsHalfOfTheScreen) {
    engine::Screen::SetSize(1081, 1920);  // an odd width: the middle column is 540
    EXPECT_EQ(engine::Screen::Width(), 1081);
    Car car;
    struct Case {
        float x;
        float turn;
    };
    const Case cases[] = {{0, -1}, {540, -1}, {541, 1}, {1080, 1}};
    for (const Case& c : cases) {
        Touch(true, {c.x, 300});
        car.Step();
        EXPECT_TRUE(car.touching);
        EXPECT_EQ(car.turn, c.turn) << c.x;
        Touch(false, {c.x, 300});
        EXPECT_FALSE(car.touching);
        EXPECT_EQ(car.turn, 0);
    }
    // Sliding across the middle while held changes sides.
    Touch(true, {100, 300});
    // A move raises no new press. The side changes only because Step reads the position again: 900
    // is above 540, so -1 becomes 1.
    InputSystem::QueueTouchMove({900, 300});
    InputSystem::Update();
    car.Step();
    EXPECT_EQ(car.turn, 1);
    // Disabling cancels the held press, which runs EndTouch. Without that the car would go on
    // turning with no release ever to come.
    car.touchControls.Disable();  // disabled mid-touch: the touch ends for the car
    EXPECT_FALSE(car.touching);
    EXPECT_EQ(car.turn, 0);
}

// The press that skips the end-screen count ends it, and ending it binds the car's StartPress
// again: that same press must not also reach StartPress, whichever set hears the touch first.
struct Controller {
    // StartPress is not bound at first; TickerFinished binds it, and here that happens in the
    // middle of a press being delivered.
    TouchControls touch;
    int startPresses = 0;
    void StartPress(Context) { ++startPresses; }
    void TickerFinished() { touch.Touch().TouchPress().started.Add<&Controller::StartPress>(this); }
};
struct Ticker {
    TouchControls touch;
    Controller* controller = nullptr;
    int skips = 0;
    void CountScore() { touch.Touch().TouchPress().started.Add<&Ticker::SkipCounting>(this); }
    // Unbinds itself before telling the controller, so the next press belongs to the controller
    // alone. All of it happens inside the started callback of the skipping press.
    void SkipCounting(Context) {
        ++skips;
        touch.Touch().TouchPress().started.Remove<&Ticker::SkipCounting>(this);
        controller->TickerFinished();
    }
};

TEST_F(TouchControlsTest, ThePressThatSkipsTheCountDoesNotAlsoReset) {
    // With the ticker enabled first, its set may handle the touch before the controller's does, so
    // StartPress could already be bound when the controller's turn comes. Both orders must keep
    // the count at 0.
    for (bool controllerFirst : {true, false}) {
        SCOPED_TRACE(controllerFirst ? "controller enabled first" : "ticker enabled first");
        auto controller = std::make_unique<Controller>();
        auto ticker = std::make_unique<Ticker>();
        ticker->controller = controller.get();
        if (controllerFirst) controller->touch.Enable();
        ticker->touch.Enable();
        if (!controllerFirst) controller->touch.Enable();

        ticker->CountScore();
        Touch(true, {10, 10});
        EXPECT_EQ(ticker->skips, 1);
        EXPECT_EQ(controller->startPresses, 0);
        // The release is needed: started fires only for a fresh press, and that second press is
        // the one StartPress should get.
        Touch(false, {10, 10});
        Touch(true, {10, 10});
        EXPECT_EQ(ticker->skips, 1) << "a second press is not seen by the ticker";
        EXPECT_EQ(controller->startPresses, 1);
        Touch(false, {10, 10});
    }
}

struct Listener : TouchControls::ITouchActions {
    Entries out;
    void OnTouchPosition(const Context& c) override {
        // The x goes into the entry as a whole number, so a position callback carrying a wrong
        // value fails as clearly as a missing one.
        const Vector2 v = c.ReadValue<Vector2>();
        out.push_back(std::string("Position.") + test::PhaseName(c.phase()) + "(" +
                      std::to_string(static_cast<int>(v.x)) + ")");
    }
    void OnTouchPress(const Context& c) override {
        out.push_back(std::string("Press.") + test::PhaseName(c.phase()));
    }
};

TEST_F(TouchControlsTest, SetCallbacksAndSeveralSetsHearingOneTouch) {
    TouchControls a, b;
    Listener la, lb;
    a.Touch().SetCallbacks(&la);
    b.Touch().SetCallbacks(&lb);
    a.Enable();
    // One set is enabled as a whole and the other through its map; both ways must hear the same
    // touch.
    b.Touch().Enable();
    Touch(true, {12, 0});
    Touch(false, {12, 0});
    // The position comes before the press, so a press handler can already read where the finger
    // is. Releasing at the same place adds no second position entry.
    const Entries expected{"Position.performed(12)", "Press.started", "Press.performed",
                           "Press.canceled"};
    EXPECT_EQ(la.out, expected);
    EXPECT_EQ(lb.out, expected);

    a.Touch().SetCallbacks(nullptr);
    la.out.clear();
    Touch(true, {20, 0});
    EXPECT_TRUE(la.out.empty());
    // The 4 entries from the first touch plus position, started and performed from the second; it
    // is still held, so there is no canceled yet.
    EXPECT_EQ(lb.out.size(), 7u);
}

}  // namespace
