/*
 * Checks how SectionManager lays track: which sections it may pick, where they go, and when they
 * are added or removed as the car moves. The fixture fills a catalogue of section templates, then
 * builds a scene whose manager lays its first track while loading finishes. Tests then move the
 * car and run frames, or raise the score and fade events directly. Those events are static, so a
 * manager from an earlier scene must be gone before the next one is built. Picks and mirroring are
 * random, so tests either seed the generator or check properties that hold for any draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/SectionManager.h"
#include "tests/game/track/TrackCatalogue.h"

namespace {

using engine::Ref;
using engine::SceneObject;

float RootZ(const Ref<TrackSection>& s) {
    return s->sceneObject().Position().z;
}
const std::string& NameOf(const Ref<TrackSection>& s) {
    return s->sceneObject().Name();
}

// Member order matters: the catalogue is built before the starting section taken from it, and it
// is destroyed after the scene whose manager points into it.
struct TrackSpawner : ::testing::Test {
    test::TrackCatalogue c;
    // Difficulty 1 and length 10. Being unlisted keeps it out of the random picks, so it appears
    // only as the first section.
    TrackSection* start = &c.Add("Start", 1, 10, /*listed=*/false);
    std::unique_ptr<engine::Scene> scene;
    SceneObject* car = nullptr;
    SectionManager* manager = nullptr;

    // May be called several times in one test. Each call destroys the previous scene with its
    // manager, so pointers and references taken from it must not be used afterwards.
    void Build(const std::function<void(SectionManager&)>& configure) {
        manager = nullptr;
        scene.reset();  // one scene at a time
        scene = std::make_unique<engine::Scene>();
        scene->BeginLoad();
        car = &scene->CreateObject("Car");
        manager = &scene->CreateObject("Track").AddComponent<SectionManager>();
        manager->sections = &c.sections;
        manager->startingSection = start;
        manager->car = car;
        // Runs between BeginLoad and EndLoad, so the settings are in place when the manager starts
        // and lays its first track.
        configure(*manager);
        scene->EndLoad();
    }
    const std::vector<Ref<TrackSection>>& Spawned() const { return manager->SpawnedSections(); }
    void Frame() { scene->RunFrame(0.02f); }

    // The sections lie end to end from the first root's z, and the track ends where they do.
    void ExpectAbutting() const {
        ASSERT_FALSE(Spawned().empty());
        // Starts from the first remaining root and not from a fixed z, so the check still holds
        // after sections behind the car have been removed.
        float end = RootZ(Spawned().front());
        for (const auto& s : Spawned()) {
            ASSERT_TRUE(s);
            EXPECT_FLOAT_EQ(RootZ(s), end) << NameOf(s);
            end += static_cast<float>(s->zLength);
        }
        EXPECT_FLOAT_EQ(static_cast<float>(manager->NextSpawnPositionZ()), end);
    }
};

}  // namespace

TEST(TrackSpawnerRange, DifficultyRangeReachesOneStepEachWayWithinOneAndMax) {
    struct Case {
        int diff, maxDifficulty, x, y;
    };
    // The band runs from diff - 1, but at least 1, to diff + 1, but at most the maximum: 4 of 5
    // gives 3 to 5, and 5 of 5 gives 4 to 5.
    const Case cases[] = {{1, 3, 1, 2}, {2, 3, 1, 3}, {3, 3, 2, 3},
                          {1, 1, 1, 1}, {4, 5, 3, 5}, {5, 5, 4, 5}};
    for (const Case& k : cases) {
        // The range depends only on these two fields, so a manager outside any scene is enough.
        SectionManager m;
        m.maxDifficulty = k.maxDifficulty;
        m.currentDifficulty = k.diff;
        EXPECT_EQ(m.DifficultyRange(k.diff), engine::Vector2Int(k.x, k.y))
            << "diff " << k.diff << " max " << k.maxDifficulty;
        EXPECT_EQ(m.difficultyRange(), m.DifficultyRange(k.diff));
    }
}

