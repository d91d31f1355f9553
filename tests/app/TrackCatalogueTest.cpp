#include <gtest/gtest.h>

#include <fmt/format.h>
#include <memory>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/Clone.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/EffectObject.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleCollisionBehaviour.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/TrackSections.h"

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
    int perDifficulty[6] = {};
    for (const auto& s : catalogue) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->zLength, 40);
        ASSERT_GE(s->difficulty, 1);
        ASSERT_LE(s->difficulty, 5);
        ++perDifficulty[s->difficulty];
    }
    for (int d = 1; d <= 5; ++d)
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
            const std::string& tag = o->tag();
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

// What a car must not touch on a section, over every pose its movers take: boxes in section
// space (x across, z along), mirrored when asked.
std::vector<engine::Aabb> Blocked(const engine::SceneObject& prototype, bool mirrored) {
    std::unique_ptr<engine::SceneObject> copy = engine::CloneHierarchy(prototype, nullptr);
    std::vector<engine::Aabb> out;
    auto take = [&](const engine::SceneObject& o) {
        for (const engine::SceneObject* p : Pieces(o)) {
            if (p->CompareTag("Large Object") || p->CompareTag("Boundary")) {
                out.push_back(BoundsOf(*p));
            }
        }
        if (o.CompareTag("Large Object")) out.push_back(BoundsOf(o));
    };
    for (const engine::SceneObject* o : Pieces(*copy)) {
        auto* slide = o->GetComponent<ObstacleMoveBehaviour>();
        auto* swing = o->GetComponent<ObstacleRotatationBehaviour>();
        auto& moving = const_cast<engine::SceneObject&>(*o);
        if (slide) {
            const engine::Vector3 home = moving.localPosition;
            for (size_t i = 0; i + 1 < slide->wayPoints.size() || i == 0; ++i) {
                const engine::Vector3 a = slide->wayPoints[i];
                const engine::Vector3 b =
                    slide->wayPoints[std::min(i + 1, slide->wayPoints.size() - 1)];
                for (float t = 0; t <= 1.0f; t += 0.1f) {
                    moving.localPosition = home + a + (b - a) * t;
                    take(moving);
                }
            }
            moving.localPosition = home;
            moving.SetTag("Swept");  // counted above, in every pose
        } else if (swing) {
            const float lo = std::min(swing->angle, 0.0f), hi = std::max(swing->angle, 0.0f);
            for (float a = lo; a <= hi + 1e-3f; a += 5.0f) {
                moving.SetLocalEulerAngles({0, a, 0});
                take(moving);
            }
            for (const engine::SceneObject* p : Pieces(moving))
                const_cast<engine::SceneObject*>(p)->SetTag("Swept");
        }
    }
    for (const engine::SceneObject* p : Pieces(*copy)) {
        if (p->CompareTag("Large Object") || p->CompareTag("Boundary")) out.push_back(BoundsOf(*p));
    }
    if (mirrored) {
        for (engine::Aabb& b : out)
            b = {{-b.max.x, b.min.y, b.min.z}, {-b.min.x, b.max.y, b.max.z}};
    }
    return out;
}

// Where the car can be at each slice of a chain of sections, starting anywhere clear, steering
// no more sharply than it can (well inside its 35 degree limit): false when no way through.
bool Passable(const std::vector<std::vector<engine::Aabb>>& chain, std::string& where) {
    constexpr float kDx = 0.1f, kDz = 0.5f, kSlope = 0.45f, kMargin = 0.1f;
    constexpr float kHalfLength = 1.6f;
    const int cells = static_cast<int>(2 * kWallInnerX / kDx) + 1;
    auto xOf = [&](int i) { return -kWallInnerX + kDx * static_cast<float>(i); };
    std::vector<char> reach(static_cast<size_t>(cells), 1), next(reach.size());
    const int reachCells = std::max(1, static_cast<int>(kDz * kSlope / kDx));
    for (size_t s = 0; s < chain.size(); ++s) {
        for (float z = 0; z < kLength; z += kDz) {
            for (int i = 0; i < cells; ++i) {
                bool from = false;
                for (int j = std::max(0, i - reachCells);
                     j <= std::min(cells - 1, i + reachCells) && !from; ++j)
                    from = reach[static_cast<size_t>(j)] != 0;
                const float x = xOf(i);
                bool free = true;
                for (const engine::Aabb& b : chain[s]) {
                    if (x + kCarWidth / 2 + kMargin > b.min.x &&
                        x - kCarWidth / 2 - kMargin < b.max.x && z + kHalfLength > b.min.z &&
                        z - kHalfLength < b.max.z) {
                        free = false;
                        break;
                    }
                }
                next[static_cast<size_t>(i)] = from && free;
            }
            reach.swap(next);
            if (std::find(reach.begin(), reach.end(), 1) == reach.end()) {
                where = fmt::format("section {} at z = {}", s + 1, z);
                return false;
            }
        }
    }
    return true;
}

// Any two sections a difficulty band can lay one after the other (their difficulties at most
// two apart), each plain or mirrored, and the starting section before those of the first band,
// leave the car a way through, sliders and swinging arms counted in every pose.
TEST(TrackCatalogue, EveryChainOfSectionsStaysPassablePlainAndMirrored) {
    struct Variant {
        std::string name;
        int difficulty;
        std::vector<engine::Aabb> blocked;
    };
    std::vector<Variant> variants;
    for (const auto& s : Catalogue().sectionTemplates) {
        for (bool mirrored : {false, true}) {
            variants.push_back({s->sceneObject().Name() + (mirrored ? " (mirrored)" : ""),
                                s->difficulty, Blocked(s->sceneObject(), mirrored)});
        }
    }
    const Variant start{"Start", 0, Blocked(StartingSection().sceneObject(), false)};
    int chains = 0;
    for (const Variant& a : variants) {
        std::string where;
        if (a.difficulty <= 2) {
            EXPECT_TRUE(Passable({start.blocked, a.blocked}, where))
                << "Start, " << a.name << ": " << where;
        }
        for (const Variant& b : variants) {
            if (std::abs(a.difficulty - b.difficulty) > 2) continue;
            ++chains;
            EXPECT_TRUE(Passable({a.blocked, b.blocked}, where))
                << a.name << ", " << b.name << ": " << where;
        }
    }
    EXPECT_GT(chains, 100);
}

}  // namespace
