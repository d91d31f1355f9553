// Test support: a scene with the run managers and the player's car, driven through the same
// input devices the window feeds.
#pragma once

#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/PlayerController.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"

namespace test {

// The car keeps a pointer to trailTemplate, a member of this struct, so a scene must stay where it
// was built and not be copied or moved.
struct CarScene {
    engine::Scene scene;
    PlayerController* car = nullptr;
    engine::RigidBody* body = nullptr;
    engine::ParticleEmitter* smoke = nullptr;
    engine::ParticleEmitter* speedLines = nullptr;
    engine::Template trailTemplate{"Trail"};

    CarScene() {
        // Input state is shared by the whole process. Resetting it here and in the destructor
        // keeps a held key or touch from leaking between tests.
        engine::InputSystem::Reset();
        engine::Screen::SetSize(1080, 1920);
        BuildTrailTemplate();
        // Objects are created and the car's fields filled in before EndLoad, so the load ends with
        // everything wired.
        scene.BeginLoad();
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        scene.CreateObject("UI").AddComponent<UserInterfaceManager>();
        engine::SceneObject& o = scene.CreateObject("Car");
        o.SetTag("Player");
        body = &o.AddComponent<engine::RigidBody>();
        smoke = &scene.CreateObject("Smoke", &o).AddComponent<engine::ParticleEmitter>();
        speedLines = &scene.CreateObject("Speed", &o).AddComponent<engine::ParticleEmitter>();
        speedLines->loop = true;
        car = &o.AddComponent<PlayerController>();
        car->acceleration = 5;
        car->maxSpeed = 10;
        car->turnSpeed = 2;
        car->maxTurnAngle = 30;
        car->playerStartPos = {0, 0, 0};
        car->smoke = smoke;
        car->speed = speedLines;
        car->trailTemplate = &trailTemplate;
        scene.EndLoad();
    }
    ~CarScene() { engine::InputSystem::Reset(); }

    void BuildTrailTemplate() {
        trailTemplate.Root().AddComponent<Trails>();
        // Four renderers, Trail0 to Trail3, under the root that carries the Trails component.
        for (int i = 0; i < 4; ++i) {
            trailTemplate.AddObject("Trail" + std::to_string(i))
                .AddComponent<engine::TrailRenderer>();
        }
    }

    // One physics step per frame.
    void Frames(int n) {
        // Each step is 0.02 s, so 50 frames make one second of game time.
        for (int i = 0; i < n; ++i)
            scene.RunFrame(0.02f);
    }
    // The queued event needs a frame to be seen, so one is run here. The key stays down until a
    // second call with down false.
    void Key(engine::Key key, bool down) {
        engine::InputSystem::QueueKey(key, down);
        Frames(1);
    }
    // Press and release fall in separate frames, so a tap costs two frames and the game sees the
    // touch held for one. The default x of 100 is in the left half of the 1080-wide screen.
    void Tap(float x = 100) {
        engine::InputSystem::QueueTouch(true, {x, 500});
        Frames(1);
        engine::InputSystem::QueueTouch(false, {x, 500});
        Frames(1);
    }
    // Starts an effect directly, without a patch to drive over. The routine is given a box meant
    // for its own handle, which exists only once StartRoutine returns; the box is therefore shared
    // and filled afterwards.
    engine::RoutineHandle StartEffect(engine::Ref<Effect> effect) {
        auto box = std::make_shared<RoutineBox>();
        box->routine = car->StartRoutine(car->EffectPlayer(effect, box));
        return box->routine;
    }
};

}  // namespace test
