/*
 * Runs the end screen's count of the score frame by frame and checks the texts, events, star fills
 * and stored high score that come out of it. The fixture's subscriptions turn announcements into
 * entries in `events` and `shown`, so a test can compare whole sequences. A test adds its stars
 * first, then calls Count to set the run's scores and start the ticker, then Frames or Press to
 * move it on. The events are static and outlive a test, so TearDown has to remove the
 * subscriptions. The last tests call a star's handlers directly and drive the end screen through
 * the game manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "game/presentation/EndScreenBehaviour.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "tests/support/DataDir.h"
#include "tests/support/RunScene.h"

namespace {

// `data` is declared before `run`, so it is constructed first and destroyed last, and the run
// scene lives wholly within the scoped data directory.
struct Ticker : ::testing::Test {
    test::ScopedDataDir data;
    test::RunScene run;
    ScoreTickerBehaviour* ticker = nullptr;
    engine::Text* text = nullptr;
    std::vector<StarBehaviour*> stars;
    engine::Template confetti{"Confetti"};
    // Text of each tick, read when the next tick (or the finish) is announced.
    std::vector<std::string> shown;
    // One entry per announcement in the order raised, each with its number, so ElementsAre also
    // proves that nothing else was announced.
    std::vector<std::string> events;
    // Filled in the order of the list in SetUp; TearDown picks the event for each token by its
    // index.
    std::vector<uint64_t> tokens;

    void SetUp() override {
        // Input state is global, so a touch left by an earlier test could otherwise count as a
        // press here.
        engine::InputSystem::Reset();
        engine::SceneObject& screen = run.scene.CreateObject("EndScreen");
        text = &run.scene.CreateObject("Score", &screen).AddComponent<engine::Text>();
        ticker = &screen.AddComponent<ScoreTickerBehaviour>();
        ticker->scoreText = text;
        ticker->tickTime = 0.0f;  // one tick per frame
        ticker->confettiTemplate = &confetti;
        // The entries of a braced list are evaluated from first to last, so tokens[0] belongs to
        // OnTick and tokens[5] to OnStarFilled. A change of order here needs the same change in
        // TearDown.
        tokens = {ScoreTickerBehaviour::OnTick.Subscribe([this](int32_t i) {
                      // Tick 0 has no earlier tick to record. From then on each tick stores the
                      // text of the one before it, so with a step of 1 the text of tick n ends up
                      // in shown[n].
                      if (i > 0) shown.push_back(text->text);
                  }),
                  ScoreTickerBehaviour::OnConfetti.Subscribe(
                      [this](int32_t i) { events.push_back(fmt::format("confetti {}", i)); }),
                  ScoreTickerBehaviour::OnNewHighScore.Subscribe(
                      [this](int32_t i) { events.push_back(fmt::format("new high {}", i)); }),
                  ScoreTickerBehaviour::OnTickerSkipped.Subscribe(
                      [this](int32_t i) { events.push_back(fmt::format("skipped {}", i)); }),
                  ScoreTickerBehaviour::OnTickerFinished.Subscribe([this] {
                      // No tick follows the last one, so its text is stored here. The ticker has
                      // not yet replaced it with the bare end score: a count to 120 stores
                      // "120/200" and then leaves "120".
                      shown.push_back(text->text);
                      events.push_back("finished");
                  }),
                  StarBehaviour::OnStarFilled.Subscribe([this](StarBehaviour& s) {
                      events.push_back(fmt::format("star {}", s.requiredScore));
                  })};
    }
    // The handlers capture this fixture, so one left subscribed would be called on a destroyed
    // object by the next test that raises its event.
    void TearDown() override {
        ScoreTickerBehaviour::OnTick.Unsubscribe(tokens[0]);
        ScoreTickerBehaviour::OnConfetti.Unsubscribe(tokens[1]);
        ScoreTickerBehaviour::OnNewHighScore.Unsubscribe(tokens[2]);
        ScoreTickerBehaviour::OnTickerSkipped.Unsubscribe(tokens[3]);
        ScoreTickerBehaviour::OnTickerFinished.Unsubscribe(tokens[4]);
        StarBehaviour::OnStarFilled.Unsubscribe(tokens[5]);
        engine::InputSystem::Reset();
    }

    // Stars must be added in rising order of required score, as the ticker works through its list
    // from the front. Only the activation is bound to the star, by handler name; the handler for
    // the end of ticking is left unbound.
    StarBehaviour& AddStar(int32_t required, int32_t starting = 0) {
        engine::SceneObject& o = run.scene.CreateObject(fmt::format("Star{}", required));
        auto& star = o.AddComponent<StarBehaviour>();
        star.requiredScore = required;
        star.startingScore = starting;
        star.starAnimator = &o.AddComponent<engine::Animator>();
        star.fillingStar = &run.scene.CreateObject("Fill", &o);
        ticker->stars.emplace_back(&star);
        ticker->OnActivateStar().AddCall(&star, "OnActivateStarHandler");
        stars.push_back(&star);
        return star;
    }
    // Both scores are written before CountScore, since the ticker takes its end score and old high
    // score from them when the count starts.
    void Count(float score, float high) {
        run.score->currentScore = score;
        run.score->currentHighScore = high;
        ticker->CountScore();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            run.scene.RunFrame(0.02f);
    }
    // Press and release each get a frame of their own, so the ticker can see the touch go down
    // before it is lifted. A press therefore costs two frames.
    void Press() {
        engine::InputSystem::QueueTouch(true, {100, 100});
        Frames(1);
        engine::InputSystem::QueueTouch(false, {100, 100});
        Frames(1);
    }
    // The star's fill is the x scale of its filling object: 0 is empty and 1 is full.
    float Fill(int i) const { return stars[static_cast<size_t>(i)]->fillingStar->localScale().x; }
};

}  // namespace

TEST_F(Ticker, CountsUpThroughTheStarsToTheEndScore) {
    AddStar(50);
    AddStar(100);
    AddStar(200);
    run.Steps(1);
    Count(120.9f, 500);
    // With one tick per frame, the 121 ticks from 0 to 120 fit in 130 frames with some to spare
    // for the finish.
    Frames(130);
    ASSERT_EQ(shown.size(), 121u) << "ticks 0..120";
    EXPECT_EQ(shown[0], "0/50");
    EXPECT_EQ(shown[50], "50/50") << "the activating tick keeps the old required score";
    EXPECT_EQ(shown[51], "51/100");
    EXPECT_EQ(shown[100], "100/100");
    EXPECT_EQ(shown[101], "101/200");
    EXPECT_EQ(shown[120], "120/200");
    EXPECT_EQ(text->text, "120");
    EXPECT_EQ(Fill(0), 1.0f);
    EXPECT_EQ(Fill(1), 1.0f);
    // The third star fills from 100 to 200, so 120 gives (120 - 100) / (200 - 100) = 0.2.
    EXPECT_FLOAT_EQ(Fill(2), 0.2f);
    EXPECT_THAT(events, ::testing::ElementsAre("star 50", "star 100", "finished"));
    EXPECT_TRUE(stars[0]->StarAnimator()->GetBool("isFilled"));
    EXPECT_FALSE(stars[2]->StarAnimator()->GetBool("isFilled"));
    EXPECT_EQ(ticker->EndScore(), 120) << "truncated";
    EXPECT_EQ(stars[1]->ScoreWhenStartedFilling(), 50) << "each star starts where the last filled";
    EXPECT_EQ(stars[2]->ScoreWhenStartedFilling(), 100);
    EXPECT_TRUE(stars[2]->IsFilling()) << "its finish handler is not bound here";
}

TEST_F(Ticker, PastTheLastStarTheNumberStandsAlone) {
    AddStar(50);
    AddStar(100);
    AddStar(200);
    Count(250, 1000);
    Frames(260);
    EXPECT_EQ(shown[200], "200/200");
    // 200 is the last required score, so from 201 on there is no target left to show after a
    // slash.
    EXPECT_EQ(shown[201], "201");
    EXPECT_EQ(shown[250], "250");
}

TEST_F(Ticker, PassingTheOldHighScoreCelebratesOnce) {
    AddStar(100);
    engine::LogCapture log;
    // The old high score is truncated to 40, so the first tick beyond it is 41, not 42.
    Count(57, 40.7f);
    EXPECT_EQ(ticker->HighScore(), 40);
    EXPECT_EQ(ticker->CurrentDisplayingScore(), 0);
    Frames(70);
    EXPECT_THAT(events, ::testing::ElementsAre("confetti 41", "new high 41", "finished"));
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Highscore reached"), 1);
    EXPECT_EQ(text->color, (engine::Color{1.0f, 236 / 255.0f, 108 / 255.0f, 1.0f}));
    int confettiCount = 0;
    for (const auto& root : run.scene.Roots())
        confettiCount += root->Name() == "Confetti";
    // One confetti announcement makes two copies of the template.
    EXPECT_EQ(confettiCount, 2);
    // The full real score is stored, and not the 41 at which the celebration started.
    EXPECT_EQ(run.score->currentHighScore, 57.0f);
}

TEST_F(Ticker, AnEqualTruncatedScoreHasNoConfettiButAHigherRealScoreIsStored) {
    AddStar(100);
    // Both scores truncate to 40, so no tick goes past the old high score. Storing compares the
    // real values, and 40.9 beats 40.2.
    Count(40.9f, 40.2f);
    Frames(50);
    EXPECT_THAT(events, ::testing::ElementsAre("finished"));
    EXPECT_FLOAT_EQ(run.score->currentHighScore, 40.9f);
}

TEST_F(Ticker, AFirstRunCelebratesOnTickOne) {
    AddStar(100);
    // An old high score of 0 is first passed at tick 1; tick 0 only equals it.
    Count(5, 0);
    Frames(10);
    EXPECT_EQ(events.front(), "confetti 1");
}

// A step of 10 still lands on every number a tick must show: each star's required score, the
// first metre past the old high score and the end score.
TEST_F(Ticker, AStepCountsInStridesAndLandsOnTheStarsTheHighScoreAndTheEnd) {
    AddStar(50);
    AddStar(100);
    AddStar(200);
    ticker->countStep = 10;
    std::vector<int32_t> ticks;
    const uint64_t token =
        ScoreTickerBehaviour::OnTick.Subscribe([&](int32_t i) { ticks.push_back(i); });
    // The end score is 123 and the old high score 75. After 70 a full stride would reach 80, so
    // the count stops at 76 first and strides on from there: 86, 96, then 100 for the star instead
    // of 106. The last stride is cut from 130 to 123.
    Count(123.5f, 75.2f);
    Frames(40);
    ScoreTickerBehaviour::OnTick.Unsubscribe(token);
    EXPECT_THAT(ticks, ::testing::ElementsAre(0, 10, 20, 30, 40, 50, 60, 70, 76, 86, 96, 100, 110,
                                              120, 123));
    EXPECT_THAT(events, ::testing::ElementsAre("star 50", "confetti 76", "new high 76", "star 100",
                                               "finished"));
    // With strides the index is the number of the tick and not the score: shown[5] is the text of
    // tick 50 and shown[6] that of tick 60.
    EXPECT_EQ(shown[5], "50/50");
    EXPECT_EQ(shown[6], "60/100");
    EXPECT_EQ(text->text, "123");
    // 123 on the star from 100 to 200 is 23 / 100.
    EXPECT_FLOAT_EQ(Fill(2), 0.23f);
}

// The count's length follows tickTime and the step: each tick waits its metres' share of
// tickTime, and no tick is shorter than a frame.
TEST_F(Ticker, AStridedCountLastsAboutTickTimeOrAFramePerTick) {
    // A star this far off and a high score of 1e9 are out of reach for these counts, so the finish
    // is the first event that can appear and ends the loop below.
    AddStar(1000000);
    struct Case {
        float score, tickTime;
        int step, minFrames, maxFrames;
    };
    // Frames of 0.02 s: 3 s is 150 frames.
    for (const Case& c : {Case{3000, 3.0f, 1, 3001, 3003}, Case{3000, 3.0f, 10, 301, 303},
                          Case{3000, 3.0f, 60, 150, 156}, Case{300, 3.0f, 30, 150, 170}}) {
        SCOPED_TRACE(fmt::format("score {} step {}", c.score, c.step));
        ticker->tickTime = c.tickTime;
        ticker->countStep = c.step;
        events.clear();
        Count(c.score, 1e9f);
        int frames = 0;
        // The limit of 5000 frames turns a count that never finishes into a failed check instead
        // of a hang.
        while (events.empty() && frames < 5000) {
            Frames(1);
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
    }
}

TEST_F(Ticker, AZeroScoreCountStillFinishes) {
    AddStar(100);
    Count(0, 10);
    // Tick 0 is the whole count, so two frames are enough to show it and finish.
    Frames(2);
    EXPECT_THAT(events, ::testing::ElementsAre("finished"));
    EXPECT_EQ(text->text, "0");
}

TEST_F(Ticker, APressSkipsToTheEndAndTheNextPressIsNotSeen) {
    AddStar(100, 0);
    StarBehaviour& second = AddStar(200, 100);
    StarBehaviour& third = AddStar(300, 200);
    Count(150, 10);
    // 20 ticks pass the old high score of 10 but stay well below the first star at 100.
    Frames(20);  // past the old high score
    Press();
    EXPECT_EQ(text->text, "150");
    // The first star ends up full, yet there is no "star 100" entry: a skip sets the fills without
    // announcing a filled star.
    EXPECT_THAT(events,
                ::testing::ElementsAre("confetti 11", "new high 11", "skipped 150", "finished"));
    const size_t ticks = shown.size();
    Frames(20);
    Press();
    EXPECT_EQ(shown.size(), ticks) << "no more ticks, and the second press is not seen";
    // 150 on a star from 100 to 200 is half full.
    EXPECT_FLOAT_EQ(second.FillingStar()->localScale().x, 0.5f);
    EXPECT_FALSE(stars[0]->IsFilling()) << "a skip stops the filling star following ticks";
    EXPECT_EQ(stars[0]->FillingStar()->localScale(), engine::Vector3(1.0f)) << "clamped to full";
    EXPECT_EQ(third.fillingStar->localScale(), engine::Vector3(1.0f))
        << "a star starting at 200 is untouched by a skip at 150";
    EXPECT_EQ(run.score->currentHighScore, 150.0f);

    // The next count passes the high score again and announces it again.
    events.clear();
    // The old high score is now 150, so the announcement is due at tick 151, which also shows that
    // the skip left nothing behind that blocks a new count.
    Count(160, 150);
    Frames(200);
    EXPECT_THAT(events, ::testing::Contains("new high 151"));
}

// A star tied to the one before it fills from that star's required score on a skip, so a
// skipped count shows the same stars as a full one: 150 of 50 / 150 / 300 fills two stars.
TEST_F(Ticker, ASkipFillsAStarFromThePreviousStarsRequiredScore) {
    AddStar(50);
    StarBehaviour& second = AddStar(150, 999);  // its own starting score is overruled
    StarBehaviour& third = AddStar(300);
    second.previousStar = stars[0];
    third.previousStar = &second;
    Count(150, 1000);
    // The count has to be under way before the press, and three ticks are still far from the first
    // star at 50.
    Frames(3);
    Press();
    EXPECT_EQ(second.StartingScore(), 50);
    EXPECT_EQ(third.StartingScore(), 150);
    EXPECT_EQ(Fill(0), 1.0f);
    EXPECT_EQ(Fill(1), 1.0f) << "150 of 50..150";
    EXPECT_EQ(third.fillingStar->localScale(), engine::Vector3(1.0f))
        << "a star starting at the end score is untouched";
    // The third star starts at the second one's 150, so 225 gives (225 - 150) / (300 - 150) = 0.5.
    Count(225, 1000);
    Frames(3);
    Press();
    EXPECT_FLOAT_EQ(third.fillingStar->localScale().x, 0.5f) << "225 of 150..300";
}

TEST_F(Ticker, AStarFillsFromItsEventsAndEmptiesForTheNextRun) {
    StarBehaviour& star = AddStar(50);
    StarBehaviour& other = AddStar(100);
    // The filled state needs the full required score: 49.9 is not rounded up to 50, while 50.0
    // itself is enough.
    star.UpdateScore(49.9f);
    EXPECT_FALSE(star.StarAnimator()->GetBool("isFilled"));
    star.UpdateScore(50.0f);
    EXPECT_TRUE(star.StarAnimator()->GetBool("isFilled"));

    star.OnActivateStarHandler(&other, 0);
    EXPECT_FALSE(star.IsFilling()) << "another star's activation is not this one's";
    // The second argument is the score at which filling starts. Tick 30 then gives (30 - 10) / (50
    // - 10) = 0.5.
    star.OnActivateStarHandler(&star, 10);
    EXPECT_TRUE(star.FillingStar()->activeSelf());
    EXPECT_EQ(star.FillingStar()->localScale(), engine::Vector3(0.0f));
    ScoreTickerBehaviour::OnTick.Raise(30);
    EXPECT_FLOAT_EQ(star.FillingStar()->localScale().x, 0.5f);
    star.OnFinishedTickingHandler();
    // A star still following the ticks would be full at 50, so an unchanged 0.5 proves that it has
    // let go.
    ScoreTickerBehaviour::OnTick.Raise(50);
    EXPECT_FLOAT_EQ(star.FillingStar()->localScale().x, 0.5f) << "no longer following";

    run.game->ResetGame();
    EXPECT_FALSE(star.FillingStar()->activeSelf()) << "a reset hides the fill";
    // Disabling and enabling again stands for the screen being closed and reopened; the filled
    // flag set by UpdateScore(50) above has to be gone afterwards.
    star.SetEnabled(false);
    star.SetEnabled(true);
    EXPECT_FALSE(star.StarAnimator()->GetBool("isFilled")) << "enabling clears the filled state";
}

TEST(EndScreen, StartAndResetOpenItAndTheEndClosesIt) {
    test::ScopedDataDir data;
    test::RunScene run;
    auto& screen = run.scene.CreateObject("EndScreen").AddComponent<EndScreenBehaviour>();
    int starts = 0, ends = 0;
    screen.OnGameStart().AddListener([&] { ++starts; });
    screen.OnGameEnd().AddListener([&] { ++ends; });
    // Raising the start event and then calling PlayGame must give one start in all, not two.
    GameManager::OnGameStart.Raise();
    run.game->PlayGame();
    run.game->EndGame();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    run.game->ResetGame();
    EXPECT_EQ(starts, 2) << "a reset counts as a start";
    screen.SetEnabled(false);
    run.game->EndGame();
    EXPECT_EQ(ends, 1) << "a disabled end screen hears nothing";
}

TEST(TickerNeverActive, CountingIsRefusedWithAnError) {
    test::RunScene run;
    engine::SceneObject& screen = run.scene.CreateObject("EndScreen");
    // The object is made inactive before the ticker is added, so the ticker has never been active
    // when CountScore is called. The refusal shows up as a log message, which the capture must
    // already be open to catch.
    screen.SetActive(false);
    auto& ticker = screen.AddComponent<ScoreTickerBehaviour>();
    engine::LogCapture log;
    ticker.CountScore();
    EXPECT_TRUE(log.ContainsText("never active"));
}
