/*
 * Checks what happens when a second component claims a static instance slot that is already taken,
 * once for each way of treating the duplicate. The claim is made in OnCreate, while the removal of
 * a duplicate is checked after a frame has run. The slot is static and outlives the scenes, so the
 * last test also checks that it can be claimed again after its holder is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Singleton.h"

namespace {

// Each Style makes a separate class with its own Instance, so the three aliases below never
// compete for one slot.
template <engine::Duplicate Style>
class Single : public engine::Component {
    ENGINE_COMPONENT(Single)
public:
    static inline engine::Ref<Single> Instance;
    bool claimed = false;

protected:
    void OnCreate() override {
        claimed = engine::ClaimInstance(Instance, *this, Style, "duplicate Single");
    }
};

using Destroying = Single<engine::Duplicate::DestroysItsObject>;
using Staying = Single<engine::Duplicate::StaysAlive>;
using Removing = Single<engine::Duplicate::RemovesComponent>;

}  // namespace

TEST(Singleton, DuplicateDestroysItsOwnObject) {
    engine::Scene scene;
    auto& first = scene.CreateObject("First").AddComponent<Destroying>();
    engine::SceneObject& second = scene.CreateObject("Second");
    second.AddComponent<Destroying>();
    // Taken before the frame runs, because the plain reference second dangles once the object is
    // freed.
    engine::Ref<engine::SceneObject> secondRef(&second);
    EXPECT_EQ(Destroying::Instance.Get(), &first);
    scene.RunFrame(0.02f);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Destroying::Instance.Get(), &first);
}

TEST(Singleton, DuplicateStaysAliveBesideTheFirst) {
    engine::Scene scene;
    auto& first = scene.CreateObject("First").AddComponent<Staying>();
    auto& second = scene.CreateObject("Second").AddComponent<Staying>();
    engine::Ref<Staying> secondRef(&second);
    scene.RunFrame(0.02f);
    EXPECT_EQ(Staying::Instance.Get(), &first);
    EXPECT_TRUE(secondRef);
    EXPECT_TRUE(second.isActiveAndEnabled());
}

TEST(Singleton, DuplicateLogsAndRemovesOnlyItsComponent) {
    engine::Scene scene;
    engine::LogCapture log;
    auto& first = scene.CreateObject("First").AddComponent<Removing>();
    engine::SceneObject& second = scene.CreateObject("Second");
    engine::Ref<Removing> dup(&second.AddComponent<Removing>());
    scene.RunFrame(0.02f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "duplicate Single"));
    EXPECT_FALSE(dup);
    EXPECT_TRUE(second.Components().empty());
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_EQ(Removing::Instance.Get(), &first);
}

TEST(Singleton, NextSceneRegistersOnceTheOldInstanceIsFreed) {
    {
        engine::Scene scene;
        scene.CreateObject("Old").AddComponent<Destroying>();
    }
    // The inner scene has died with its object, which leaves the Ref in Instance absent. The new
    // claim succeeds without a manual reset, and already inside AddComponent: no frame has run
    // yet.
    engine::Scene scene;
    auto& fresh = scene.CreateObject("New").AddComponent<Destroying>();
    EXPECT_TRUE(fresh.claimed);
    EXPECT_EQ(Destroying::Instance.Get(), &fresh);
}