TEST_F(TrackSpawner, TheFirstTrackIsTheStartingSectionEndingAtZeroThenStartingCountMore) {
    engine::Random::Seed(3);
    c.Add("One", 1, 20);
    c.Add("Two", 2, 30);
    c.Add("Three", 3, 40);  // outside the band 1 to 2 of difficulty 1
    Build([](SectionManager& m) { m.startingCount = 4; });

    ASSERT_EQ(Spawned().size(), 5u);
    EXPECT_EQ(NameOf(Spawned()[0]), "Start");
    // The starting section is 10 long and ends at 0, so its root lies at -10.
    EXPECT_FLOAT_EQ(RootZ(Spawned()[0]), -10.0f);
    ExpectAbutting();
    for (size_t i = 0; i < Spawned().size(); ++i) {
        const SceneObject& root = Spawned()[i]->sceneObject();
        EXPECT_EQ(root.scene(), scene.get()) << "an instance, not the template";
        // Either sign is accepted, because mirroring is random and only flips x.
        EXPECT_EQ(std::abs(root.localScale().x), 1.0f);
        if (i > 0) {
            EXPECT_NE(NameOf(Spawned()[i]), "Three");
        }
    }
}

TEST_F(TrackSpawner, TheSameSeedLaysTheSameTrackAndAboutHalfTheSectionsAreMirrored) {
    c.Add("One", 1, 10);
    c.Add("Two", 2, 10);
    c.Add("Other", 2, 10);
    auto lay = [this](uint64_t seed) {
        // Seeding has to come before Build, which already draws the whole track.
        engine::Random::Seed(seed);
        Build([](SectionManager& m) { m.startingCount = 30; });
        std::vector<std::pair<std::string, float>> track;
        for (const auto& s : Spawned())
            track.emplace_back(NameOf(s), s->sceneObject().localScale().x);
        return track;
    };
    const auto first = lay(11);
    EXPECT_EQ(lay(11), first);
    EXPECT_NE(lay(12), first);
    int mirrored = 0;
    for (const auto& [name, scaleX] : first)
        mirrored += scaleX < 0 ? 1 : 0;
    // About 15 of the 31 sections should be mirrored. The wide limits keep the check from
    // depending on one particular random sequence.
    EXPECT_GE(mirrored, 6);
    EXPECT_LE(mirrored, 25);
}

TEST_F(TrackSpawner, AMirroredSectionFlipsItsXScaleAndItsMoversFollowMirroredPaths) {
    engine::Random::Seed(5);
    TrackSection& movers = c.Add("Movers", 1, 10);
    // The template just added is the last in the catalogue, so the mover below becomes part of the
    // "Movers" section.
    engine::Template& t = *c.templates.back();
    SceneObject& child = t.AddObject("Mover");
    child.SetLocalPosition({1, 0, 5});
    auto& proto = child.AddComponent<ObstacleMoveBehaviour>();
    proto.wayPoints = {{0, 0, 0}, {2, 0, 0}};
    // 1000 units/s for 0.02 s is 20 units, far more than the 2 between the points, so a single
    // frame completes the leg.
    proto.speed = 1000;
    Build([](SectionManager& m) { m.startingCount = 0; });
    car->SetLocalPosition({car->localPosition().x, car->localPosition().y,
                           -1000});  // far behind: nothing is spawned or removed

    SceneObject* plain = nullptr;
    SceneObject* mirrored = nullptr;
    // Mirroring is drawn anew for each spawn, so sections are added until both kinds have turned
    // up; the limit ends the loop if one never does.
    for (int i = 0; i < 32 && !(plain && mirrored); ++i) {
        manager->SpawnSection(movers);
        SceneObject& root = Spawned().back()->sceneObject();
        (root.localScale().x < 0 ? mirrored : plain) = &root;
    }
    ASSERT_TRUE(plain && mirrored);
    EXPECT_EQ(mirrored->localScale(), engine::Vector3(-1, 1, 1));
    EXPECT_EQ(plain->localScale(), engine::Vector3(1, 1, 1));

    Frame();  // at the first point at once; then on to the second
    Frame();
    for (SceneObject* root : {plain, mirrored}) {
        SceneObject& mover = *root->Find("Mover");
        const auto& m = *mover.GetComponent<ObstacleMoveBehaviour>();
        EXPECT_EQ(m.WayPoints(), (WayPointList{{1, 0, 5}, {3, 0, 5}}))
            << "waypoints stay local and are never inverted";
        EXPECT_EQ(mover.localPosition(), engine::Vector3(3, 0, 5));
        // The mover's local x is 3 in both sections. Only the root's x scale of -1 puts it at -3
        // in the world.
        const float side = root == mirrored ? -3.0f : 3.0f;
        EXPECT_NEAR(mover.Position().x, side, 1e-4f);
        EXPECT_NEAR(mover.Position().z, root->Position().z + 5, 1e-4f);
    }
    EXPECT_EQ(proto.wayPoints, (WayPointList{{0, 0, 0}, {2, 0, 0}})) << "the template is untouched";
}

