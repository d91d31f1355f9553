// Test support: the car scene plus everything a run drives through — the score, the car's
// collider and hit detection, and an endless track over a small catalogue of empty lanes
// walled at x = ±6. Things to hit are placed in front of the car by the test.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/player/PlayerHitDetection.h"
#include "game/score/SaveLoadManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/SectionManager.h"
#include "tests/game/track/TrackCatalogue.h"
#include "tests/support/CarScene.h"

namespace test {

struct DrivingScene : CarScene {
    // The track manager keeps a pointer into this member, so a DrivingScene must stay where it was
    // built.
    TrackCatalogue catalogue;
    ScoreTracker* score = nullptr;
    SectionManager* track = nullptr;

    DrivingScene() {
        for (int d = 1; d <= 3; ++d)
            Walls(catalogue.Add("Lane" + std::to_string(d), d, 40));
        TrackSection& start = catalogue.Add("Start", 1, 40, /*listed=*/false);
        Walls(start);

        engine::SceneObject& carObject = car->sceneObject();
        auto& box = carObject.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.SetSize({1.6f, 1.0f, 3.0f});
        auto& hits = carObject.AddComponent<PlayerHitDetection>();
        hits.controller = car;
        hits.hitParticles = smoke;

        scene.CreateObject("SaveLoad").AddComponent<SaveLoadManager>();
        score = &scene.CreateObject("Score").AddComponent<ScoreTracker>();
        score->Player = &carObject;
        score->coinBonus = 10;

        engine::SceneObject& trackObject = scene.CreateObject("Track");
        trackObject.SetActive(false);  // the spawner builds its track on creation
        track = &trackObject.AddComponent<SectionManager>();
        track->sections = &catalogue.sections;
        track->car = &carObject;
        track->startingSection = &start;
        track->startingCount = 3;
        track->spawnDistance = 100;
        // Activated last, once the catalogue, car and starting section are set. Setting any of
        // them after this line would be too late for the track built on activation.
        trackObject.SetActive(true);
    }

    static void Walls(TrackSection& section) {
        engine::SceneObject& root = section.sceneObject();
        for (float x : {-6.0f, 6.0f}) {
            auto child = std::make_unique<engine::SceneObject>(nullptr, "Wall");
            // With the box centred on its object, a length of 40 around z = 20 covers 0 to 40,
            // matching the 40 given to catalogue.Add; change them together. A width of 1 around x
            // = 6 puts the inner face at 5.5.
            child->SetLocalPosition({x, 0, 20});
            child->SetTag("Boundary");
            child->AddComponent<engine::BoxCollider>().SetSize({1, 2, 40});
            child->AddComponent<BoundaryCollisionBehaviour>();
            // The section owns the wall from here on and `child` is empty, so all setup has to
            // come before this line.
            root.AdoptChild(std::move(child));
        }
    }

    // An object `ahead` units in front of the car, in its lane.
    engine::SceneObject& Ahead(const char* name, const char* tag, float ahead) {
        engine::SceneObject& o = scene.CreateObject(name);
        // Read once, so the object stays put while the car drives on. `ahead` runs between
        // origins, not faces: with centred boxes, a Block 10 ahead of the 3-long car leaves 10 -
        // 1.5 - 1 = 7.5 units of gap.
        const engine::Vector3 p = car->sceneObject().Position();
        o.SetLocalPosition({p.x, 0, p.z + ahead});
        o.SetTag(tag);
        return o;
    }
    engine::SceneObject& Coin(float ahead) {
        engine::SceneObject& o = Ahead("Coin", "Collectable", ahead);
        auto& sphere = o.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        auto& behaviour = o.AddComponent<CollectableCollisionBehavior>();
        // The link between the two components is set by hand, here and in Patch and Block, before
        // the test runs its next frame.
        behaviour.collectableComponent = &o.AddComponent<Collectable>();
        return o;
    }
    engine::SceneObject& Patch(Effect& effect, float ahead) {
        engine::SceneObject& o = Ahead("Oil", "Effect", ahead);
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.SetSize({4, 0.2f, 2});
        auto& patch = o.AddComponent<EffectObject>();
        // Only the address is kept, so the caller's effect has to outlive the patch.
        patch.effect = &effect;
        o.AddComponent<EffectCollissionBehaviour>().effectComponent = &patch;
        return o;
    }
    engine::SceneObject& Block(float ahead) {
        engine::SceneObject& o = Ahead("Block", "Large Object", ahead);
        // Unlike the coin and the patch, this collider is not made a trigger.
        o.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
        auto& behaviour = o.AddComponent<ObstacleCollisionBehaviour>();
        auto& obstacle = o.AddComponent<Obstacle>();
        obstacle.type = ObstacleType::Large;
        behaviour.obstacleComponent = &obstacle;
        return o;
    }
    // Frames until `done` or `limit` frames; returns the frames run.
    template <class F>
    int FramesUntil(F&& done, int limit) {
        int n = 0;
        // The condition is tested before each frame, so 0 means it already held. It is not tested
        // after the last one: a result equal to `limit` may mean success on the final frame or
        // none at all, so the caller should check the condition itself.
        while (n < limit && !done()) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace test
