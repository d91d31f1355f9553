// A picked-up coin sparks where it was: the scene's burst moves to each coin and plays there.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "game/presentation/CoinSparkle.h"
#include "game/track/CollectableCollisionBehavior.h"

// The coins have no colliders; each pickup is raised by hand with the coin as its argument, and
// the next frame shows the result.
TEST(CoinSparkle, BurstsWhereEachCoinWas) {
    engine::Scene scene;
    engine::SceneObject& sparkle = scene.CreateObject("Coin Sparkle");
    auto& burst = sparkle.AddComponent<engine::ParticleEmitter>();
    burst.burst = 8;
    // With no steady emission, every particle comes from a burst, so the count after the first
    // pickup is exactly 8.
    burst.rate = 0;
    burst.duration = 0.05f;
    sparkle.AddComponent<CoinSparkle>().burst = &burst;
    auto coinAt = [&](engine::Vector3 at) -> Collectable& {
        engine::SceneObject& coin = scene.CreateObject("Coin");
        coin.SetLocalPosition(at);
        return coin.AddComponent<Collectable>();
    };
    Collectable& first = coinAt({2, 1, 30});
    Collectable& second = coinAt({-3, 1, 42});
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(0, burst.particleCount()) << "nothing before a pickup";

    CollectableCollisionBehavior::OnCollisionEvent.Raise(first);
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine::Vector3(2, 1, 30), sparkle.Position());
    EXPECT_EQ(8, burst.particleCount());

    CollectableCollisionBehavior::OnCollisionEvent.Raise(second);
    // Only one frame after the first burst, so its sparks are still alive and moving the emitter
    // must not clear them: the total has to exceed one burst's 8.
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(engine::Vector3(-3, 1, 42), sparkle.Position());
    EXPECT_GT(burst.particleCount(), 8) << "a second burst joins the first's sparks";
}
