/*
 * Drives the input system through its event queue and checks which callbacks the actions fire, in
 * which order and with which values. A test builds an asset of action maps, enables it, queues key
 * or touch events and calls Update, which handles them in the order they were queued; a log
 * watching the actions then holds what was reported. Key, touch and queue state belongs to
 * InputSystem as a whole and not to an asset, so the fixture resets it around each test. Later
 * tests disable, re-enable or destroy actions, or call Update, from inside a callback.
 */
#include "engine/input/InputAction.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputActionAssetBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "tests/engine/input/PhaseLog.h"

namespace {

using engine::InputActionType;
using engine::InputSystem;
using engine::Key;
using engine::Vector2;
using Entries = std::vector<std::string>;

class InputActionTest : public ::testing::Test {
protected:
    void SetUp() override { InputSystem::Reset(); }
    // Runs before the fixture's members are destroyed, so the asset can still be enabled with keys
    // down here. Reset ends such presses without a callback.
    void TearDown() override { InputSystem::Reset(); }

    // "Keys": Left (a, no initial check), Right (d, initial check); "Touch": the touch pair.
    static std::unique_ptr<engine::InputActionAsset> MakeAsset() {
        return engine::InputActionAssetBuilder("Test")
            .Map("Keys")
            .Action("Left", InputActionType::Button, "Button")
            .Binding("<Keyboard>/a")
            .Action("Right", InputActionType::Button, "Button", true)
            .Binding("<Keyboard>/d")
            .Map("Touch")
            .Action("TouchPosition", InputActionType::PassThrough, "Vector2")
            .Binding("<Touchscreen>/primaryTouch/position")
            .Action("TouchPress", InputActionType::Button, "Button")
            .Binding("<Touchscreen>/Press")
            .Build();
    }

    // Can be called again in one test: the new asset replaces the old one and the pointers are
    // looked up afresh. The log starts watching before a test adds handlers of its own, so it
    // hears each report ahead of them; the tests that disable an action from a handler count on
    // that order.
    void SetUpAsset() {
        asset = MakeAsset();
        left = asset->FindAction("Keys/Left");
        right = asset->FindAction("Keys/Right");
        position = asset->FindAction("Touch/TouchPosition");
        press = asset->FindAction("Touch/TouchPress");
        asset->ForEachAction([this](engine::InputAction& a) { log.Watch(a); });
    }

    std::unique_ptr<engine::InputActionAsset> asset;
    // These four point into the asset, which owns the actions. They are valid from SetUpAsset
    // until the asset is reset or replaced.
    engine::InputAction* left = nullptr;
    engine::InputAction* right = nullptr;
    engine::InputAction* position = nullptr;
    engine::InputAction* press = nullptr;
    test::PhaseLog log;
};

TEST_F(InputActionTest, KeyPressReportsStartedThenPerformedAndReleaseCanceled) {
    SetUpAsset();
    log.withValues = true;
    asset->Enable();

    InputSystem::QueueKey(Key::A, true);
    EXPECT_TRUE(log.entries.empty()) << "events wait for Update";
    InputSystem::Update();
    // Take hands over the entries and leaves the log empty, so each later check sees only what
    // came after it. For a button the first number is the value: 1 when down, 0 when up.
    EXPECT_EQ(log.Take(), (Entries{"Left.started(1,0)", "Left.performed(1,0)"}));
    EXPECT_TRUE(left->IsPressed());
    EXPECT_EQ(left->ReadValue<float>(), 1.0f);
    EXPECT_EQ(left->phase(), engine::InputActionPhase::Performed);

    InputSystem::QueueKey(Key::A, true);  // a repeat changes nothing
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty());

    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.canceled(0,0)"}));
    EXPECT_FALSE(left->IsPressed());
    EXPECT_EQ(left->ReadValue<float>(), 0.0f);
    EXPECT_EQ(left->phase(), engine::InputActionPhase::Waiting);