TEST_F(TrackSpawner, AsTheCarDrivesOneSectionIsSpawnedAheadAndOneRemovedBehind) {
    engine::Random::Seed(8);
    c.Add("One", 1, 10);
    c.Add("Two", 2, 10);
    Build([](SectionManager& m) {
        m.startingCount = 2;
        m.spawnDistance = 25;
    });
    // The starting section ends at 0 and two sections of 10 follow.
    ASSERT_EQ(manager->NextSpawnPositionZ(), 20);

    std::vector<int> spawnedAt, removedAt;
    std::vector<Ref<TrackSection>> removed;
    for (int z = 0; z <= 60; ++z) {
        car->SetLocalPosition(
            {car->localPosition().x, car->localPosition().y, static_cast<float>(z)});
        // The end of the track and the front section are noted before the frame, so a change in
        // either shows what that frame did.
        const int next = manager->NextSpawnPositionZ();
        const Ref<TrackSection> front = Spawned().front();
        Frame();
        if (manager->NextSpawnPositionZ() != next) spawnedAt.push_back(z);
        // The Ref in front still tells the old section from the new front after its object is
        // gone, so removal is detected by identity.
        if (!(Spawned().front() == front)) {
            removedAt.push_back(z);
            removed.push_back(front);
            EXPECT_FALSE(front) << "the removed section is gone by the frame's end";
        }
        // The starting section plus two makes three, and the spawn at z = 0 makes four. From then
        // on each spawn falls in the same frame as a removal, so the count stays there.
        ASSERT_LE(Spawned().size(), 4u);
        ExpectAbutting();
    }
    // Spawned when the end is nearer than 25; the oldest goes once the car is past the
    // middle of the second section (its root z + 5).
    EXPECT_EQ(spawnedAt, (std::vector<int>{0, 6, 16, 26, 36, 46, 56}));
    EXPECT_EQ(removedAt, (std::vector<int>{6, 16, 26, 36, 46, 56}));
    EXPECT_EQ(scene->Roots().size(), 2u + 4u) << "car, manager and four sections";
}

TEST_F(TrackSpawner, WithTwoSectionsSpawnedTheOldestIsNeverRemoved) {
    c.Add("One", 1, 10);
    Build([](SectionManager& m) {
        m.startingCount = 1;
        // The distance from car to track end would have to drop below minus a million, so the
        // count can change only by removal.
        m.spawnDistance = -1e6f;  // never spawns
    });
    // Far past the middle of the second section, where the oldest would go if a third were
    // present.
    car->SetLocalPosition({car->localPosition().x, car->localPosition().y, 1000});
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_TRUE(Spawned()[0] && Spawned()[1]);
}

TEST_F(TrackSpawner, ScoreGoalsRaiseTheDifficultyUpToMaxAndNoFurther) {
    c.Add("One", 1, 10);
    struct Case {
        int maxDifficulty;
        std::vector<int> afterEachGoal;
    };
    // Each goal adds one until the maximum: with 3 the values are 2, 3, 3, 3, and with 1 the
    // difficulty never moves.
    const Case cases[] = {{3, {2, 3, 3, 3}}, {5, {2, 3, 4, 5, 5}}, {1, {1, 1}}};
    for (const Case& k : cases) {
        Build([&](SectionManager& m) {
            m.startingCount = 1;
            m.maxDifficulty = k.maxDifficulty;
        });
        std::vector<int> seen;
        for (size_t i = 0; i < k.afterEachGoal.size(); ++i) {
            ScoreTracker::OnScoreReached.Raise();
            seen.push_back(manager->currentDifficulty);
        }
        EXPECT_EQ(seen, k.afterEachGoal) << "max " << k.maxDifficulty;
    }
    // Disabled, it listens no more; enabled again, it is subscribed once.
    Build([](SectionManager& m) { m.startingCount = 1; });
    manager->SetEnabled(false);
    ScoreTracker::OnScoreReached.Raise();
    EXPECT_EQ(manager->currentDifficulty, 1);
    manager->SetEnabled(true);
    // The count covers the whole static event, so it would also show a manager left over from one
    // of the earlier builds.
    EXPECT_EQ(ScoreTracker::OnScoreReached.SubscriberCount(), 1);
    EXPECT_EQ(UserInterfaceManager::OnFadeComplete.SubscriberCount(), 1);
}

