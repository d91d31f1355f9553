/*
 * Subscribers are called in order, and each test records the calls in a list to pin down what
 * happens when handlers are removed, added or raised again in the middle of a raise. The last test
 * ties a component's subscription to being enabled.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/events/Event.h"

namespace {

struct Listener {
    std::vector<int>* calls;
    int id;
    // Puts the listener and the value in one number: id 2 with value 5 gives 205.
    void On(int v) { calls->push_back(id * 100 + v); }
};

}  // namespace

TEST(Event, RaiseCallsSubscribersInOrderAndUnsubscribeTakesTheSameHandler) {
    engine::Event<int> e;
    std::vector<int> calls;
    Listener a{&calls, 1}, b{&calls, 2};
    e.Subscribe<&Listener::On>(&a);
    e.Subscribe<&Listener::On>(&b);
    e.Subscribe<&Listener::On>(&a);
    e.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{105, 205, 105}));

    calls.clear();
    e.Unsubscribe<&Listener::On>(&a);  // one of a's two subscriptions goes
    e.Raise(6);
    // The later subscription of a is the one removed; dropping the earlier one would give 206,
    // 106.
    EXPECT_EQ(calls, (std::vector<int>{106, 206}));

    calls.clear();
    Listener other{&calls, 1};
    e.Unsubscribe<&Listener::On>(&other);  // a different object: nothing changes
    e.Raise(7);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Event, ARaiseCallsExactlyTheHandlersSubscribedWhenItBegan) {
    engine::Event<> e;
    std::vector<std::string> calls;
    engine::Event<>::Token late = 0, second = 0;
    e.Subscribe([&] {
        calls.push_back("first");
        // Both changes made inside the handler wait for the next raise: "late" is not called yet,
        // and "second" still is.
        late = e.Subscribe([&] { calls.push_back("late"); });
        e.Unsubscribe(second);
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    e.Unsubscribe(late);
    e.Clear();
    e.Raise();
    EXPECT_TRUE(calls.empty());
}

TEST(Event, NestedRaisesRunToCompletion) {
    engine::Event<int> e;
    std::vector<int> calls;
    e.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth < 2) e.Raise(depth + 1);
        calls.push_back(-depth);
    });
    e.Raise(0);
    // Each inner raise finishes before the outer handler goes on, so the negatives come back in
    // reverse; the last 0 is -0.
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, -2, -1, 0}));
}

namespace {
struct Subscriber : engine::Component {
    ENGINE_COMPONENT(Subscriber)
public:
    static inline engine::Event<> OnPing;
    int pings = 0;
    void Ping() { ++pings; }

protected:
    void OnEnable() override { OnPing.Subscribe<&Subscriber::Ping>(this); }
    // The event is static and outlives the scene, so a component must leave it when disabled.
    void OnDisable() override { OnPing.Unsubscribe<&Subscriber::Ping>(this); }
};
}  // namespace

TEST(Event, ComponentDisabledAndEnabledAgainIsSubscribedOnce) {
    engine::Scene scene;
    auto& s = scene.CreateObject("S").AddComponent<Subscriber>();
    s.SetEnabled(false);
    s.SetEnabled(true);
    s.sceneObject().SetActive(false);
    s.sceneObject().SetActive(true);
    Subscriber::OnPing.Raise();
    // Without the removals, the first enable and two more would give 3.
    EXPECT_EQ(s.pings, 1);
    EXPECT_EQ(Subscriber::OnPing.SubscriberCount(), 1);
}
