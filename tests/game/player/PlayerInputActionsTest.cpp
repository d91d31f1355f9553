/*
 * Checks the keyboard action set against its table, then feeds key events through the shared input
 * system and watches the callbacks. Car binds the set as the player does: performed steers one
 * way, canceled takes that back, and the first press removes its own handler. The later tests
 * cover disabling with a key held, routing to a single callback interface, and moving the set.
 * Nothing reaches a callback until InputSystem::Update has run, which KeyEvent does after each
 * queued key.
 */
#include "game/player/PlayerInputActions.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "tests/engine/input/PhaseLog.h"

namespace {

using engine::InputActionType;
using engine::InputSystem;
using engine::Key;
using Context = engine::InputAction::CallbackContext;
using Entries = std::vector<std::string>;

class PlayerInputActionsTest : public ::testing::Test {
protected:
    // The input system is global, so keys held or queued by one test would leak into the next.
    // Resetting on both sides also covers tests of other fixtures run before or after.
    void SetUp() override { InputSystem::Reset(); }
    void TearDown() override { InputSystem::Reset(); }
};

void KeyEvent(engine::Key key, bool down) {
    InputSystem::QueueKey(key, down);
    InputSystem::Update();
}

TEST_F(PlayerInputActionsTest, TheAssetIsPlayerInputAsTabled) {
    PlayerInputActions input;
    const engine::InputActionAsset& asset = input.asset();
    EXPECT_EQ(asset.name(), "Player Input");
    ASSERT_EQ(asset.actionMaps().size(), 1u);
    EXPECT_EQ(input.Player().Get().name(), "Player");
    ASSERT_EQ(input.Player().Get().actionCount(), 2u);

    // Holds references into input's own actions, so comparing &r.action with what FindAction
    // returns proves identity and not just an equal name.
    struct Row {
        engine::InputAction& action;
        const char* name;
        bool initialStateCheck;
        const char* path;
        const char* arrow;
    };
    const Row rows[] = {
        {input.Player().Left(), "Left", false, "<Keyboard>/a", "<Keyboard>/leftArrow"},
        {input.Player().Right(), "Right", true, "<Keyboard>/d", "<Keyboard>/rightArrow"}};
    for (const Row& r : rows) {
        EXPECT_EQ(r.action.name(), r.name);
        EXPECT_EQ(r.action.type(), InputActionType::Button);
        EXPECT_EQ(r.action.expectedControlType(), "Button");
        // Left and Right differ only here besides their names and keys; the disabling test below
        // depends on that difference.
        EXPECT_EQ(r.action.initialStateCheck(), r.initialStateCheck);
        ASSERT_EQ(r.action.bindings().size(), 2u);
        EXPECT_EQ(r.action.bindings()[0].path, r.path);
        EXPECT_EQ(r.action.bindings()[1].path, r.arrow) << "the arrow keys steer like A and D";
        EXPECT_TRUE(input.Contains(r.action));
        EXPECT_EQ(input.FindAction(std::string("Player/") + r.name), &r.action);
    }
    EXPECT_TRUE(input.controlSchemes().empty());
    EXPECT_FALSE(input.bindingMask().has_value());
    EXPECT_FALSE(input.devices().has_value());
    EXPECT_EQ(input.FindBinding("<Keyboard>/d").action, &input.Player().Right());
    input.SetBindingMask("Keyboard");
    EXPECT_EQ(input.bindingMask(), "Keyboard");
}

// The key bindings a player car makes on creation, in the same order.
struct Car {
    // The sum of the held keys. It stays right only if every performed is matched by one canceled,
    // since nothing ever sets it back to 0 outright.
    float turn = 0;
    int presses = 0;
    PlayerInputActions input;

