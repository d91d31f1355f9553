#include <gtest/gtest.h>

#include <fmt/format.h>
#include <memory>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/CarModel.h"
#include "app/GameScene.h"
#include "app/TrackForecast.h"
#include "engine/core/Clone.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"
#include "game/player/PlayerController.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/EffectObject.h"
#include "game/track/LateRun.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/TrackSections.h"
#include "tests/app/WayThrough.h"
#include "tests/support/DataDir.h"

namespace {

constexpr float kCarWidth = 1.6f;  // the car's trigger box
constexpr float kCarTop = 1.1f;
constexpr float kLength = 40;        // every section's length
constexpr float kWallInnerX = 6.0f;  // the road's half width, inside the walls

TrackSections& Catalogue() {
    auto* track = GameContent().Get<TrackSections>("Track");
    EXPECT_NE(track, nullptr);
    return *track;
}
TrackSection& StartingSection() {
    auto* start = GameContent().Get<engine::Template>("Start");
    EXPECT_NE(start, nullptr);
    return *start->Root().GetComponent<TrackSection>();
}
std::vector<const engine::SceneObject*> AllSections() {
    std::vector<const engine::SceneObject*> all;
    for (const auto& s : Catalogue().sectionTemplates)
        all.push_back(&s->sceneObject());
    return all;
}

void Descendants(const engine::SceneObject& o, std::vector<const engine::SceneObject*>& out) {
    for (const auto& child : o.Children()) {
        out.push_back(child.get());
        Descendants(*child, out);
    }
}

std::vector<const engine::SceneObject*> Pieces(const engine::SceneObject& root) {
    std::vector<const engine::SceneObject*> out;
    Descendants(root, out);
    return out;
}

engine::Aabb BoundsOf(const engine::SceneObject& o) {
    return engine::AabbOf(o.GetComponent<engine::Collider>()->WorldShapeNow());
}

TEST(TrackCatalogue, SectionsAre40LongAndEveryDifficultyHasFourOrMore) {
    const auto& catalogue = Catalogue().sectionTemplates;
    int perDifficulty[TrackSections::kGroupCount + 1] = {};
    for (const auto& s : catalogue) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->zLength, 40);
        ASSERT_GE(s->difficulty, 1);
        ASSERT_LE(s->difficulty, TrackSections::kGroupCount);
        ++perDifficulty[s->difficulty];
    }
    for (int d = 1; d <= TrackSections::kGroupCount; ++d)
        EXPECT_GE(perDifficulty[d], 4) << "difficulty " << d;
    EXPECT_EQ(StartingSection().zLength, 40);
    EXPECT_EQ(std::count(catalogue.begin(), catalogue.end(),
                         engine::Ref<TrackSection>(&StartingSection())),
              0)
        << "the starting section is laid only at the start of a run";
}

// Each tag the car's hit detection sorts by comes with the behaviour and collider it relies on.
TEST(TrackCatalogue, TaggedPiecesCarryTheirBehavioursAndColliders) {
    std::vector<const engine::SceneObject*> sections = AllSections();
    sections.push_back(&StartingSection().sceneObject());
    for (const engine::SceneObject* t : sections) {
        const engine::SceneObject& root = *t;
        SCOPED_TRACE(root.Name());
        int walls[2] = {};
        for (const engine::SceneObject* o : Pieces(root)) {
            const auto* collider = o->GetComponent<engine::Collider>();
            const std::string& tag = o->Tag();
            if (tag == "Untagged") {
                EXPECT_EQ(collider, nullptr) << o->Name() << " would be touched for nothing";
                continue;
            }
            ASSERT_NE(collider, nullptr) << o->Name();
            const engine::Aabb box = BoundsOf(*o);
            if (tag == "Boundary") {
                EXPECT_FALSE(collider->isTrigger);
                EXPECT_NE(o->GetComponent<BoundaryCollisionBehaviour>(), nullptr);
                const bool right = box.min.x > 0;
                EXPECT_NEAR(right ? box.min.x : -box.max.x, kWallInnerX, 1e-4f);
                EXPECT_LE(box.min.z, 0.0f);
                EXPECT_GE(box.max.z, kLength);
                ++walls[right ? 1 : 0];
                continue;
            }
            EXPECT_GE(box.min.x, -kWallInnerX) << o->Name() << " in the wall";
            EXPECT_LE(box.max.x, kWallInnerX) << o->Name() << " in the wall";
            EXPECT_GE(box.min.z, 0.0f) << o->Name();
            EXPECT_LE(box.max.z, kLength) << o->Name();
            EXPECT_LE(box.min.y, kCarTop) << o->Name() << " above the car";
            EXPECT_GE(box.max.y, 0.0f) << o->Name() << " under the road";
            if (tag == "Large Object" || tag == "Small Object") {
                EXPECT_FALSE(collider->isTrigger);
                const auto* behaviour = o->GetComponent<ObstacleCollisionBehaviour>();
                ASSERT_NE(behaviour, nullptr) << o->Name();
                ASSERT_EQ(behaviour->obstacleComponent.Get(), o->GetComponent<Obstacle>());
                EXPECT_EQ(behaviour->obstacleComponent->type,
                          tag == "Large Object" ? ObstacleType::Large : ObstacleType::Small);
                EXPECT_TRUE(behaviour->particleTemplate);
            } else if (tag == "Collectable") {
                EXPECT_TRUE(collider->isTrigger);
                const auto* behaviour = o->GetComponent<CollectableCollisionBehavior>();
                ASSERT_NE(behaviour, nullptr) << o->Name();
                EXPECT_EQ(behaviour->collectableComponent.Get(), o->GetComponent<Collectable>());
            } else if (tag == "Effect") {
                EXPECT_TRUE(collider->isTrigger);
                const auto* marker = o->GetComponent<EffectObject>();
                ASSERT_NE(marker, nullptr) << o->Name();
                EXPECT_TRUE(marker->effect);
                const auto* behaviour = o->GetComponent<EffectCollissionBehaviour>();
                ASSERT_NE(behaviour, nullptr);
                EXPECT_EQ(behaviour->effectComponent.Get(), marker);
            } else {
                ADD_FAILURE() << o->Name() << " has an unknown tag " << tag;
            }
        }
        EXPECT_EQ(walls[0], 1) << "one wall on the left";
        EXPECT_EQ(walls[1], 1) << "one wall on the right";
    }
}

