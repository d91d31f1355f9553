#include "app/GameScene.h"

#include "app/BackgroundPause.h"
#include "app/EventLog.h"
#include "app/FollowAlongZ.h"
#include "app/GameAssets.h"
#include "app/GameAudio.h"
#include "app/GameInterface.h"
#include "app/TrackCatalogue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/render/TrailRenderer.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHitDetection.h"
#include "game/presentation/TransitionBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"
#include "game/run/Pause.h"
#include "game/run/SceneManagers.h"
#include "game/score/SaveLoadManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"

namespace {

constexpr int kCoinBonus = 10;

engine::SceneObject& Shape(engine::Scene& scene, const char* name, engine::SceneObject* parent,
                           Paint paint, MeshKind mesh, engine::Vector3 at, engine::Vector3 size) {
    GameAssets& assets = GameAssets::Shared();
    engine::SceneObject& o = scene.CreateObject(name, parent);
    o.localPosition = at;
    o.localScale = size;
    o.AddComponent<engine::MeshFilter>().sharedMesh = &assets.MeshOf(mesh);
    o.AddComponent<engine::MeshRenderer>().material = &assets.MaterialOf(paint);
    return o;
}

// Each singleton on an object of its own: a duplicate takes its whole object with it.
UserInterfaceManager& AddManagers(engine::Scene& scene) {
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>();
    scene.CreateObject("DebugManager").AddComponent<DebugManager>();
    scene.CreateObject("Pause").AddComponent<Pause>();
    scene.CreateObject("Background Pause").AddComponent<BackgroundPause>();
    scene.CreateObject("SaveLoadManager").AddComponent<SaveLoadManager>();
    scene.CreateObject("Event Log").AddComponent<EventLog>();
    return scene.CreateObject("UserInterfaceManager").AddComponent<UserInterfaceManager>();
}

engine::ParticleEmitter& AddEmitter(engine::Scene& scene, const char* name,
                                    engine::SceneObject& car, engine::Vector3 at) {
    engine::SceneObject& o = scene.CreateObject(name, &car);
    o.localPosition = at;
    auto& renderer = o.AddComponent<engine::ParticleRenderer>();
    renderer.mesh = &GameAssets::Shared().MeshOf(MeshKind::Sphere);
    renderer.material = &GameAssets::Shared().MaterialOf(Paint::Smoke);
    return o.AddComponent<engine::ParticleEmitter>();
}

engine::SceneObject& AddCar(engine::Scene& scene) {
    engine::SceneObject& car = scene.CreateObject("Car");
    car.SetTag("Player");
    car.localPosition = {0, 0, kCarStartZ};
    car.AddComponent<engine::RigidBody>();
    // Steps at 50 Hz; frames come at the display's rate.
    car.AddComponent<engine::PoseInterpolator>();
    auto& trigger = car.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = {0, 0.55f, 0};
    trigger.size = {1.6f, 1.1f, 3.2f};

    Shape(scene, "Body", &car, Paint::CarBody, MeshKind::Cube, {0, 0.55f, 0}, {1.7f, 0.6f, 3.4f});
    Shape(scene, "Cabin", &car, Paint::CarCabin, MeshKind::Cube, {0, 1.05f, -0.3f},
          {1.3f, 0.5f, 1.6f});
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.1f, 1.1f}) {
            Shape(scene, "Wheel", &car, Paint::Wheel, MeshKind::Cube, {x, 0.35f, z},
                  {0.3f, 0.7f, 0.7f});
        }
    }

    // Smoke from the bonnet of a wrecked car: slow, rising, spreading as it thins.
    engine::ParticleEmitter& smoke = AddEmitter(scene, "Smoke", car, {0, 1.0f, 1.4f});
    smoke.loop = true;
    smoke.rate = 14;
    smoke.lifetime = 1.8f;
    smoke.startSpeed = 1.4f;
    smoke.spread = 20;
    smoke.startSize = 0.35f;
    smoke.endSize = 1.2f;
    // Streaks thrown back from the rear while the car runs above its top speed.
    engine::ParticleEmitter& speed = AddEmitter(scene, "Speed Lines", car, {0, 0.6f, -1.8f});
    speed.sceneObject().SetLocalEulerAngles({-90, 0, 0});  // the cone points backwards
    speed.loop = true;
    speed.rate = 40;
    speed.lifetime = 0.3f;
    speed.startSpeed = 10;
    speed.spread = 12;
    speed.startSize = 0.12f;
    speed.endSize = 0.02f;
    auto& controller = car.AddComponent<PlayerController>();
    controller.maxSpeed = 18.0f;
    controller.acceleration = 6.0f;
    controller.turnSpeed = 1.5f;
    controller.maxTurnAngle = 35;
    controller.playerStartPos = {0, 0, kCarStartZ};
    controller.smoke = &smoke;
    controller.speed = &speed;
    controller.trailTemplate = &GameAssets::Shared().trailTemplate();
    engine::ParticleEmitter& puff = AddEmitter(scene, "Hit Puff", car, {0, 0.8f, 1.8f});
    puff.burst = 14;
    puff.rate = 0;
    puff.lifetime = 0.6f;
    puff.duration = 0.1f;
    puff.startSpeed = 4;
    puff.spread = 70;
    puff.gravity = 6;
    puff.startSize = 0.4f;
    puff.endSize = 0.1f;
    auto& hits = car.AddComponent<PlayerHitDetection>();
    hits.controller = &controller;
    hits.hitParticles = &puff;

    for (float x : {-0.85f, 0.85f}) {
        engine::SceneObject& o = scene.CreateObject("Skid Mark", &car);
        o.localPosition = {x, 0.02f, -1.1f};
        auto& trail = o.AddComponent<engine::TrailRenderer>();
        trail.emitting = false;
        controller.trails.emplace_back(&trail);
    }
    return car;
}