    InputSystem::QueueKey(Key::A, false);  // releasing a released key changes nothing
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(InputActionTest, AAndDHeldTogetherAndReleasedReportInEventOrder) {
    SetUpAsset();
    asset->Enable();
    // All in one update, and again spread over several: the order is the same.
    for (bool oneUpdate : {true, false}) {
        // The keys are released in the reverse order of their presses, so a report sorted by
        // action instead of by event would show. Both keys end up released, and the second round
        // starts from the same state as the first.
        const std::pair<Key, bool> events[] = {
            {Key::A, true}, {Key::D, true}, {Key::D, false}, {Key::A, false}};
        for (auto [key, down] : events) {
            InputSystem::QueueKey(key, down);
            if (!oneUpdate) InputSystem::Update();
        }
        // With one update per event the queue is already empty here and this call adds nothing.
        InputSystem::Update();
        EXPECT_EQ(log.Take(), (Entries{"Left.started", "Left.performed", "Right.started",
                                       "Right.performed", "Right.canceled", "Left.canceled"}))
            << (oneUpdate ? "one update" : "one update per event");
    }
}

TEST_F(InputActionTest, TouchPressMoveAndReleaseOnPassThroughAndButton) {
    SetUpAsset();
    log.withValues = true;
    asset->Enable();

    InputSystem::QueueTouch(true, {100, 200});
    InputSystem::Update();
    // The position changes before the press, so a press handler reads where the touch is.
    EXPECT_EQ(log.Take(), (Entries{"TouchPosition.performed(100,200)", "TouchPress.started(1,0)",
                                   "TouchPress.performed(1,0)"}));
    EXPECT_TRUE(press->IsPressed());
    EXPECT_EQ(position->ReadValue<Vector2>(), Vector2(100, 200));

    // Moves within one update are not merged into the last: the first and the third each change
    // the position and each get their own report.
    InputSystem::QueueTouchMove({150, 210});
    InputSystem::QueueTouchMove({150, 210});  // no change: nothing
    InputSystem::QueueTouchMove({160, 220});
    InputSystem::Update();
    EXPECT_EQ(log.Take(),
              (Entries{"TouchPosition.performed(150,210)", "TouchPosition.performed(160,220)"}));

    InputSystem::QueueTouch(false, {160, 220});  // lifted where it was: only the press changes
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"TouchPress.canceled(0,0)"}));
    EXPECT_FALSE(press->IsPressed());
    EXPECT_EQ(position->ReadValue<Vector2>(), Vector2(160, 220)) << "the position stays";
    EXPECT_EQ(InputSystem::touchscreen().position(), Vector2(160, 220));

    InputSystem::QueueTouch(true, {10, 20});
    InputSystem::QueueTouch(false, {30, 40});  // lifted elsewhere: position first, then release
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"TouchPosition.performed(10,20)", "TouchPress.started(1,0)",
                                   "TouchPress.performed(1,0)", "TouchPosition.performed(30,40)",
                                   "TouchPress.canceled(0,0)"}));
}

TEST_F(InputActionTest, PassThroughOnAButtonControlReportsEveryChangeAsPerformed) {
    // The path has "press" in lower case where MakeAsset has "Press"; both have to find the same
    // control.
    auto a = engine::InputActionAssetBuilder("T")
                 .Map("M")
                 .Action("Raw", InputActionType::PassThrough, "Button")
                 .Binding("<Touchscreen>/press")
                 .Build();
    log.withValues = true;
    log.Watch(*a->FindAction("Raw"));
    a->Enable();
    // A Button action would report started, performed and canceled for this pair. The pass-through
    // reports the release as performed too, with the value 0.
    InputSystem::QueueTouch(true, {5, 5});
    InputSystem::QueueTouch(false, {5, 5});
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Raw.performed(1,0)", "Raw.performed(0,0)"}));
}

TEST_F(InputActionTest, DisabledActionsReportNothingAndReadZero) {
    SetUpAsset();
    // Lets go of everything it pressed, so no control is still held when the asset is enabled
    // after it. A held D would otherwise be reported by Right's initial check.
    auto play = [] {
        InputSystem::QueueKey(Key::A, true);
        InputSystem::QueueKey(Key::D, true);
        InputSystem::QueueTouch(true, {40, 50});
        InputSystem::QueueTouchMove({60, 70});
        InputSystem::Update();
        InputSystem::QueueKey(Key::A, false);
        InputSystem::QueueKey(Key::D, false);
        InputSystem::QueueTouch(false, {60, 70});
        InputSystem::Update();
    };
    play();  // never enabled
    EXPECT_TRUE(log.entries.empty());

    asset->Enable();
    asset->FindActionMap("Touch")->Disable();
    // One enabled map, here "Keys", is enough for the asset to count as enabled.
    EXPECT_TRUE(asset->enabled());
    EXPECT_FALSE(asset->FindActionMap("Touch")->enabled());
    InputSystem::QueueTouch(true, {1, 2});
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_FALSE(press->IsPressed());
    EXPECT_EQ(position->ReadValue<Vector2>(), Vector2(0, 0));
    // Lifts the touch again so that the second play starts from a released screen, as the first
    // did.
    InputSystem::QueueTouch(false, {1, 2});
    InputSystem::Update();

    asset->Disable();
    EXPECT_FALSE(asset->enabled());
    play();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(left->phase(), engine::InputActionPhase::Disabled);
}