// Across every slice of every section, the large obstacles leave a gap the car fits through
// with room to spare, so no section is a dead end.
TEST(TrackCatalogue, LargeObstaclesAlwaysLeaveTheCarAWayThrough) {
    for (const engine::SceneObject* t : AllSections()) {
        SCOPED_TRACE(t->Name());
        std::vector<engine::Aabb> blocks;
        for (const engine::SceneObject* o : Pieces(*t)) {
            if (o->CompareTag("Large Object")) blocks.push_back(BoundsOf(*o));
        }
        for (float z = 0; z <= kLength; z += 0.25f) {
            std::vector<std::pair<float, float>> taken;
            for (const engine::Aabb& b : blocks) {
                if (b.min.z <= z && z <= b.max.z) taken.emplace_back(b.min.x, b.max.x);
            }
            std::sort(taken.begin(), taken.end());
            float widest = 0, from = -kWallInnerX;
            for (const auto& [lo, hi] : taken) {
                widest = std::max(widest, lo - from);
                from = std::max(from, hi);
            }
            widest = std::max(widest, kWallInnerX - from);
            EXPECT_GE(widest, kCarWidth + 1.0f) << "at z = " << z;
        }
    }
}

// The car as the game scene tunes it.
const CarModel& Car() {
    static const CarModel car = [] {
        engine::InputSystem::Reset();
        test::ScopedDataDir data;
        engine::Scene scene;
        BuildGameScene(scene, Driver::Machine);
        const CarModel m = CarModel::Resting(*scene.FindComponent<PlayerController>());
        engine::InputSystem::Reset();
        return m;
    }();
    return car;
}

// What the car meets on a section laid at z = 0, as the pilot's forecast reads it, with the
// movers in every pose: a mover's speed is drawn when its section is laid, and the section is
// laid a varying time before the car comes, so its phase then is anyone's.
std::vector<Hazard> HazardsOf(const engine::SceneObject& prototype, bool mirrored) {
    engine::Scene scene;  // enables the movers, as laying a section does
    engine::SceneObject& section = scene.Instantiate(prototype, {0, 0, 0}, engine::kIdentity);
    if (mirrored)
        section.SetLocalScale(
            {-section.localScale().x, section.localScale().y, section.localScale().z});
    TrackForecast forecast;
    forecast.ReadAll({&section}, {.steps = 0, .step = kCarStep, .phase = false, .everyPose = true});
    for (Hazard& h : forecast.hazards)
        h.piece = nullptr;  // the scene goes
    return forecast.hazards;
}