    Car() {
        input.Player().Enable();
        input.Player().Left().performed.Add<&Car::TurnLeft>(this);
        input.Player().Right().performed.Add<&Car::TurnRight>(this);
        BindStartPress();
        // Releasing Left undoes its -1 by adding 1, so the opposite turn method serves as the
        // release handler. With D still held, 0 + 1 = 1 is then D's share alone.
        input.Player().Left().canceled.Add<&Car::TurnRight>(this);
        input.Player().Right().canceled.Add<&Car::TurnLeft>(this);
    }
    void TurnLeft(Context) { turn -= 1; }
    void TurnRight(Context) { turn += 1; }
    void StartPress(Context) {
        ++presses;
        // Runs while one of these two lists is being called, so a handler must be able to remove
        // itself mid-call. Both are cleared, or the other key would count as a second first press.
        input.Player().Left().performed.Remove<&Car::StartPress>(this);
        input.Player().Right().performed.Remove<&Car::StartPress>(this);
    }
    void BindStartPress() {
        input.Player().Left().performed.Add<&Car::StartPress>(this);
        input.Player().Right().performed.Add<&Car::StartPress>(this);
    }
};

TEST_F(PlayerInputActionsTest, SteeringFollowsHeldKeysAndTheFirstPressStartsOnce) {
    Car car;
    struct Step {
        engine::Key key;
        bool down;
        float turn;
    };
    // The second row starts from the other side: D gives 1, A brings it to 0, releasing D leaves
    // A's -1, and releasing A ends at 0.
    const Step steps[] = {
        {Key::A, true, -1}, {Key::D, true, 0}, {Key::D, false, -1}, {Key::A, false, 0},
        {Key::D, true, 1},  {Key::A, true, 0}, {Key::D, false, -1}, {Key::A, false, 0},
    };
    for (const Step& s : steps) {
        KeyEvent(s.key, s.down);
        EXPECT_EQ(car.turn, s.turn) << engine::KeyName(s.key) << (s.down ? " down" : " up");
    }
    EXPECT_EQ(car.presses, 1) << "StartPress unbound itself on the first press";

    car.BindStartPress();  // the end-screen count has finished
    KeyEvent(Key::D, true);
    KeyEvent(Key::D, false);
    EXPECT_EQ(car.presses, 2);
}

TEST_F(PlayerInputActionsTest, DisablingWhileAKeyIsHeldLeavesNoSteeringBehind) {
    Car car;
    KeyEvent(Key::A, true);
    KeyEvent(Key::D, true);
    KeyEvent(Key::D, false);
    EXPECT_EQ(car.turn, -1);
    // Disabling cancels the held Left, which runs its release handler: -1 + 1 = 0. The real
    // release afterwards must not add 1 again, so the turn stays 0.
    car.input.Player().Disable();  // the car's component is disabled with A held
    EXPECT_EQ(car.turn, 0);
    KeyEvent(Key::A, false);
    EXPECT_EQ(car.turn, 0);

    // Enabled again while D is held: Right checks its initial state, and its release balances.
    KeyEvent(Key::D, true);
    KeyEvent(Key::A, true);
    // Both keys are down at this point. Right checks its initial state on the next Update and adds
    // 1; Left does not, so A adds nothing and its release takes nothing back.
    car.input.Player().Enable();
    InputSystem::Update();
    EXPECT_EQ(car.turn, 1) << "Right reports the held D; Left needs a fresh press";
    KeyEvent(Key::A, false);
    KeyEvent(Key::D, false);
    EXPECT_EQ(car.turn, 0);
}

// The name in front of each entry tells two listeners apart in one shared list. That list is only
// pointed to and must outlive the listener.
struct Listener : PlayerInputActions::IPlayerActions {
    std::string name;
    Entries* out;
    Listener(std::string n, Entries* o) : name(std::move(n)), out(o) {}
    void OnLeft(const Context& c) override {
        out->push_back(name + ".Left." + test::PhaseName(c.phase()));
    }
    void OnRight(const Context& c) override {
        out->push_back(name + ".Right." + test::PhaseName(c.phase()));
    }
};

TEST_F(PlayerInputActionsTest, SetCallbacksRoutesEveryPhaseToOneInterface) {
    PlayerInputActions input;
    Entries out;
    Listener first("first", &out), second("second", &out);
    input.Player().SetCallbacks(&first);
    input.Player().SetCallbacks(&first);  // again: still once
    input.Enable();
    EXPECT_TRUE(input.Player().enabled());
    KeyEvent(Key::A, true);
    KeyEvent(Key::A, false);
    EXPECT_EQ(out, (Entries{"first.Left.started", "first.Left.performed", "first.Left.canceled"}));

    out.clear();
    // Replaces the first listener instead of joining it: D's phases arrive under "second" alone.
    input.Player().SetCallbacks(&second);
    KeyEvent(Key::D, true);
    EXPECT_EQ(out, (Entries{"second.Right.started", "second.Right.performed"}));

    out.clear();
    input.Player().SetCallbacks(nullptr);
    // D went down under the second listener, but its canceled phase now goes to nobody. The count
    // of 0 shows the handler was really removed, not just silent.
    KeyEvent(Key::D, false);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(input.Player().Right().canceled.Count(), 0);
}

TEST_F(PlayerInputActionsTest, MovingTheSetKeepsItsBindings) {
    PlayerInputActions original;
    // The address is taken before the move. Car-style code keeps references and handlers on the
    // actions, so a move must hand over the same action objects, not new copies.
    engine::InputAction* left = &original.Player().Left();
    int heard = 0;
    left->performed.Add([&](const Context&) { ++heard; });
    PlayerInputActions moved(std::move(original));
    EXPECT_EQ(&moved.Player().Left(), left);
    moved.Enable();
    KeyEvent(Key::A, true);
    EXPECT_EQ(heard, 1);
}

}  // namespace
