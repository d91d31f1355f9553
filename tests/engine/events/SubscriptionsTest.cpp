// Subscriptions held by a component: they end with its disable or its destruction, whichever
// list they are on, and a list destroyed first is no trouble.
#include "engine/events/Subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/events/BoundEvent.h"
#include "engine/events/Event.h"
#include "engine/input/InputActionAssetBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace {

using Context = engine::InputAction::CallbackContext;

// Static event sources shared by the tests here, one per kind of list. Jump() dereferences both
// controls and the lookup result, so it is usable only between the fixture's SetUp and TearDown.
struct Hub {
    static inline engine::Event<int> OnPing;
    static inline std::unique_ptr<engine::InputActionAsset> controls;
    static inline engine::BoundEvent<> onClick;
    static engine::InputAction& Jump() { return *controls->FindAction("Jump"); }
};

class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    int pings = 0, jumps = 0, clicks = 0;
    void Ping(int) { ++pings; }

protected:
    // Runs on each enable and adds all three handlers again. There is no matching OnDisable: the
    // subscriptions member drops the old ones, or the counts would grow by three per enable.
    void OnEnable() override {
        subscriptions.Add<&Listener::Ping>(Hub::OnPing, this);
        subscriptions.Add(Hub::Jump().performed, [this](const Context&) { ++jumps; });
        subscriptions.Add(Hub::onClick.Listeners(), [this] { ++clicks; });
    }

private:
    // Without a second argument the subscriptions last until the component is disabled or
    // destroyed.
    engine::Subscriptions subscriptions{*this};
};

// Subscribes once, for its whole life.
class Registrar : public engine::Component {
    ENGINE_COMPONENT(Registrar)
public:
    int pings = 0;
    void Ping(int) { ++pings; }
    void Register(engine::Event<int>& event) { lifelong.Add<&Registrar::Ping>(event, this); }
    void ListenFailing() {
        lifelong.Add(Hub::OnPing, [](int) { throw std::runtime_error("bad ping"); });
    }

private:
    // Until::Destroyed keeps the entries through a disable. Nothing here subscribes again on
    // enable, so an entry dropped by a disable would stay lost.
    engine::Subscriptions lifelong{*this, engine::Subscriptions::Until::Destroyed};
};

class SubscriptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputSystem::Reset();
        Hub::controls = engine::InputActionAssetBuilder("Controls")
                            .Map("Player")
                            .Action("Jump", engine::InputActionType::Button, "Button")
                            .Binding("<Keyboard>/space")
                            .Build();
        Hub::controls->Enable();
    }
    // The Hub members are static and outlast each test, so handlers left here would be counted by
    // the next one. The scene is a fixture member and is destroyed after this, so components still
    // alive then end subscriptions whose lists are already cleared or gone.
    void TearDown() override {
        Hub::OnPing.Clear();
        Hub::onClick.RemoveAllListeners();
        Hub::controls.reset();
        engine::InputSystem::Reset();
    }
    // Fires each source once. Space goes down and up within one update, so Jump performs once and
    // the key is released for the next call.
    void Everything() {
        Hub::OnPing.Raise(1);
        Hub::onClick.Invoke();
        engine::InputSystem::QueueKey(engine::Key::Space, true);
        engine::InputSystem::QueueKey(engine::Key::Space, false);
        engine::InputSystem::Update();
    }
    // One enabled Listener gives 1 + 1 + 1 = 3.
    int Subscribed() const {
        return Hub::OnPing.SubscriberCount() + Hub::Jump().performed.Count() +
               Hub::onClick.ListenerCount();
    }
    engine::Scene scene;
};

}  // namespace

TEST_F(SubscriptionsTest, TheyEndWithADisableAndComeBackOnceWithTheEnable) {
    auto& l = scene.CreateObject("L").AddComponent<Listener>();
    EXPECT_EQ(3, Subscribed());
    l.SetEnabled(false);
    EXPECT_EQ(0, Subscribed());
    Everything();
    EXPECT_EQ(0, l.pings + l.jumps + l.clicks);

    l.SetEnabled(true);
    // Disables and enables the component through its object this time. An entry left behind would
    // show as a count above 3 and as a handler called twice.
    l.sceneObject().SetActive(false);
    l.sceneObject().SetActive(true);
    EXPECT_EQ(3, Subscribed());
    Everything();
    EXPECT_EQ(1, l.pings);
    EXPECT_EQ(1, l.jumps);
    EXPECT_EQ(1, l.clicks);
}

TEST_F(SubscriptionsTest, NoHandlerOutlivesItsObject) {
    auto& l = scene.CreateObject("L").AddComponent<Listener>();
    auto& r = scene.CreateObject("R").AddComponent<Registrar>();
    r.Register(Hub::OnPing);
    // The Listener goes with its whole object, the Registrar as a single component whose object
    // stays.
    scene.Destroy(l.sceneObject());
    scene.Destroy(r);
    scene.RunFrame(0.02f);  // both freed
    EXPECT_EQ(0, Subscribed());
    Everything();  // under ASan: nothing freed is called
}

TEST_F(SubscriptionsTest, LifelongSubscriptionsStayOverADisableAndSurviveTheirListGoingFirst) {
    auto& r = scene.CreateObject("R").AddComponent<Registrar>();
    auto event = std::make_unique<engine::Event<int>>();
    r.Register(*event);
    r.SetEnabled(false);
    event->Raise(1);
    EXPECT_EQ(1, r.pings);
    event.reset();  // the list goes first; the subscription is skipped when it ends
    scene.Destroy(r.sceneObject());
    scene.RunFrame(0.02f);
}

TEST_F(SubscriptionsTest, AFailingCallableIsLoggedWithTheComponentThatHoldsIt) {
    auto& r = scene.CreateObject("Radio").AddComponent<Registrar>();
    r.ListenFailing();
    engine::LogCapture log;
    // Raise has to return normally here: an exception that got past it would end the test before
    // the log is checked.
    Hub::OnPing.Raise(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Event handler failed in Registrar on 'Radio': bad ping"));
}