// Whether the car, entering the first of `chain` (sections one after another from z = 0)
// anywhere across the road, heading straight on, can steer through all of them: empty if so,
// else the chain's name and how far the car got.
std::string Refusal(const std::string& name, const std::vector<const std::vector<Hazard>*>& chain,
                    const CarModel& car = Car()) {
    std::vector<Hazard> all;
    for (size_t s = 0; s < chain.size(); ++s) {
        for (Hazard h : *chain[s]) {
            h.box.min.z += kLength * static_cast<float>(s);
            h.box.max.z += kLength * static_cast<float>(s);
            all.push_back(h);
        }
    }
    std::vector<float> starts;
    for (float x = -5.0f; x <= 5.0f; x += 0.25f)
        starts.push_back(x);
    WayThrough way(all, car, kLength * static_cast<float>(chain.size()));
    if (way.Found(starts)) return "";
    const CarModel& far = way.Farthest();
    const int section =
        std::clamp(static_cast<int>(far.z / kLength), 0, static_cast<int>(chain.size()) - 1);
    return fmt::format(
        "{}: no way through; the farthest the car got is section {} at z = {:.1f} "
        "(x = {:.1f}, heading {:.1f})",
        name, section + 1, far.z - kLength * static_cast<float>(section), far.x, far.heading);
}

// Two walls 8 m apart, each with a 2 m gap, the second's 1 m right of the first's: the car goes
// through a gap only nearly straight, and between them it must move 1 m across in 3.8 m. An
// instant slope of 0.45 (the old check's model of steering) does that; the car cannot turn,
// cross and straighten again in that distance; 11 m apart (6.8 m between) it can.
TEST(TrackCatalogue, AChainTheCarCannotTurnInTimeForIsRefused) {
    auto solid = [](float x0, float x1, float z0, float z1) {
        Hazard h;
        h.box = {{x0, 0, z0}, {x1, 1, z1}};
        return h;
    };
    const std::vector<Hazard> open = {solid(-7, -kWallInnerX, 0, kLength),
                                      solid(kWallInnerX, 7, 0, kLength)};
    // The gaps `apart` metres from one wall's front to the next's.
    auto gaps = [&](float apart) {
        std::vector<Hazard> out = open;
        for (const Hazard& block :
             {solid(-kWallInnerX, -1.5f, 10, 11), solid(0.5f, kWallInnerX, 10, 11),
              solid(-kWallInnerX, -0.5f, 10 + apart, 11 + apart),
              solid(1.5f, kWallInnerX, 10 + apart, 11 + apart)})
            out.push_back(block);
        return out;
    };
    const std::vector<Hazard> tight = gaps(8), roomy = gaps(11);
    EXPECT_EQ(Refusal("Open, Open", {&open, &open}), "");
    EXPECT_EQ(Refusal("Open, Roomy Gaps", {&open, &roomy}), "");
    const std::string refused = Refusal("Open, Offset Gaps", {&open, &tight});
    EXPECT_TRUE(refused.starts_with("Open, Offset Gaps: no way through")) << refused;
    EXPECT_NE(refused.find("section 2"), std::string::npos) << refused;
    std::puts(refused.c_str());
}

// The car at the late run's top speed: the sections the late run draws (the last band's and
// those above it) must stay passable at it.
const CarModel& TopSpeedCar() {
    static const CarModel car = [] {
        CarModel m = Car();
        const auto* late = GameContent().Get<LateRun>("Late Run");
        EXPECT_NE(late, nullptr);
        m.speed += late ? late->speedGain : 0.0f;
        m.vz = m.speed;
        return m;
    }();
    return car;
}

// Any two sections a difficulty band can lay one after the other (their difficulties at most
// two apart), each plain or mirrored, and the starting section before those of the first band,
// leave the car a way through, sliders and swinging arms counted in every pose; those of the
// late run (difficulty 4 and above) at its top speed too.
TEST(TrackCatalogue, EveryChainOfSectionsStaysPassablePlainAndMirrored) {
    struct Variant {
        std::string name;
        int difficulty;
        std::vector<Hazard> hazards;
    };
    std::vector<Variant> variants;
    for (const auto& s : Catalogue().sectionTemplates) {
        for (bool mirrored : {false, true}) {
            variants.push_back({s->sceneObject().Name() + (mirrored ? " (mirrored)" : ""),
                                s->difficulty, HazardsOf(s->sceneObject(), mirrored)});
        }
    }
    const Variant start{"Start", 0, HazardsOf(StartingSection().sceneObject(), false)};
    int chains = 0;
    for (const Variant& a : variants) {
        if (a.difficulty <= 2) {
            EXPECT_EQ(Refusal("Start, " + a.name, {&start.hazards, &a.hazards}), "");
        }
        for (const Variant& b : variants) {
            if (std::abs(a.difficulty - b.difficulty) > 2) continue;
            ++chains;
            EXPECT_EQ(Refusal(a.name + ", " + b.name, {&a.hazards, &b.hazards}), "");
            if (a.difficulty >= 4 && b.difficulty >= 4) {
                EXPECT_EQ(Refusal(a.name + ", " + b.name + " at top speed",
                                  {&a.hazards, &b.hazards}, TopSpeedCar()),
                          "");
            }
        }
    }
    EXPECT_GT(chains, 100);
}

}  // namespace