TEST_F(InputActionTest, DisablingAHeldActionCancelsAtOnceAndReEnablingNeedsAFreshPress) {
    SetUpAsset();
    log.withValues = true;
    asset->Enable();
    InputSystem::QueueKey(Key::A, true);
    InputSystem::QueueTouch(true, {7, 8});
    InputSystem::Update();
    // Drops the reports of the presses, leaving only what Disable itself causes for the check
    // below.
    log.Take();

    asset->Disable();  // canceled with a zero value, before Disable returns
    // The order is that of the actions in the asset. Right is absent because D was not down.
    // TouchPosition is canceled as well: a pass-through with a value does get a cancel from
    // Disable, though lifting the finger gives it none.
    EXPECT_EQ(log.Take(), (Entries{"Left.canceled(0,0)", "TouchPosition.canceled(0,0)",
                                   "TouchPress.canceled(0,0)"}));
    EXPECT_FALSE(left->IsPressed());

    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty()) << "a disabled action hears no release";

    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    // The touch from above is still down as well, but neither touch action has the initial check,
    // so they too stay silent.
    asset->Enable();  // A held; Left has no initial state check
    InputSystem::Update();
    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty())
        << "the press before enabling is not reported, nor its release";

    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.started(1,0)", "Left.performed(1,0)"}));

    // Left is held again here, so this first call reports a cancel, which the Take after it drops.
    asset->Disable();
    log.Take();
    asset->Disable();  // already disabled: nothing more
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(InputActionTest, InitialStateCheckReportsAHeldControlOnTheNextUpdate) {
    SetUpAsset();
    // The maps are still disabled, so these presses change only the keyboard's state. That state
    // is what the initial check looks at later.
    InputSystem::QueueKey(Key::A, true);
    InputSystem::QueueKey(Key::D, true);
    InputSystem::Update();

    asset->FindActionMap("Keys")->Enable();
    EXPECT_TRUE(log.entries.empty()) << "not from Enable itself";
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Right.started", "Right.performed"})) << "only Right checks";
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty()) << "checked once";

    // A goes up too, but Left never reported its press, so there is no cancel for it.
    InputSystem::QueueKey(Key::D, false);
    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Right.canceled"}));

    // Held at enabling, released before the next update: the check sees the held key first.
    asset->Disable();
    InputSystem::QueueKey(Key::D, true);
    InputSystem::Update();
    asset->Enable();
    InputSystem::QueueKey(Key::D, false);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Right.started", "Right.performed", "Right.canceled"}));

    // Enabled and disabled again before an update: nothing.
    asset->Disable();
    InputSystem::QueueKey(Key::D, true);
    InputSystem::Update();
    // Enabling leaves a check of D for the next update; disabling has to take it back, or Right
    // would be reported while it is off.
    asset->Enable();
    asset->Disable();
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(InputActionTest, InitialStateCheckOnAPassThroughReportsTheCurrentValue) {
    auto a = engine::InputActionAssetBuilder("T")
                 .Map("M")
                 .Action("Checked", InputActionType::PassThrough, "Vector2", true)
                 .Binding("<Touchscreen>/position")
                 .Action("Unchecked", InputActionType::PassThrough, "Vector2", false)
                 .Binding("<Touchscreen>/position")
                 .Build();
    log.withValues = true;
    a->ForEachAction([this](engine::InputAction& x) { log.Watch(x); });
    a->Enable();
    InputSystem::Update();
    EXPECT_TRUE(log.entries.empty()) << "a zero value is not reported";

    a->Disable();
    // Moves the touch while both actions are off, so neither sees the change itself. After
    // enabling, (30, 40) can reach an action only through the initial check.
    InputSystem::QueueTouch(true, {30, 40});
    InputSystem::Update();
    a->Enable();
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Checked.performed(30,40)"}));
}

