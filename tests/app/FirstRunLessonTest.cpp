#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/SettingsStore.h"
#include "game/player/PlayerController.h"
#include "game/run/FirstRunLesson.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct LessonGame {
    engine::Scene scene;
    FirstRunLesson* lesson = nullptr;
    PlayerController* car = nullptr;
    SectionManager* track = nullptr;

    LessonGame(Driver driver, Lesson choice) {
        engine::InputSystem::Reset();
        BuildGameScene(scene, driver, choice);
        lesson = scene.FindComponent<FirstRunLesson>(true);
        car = scene.FindComponent<PlayerController>();
        track = scene.FindComponent<SectionManager>();
        scene.RunFrame(kFrame);
    }
    ~LessonGame() { engine::InputSystem::Reset(); }

    std::vector<std::string> Laid() const {
        std::vector<std::string> names;
        for (const auto& s : track->spawnedSections)
            if (s) names.push_back(s->sceneObject().Name());
        return names;
    }
    int LessonRoads() const {
        int n = 0;
        for (const std::string& name : Laid())
            n += name == "Lesson Road" ? 1 : 0;
        return n;
    }
    void Key(engine::Key key, bool down) {
        engine::InputSystem::QueueKey(key, down);
        scene.RunFrame(kFrame);
    }
    // Frames until `done` holds, at most `limit`; whether it did.
    template <typename F>
    bool RunUntil(F done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            scene.RunFrame(kFrame);
        return done();
    }
};

}  // namespace

// A first launch lays the open stretch and teaches; a returning player, and a machine unless it
// asks, get the normal track. What the store says decides for a player.
TEST(FirstRunLesson, TheFirstLaunchTeachesAndALaterOneDoesNot) {
    test::ScopedDataDir data;
    struct Case {
        Driver driver;
        Lesson choice;
        bool storedDone;
        bool teaches;
    };
    const Case cases[] = {
        {Driver::Player, Lesson::AsStored, false, true},
        {Driver::Player, Lesson::AsStored, true, false},
        {Driver::Machine, Lesson::AsStored, false, false},
        {Driver::Machine, Lesson::Take, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "player " << (k.driver == Driver::Player) << ", stored " << k.storedDone);
        engine::SettingsStore::Shared().SetInt(FirstRunLesson::kStoreKey, k.storedDone ? 1 : 0);
        LessonGame game(k.driver, k.choice);
        ASSERT_NE(game.lesson, nullptr);
        EXPECT_EQ(game.lesson->pending(), k.teaches);
        EXPECT_EQ(game.LessonRoads(), k.teaches ? 3 : 0) << "the track ahead of the start";
    }
}

// Doing what the overlay says: hold a side until the car has turned, then tap the other until it
// is straight. The lesson is then stored as done, and the normal track follows the stretch.
TEST(FirstRunLesson, TurningThenStraighteningFinishesAndStoresIt) {
    test::ScopedDataDir data;
    LessonGame game(Driver::Machine, Lesson::Take);
    game.Key(engine::Key::D, true);  // the press starts the run, and steers
    game.Key(engine::Key::D, false);
    ASSERT_TRUE(game.car->playerActive);
    EXPECT_EQ(game.lesson->step(), FirstRunLesson::Step::Turn);
    EXPECT_EQ(game.lesson->overlay->activeSelf(), true);
    EXPECT_EQ(game.lesson->leftText->text, game.lesson->script->holdText);
    EXPECT_EQ(game.lesson->rightText->text, game.lesson->script->holdText);

    game.Key(engine::Key::A, true);
    ASSERT_TRUE(game.RunUntil([&] { return game.lesson->step() != FirstRunLesson::Step::Turn; }));
    game.Key(engine::Key::A, false);
    ASSERT_EQ(game.lesson->step(), FirstRunLesson::Step::Straighten);
    EXPECT_LT(game.car->currentAngle, 0.0f);
    EXPECT_EQ(game.lesson->hintedSide(), 1) << "turned left: the right half straightens";
    EXPECT_EQ(game.lesson->rightText->text, game.lesson->script->straightenText);
    EXPECT_EQ(game.lesson->leftText->text, "");
    EXPECT_TRUE(game.lesson->pending());

    for (int tap = 0; tap < 20 && game.lesson->step() == FirstRunLesson::Step::Straighten; ++tap) {
        game.Key(engine::Key::D, true);
        game.Key(engine::Key::D, false);
        game.RunUntil([] { return false; }, 3);
    }
    EXPECT_EQ(game.lesson->step(), FirstRunLesson::Step::Done);
    EXPECT_FALSE(game.lesson->pending());
    EXPECT_TRUE(game.car->playerActive) << "the lesson's road has nothing to hit";
    EXPECT_EQ(engine::SettingsStore::Shared().GetInt(FirstRunLesson::kStoreKey), 1);
    EXPECT_EQ(game.track->lessonSectionsLeft, 0) << "the normal track follows";
    ASSERT_TRUE(game.RunUntil([&] { return !game.lesson->overlay->activeSelf(); }, 400));
    EXPECT_EQ(game.lesson->step(), FirstRunLesson::Step::Off);
}

// The stretch is finite: a car that is never straightened meets the walls, and the next run
// teaches again. Asking again from the settings lays the stretch once more.
TEST(FirstRunLesson, ACrashKeepsItPendingAndShowAgainRestoresIt) {
    test::ScopedDataDir data;
    LessonGame game(Driver::Machine, Lesson::Take);
    game.Key(engine::Key::D, true);
    ASSERT_TRUE(game.RunUntil([&] { return !game.car->playerActive; }));
    game.Key(engine::Key::D, false);
    EXPECT_TRUE(game.lesson->pending());
    EXPECT_EQ(game.lesson->step(), FirstRunLesson::Step::Off);
    EXPECT_FALSE(game.lesson->overlay->activeSelf());
    EXPECT_EQ(engine::SettingsStore::Shared().GetInt(FirstRunLesson::kStoreKey), 0);
    EXPECT_GT(game.track->lessonSectionsLeft, 0) << "the next fresh track starts with it";

    LessonGame returning(Driver::Machine, Lesson::Skip);
    EXPECT_EQ(returning.LessonRoads(), 0);
    returning.lesson->ShowAgain();
    EXPECT_TRUE(returning.lesson->pending());
    EXPECT_EQ(returning.LessonRoads(), 3);
}
