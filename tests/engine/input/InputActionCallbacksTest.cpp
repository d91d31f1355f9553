/*
 * Checks the handler lists an input action keeps for its started, performed and canceled phases:
 * adding, removing by object and member or by token, clearing, and what happens when a handler
 * changes a list while it is being called. The fixture gives each test an enabled asset whose
 * actions X and Y share the space key, so one key event dispatches to both. Handlers count their
 * calls, and Press drives them through the input system. Removal and Clear leave the running
 * dispatch as it was, but hold for dispatches that start later, and a handler added during an
 * event waits for the next event.
 */
#include "engine/input/InputActionCallbacks.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputActionAssetBuilder.h"
#include "engine/input/InputSystem.h"

namespace {

using engine::InputActionType;
using engine::InputSystem;
using engine::Key;
using Context = engine::InputAction::CallbackContext;

// Two buttons on the same key, so one press reaches both in one event.
std::unique_ptr<engine::InputActionAsset> MakeAsset() {
    return engine::InputActionAssetBuilder("T")
        .Map("M")
        .Action("X", InputActionType::Button, "Button")
        .Binding("<Keyboard>/space")
        .Action("Y", InputActionType::Button, "Button")
        .Binding("<Keyboard>/space")
        .Build();
}

// Down and up in one update, so an enabled action goes through started, performed and canceled.
// The key ends released, which lets the next Press count as a new press.
void Press() {
    InputSystem::QueueKey(Key::Space, true);
    InputSystem::QueueKey(Key::Space, false);
    InputSystem::Update();
}

// Two members with different parameter types but the same effect on a count, so a test can tell
// which member a removal matched.
struct Handler {
    int heard = 0;
    int other = 0;
    void On(const Context&) { ++heard; }
    void OnByValue(Context) { ++other; }
};

class InputActionCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputSystem::Reset();
        asset = MakeAsset();
        x = asset->FindAction("X");
        y = asset->FindAction("Y");
        asset->Enable();
    }
    void TearDown() override {
        // The asset goes first, which leaves x and y dangling; SetUp looks them up again for the
        // next test.
        asset.reset();
        InputSystem::Reset();
    }
    std::unique_ptr<engine::InputActionAsset> asset;
    engine::InputAction* x = nullptr;
    engine::InputAction* y = nullptr;
};

// Adding the same pair twice makes two entries, and each successful Remove takes away one: the
// count goes 3, 2, then 1 and 0 after the first press. A Remove that matches nothing returns false
// and changes nothing.
TEST_F(InputActionCallbacksTest, RemovalTakesTheSameObjectAndMemberAndUndoesOneAddition) {
    Handler h, other;
    x->performed.Add<&Handler::On>(&h);
    x->performed.Add<&Handler::On>(&h);
    x->performed.Add<&Handler::OnByValue>(&h);
    EXPECT_EQ(x->performed.Count(), 3);

    EXPECT_FALSE(x->performed.Remove<&Handler::On>(&other)) << "another object";
    EXPECT_FALSE(x->started.Remove<&Handler::On>(&h)) << "another phase";
    EXPECT_TRUE(x->performed.Remove<&Handler::On>(&h));
    EXPECT_EQ(x->performed.Count(), 2);
    Press();
    EXPECT_EQ(h.heard, 1) << "added twice, removed once: one left";
    EXPECT_EQ(h.other, 1);

    EXPECT_TRUE(x->performed.Remove<&Handler::On>(&h));
    EXPECT_FALSE(x->performed.Remove<&Handler::On>(&h));
    EXPECT_TRUE(x->performed.Remove<&Handler::OnByValue>(&h));
    Press();
    EXPECT_EQ(h.heard, 1);
    EXPECT_EQ(h.other, 1);
    EXPECT_EQ(x->performed.Count(), 0);
}

