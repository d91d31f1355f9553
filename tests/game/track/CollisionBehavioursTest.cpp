/*
 * Calls the collision behaviours of obstacles, walls, patches and coins directly, with no physics
 * involved, and checks what each announces and what becomes of its object. A hit is delivered
 * through the ICollission component, as a caller that does not know the concrete type would do it.
 * Destruction takes two steps: an object is marked at once and leaves the scene at the end of the
 * frame, so many checks come in pairs around RunFrame. A Ref taken beforehand shows the second
 * step by turning false.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/time/Time.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/ObjectPart.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "tests/game/track/Listener.h"
#include "tests/support/DataDir.h"
#include "tests/support/RunScene.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Roots marked as destroyed stay in the list until the frame ends, so they are left out here.
// Inactive ones count, which matters for a burst that is made ahead and waits.
int CountRoots(const engine::Scene& scene, const std::string& name) {
    int n = 0;
    for (const auto& root : scene.Roots())
        n += root->Name() == name && !root->IsDestroyed() ? 1 : 0;
    return n;
}

// Holds the mesh, material and burst template that the obstacles point to, so tests can compare by
// address what a burst has taken over from its obstacle.
struct TrackCollisions : ::testing::Test {
    engine::Scene scene;
    engine::Mesh mesh{"Cube"};
    engine::Material material{"Red"};
    engine::Template burst{"Burst"};

    TrackCollisions() {
        // The emitter sits on a child, not on the root, and the tests reach it as Child(0). The
        // burst of 8 is the particle count they expect after a hit.
        SceneObject& particles = burst.AddObject("Particles");
        particles.AddComponent<engine::ParticleRenderer>();
        particles.AddComponent<engine::ParticleEmitter>().burst = 8;
    }

    // Under an inactive `parent` the components are created only once it is active, with their
    // fields in place, as in a section's copy.
    ObstacleCollisionBehaviour& MakeObstacle(ObstacleType type, bool withMeshFilter = true,
                                             SceneObject* parent = nullptr) {
        SceneObject& o = scene.CreateObject("Obstacle");
        // The parent is set before any component is added; with an inactive parent this is what
        // delays their creation.
        if (parent) o.SetParent(parent);
        o.SetLocalPosition({2, 0, 30});
        if (withMeshFilter) o.AddComponent<engine::MeshFilter>().sharedMesh = &mesh;
        o.AddComponent<engine::MeshRenderer>().material = &material;
        auto& kind = o.AddComponent<Obstacle>();
        kind.SetType(type);
        auto& b = o.AddComponent<ObstacleCollisionBehaviour>();  // created now: after the filter
        // On an active object the behaviour has already been created by now, without these fields,
        // so it could not prepare a burst ahead. The burst is then made at the hit itself.
        b.obstacleComponent = &kind;
        b.obstacleRenderer = o.GetComponent<engine::MeshRenderer>();
        b.particleTemplate = &burst;
        return b;
    }
    // Finds the first burst whether or not it is active, so it can also return a copy that is
    // still waiting for its hit.
    SceneObject* FindBurst() const {
        for (const auto& root : scene.Roots())
            if (root->Name() == "Burst") return root.get();
        return nullptr;
    }
};

}  // namespace

TEST_F(TrackCollisions, OnlyASmallObstacleBurstsAndIsGoneAtTheEndOfTheFrame) {
    struct Case {
        ObstacleType type;
        bool withMeshFilter;
        bool bursts;
    };
    // The small obstacle comes twice because its burst takes the mesh from the filter; without one
    // the burst must still play, with no mesh set.
    const Case cases[] = {
        {ObstacleType::Small, true, true},  {ObstacleType::Small, false, true},
        {ObstacleType::Large, true, false}, {ObstacleType::Decor, true, false},
        {ObstacleType::Oil, true, false},   {ObstacleType::Water, true, false},
    };
    for (const Case& k : cases) {
        const auto label = ::testing::Message()
                           << "type " << static_cast<int>(k.type) << " filter " << k.withMeshFilter;
        ObstacleCollisionBehaviour& b = MakeObstacle(k.type, k.withMeshFilter);
        // The obstacle may be gone after the frame below, so it is watched through a Ref and not
        // through the behaviour.
        const Ref<SceneObject> obstacle = &b.sceneObject();
        std::vector<Obstacle*> heard;
        // Lives for one pass of the loop, so each case hears its own obstacle only.
        test::Listener<Obstacle&> listen(ObstacleCollisionBehaviour::OnCollisionEvent,
                                         [&](Obstacle& o) { heard.push_back(&o); });
        const int burstsBefore = CountRoots(scene, "Burst");

        b.sceneObject().GetComponent<ICollission>()->OnCollision();
        EXPECT_EQ(heard, (std::vector<Obstacle*>{b.obstacleComponent.Get()})) << label;
        EXPECT_FALSE(obstacle->IsDestroyed()) << label << ": it stays until the frame's end";
        EXPECT_EQ(CountRoots(scene, "Burst"), burstsBefore + (k.bursts ? 1 : 0)) << label;
        if (k.bursts) {
            SceneObject& burstCopy = *FindBurst();
            EXPECT_EQ(burstCopy.Position(), obstacle->Position()) << label;
            SceneObject& particles = burstCopy.Child(0);
            const auto& renderer = *particles.GetComponent<engine::ParticleRenderer>();
            EXPECT_EQ(renderer.mesh.Get(), k.withMeshFilter ? &mesh : nullptr) << label;
            EXPECT_EQ(renderer.material.Get(), &material) << label;
            EXPECT_TRUE(particles.GetComponent<engine::ParticleEmitter>()->isPlaying()) << label;
            EXPECT_EQ(particles.GetComponent<engine::ParticleEmitter>()->particleCount(), 8);
        }
        scene.RunFrame(0.02f);
        // The hit removes only the obstacles that burst; the others are still there after the
        // frame.
        EXPECT_EQ(static_cast<bool>(obstacle), !k.bursts) << label;
        // What is left is cleared, and a frame is run to complete it, so that FindBurst in the
        // next case cannot pick up an old copy.
        if (obstacle) scene.Destroy(*obstacle);
        if (SceneObject* copy = FindBurst()) scene.Destroy(*copy);
        scene.RunFrame(0.02f);
    }
}

TEST_F(TrackCollisions, ASmallObstacleHasItsBurstMadeWhenItIsCreated) {
    for (const ObstacleType type : {ObstacleType::Small, ObstacleType::Large}) {
        const bool small = type == ObstacleType::Small;
        SceneObject& o = scene.CreateObject("Section");
        // Stands for a section that is still switched off: nothing below it is created yet, so
        // there must be no burst until SetActive(true).
        o.SetActive(false);
        SceneObject& b = MakeObstacle(type, true, &o).sceneObject();
        EXPECT_EQ(CountRoots(scene, "Burst"), 0);
        o.SetActive(true);
        EXPECT_EQ(CountRoots(scene, "Burst"), small ? 1 : 0) << "made as the obstacle is";
        SceneObject* made = FindBurst();
        if (small) {
            ASSERT_NE(made, nullptr);
            EXPECT_FALSE(made->activeSelf()) << "and waits for the hit";
        }
        // For the small obstacle the hit only switches on the waiting copy, so the count stays at
        // 1. The large one has 0 before and after.
        b.GetComponent<ICollission>()->OnCollision();
        EXPECT_EQ(CountRoots(scene, "Burst"), small ? 1 : 0) << "the hit made no other copy";
        if (small) {
            EXPECT_TRUE(made->activeSelf());
            EXPECT_EQ(made->Child(0).GetComponent<engine::ParticleEmitter>()->particleCount(), 8);
        }
        scene.RunFrame(0.02f);
        scene.Destroy(o);
        if (SceneObject* copy = FindBurst()) scene.Destroy(*copy);
        scene.RunFrame(0.02f);
    }
}

TEST_F(TrackCollisions, FlashingHidesAndShowsTheRendererThenDestroysTheObstacle) {
    ObstacleCollisionBehaviour& none = MakeObstacle(ObstacleType::Large);
    // A routine runs up to its first wait as soon as it is started. With no flashes there is no
    // wait, so the destruction is visible without a frame.
    none.StartRoutine(none.FlashingRoutine(0, 0.5f));
    EXPECT_TRUE(none.sceneObject().IsDestroyed()) << "no flashes: destroyed at once";

    ObstacleCollisionBehaviour& b = MakeObstacle(ObstacleType::Large);
    const Ref<SceneObject> obstacle = &b.sceneObject();
    const Ref<engine::MeshRenderer> renderer = b.obstacleRenderer;
    // Only changes are recorded, starting with the visible state, so the list does not depend on
    // how many frames each state lasts.
    std::vector<bool> shown{renderer->enabled()};
    b.StartRoutine(b.FlashingRoutine(2, 0.1f));
    double goneAt = -1;
    // The first hiding happens inside StartRoutine, so it has to be read before any frame is run.
    if (renderer->enabled() != shown.back()) shown.push_back(renderer->enabled());
    // Stops as soon as the obstacle is gone, and after 40 frames (1 s) at the latest.
    for (int i = 0; i < 40 && goneAt < 0; ++i) {
        scene.RunFrame(0.025f);
        if (!obstacle) {
            goneAt = engine::Time::Now();
        } else if (renderer->enabled() != shown.back()) {
            shown.push_back(renderer->enabled());
        }
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}))
        << "hidden, shown, hidden, shown";
    // Four waits of 0.1 s make 0.4, and the tolerance allows for a frame of 0.025 s. The value is
    // read from the clock itself, so no frame may be run in this test before the routine starts.
    EXPECT_NEAR(goneAt, 0.4, 0.03) << "a wait after each of the four changes";
    EXPECT_FALSE(obstacle);
}

TEST_F(TrackCollisions, AnObjectPartRemovesItselfAfterFiveSecondsOfScaledTime) {
    SceneObject& part = scene.CreateObject("Part");
    part.AddComponent<ObjectPart>();
    const Ref<SceneObject> ref = &part;
    for (int i = 0; i < 10; ++i)
        scene.RunFrame(0.2f);  // 2 s
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 50; ++i)
        scene.RunFrame(0.2f);  // 10 s of real time that do not count
    // The time scale is global, so it has to go back to 1 for the rest of this test and for those
    // that follow.
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 14; ++i)
        scene.RunFrame(0.2f);  // 4.8 s
    EXPECT_TRUE(ref);
    // 2 s + 2.8 s + 0.25 s = 5.05 s of scaled time, the first frame beyond the five seconds.
    scene.RunFrame(0.25f);
    EXPECT_FALSE(ref);
}

TEST_F(TrackCollisions, WallsAndPatchesOnlyAnnounceTheContact) {
    SceneObject& wall = scene.CreateObject("Wall");
    wall.AddComponent<BoundaryCollisionBehaviour>();
    SceneObject& patch = scene.CreateObject("Oil");
    auto& effectObject = patch.AddComponent<EffectObject>();
    patch.AddComponent<EffectCollissionBehaviour>().effectComponent = &effectObject;

    std::vector<SceneObject*> walls;
    std::vector<EffectObject*> patches;
    test::Listener<SceneObject&> a(BoundaryCollisionBehaviour::OnCollisionEvent,
                                   [&](SceneObject& o) { walls.push_back(&o); });
    test::Listener<EffectObject&> b(EffectCollissionBehaviour::OnCollisionEvent,
                                    [&](EffectObject& e) { patches.push_back(&e); });
    // Two contacts must give two announcements each: unlike a coin, a wall or patch keeps reacting
    // to every hit.
    for (int i = 0; i < 2; ++i) {
        wall.GetComponent<ICollission>()->OnCollision();
        patch.GetComponent<ICollission>()->OnCollision();
    }
    // Destruction would complete at the end of a frame, so one is run before checking that both
    // objects are still there.
    scene.RunFrame(0.02f);
    EXPECT_EQ(walls, (std::vector<SceneObject*>{&wall, &wall}));
    EXPECT_EQ(patches, (std::vector<EffectObject*>{&effectObject, &effectObject}));
    EXPECT_FALSE(wall.IsDestroyed());
    EXPECT_FALSE(patch.IsDestroyed());
}

TEST(TrackCoin, ACoinAddsTheBonusOnceAndVanishesWithOrWithoutListeners) {
    test::ScopedDataDir data;
    for (bool listening : {false, true}) {
        // Each pass gets a new run, so the score and the coin of the first cannot affect the
        // second.
        test::RunScene run(/*coinBonus=*/5);
        run.Steps(1);
        run.score->currentScore = 12;
        SceneObject& coin = run.scene.CreateObject("Coin");
        auto& collectable = coin.AddComponent<Collectable>();
        coin.AddComponent<CollectableCollisionBehavior>().collectableComponent = &collectable;
        const Ref<SceneObject> ref = &coin;

        std::vector<Collectable*> heard;
        // Empty in the first pass, so the bonus and the removal are shown not to depend on anyone
        // listening.
        std::optional<test::Listener<Collectable&>> listen;
        if (listening) {
            listen.emplace(CollectableCollisionBehavior::OnCollisionEvent,
                           [&](Collectable& c) { heard.push_back(&c); });
        }
        ICollission& hit = *coin.GetComponent<ICollission>();
        hit.OnCollision();
        hit.OnCollision();  // a second contact in the same frame
        // 12 + 5 = 17; counting the second contact as well would give 22.
        EXPECT_FLOAT_EQ(run.score->currentScore, 17.0f) << "listening " << listening;
        EXPECT_EQ(heard.size(), listening ? 1u : 0u);
        if (listening) {
            EXPECT_EQ(heard[0], &collectable);
        }
        run.Steps(1);
        EXPECT_FALSE(ref) << "listening " << listening;
    }
    // Without a score tracker the coin still goes.
    engine::Scene bare;
    SceneObject& coin = bare.CreateObject("Coin");
    // The collectable field is not set here either, and the coin must still be marked as destroyed
    // by the call itself, before any frame.
    coin.AddComponent<CollectableCollisionBehavior>().OnCollision();
    EXPECT_TRUE(coin.IsDestroyed());
}