TEST_F(InputActionTest, AButtonWithTwoBindingsIsHeldUntilBothAreReleased) {
    auto a = engine::InputActionAssetBuilder("T")
                 .Map("M")
                 .Action("Left", InputActionType::Button, "Button")
                 .Binding("<Keyboard>/a")
                 .Binding("<Keyboard>/leftArrow")
                 .Build();
    log.Watch(*a->FindAction("Left"));
    a->Enable();
    // While A is down the second key adds no report, and letting go of A adds none either, as the
    // left arrow still holds the action. Three events give one started and one performed.
    InputSystem::QueueKey(Key::A, true);
    InputSystem::QueueKey(Key::LeftArrow, true);
    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.started", "Left.performed"}));
    EXPECT_TRUE(a->FindAction("Left")->IsPressed());
    InputSystem::QueueKey(Key::LeftArrow, false);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.canceled"}));
}

TEST_F(InputActionTest, DisablingFromAStartedCallbackCancelsAndSkipsPerformed) {
    SetUpAsset();
    asset->Enable();
    // Turns off the whole map and not just Left, so the D press queued behind A in the same update
    // finds Right disabled and goes unreported.
    const auto token = left->started.Add(
        [this](const engine::InputCallbackContext&) { asset->FindActionMap("Keys")->Disable(); });
    InputSystem::QueueKey(Key::A, true);
    InputSystem::QueueKey(Key::D, true);
    InputSystem::Update();
    // The log heard started before this callback ran. The cancel comes from inside Disable, and
    // performed must not follow it.
    EXPECT_EQ(log.Take(), (Entries{"Left.started", "Left.canceled"}));
    EXPECT_FALSE(left->enabled());

    // Disabled and re-enabled by the started callback: still no performed for that press.
    left->started.Remove(token);
    asset->Enable();
    // A must go up first, or the press below would be a repeat and change nothing. D is still down
    // from before, so Right's initial check reports it in this update; the Take below drops that.
    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
    log.Take();
    // Left has no initial check, so re-enabling it under a held A brings no second report.
    left->started.Add([this](const engine::InputCallbackContext&) {
        left->Disable();
        left->Enable();
    });
    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.started", "Left.canceled"}));
    EXPECT_TRUE(left->enabled());
    EXPECT_FALSE(left->IsPressed());
}

// A handler that disables the action (here re-enabling it at once, as a panel toggling the
// player's controls would) undoes the press for every handler: those after it in the same
// report must not hear it either, or a key released in the same update (no longer tracked as
// pressed) leaves them holding it for good.
TEST_F(InputActionTest, AHandlerDisablingTheActionEndsTheReportForTheHandlersAfterIt) {
    // The log is the handler in front of the disabling one, so it hears performed and then the
    // cancel that Disable sends.
    const Entries once = {"Right.started", "Right.performed", "Right.canceled"};
    Entries twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    struct Case {
        const char* name;
        bool releaseInTheSameUpdate;
        Entries heardFirst;  // by a handler before the disabling one
    };
    // Held over an update, D is reported again by Right's initial check after the re-enabling.
    for (const Case& c : {Case{"press and release in one update", true, once},
                          Case{"release in the next update", false, twice}}) {
        SCOPED_TRACE(c.name);
        InputSystem::Reset();
        log.Take();
        SetUpAsset();
        asset->Enable();
        // Destroyed together with the asset, so the reference must not be used after the reset at
        // the end of the round.
        engine::InputActionMap& keys = *asset->FindActionMap("Keys");
        // Disable sends the cancel at once, which sets held to false through the canceled handler
        // below. If the interrupted performed report then went on to the next handler, held would
        // turn true with no cancel left to clear it.
        right->performed.Add([&](const engine::InputCallbackContext&) {
            keys.Disable();
            keys.Enable();
        });
        bool held = false;
        right->performed.Add([&](const engine::InputCallbackContext&) { held = true; });
        right->canceled.Add([&](const engine::InputCallbackContext&) { held = false; });

        InputSystem::QueueKey(Key::D, true);
        if (!c.releaseInTheSameUpdate) {
            InputSystem::Update();
            EXPECT_FALSE(held) << "the press was undone before this handler's turn";
        }
        // In the second case the check left by the re-enabling comes before this event and still
        // sees D down. That gives the second started, performed and canceled.
        InputSystem::QueueKey(Key::D, false);
        InputSystem::Update();
        // One more update lets a check left behind by the last re-enabling run; D is up by then,
        // so it must report nothing.
        InputSystem::Update();
        EXPECT_FALSE(held) << "D is up";
        EXPECT_FALSE(right->IsPressed());
        EXPECT_EQ(log.Take(), c.heardFirst) << "each press balanced by its cancel";
        // The handlers refer to locals of this round, so the asset that holds them goes before
        // those locals do.
        asset.reset();
    }
}

