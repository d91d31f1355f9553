#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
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

TEST(TrackCatalogue, SectionsAre40LongAndEveryDifficultyBandCanDraw) {
    const auto& catalogue = Catalogue().sectionTemplates;
    EXPECT_GE(catalogue.size(), 5u);
    EXPECT_LE(catalogue.size(), 8u);
    int perDifficulty[4] = {};
    for (const auto& s : catalogue) {
        ASSERT_TRUE(s);
        EXPECT_EQ(s->zLength, 40);
        ASSERT_GE(s->difficulty, 1);
        ASSERT_LE(s->difficulty, 3);
        ++perDifficulty[s->difficulty];
    }
    for (int d = 1; d <= 3; ++d)
        EXPECT_GT(perDifficulty[d], 0) << "no section of difficulty " << d;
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

}  // namespace
