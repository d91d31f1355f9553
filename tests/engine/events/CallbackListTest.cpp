// The one callback list behind Event, BoundEvent listeners and input action callbacks: clearing
// during a raise, handlers that throw, and what the failure log names.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/events/BoundEvent.h"
#include "engine/events/Event.h"
#include "engine/input/InputActionAssetBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace {

using Journal = std::vector<std::string>;

// Captures make the callables own heap storage, so a freed one shows under ASan.
auto Note(Journal& journal, std::string what) {
    // The generic parameter pack accepts and ignores whatever the event passes, so one helper fits
    // every signature here. journal is held by reference and must outlive the event's use of the
    // callable.
    return [&journal, what = std::make_shared<std::string>(std::move(what))](auto&&...) {
        journal.push_back(*what);
    };
}

class Thrower : public engine::Component {
    ENGINE_COMPONENT(Thrower)
public:
    // Shared by all instances and alive beyond each test, so a test that subscribes has to clear
    // it at the end.
    static inline engine::Event<int> OnSignal;
    int heard = 0;
    void Throw(int) {
        // Counted before the throw, so heard shows that the handler was reached even though it
        // failed.
        ++heard;
        throw std::runtime_error("boom");
    }
    void Hear(int) { ++heard; }
};

}  // namespace

TEST(CallbackList, ClearDuringARaiseWaitsForTheRaiseToEnd) {
    engine::Event<int> event;
    Journal journal;
    event.Subscribe([&](int) {
        journal.push_back("clearer");
        // Called while Raise is still walking the list. Dropping the handlers at once would
        // destroy the very lambda that is running.
        event.Clear();
    });
    event.Subscribe(Note(journal, "second"));
    event.Subscribe(Note(journal, "third"));
    event.Raise(1);
    EXPECT_EQ((Journal{"clearer", "second", "third"}), journal)
        << "the running raise calls the handlers it began with";
    // The clear has taken effect by the time Raise returns, and the second Raise below reaches
    // nobody.
    EXPECT_EQ(0, event.SubscriberCount());
    journal.clear();
    event.Raise(2);
    EXPECT_TRUE(journal.empty());
}

TEST(CallbackList, RemoveAllListenersDuringAnInvokeWaitsForItToEnd) {
    engine::BoundEvent<> event;
    Journal journal;
    event.AddListener([&] {
        journal.push_back("clearer");
        event.RemoveAllListeners();
    });
    event.AddListener(Note(journal, "second"));
    event.Invoke();
    EXPECT_EQ((Journal{"clearer", "second"}), journal);
    EXPECT_EQ(0, event.ListenerCount());
    // The list must still be usable after a postponed clear.
    event.AddListener(Note(journal, "later"));
    event.Invoke();
    // The journal wasn't emptied in between: the first two entries are from the first Invoke, and
    // only "later" is from the second.
    EXPECT_EQ((Journal{"clearer", "second", "later"}), journal);
}

TEST(CallbackList, AThrowingHandlerIsLoggedWithItsOwnerAndTheOthersStillRun) {
    engine::Scene scene;
    auto& first = scene.CreateObject("First").AddComponent<Thrower>();
    auto& bad = scene.CreateObject("Bad").AddComponent<Thrower>();
    auto& last = scene.CreateObject("Last").AddComponent<Thrower>();
    Thrower::OnSignal.Subscribe<&Thrower::Hear>(&first);
    Thrower::OnSignal.Subscribe<&Thrower::Throw>(&bad);
    Thrower::OnSignal.Subscribe<&Thrower::Hear>(&last);
    Journal journal;
    // An int has no what() text and would slip past a handler for std::exception.
    Thrower::OnSignal.Subscribe([](int) { throw 7; });  // not even an exception class
    Thrower::OnSignal.Subscribe(Note(journal, "function"));

    engine::LogCapture log;
    EXPECT_NO_THROW(Thrower::OnSignal.Raise(1));
    EXPECT_EQ(1, first.heard);
    EXPECT_EQ(1, bad.heard);
    EXPECT_EQ(1, last.heard);
    EXPECT_EQ(Journal{"function"}, journal);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Event handler failed in Thrower on 'Bad': boom"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Event handler failed"));

    // The raise ended properly: removal compacts and a later raise sees the change.
    Thrower::OnSignal.Unsubscribe<&Thrower::Throw>(&bad);
    // Five handlers were subscribed and one was removed.
    EXPECT_EQ(4, Thrower::OnSignal.SubscriberCount());
    EXPECT_NO_THROW(Thrower::OnSignal.Raise(2));
    EXPECT_EQ(2, first.heard);
    EXPECT_EQ(1, bad.heard);
    // The last handler holds a reference to the local journal, which dies with this test, while
    // the static event lives on.
    Thrower::OnSignal.Clear();
}

TEST(CallbackList, ABoundEventContainsThrowingCallsAndListeners) {
    engine::Scene scene;
    auto& bad = scene.CreateObject("Bad").AddComponent<Thrower>();
    engine::BoundEvent<int> event;
    // Found by name when the event runs. The registration stands further down the file, but static
    // initialization completes it before the tests start.
    event.AddCall(&bad, "Throw");
    Journal journal;
    event.AddListener([](int) { throw std::logic_error("listener broke"); });
    event.AddListener(Note(journal, "after"));
    engine::LogCapture log;
    EXPECT_NO_THROW(event.Invoke(3));
    EXPECT_EQ(1, bad.heard);
    // The entry comes from the listener added after the throwing one, so neither the failed call
    // nor the failed listener ended the Invoke.
    EXPECT_EQ(Journal{"after"}, journal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "BoundEvent call 'Throw' failed in Thrower on 'Bad': boom"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "BoundEvent listener failed: listener broke"));
}

namespace {
const bool kThrowerOperations = engine::RegisterOperation<&Thrower::Throw>("Throw");
}  // namespace

TEST(CallbackList, AThrowingInputCallbackIsContainedAndInputKeepsWorking) {
    // The input system is global, so the test starts from a clean state and resets it again at the
    // end.
    engine::InputSystem::Reset();
    auto asset = engine::InputActionAssetBuilder("T")
                     .Map("Player")
                     .Action("Jump", engine::InputActionType::Button, "Button")
                     .Binding("<Keyboard>/space")
                     .Build();
    engine::InputAction& jump = *asset->FindAction("Jump");
    asset->Enable();
    int performed = 0, canceled = 0;
    jump.started.Add([](const engine::InputCallbackContext&) { throw std::runtime_error("no"); });
    // Counts started callbacks, despite its name. It is added after the throwing one, so it rises
    // only if the failure doesn't cut the list short.
    jump.started.Add([&](const engine::InputCallbackContext&) { ++performed; });
    jump.canceled.Add([&](const engine::InputCallbackContext&) { ++canceled; });

    engine::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        engine::InputSystem::QueueKey(engine::Key::Space, true);
        // Press and release are queued together, and one Update has to deliver both: each round
        // adds one started and one canceled, which makes two of each.
        engine::InputSystem::QueueKey(engine::Key::Space, false);
        EXPECT_NO_THROW(engine::InputSystem::Update());
    }
    EXPECT_EQ(2, performed);
    EXPECT_EQ(2, canceled);
    // The failure is logged on each press, so two rounds give two entries.
    EXPECT_EQ(
        2, log.Count(engine::LogLevel::Error, "Input callback 'Player/Jump' started failed: no"));
    // jump refers to an action of this asset and must not be used from here on.
    asset.reset();
    engine::InputSystem::Reset();
}