TEST_F(InputActionCallbacksTest, FunctionsAreRemovedByTheirToken) {
    int a = 0, b = 0;
    // A lambda has no object and member to match by, so the token returned by Add is the only
    // handle for removing it.
    const auto ta = x->started.Add([&](const Context&) { ++a; });
    const auto tb = x->started.Add([&](const Context&) { ++b; });
    EXPECT_NE(ta, tb);
    EXPECT_TRUE(x->started.Remove(ta));
    // A used token matches nothing any more, and neither does zero.
    EXPECT_FALSE(x->started.Remove(ta));
    EXPECT_FALSE(x->started.Remove(engine::InputActionCallbacks::Token{0}));
    Press();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(InputActionCallbacksTest, RemovalDuringADispatchAffectsOnlyLaterDispatches) {
    Handler later;
    std::vector<std::string> calls;
    // First handler removes the one after it and one of another phase.
    x->performed.Add([&](const Context&) {
        calls.push_back("remover");
        x->performed.Remove<&Handler::On>(&later);
        x->canceled.Remove<&Handler::On>(&later);
    });
    x->performed.Add<&Handler::On>(&later);
    x->canceled.Add<&Handler::On>(&later);
    Press();
    EXPECT_EQ(later.heard, 1) << "the running dispatch still calls it; the canceled one does not";
    Press();
    EXPECT_EQ(later.heard, 1);
    // The remover itself stayed on the list, so it ran once for each of the two presses.
    EXPECT_EQ(calls.size(), 2u);

    // A handler removing itself is called once.
    engine::InputActionCallbacks::Token token = 0;
    int selfCalls = 0;
    token = y->performed.Add([&](const Context&) {
        ++selfCalls;
        y->performed.Remove(token);
    });
    Press();
    Press();
    EXPECT_EQ(selfCalls, 1);
}

// The pattern of a handler that unbinds itself on a press and is bound again later.
struct StartPresser {
    engine::InputAction* x;
    engine::InputAction* y;
    int presses = 0;
    // Removes itself from both actions, whichever of the two called it. If X is dispatched first,
    // the entry on Y is gone before Y's performed begins, so one key event counts as one press.
    void StartPress(Context) {
        ++presses;
        x->performed.Remove<&StartPresser::StartPress>(this);
        y->performed.Remove<&StartPresser::StartPress>(this);
    }
    void Bind() {
        x->performed.Add<&StartPresser::StartPress>(this);
        y->performed.Add<&StartPresser::StartPress>(this);
    }
};

TEST_F(InputActionCallbacksTest, AHandlerUnbindingItselfFromTwoActionsHearsOnePressOnce) {
    StartPresser p{x, y};
    p.Bind();
    Press();  // X and Y both perform in this event; the removal from Y came first
    EXPECT_EQ(p.presses, 1);
    Press();
    EXPECT_EQ(p.presses, 1);
    p.Bind();
    Press();
    EXPECT_EQ(p.presses, 2);
    EXPECT_EQ(x->performed.Count(), 0);
    EXPECT_EQ(y->performed.Count(), 0);
}

TEST_F(InputActionCallbacksTest, AHandlerAddedDuringAnEventFirstHearsTheNextEvent) {
    // The adder runs on one action and subscribes on both; whichever order the two actions
    // are dispatched in, the new handler does not hear the press that caused it.
    for (bool adderFirst : {true, false}) {
        SCOPED_TRACE(adderFirst ? "adder dispatched first" : "adder dispatched second");
        // Building a new asset makes the fixture's x and y stale, so the loop uses only its own
        // references, looked up by name.
        asset.reset();
        InputSystem::Reset();
        asset = MakeAsset();
        engine::InputAction& adderAction = *asset->FindAction(adderFirst ? "X" : "Y");
        engine::InputAction& otherAction = *asset->FindAction(adderFirst ? "Y" : "X");
        asset->Enable();
        Handler h;
        bool added = false;
        adderAction.started.Add([&](const Context&) {
            // The adder stays on the list and runs again at the second press, where it would
            // otherwise add three more entries.
            if (added) return;
            added = true;
            adderAction.performed.Add<&Handler::On>(&h);  // same action, later phase
            adderAction.started.Add<&Handler::On>(&h);    // the running list
            otherAction.started.Add<&Handler::On>(&h);    // another action, maybe later
        });
        InputSystem::QueueKey(Key::Space, true);
        InputSystem::Update();
        EXPECT_EQ(h.heard, 0);
        // The key must come up first, since a second down on a held key would be no change and
        // start nothing.
        InputSystem::QueueKey(Key::Space, false);
        InputSystem::QueueKey(Key::Space, true);
        InputSystem::Update();
        // One call for each of the three entries: performed and started on the adder's action,
        // started on the other.
        EXPECT_EQ(h.heard, 3);
    }
}

TEST_F(InputActionCallbacksTest, AHandlerAddedBetweenUpdatesHearsTheNextOne) {
    Handler h;
    // What counts is when the event is processed, not when it was queued.
    InputSystem::QueueKey(Key::Space, true);  // queued before the handler exists
    x->started.Add<&Handler::On>(&h);
    InputSystem::Update();
    EXPECT_EQ(h.heard, 1);
    // A cancel delivered by Disable outside an update reaches handlers added before it.
    x->canceled.Add<&Handler::On>(&h);
    // Space is still held, so Disable cancels X before it returns, with no Update in between. That
    // brings the count from 1 to 2.
    asset->Disable();
    EXPECT_EQ(h.heard, 2);
}

TEST_F(InputActionCallbacksTest, ClearDuringADispatchKeepsItRunning) {
    Handler a, b;
    x->performed.Add([&](const Context&) { x->performed.Clear(); });
    x->performed.Add<&Handler::On>(&a);
    x->performed.Add<&Handler::On>(&b);
    Press();
    // Both handlers come after the one that clears, yet each is still called once in this
    // dispatch. The next press finds the list empty and the sum stays 2.
    EXPECT_EQ(a.heard + b.heard, 2);
    EXPECT_EQ(x->performed.Count(), 0);
    Press();
    EXPECT_EQ(a.heard + b.heard, 2);
}

}  // namespace
