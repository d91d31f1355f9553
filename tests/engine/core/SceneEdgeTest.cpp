// Misuse the scene must survive: re-parenting a template's content, scenes destroyed out of
// order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/Log.h"

TEST(SceneEdgeTest, ATemplatesContentCannotMoveToASceneRootOrIntoAnotherScene) {
    engine::Template prefab("Coin");
    engine::SceneObject& body = prefab.AddObject("Body");
    engine::SceneObject& shine = prefab.AddObject("Shine", &body);
    engine::Scene scene;
    engine::SceneObject& live = scene.CreateObject("Live");
    engine::Template other("Other");

    engine::LogCapture log;
    shine.SetParent(nullptr);                // no scene root to go to
    shine.SetParent(&live);                  // a live object: another owner altogether
    live.SetParent(&body);                   // and the other way round
    prefab.Root().SetParent(&other.Root());  // a template's root belongs to its template
    int refusals = 0;
    for (const engine::LogEntry& e : log.Entries())
        refusals += e.level == engine::LogLevel::Error && e.message.starts_with("SetParent: ");
    EXPECT_EQ(4, refusals);
    EXPECT_EQ(&body, shine.Parent());
    EXPECT_EQ(nullptr, live.Parent());
    EXPECT_EQ(nullptr, prefab.Root().Parent());
    EXPECT_EQ(1, body.ChildCount());
    EXPECT_EQ(0, other.Root().ChildCount());

    // Within one template the hierarchy still changes.
    shine.SetParent(&prefab.Root());
    EXPECT_EQ(&prefab.Root(), shine.Parent());
    EXPECT_EQ(0, body.ChildCount());
    EXPECT_EQ(2, prefab.Root().ChildCount());
}

TEST(SceneEdgeTest, ScenesDestroyedOutOfOrderLeaveTheNewestLiveSceneActive) {
    auto first = std::make_unique<engine::Scene>();
    auto second = std::make_unique<engine::Scene>();
    auto third = std::make_unique<engine::Scene>();
    EXPECT_EQ(third.get(), engine::Scene::Active());

    engine::LogCapture log;
    second.reset();  // not the active one
    EXPECT_EQ(third.get(), engine::Scene::Active());
    EXPECT_TRUE(log.ContainsText("was not the active scene"));
    third.reset();
    EXPECT_EQ(first.get(), engine::Scene::Active()) << "not the destroyed second scene";
    first.reset();
    EXPECT_EQ(nullptr, engine::Scene::Active());
}