// A view of the car: a virtual camera `distance` behind it, `height` up, pitched down.
engine::VirtualCamera& AddView(engine::Scene& scene, const char* name, engine::SceneObject& car,
                               const CameraView& view, int priority) {
    engine::SceneObject& o = scene.CreateObject(name);
    o.localPosition = {0, view.height, car.Position().z - view.distance};
    o.SetLocalEulerAngles({view.pitch, 0, 0});
    auto& follow = o.AddComponent<CameraFollow>();
    follow.target = &car;
    follow.distance = view.distance;
    o.AddComponent<engine::PoseInterpolator>();  // it follows in physics steps, like the car
    auto& camera = o.AddComponent<engine::VirtualCamera>();
    camera.priority = priority;
    return camera;
}

// The main camera shows the start view between runs and the driving view during one, blending
// between them (TransitionBehaviour swaps the views' priorities).
void AddCameras(engine::Scene& scene, engine::SceneObject& car) {
    engine::SceneObject& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.localPosition = {0, kStartView.height, car.Position().z - kStartView.distance};
    o.SetLocalEulerAngles({kStartView.pitch, 0, 0});
    auto& camera = o.AddComponent<engine::Camera>();
    camera.fieldOfView = 70.0f;  // the road is wide for a portrait screen
    camera.farClip = 300.0f;
    camera.background = {0.56f, 0.76f, 0.95f, 1};
    o.AddComponent<engine::CameraRig>().blendTime = 1.0f;

    auto& transition = scene.CreateObject("Transition").AddComponent<TransitionBehaviour>();
    transition.startCamera = &AddView(scene, "Start View", car, kStartView, 10);
    transition.drivingCamera = &AddView(scene, "Driving View", car, kDrivingView, 0);
    auto player = [&](const char* name) {
        auto& p = scene.CreateObject(name).AddComponent<engine::TimelinePlayer>();
        p.duration = 1.0f;  // as long as the rig's blend
        return &p;
    };
    transition.startToDriving = player("Start To Driving");
    transition.drivingToStart = player("Driving To Start");
}

void AddGround(engine::Scene& scene, engine::SceneObject& car) {
    engine::SceneObject& ground = Shape(scene, "Ground", nullptr, Paint::Ground, MeshKind::Cube,
                                        {0, -0.1f, 0}, {400.0f, 0.1f, 600.0f});
    ground.AddComponent<FollowAlongZ>().target = &car;
}

void AddTrack(engine::Scene& scene, engine::SceneObject& car) {
    TrackCatalogue& track = TrackCatalogue::Shared();
    auto& manager = scene.CreateObject("Track").AddComponent<SectionManager>();
    manager.sections = &track.sections();
    manager.startingSection = &track.startingSection();
    manager.car = &car;
    manager.startingCount = 3;
    manager.spawnDistance = 3.0f * TrackCatalogue::kSectionLength;
    manager.maxDifficulty = 3;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    scene.BeginLoad();
    UserInterfaceManager& ui = AddManagers(scene);
    engine::SceneObject& car = AddCar(scene);
    auto& score = scene.CreateObject("ScoreTracker").AddComponent<ScoreTracker>();
    score.Player = &car;
    score.coinBonus = kCoinBonus;
    AddCameras(scene, car);
    AddGround(scene, car);
    AddTrack(scene, car);
    AddGameAudio(scene);
    AddInterface(scene, ui);
    scene.EndLoad();
}