TEST_F(TrackSpawner, TheResetFadeLaysAFreshTrackAtDifficultyOne) {
    engine::Random::Seed(21);
    c.Add("One", 1, 10);
    c.Add("Two", 2, 20);
    c.Add("Three", 3, 30);
    Build([](SectionManager& m) {
        m.startingCount = 6;
        m.currentDifficulty = 3;  // the designer's value for the first run
    });
    // A copy of the list, because the reset replaces the manager's own one.
    const std::vector<Ref<TrackSection>> old = Spawned();
    // Index 0 is the starting section, which is placed whatever the difficulty.
    for (size_t i = 1; i < old.size(); ++i)
        EXPECT_NE(NameOf(old[i]), "One") << "band 2 to 3";
    // Well away from the start, to show that the fresh track begins at -10 again and not at the
    // car.
    car->SetLocalPosition({car->localPosition().x, car->localPosition().y, 200});

    UserInterfaceManager::OnFadeComplete.Raise();
    EXPECT_EQ(manager->currentDifficulty, 1);
    // Destroyed sections are only marked at this point and can still be reached through their
    // Refs; these become empty after the next frame.
    for (const auto& s : old)
        EXPECT_TRUE(s->sceneObject().IsDestroyed());
    ASSERT_EQ(Spawned().size(), 7u);
    EXPECT_EQ(NameOf(Spawned()[0]), "Start");
    EXPECT_FLOAT_EQ(RootZ(Spawned()[0]), -10.0f);
    ExpectAbutting();
    for (size_t i = 1; i < Spawned().size(); ++i)
        EXPECT_NE(NameOf(Spawned()[i]), "Three") << "band 1 to 2";

    // Moved back before the frame runs, since at 200 the car would be past the middle of the
    // second section and the oldest would be removed.
    car->SetLocalPosition({car->localPosition().x, car->localPosition().y, 0});
    Frame();
    for (const auto& s : old)
        EXPECT_FALSE(s);
    EXPECT_EQ(scene->Roots().size(), 2u + 7u);
}

TEST_F(TrackSpawner, ABandWithoutSectionsSpawnsNothingAndSaysWhichBand) {
    c.Add("Three", 3, 10);
    // Opened before Build, because the first two errors are logged while the scene loads.
    engine::LogCapture log;
    Build([](SectionManager& m) {
        m.startingCount = 2;
        m.spawnDistance = 25;
    });
    const char* error = "no track section for difficulty 1 to 2";
    // One error for each of the two starting sections that could not be placed. The end stays at
    // 0, so a failed pick leaves no gap in the track.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, error), 2);
    ASSERT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(manager->NextSpawnPositionZ(), 0);

    Frame();  // the car is within 25 of the end
    EXPECT_EQ(log.Count(engine::LogLevel::Error, error), 3);
    EXPECT_EQ(Spawned().size(), 1u);
    EXPECT_EQ(manager->NextSpawnPositionZ(), 0);

    // The first goal gives difficulty 2, the second 3, whose band takes in the only listed
    // section.
    ScoreTracker::OnScoreReached.Raise();
    ScoreTracker::OnScoreReached.Raise();  // band 2 to 3
    Frame();
    ASSERT_EQ(Spawned().size(), 2u);
    EXPECT_EQ(NameOf(Spawned()[1]), "Three");
    // One section of 10 was added. The end is still within 25 of the car, but a frame spawns one
    // section at most.
    EXPECT_EQ(manager->NextSpawnPositionZ(), 10);
}