TEST_F(InputActionTest, ActionsSharingAControlHearItInTheOrderTheyWereEnabled) {
    auto first = MakeAsset();
    auto second = MakeAsset();
    std::vector<std::string> order;
    first->FindAction("Left")->performed.Add(
        [&](const engine::InputCallbackContext&) { order.push_back("first"); });
    second->FindAction("Left")->performed.Add(
        [&](const engine::InputCallbackContext&) { order.push_back("second"); });
    // Enabled in the opposite order to that in which the assets were made and their handlers
    // added, so neither of those orders can pass for the expected one.
    second->Enable();
    first->Enable();
    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    EXPECT_EQ(order, (Entries{"second", "first"}));
}

TEST_F(InputActionTest, DestroyingAnotherAssetFromACallbackIsSafe) {
    auto first = MakeAsset();
    auto second = MakeAsset();
    int secondHeard = 0;
    // The first asset is enabled first and so hears A first. Its handler destroys the second while
    // the same key press is still due to be delivered there, and secondHeard has to stay 0.
    first->FindAction("Left")->performed.Add(
        [&](const engine::InputCallbackContext&) { second.reset(); });
    second->FindAction("Left")->performed.Add(
        [&](const engine::InputCallbackContext&) { ++secondHeard; });
    first->Enable();
    second->Enable();
    // Two assets with four actions each. The count drops to 4 and then to 0 as they are destroyed,
    // with no call to Disable: an asset that goes away takes its actions off the list.
    EXPECT_EQ(InputSystem::EnabledActionCount(), 8u);
    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    EXPECT_EQ(secondHeard, 0);
    EXPECT_EQ(InputSystem::EnabledActionCount(), 4u);
    first.reset();
    EXPECT_EQ(InputSystem::EnabledActionCount(), 0u);
    // A is still down and nobody listens any more; its release must not reach the destroyed
    // actions.
    InputSystem::QueueKey(Key::A, false);
    InputSystem::Update();
}

TEST_F(InputActionTest, EventsQueuedByACallbackWaitForTheNextUpdate) {
    SetUpAsset();
    asset->Enable();
    left->performed.Add([](const engine::InputCallbackContext&) {
        InputSystem::QueueKey(Key::D, true);
        InputSystem::Update();  // refused: logged, nothing happens
    });
    // Has to exist before the update whose refused inner call writes the message.
    engine::LogCapture capture;
    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.started", "Left.performed"}));
    EXPECT_TRUE(capture.ContainsText("called from an input callback"));
    // The one event is the D press. Neither the running update nor the refused one has taken it,
    // so Right is heard only after the next call.
    EXPECT_EQ(InputSystem::QueuedEventCount(), 1u);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Right.started", "Right.performed"}));
}

TEST_F(InputActionTest, ResetForgetsDevicesAndActionStateSilently) {
    SetUpAsset();
    asset->Enable();
    InputSystem::QueueKey(Key::A, true);
    InputSystem::QueueTouch(true, {3, 4});
    InputSystem::Update();
    // Left in the queue on purpose, so that Reset has a waiting event to throw away besides the
    // held key and the touch.
    InputSystem::QueueKey(Key::D, true);
    log.Take();

    InputSystem::Reset();
    // Left was held, yet no canceled is reported. This is where Reset differs from Disable, and a
    // handler that keeps its own state is not told.
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(InputSystem::QueuedEventCount(), 0u);
    EXPECT_FALSE(InputSystem::keyboard().IsPressed(Key::A));
    EXPECT_FALSE(InputSystem::touchscreen().IsPressed());
    EXPECT_FALSE(left->IsPressed());
    EXPECT_EQ(position->ReadValue<Vector2>(), Vector2(0, 0));
    EXPECT_TRUE(left->enabled()) << "actions stay enabled";

    // Reset also forgot that A was down, so this counts as a fresh press and not as a repeat, with
    // no release or Enable in between.
    InputSystem::QueueKey(Key::A, true);
    InputSystem::Update();
    EXPECT_EQ(log.Take(), (Entries{"Left.started", "Left.performed"}));
}

}  // namespace
