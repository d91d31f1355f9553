/*
 * Drives the real game scene frame by frame with queued input and checks what a player would see,
 * from the first screen through a crash and its score count to the next run. The fixture builds a
 * scene for each test and copies the scene's own tuning values, so most expected numbers follow
 * the data. Game time passes only when a helper runs frames of 1/60 s. The log capture and the
 * Journal give the order of events at a run's end. Input, screen and singletons are process-wide,
 * which is why setup and teardown touch them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AppFocus.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"
#include "game/player/CameraFollow.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHitDetection.h"
#include "game/presentation/CrashBeat.h"
#include "game/presentation/FloatingTextManager.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/TransitionBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"
#include "game/run/SceneManagers.h"
#include "game/score/SaveLoadManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/SectionManager.h"
#include "tests/support/DataDir.h"
#include "ui/UIDisplay.h"

namespace {

// The moments of a run's end and reset, with the clock at each.
struct Journal {
    // The two lists grow together: times[i] is the game time at which entries[i] happened.
    std::vector<std::string> entries;
    std::vector<double> times;
    uint64_t tokens[3];
    // The callbacks keep this object's address, so a Journal must stay where it was built for as
    // long as it is subscribed.
    Journal() {
        auto note = [this](const char* what) {
            entries.push_back(what);
            times.push_back(engine::Time::Now());
        };
        tokens[0] = ScoreTickerBehaviour::OnTickerFinished.Subscribe([note] { note("finished"); });
        tokens[1] = GameManager::OnGameReset.Subscribe([note] { note("reset"); });
        tokens[2] =
            UserInterfaceManager::OnFadeComplete.Subscribe([note] { note("fade complete"); });
    }
    // The events are static and outlive the test. A callback left behind would write into a
    // destroyed Journal when a later test raises the event.
    ~Journal() {
        ScoreTickerBehaviour::OnTickerFinished.Unsubscribe(tokens[0]);
        GameManager::OnGameReset.Unsubscribe(tokens[1]);
        UserInterfaceManager::OnFadeComplete.Unsubscribe(tokens[2]);
    }
};

class GameSceneTest : public ::testing::Test {
protected:
    // The screen size and the seed come before the scene is built, because building it already
    // lays the first track sections.
    GameSceneTest() {
        engine::InputSystem::Reset();
        engine::Screen::SetSize(540, 960);
        engine::Random::Seed(3);  // the same track whatever ran before
        // These drive by keys, which the first launch's terms would hold back.
        loaded = BuildGameScene(scene, Driver::Machine);
        car = scene.FindComponent<PlayerController>();
        track = scene.FindComponent<SectionManager>();
        ui = UserInterfaceManager::Instance.Get();
        ticker = scene.FindComponent<ScoreTickerBehaviour>(true);
        transition = scene.FindComponent<TransitionBehaviour>();
        // The scene's own values, so the checks follow the data.
        carStartZ = car->playerStartPos.z;
        // Copied now, while both cameras stand where the scene put them; the views follow the car
        // once it drives.
        startView = ViewOf(*transition->startCamera);
        drivingView = ViewOf(*transition->drivingCamera);
        countSeconds = ticker->tickTime;
        for (const auto& star : ticker->stars)
            starScores.push_back(star->requiredScore);
        sectionLength = static_cast<float>(track->startingSection->zLength);
        beat = scene.FindComponent<CrashBeat>(true);
        // A scene without the beat gives 0 here, and the crash test then reports the missing
        // component itself.
        beatSeconds = beat ? beat->seconds : 0.0f;
    }
    // Where a view sits: how far behind the car it follows, and its height in the world.
    struct View {
        float distance, height;
    };
    static View ViewOf(const engine::VirtualCamera& camera) {
        return {camera.GetComponent<CameraFollow>()->distance, camera.sceneObject().Position().y};
    }
    ~GameSceneTest() override {
        engine::InputSystem::Reset();
        engine::Screen::Reset();
    }

    void Frame() { scene.RunFrame(1.0f / 60.0f); }
    // Rounds to the nearest whole frame: 0.1 s is 6 frames and 0.5 s is 30. Frames are counted,
    // not game time, so it also runs its full length while the game is paused.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(std::lround(s * 60.0f)); ++i)
            Frame();
    }
    // The condition is tested before each frame and once more at the end. One that already holds
    // runs no frame, and one that comes true on the last frame still counts. The limit is in
    // frames, as in Seconds.
    template <class F>
    bool SecondsUntil(F&& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.0f) && !done(); ++i)
            Frame();
        return done();
    }
    // The press and the release get a frame each, so the game sees a key go down and then up. A
    // tap therefore costs two frames, about 0.03 s of the run.
    void Tap(engine::Key key) {
        engine::InputSystem::QueueKey(key, true);
        Frame();
        engine::InputSystem::QueueKey(key, false);
        Frame();
    }
    // The point lies in the left half of the 540 wide screen the fixture sets.
    void Touch() {
        engine::InputSystem::QueueTouch(true, {100, 500});
        Frame();
        engine::InputSystem::QueueTouch(false, {100, 500});
        Frame();
    }
    engine::SceneObject& Object(const char* path) {
        engine::SceneObject* o = scene.Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    engine::SceneObject& Panel() { return Object("Interface/Content/End Screen/Panel"); }
    const std::string& Readout() {
        return Object("Interface/Content/Score/Score Text").GetComponent<engine::Text>()->text;
    }
    bool ButtonsOpen() {
        return ui->Left->sceneObject().GetComponent<Thornquill::UI::UIDisplay>()->IsOpen() &&
               ui->Right->sceneObject().GetComponent<Thornquill::UI::UIDisplay>()->IsOpen();
    }
    // Not the opposite of ButtonsOpen: with one button open and the other closed, both functions
    // return false.
    bool ButtonsClosed() {
        return !ui->Left->sceneObject().GetComponent<Thornquill::UI::UIDisplay>()->IsOpen() &&
               !ui->Right->sceneObject().GetComponent<Thornquill::UI::UIDisplay>()->IsOpen();
    }
    engine::SceneObject& Camera() { return engine::Camera::Main(scene)->sceneObject(); }
    // Works for the first crash of a test only. The log keeps its entries, so after an earlier
    // "game ended" the wait would stop at once. If no run is on, the held key also starts one.
    void CrashIntoTheRightWall() {
        engine::InputSystem::QueueKey(engine::Key::D, true);  // and hold it: hard right
        SecondsUntil([&] { return log.Contains(engine::LogLevel::Info, "game ended"); }, 10);
        engine::InputSystem::QueueKey(engine::Key::D, false);
        ASSERT_TRUE(log.Contains(engine::LogLevel::Info, "game ended"));
    }
    // Through the crash's beat, to the end screen.
    void CrashAndWaitForTheEndScreen() {
        CrashIntoTheRightWall();
        // The 0.1 s on top of the beat leaves six frames of slack. The wait's result is not
        // checked here, so tests that rely on the panel look at it themselves.
        SecondsUntil([&] { return Panel().activeInHierarchy(); }, beatSeconds + 0.1f);
    }

    // Members are destroyed in reverse, so the scene goes first, while the log capture and the
    // data folder still exist.
    test::ScopedDataDir data;
    engine::LogCapture log;
    engine::Scene scene;
    PlayerController* car = nullptr;
    SectionManager* track = nullptr;
    UserInterfaceManager* ui = nullptr;
    ScoreTickerBehaviour* ticker = nullptr;
    TransitionBehaviour* transition = nullptr;
    engine::SceneLoadResult loaded;
    float carStartZ = 0;
    View startView{}, drivingView{};
    float countSeconds = 0;
    std::vector<int> starScores;
    float sectionLength = 0;
    CrashBeat* beat = nullptr;
    float beatSeconds = 0;
    static constexpr float kWallInnerX = 6.0f;  // the road's half width, inside the walls
};

TEST_F(GameSceneTest, EverySingletonIsThisScenesAndTheInterfaceIsWiredToTheRun) {
    EXPECT_EQ(GameContent().refusedCount(), 0) << "every asset and template loads";
    EXPECT_EQ(loaded.refused, 0) << "every object of the scene loads";
    ASSERT_NE(car, nullptr);
    engine::SceneObject& carObject = car->sceneObject();
    // The instances are static while each test builds a scene of its own. A pointer left over from
    // an earlier test's scene would fail the comparison with this one.
    for (const engine::Component* c :
         {static_cast<engine::Component*>(GameManager::Instance.Get()),
          static_cast<engine::Component*>(LevelManager::Instance.Get()),
          static_cast<engine::Component*>(CurrencyManager::Instance.Get()),
          static_cast<engine::Component*>(DebugManager::Instance.Get()),
          static_cast<engine::Component*>(SaveLoadManager::Instance.Get()),
          static_cast<engine::Component*>(ScoreTracker::Instance.Get()),
          static_cast<engine::Component*>(UserInterfaceManager::Instance.Get()),
          static_cast<engine::Component*>(FloatingTextManager::Instance.Get())}) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->scene(), &scene) << c->TypeName();
    }
    EXPECT_EQ(ScoreTracker::Instance->Player.Get(), &carObject);
    EXPECT_TRUE(carObject.CompareTag("Player"));
    EXPECT_NE(car->rb.Get(), nullptr) << "the controller found the car's body on creation";
    EXPECT_EQ(car->curMaxSpeed, 18.0f);
    auto* hits = carObject.GetComponent<PlayerHitDetection>();
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(hits->controller.Get(), car);

    // The main camera shows the views, which follow the car.
    engine::Camera* camera = engine::Camera::Main(scene);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->sceneObject().CompareTag("MainCamera"));
    EXPECT_NE(camera->GetComponent<engine::CameraRig>(), nullptr);
    ASSERT_NE(transition, nullptr);
    for (engine::VirtualCamera* view :
         {transition->startCamera.Get(), transition->drivingCamera.Get()}) {
        ASSERT_NE(view, nullptr);
        auto* follow = view->GetComponent<CameraFollow>();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->target.Get(), &carObject);
    }
    // The view with the higher priority is the one shown, so the game opens on the start view.
    EXPECT_GT(transition->startCamera->priority, transition->drivingCamera->priority);

    ASSERT_NE(ui, nullptr);
    for (engine::Image* button : {ui->Left.Get(), ui->Right.Get()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->GetComponent<Thornquill::UI::UIDisplay>(), nullptr);
    }
    ASSERT_NE(ui->Black.Get(), nullptr);
    EXPECT_EQ(ui->Black->color, (engine::Color{0, 0, 0, 0})) << "clear at the start";
    ASSERT_NE(ticker, nullptr);
    EXPECT_GT(ticker->tickTime, 0.0f);
    ASSERT_EQ(ticker->stars.size(), 3u);
    for (size_t i = 0; i < ticker->stars.size(); ++i) {
        ASSERT_NE(ticker->stars[i].Get(), nullptr);
        if (i > 0) {
            EXPECT_GT(starScores[i], starScores[i - 1]) << "the stars ask for more in turn";
        }
        EXPECT_FALSE(ticker->stars[i]->fillingStar->activeSelf());
    }

    // Six frames let the components settle into their first state before the interface is read.
    Seconds(0.1f);
    EXPECT_FALSE(Panel().activeSelf()) << "the end screen waits for a crash";
    EXPECT_TRUE(ButtonsOpen());
    // The data folder is new, so no high score is stored and the readout shows zero.
    EXPECT_EQ(Readout(), "High Score\n0m");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "BoundEvent"), 0);
}

TEST_F(GameSceneTest, TheInterfaceFitsScreensOfEveryShape) {
    struct Size {
        int w, h;
    };
    // The layout's own size, exactly twice that, a taller phone, and a wide window where the
    // height is what limits the scale.
    for (const Size size : {Size{540, 960}, Size{1080, 1920}, Size{720, 1600}, Size{1280, 720}}) {
        engine::Screen::SetSize(size.w, size.h);
        // The layout takes up the new size during a frame; rectangles read before it would still
        // belong to the previous screen.
        Frame();
        const float w = static_cast<float>(size.w), h = static_cast<float>(size.h);
        const std::string at = fmt::format("{} x {}", size.w, size.h);
        auto rect = [&](const char* path) {
            return Object(path).GetComponent<engine::UITransform>()->WorldRect();
        };
        auto onScreen = [&](const engine::Rect& r) {
            // Half a pixel of tolerance absorbs rounding in the scaled coordinates.
            return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f &&
                   r.y + r.height <= h + 0.5f;
        };
        EXPECT_EQ(rect("Interface/Black"), (engine::Rect{0, 0, w, h})) << at;

        const engine::Rect score = rect("Interface/Content/Score");
        EXPECT_TRUE(onScreen(score)) << at;
        EXPECT_NEAR(score.Center().x, w / 2, 0.5f) << at;
        // World rectangles have y growing upward, so the lower edge lying above 60 % of the height
        // puts the whole readout in the top part.
        EXPECT_GT(score.y, h * 0.6f) << at << ": the readout is at the top";

        const engine::Rect left = ui->Left->Transform()->WorldRect();
        const engine::Rect right = ui->Right->Transform()->WorldRect();
        EXPECT_TRUE(onScreen(left) && onScreen(right)) << at;
        EXPECT_LE(left.x + left.width, w / 2) << at << ": the left button in the left half";
        EXPECT_GE(right.x, w / 2) << at;
        EXPECT_LT(left.y + left.height, h * 0.35f) << at << ": both at the bottom";
        EXPECT_EQ(left.y, right.y) << at;
        // The hint is a child of the left button but has to be centred on the screen, not on its
        // parent.
        EXPECT_NEAR(rect("Interface/Content/Left/Hint").Center().x, w / 2, 0.5f) << at;

        const engine::Rect panel = rect("Interface/Content/End Screen/Panel");
        EXPECT_TRUE(onScreen(panel)) << at;
        // Laid out for 540 x 960 and scaled as a whole to fit.
        const float scale = std::min(w / 540.0f, h / 960.0f);
        // At 720 x 1600 the scale is min(1.33, 1.67) = 1.33 and the panel is about 587 wide. At
        // 1280 x 720 it is min(2.37, 0.75) = 0.75 and the panel is 330 wide. Dividing by the scale
        // gives 440 both times.
        EXPECT_NEAR(panel.width / scale, 440.0f, 0.01f) << at;
        EXPECT_NEAR(panel.height / scale, 410.0f, 0.01f) << at;
        EXPECT_NEAR(panel.Center().x, w / 2, 0.5f) << at;
        EXPECT_LT(panel.y + panel.height, score.y) << at << ": the panel leaves the readout clear";
        EXPECT_GT(panel.y, left.y + left.height) << at << ": and the buttons' place";
    }
}

// Drawn edge to edge (a target-35 app's window always is), the readout and the pause button stay
// clear of the status bar and the cutout at the top and of the gesture bar at the bottom.
TEST_F(GameSceneTest, TheScoreAndThePauseButtonClearTheStatusBarAndTheCutout) {
    struct Phone {
        const char* name;
        int w, h;
        engine::RectInt safe;  // from the bottom-left, as the insets leave it
    } phones[] = {
        {"punch-hole camera", 1080, 2400, {0, 63, 1080, 2400 - 63 - 145}},
        {"wide notch", 1170, 2532, {0, 102, 1170, 2532 - 102 - 141}},
        {"cutout on the short edge, landscape bars", 1080, 2340, {0, 0, 1080 - 126, 2340 - 110}},
    };
    for (const Phone& p : phones) {
        engine::Screen::SetSize(p.w, p.h);
        engine::Screen::SetSafeArea(p.safe);
        Frame();
        // For the first phone this runs from y = 63 to 63 + 2192 = 2255, which leaves 145 pixels
        // free at the top of the 2400.
        const engine::Rect safe{static_cast<float>(p.safe.x), static_cast<float>(p.safe.y),
                                static_cast<float>(p.safe.width),
                                static_cast<float>(p.safe.height)};
        for (const char* path :
             {"Interface/Content/Score/Score Text", "Interface/Content/Pause Button"}) {
            const engine::Rect r = Object(path).GetComponent<engine::UITransform>()->WorldRect();
            EXPECT_GE(r.x, safe.x - 0.5f) << p.name << ": " << path;
            EXPECT_GE(r.y, safe.y - 0.5f) << p.name << ": " << path;
            EXPECT_LE(r.x + r.width, safe.x + safe.width + 0.5f) << p.name << ": " << path;
            EXPECT_LE(r.y + r.height, safe.y + safe.height + 0.5f) << p.name << ": " << path;
        }
    }
    engine::Screen::SetSafeArea({});
}

TEST_F(GameSceneTest, APressDrivesTheCarAndTheCameraBlendsIntoTheDrivingView) {
    // Half a second without input shows that the car waits for a press and that the camera rests
    // on the start view.
    Seconds(0.5f);
    engine::SceneObject& view = transition->drivingCamera->sceneObject();
    EXPECT_EQ(car->sceneObject().Position().z, carStartZ) << "nothing moves before the press";
    EXPECT_NEAR(Camera().Position().y, startView.height, 1e-4f) << "the start view";
    EXPECT_NEAR(Camera().Position().z, carStartZ - startView.distance, 1e-4f);

    Tap(engine::Key::D);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "PlayGame"));
    EXPECT_TRUE(ButtonsClosed());
    // Checked half way through the blend: the camera must be at least 0.5 away from both heights,
    // so neither a jump nor a blend that never began would pass.
    Seconds(0.5f);
    EXPECT_LT(Camera().Position().y, startView.height - 0.5f) << "on the way down";
    EXPECT_GT(Camera().Position().y, drivingView.height + 0.5f);
    EXPECT_FALSE(ui->Left->sceneObject().activeSelf()) << "the buttons have faded out";
    Seconds(1.5f);  // through the starting section's row of coins, and nothing else

    const engine::Vector3 p = car->sceneObject().Position();
    const float driven = p.z - carStartZ;
    // The two waits after the tap add up to 2 s, so about 36 units. The margin of 1.8 covers the
    // frames of the tap itself.
    EXPECT_NEAR(driven, 18.0f * 2.0f, 18.0f * 0.1f) << "about 18 units a second";
    // Exact equality is right here: once the blend has ended, the camera takes over the view's
    // position as it is.
    EXPECT_EQ(Camera().Position(), view.Position()) << "the blend is over";
    EXPECT_EQ(Camera().Rotation(), view.Rotation());
    EXPECT_NEAR(view.Position().y, drivingView.height, 1e-4f);
    EXPECT_LE(view.Position().z, p.z - drivingView.distance)
        << "the view follows in the physics step, before the car moves";
    // The view may trail by one physics step at most: 18 units a second for 0.02 s is 0.36 units,
    // plus a little for rounding.
    EXPECT_GE(view.Position().z, p.z - drivingView.distance - 18.0f * 0.02f - 1e-3f);
    // The ground moves along with the car, so its end never comes into view however far the run
    // goes.
    EXPECT_EQ(Object("Ground").Position().z, p.z);
    const int coins = log.Count(engine::LogLevel::Info, "coin collected");
    EXPECT_GE(coins, 3) << "the coins lie straight ahead";
    // Each coin in the log adds one bonus, so three coins make the score the distance plus three
    // times coinBonus. The tolerance of 1 allows for a score and a position taken at different
    // moments of the frame.
    EXPECT_NEAR(ScoreTracker::Instance->currentScore,
                driven + static_cast<float>(ScoreTracker::Instance->coinBonus * coins), 1.0f)
        << "the distance plus the bonus per coin";
    // The readout cuts the fraction off instead of rounding: a score of 51.9 reads "51m".
    EXPECT_EQ(Readout(),
              fmt::format("{}m", static_cast<int>(ScoreTracker::Instance->currentScore)));
}

TEST_F(GameSceneTest, ACoinLeavesARisingLabelThatKeepsUpWithTheCamera) {
    Tap(engine::Key::D);
    // Held as a Ref rather than a plain pointer, so the later checks can tell whether the object
    // still exists.
    engine::Ref<engine::SceneObject> label;
    // The search runs again after every frame, so the label is caught close to its first frame,
    // before it has risen or shrunk much.
    SecondsUntil([&] { return (label = scene.Find("Coin Text")).Get() != nullptr; }, 3);
    ASSERT_TRUE(label) << "a coin was taken";
    EXPECT_EQ(label->GetComponent<engine::Text>()->text,
              "+" + std::to_string(ScoreTracker::Instance->coinBonus))
        << "the bonus, from the score tracker";
    const engine::Vector3 start = label->Position();
    // In the next 0.3 s the car covers about 5 units. A label that stayed at the coin would miss
    // the tolerance of 0.5 by far.
    const float ahead = start.z - Camera().Position().z;
    EXPECT_GT(start.y, 1.0f) << "above the coin";
    Seconds(0.3f);
    ASSERT_TRUE(label);
    EXPECT_GT(label->Position().y, start.y + 0.5f);
    EXPECT_NEAR(label->Position().z - Camera().Position().z, ahead, 0.5f);
    EXPECT_LT(label->localScale().x, 0.6f) << "shrinking";
    // About 0.3 s of the label's 0.6 s are gone by now, so 0.4 s covers the rest with some frames
    // to spare.
    EXPECT_TRUE(SecondsUntil([&] { return !label->activeSelf(); }, 0.4f))
        << "retired after its 0.6 s";
    EXPECT_TRUE(label) << "kept for a later coin";
}

TEST_F(GameSceneTest, TheTrackIsLaidOnLoadAndRenewedAheadOfTheCar) {
    ASSERT_NE(track, nullptr);
    // No frame has run yet in this test, so these sections come from building the scene alone.
    ASSERT_EQ(track->spawnedSections.size(), 4u) << "the start and three more";
    EXPECT_EQ(track->spawnedSections[0]->sceneObject().Position().z, -sectionLength)
        << "the starting section ends at z = 0";
    EXPECT_EQ(track->spawnedSections[0]->sceneObject().Name(), "Start");

    // Obstacles would stop the car; this is about the track alone.
    car->GetComponent<PlayerHitDetection>()->SetEnabled(false);
    Tap(engine::Key::D);
    // Half a minute at the opening speed of 18 would be some 540 units, far beyond what the
    // sections laid at the start can cover.
    for (int second = 0; second < 30; ++second) {
        Seconds(1.0f);
        const float z = car->sceneObject().Position().z;
        // The laid track may fall short of spawnDistance by one section at most.
        EXPECT_GE(static_cast<float>(track->nextSpawnPositionZ) - z,
                  track->spawnDistance - sectionLength)
            << "the track reaches ahead at second " << second;
        ASSERT_GE(track->spawnedSections.size(), 3u);
        EXPECT_LT(track->spawnedSections[0]->sceneObject().Position().z, z)
            << "the oldest section is never ahead of the car";
        // Without removal the list would keep growing over the drive; the bound of 6 proves that
        // old sections go.
        EXPECT_LE(track->spawnedSections.size(), 6u) << "sections behind are removed";
    }
}

TEST_F(GameSceneTest, ACrashShowsTheCountThenAPressFadesIntoTheNextRun) {
    // Subscribed before the crash, so no event of the run's end can be missed.
    Journal j;
    CrashIntoTheRightWall();
    // Turned 35 degrees, the car's front corner reaches about 1.6 to the side of its centre.
    EXPECT_GT(car->sceneObject().Position().x, kWallInnerX - 2.0f) << "it was the right wall";
    // Kept now because the reset later sets the tracker back to zero, while the count, the stored
    // high score and the final readout are all compared with this value.
    const float score = ScoreTracker::Instance->currentScore;
    const int endScore = static_cast<int>(score);
    ASSERT_GT(endScore, 5);
    ASSERT_LT(endScore, starScores[0]) << "a short run: the first star fills part way";
    // A beat first: the camera shakes about the stopped car, then the end screen opens.
    ASSERT_NE(beat, nullptr);
    EXPECT_GT(beatSeconds, 0.2f);
    EXPECT_FALSE(Panel().activeInHierarchy()) << "not at once";
    Frame();
    // Without a shake the camera sits exactly on its view, as the check after the beat shows, so
    // any distance between the two is the shake.
    EXPECT_GT(
        glm::length(Camera().Position() - transition->drivingCamera->sceneObject().Position()),
        0.01f)
        << "the camera shakes";
    const engine::Vector3 carAt = car->sceneObject().Position();
    const engine::Vector3 toCar = carAt - Camera().Position();
    // The dot product of the two directions is the cosine of the angle between them: 1 means the
    // car is dead ahead.
    EXPECT_GT(glm::dot(glm::normalize(toCar), Camera().Forward()), 0.85f)
        << "the car in view, within 30 degrees of the middle";
    ASSERT_TRUE(SecondsUntil([&] { return Panel().activeInHierarchy(); }, beatSeconds + 0.1f));
    EXPECT_EQ(Camera().Position(), transition->drivingCamera->sceneObject().Position())
        << "the camera back in place";
    // The moment the end screen opens, which the length of the count is measured from.
    const double crashed = engine::Time::Now();
    EXPECT_THAT(ticker->scoreText->text, ::testing::EndsWith("/" + std::to_string(starScores[0])));

    Seconds(0.5f);
    Tap(engine::Key::D);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Game Reset"))
        << "a key press during the count does nothing";
    EXPECT_TRUE(j.entries.empty());

    // The length is judged by the time the Journal noted at the event, so this limit only keeps a
    // count that never ends from hanging the test.
    ASSERT_TRUE(SecondsUntil([&] { return !j.entries.empty(); }, 3));
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished"));
    EXPECT_GE(j.times[0] - crashed, countSeconds);
    EXPECT_LE(j.times[0] - crashed, countSeconds + 0.5) << "a short count for a short run";
    EXPECT_EQ(ticker->scoreText->text, std::to_string(endScore));
    // The fresh data folder holds no high score, so even this short run sets one, and it is
    // announced once.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Highscore reached"), 1);
    EXPECT_NEAR(engine::SettingsStore::Shared().GetFloat(SaveLoadManager::HIGH_SCORE), score, 0.5f)
        << "the count settled the high score";
    engine::SceneObject& firstFill = *ticker->stars[0]->fillingStar;
    EXPECT_TRUE(firstFill.activeSelf());
    // The fill is the share of the star's score: 30 of 100 would give 0.3. The cast matters,
    // because a whole number division of a smaller score by a larger one is 0.
    EXPECT_NEAR(firstFill.localScale().x, static_cast<float>(endScore) / starScores[0], 1e-4f);
    EXPECT_FALSE(ticker->stars[1]->fillingStar->activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(j.entries.size(), 1u) << "the count ends once";

    // The same key that did nothing during the count now starts the reset, since the count is
    // over.
    Tap(engine::Key::D);
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished", "reset"));
    EXPECT_FALSE(Panel().activeSelf()) << "the end screen closes on the reset";
    EXPECT_FALSE(firstFill.activeSelf()) << "and its stars are empty for the next count";
    EXPECT_EQ(ScoreTracker::Instance->currentScore, 0.0f);
    // Raised by hand after the reset event, so the check for 1 further down proves that the
    // difficulty is put back between here and the end of the fade.
    track->currentDifficulty = 3;
    ASSERT_TRUE(SecondsUntil([&] { return ui->Black->color.a >= 1.0f; }, 1));
    EXPECT_LE(engine::Time::Now() - j.times[1], 0.6) << "black about 0.5 s after the reset";
    EXPECT_TRUE(ButtonsClosed()) << "still covered";

    ASSERT_TRUE(SecondsUntil([&] { return j.entries.size() == 3; }, 2));
    // The fade completes two seconds after the reset. The tolerance is just over one frame of
    // 0.0167 s.
    EXPECT_NEAR(j.times[2] - j.times[1], 2.0, 0.02);
    EXPECT_EQ(car->sceneObject().Position(), engine::Vector3(0, 0, carStartZ))
        << "back at the start, behind the cover";
    EXPECT_EQ(track->currentDifficulty, 1);
    EXPECT_EQ(track->spawnedSections.front()->sceneObject().Name(), "Start");
    EXPECT_TRUE(ButtonsOpen());
    ASSERT_TRUE(SecondsUntil([&] { return ui->Black->color.a <= 0.0f; }, 1));
    // The start screen shows the run just ended as the high score, which ties the stored value to
    // the readout.
    EXPECT_EQ(Readout(), fmt::format("High Score\n{}m", endScore));
    EXPECT_NEAR(Camera().Position().z, carStartZ - startView.distance, 1e-4f)
        << "the start view again";

    Tap(engine::Key::A);
    // The first PlayGame came from the key held in the crash helper, the second from this tap.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "PlayGame"), 2);
    EXPECT_TRUE(car->playerActive);
    // Starting a run raises none of the three recorded events.
    EXPECT_EQ(j.entries.size(), 3u);
}

TEST_F(GameSceneTest, ATapSkipsTheCountAndOnlyTheNextTapResets) {
    Journal j;
    CrashAndWaitForTheEndScreen();
    const int endScore = static_cast<int>(ScoreTracker::Instance->currentScore);
    // Long enough to be inside the count and short enough that it has not ended by itself, which
    // the next check confirms.
    Seconds(0.3f);
    ASSERT_TRUE(j.entries.empty()) << "counting";
    Touch();
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished"));
    EXPECT_EQ(ticker->scoreText->text, std::to_string(endScore));
    EXPECT_TRUE(Panel().activeSelf()) << "the same tap does not reset";
    // A skipped count that was still running underneath would reach its end within this wait and
    // add a second "finished".
    Seconds(countSeconds);
    EXPECT_EQ(j.entries.size(), 1u) << "the skipped count never finishes again";

    Touch();
    ASSERT_THAT(j.entries, ::testing::ElementsAre("finished", "reset"));
    // The fade takes 2 s from the reset, so 2.5 s leaves half a second to spare.
    ASSERT_TRUE(SecondsUntil([&] { return j.entries.size() == 3; }, 2.5f));
    EXPECT_EQ(car->sceneObject().Position(), engine::Vector3(0, 0, carStartZ));
}

TEST_F(GameSceneTest, PauseFreezesTheRunExactlyAndShowsThePanelUntilResumed) {
    Tap(engine::Key::RightArrow);
    EXPECT_TRUE(car->playerActive) << "an arrow key starts a run like D";
    Seconds(1.0f);
    engine::SceneObject& panel = Object("Interface/Content/Pause Panel");
    EXPECT_FALSE(panel.activeSelf());
    Tap(engine::Key::Escape);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "paused"));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(panel.activeSelf());
    // Compared later without tolerance: at a time scale of 0 no frame may add even a rounding
    // error to the position or the score.
    const engine::Vector3 at = car->sceneObject().Position();
    const float score = ScoreTracker::Instance->currentScore;
    engine::InputSystem::QueueKey(engine::Key::LeftArrow, true);  // steering does nothing
    Seconds(2.0f);
    // Released, with a frame to take it in, before the game resumes; a key still held would steer
    // the car afterwards.
    engine::InputSystem::QueueKey(engine::Key::LeftArrow, false);
    Frame();
    EXPECT_EQ(car->sceneObject().Position(), at) << "frozen exactly";
    EXPECT_EQ(ScoreTracker::Instance->currentScore, score);
    Tap(engine::Key::P);
    EXPECT_FALSE(panel.activeSelf());
    // The panel closes at once but the time scale comes back later, after a count. The wait is in
    // frames, so it passes even though game time stands still.
    ASSERT_TRUE(SecondsUntil([] { return engine::Time::TimeScale() == 1.0f; }, 3.0f))
        << "moving again after the count";
    Seconds(0.5f);
    // Half a second at 18 units a second is about 9 units, so 5 shows real driving and still
    // leaves room for a slow start.
    EXPECT_GT(car->sceneObject().Position().z, at.z + 5.0f) << "driving again";

    // Raised directly, as the platform would on losing focus. The pause must take effect within
    // the call, since no frame runs before the check.
    engine::AppFocus::OnFocusLost.Raise();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "losing the window's focus pauses";
    EXPECT_TRUE(panel.activeSelf());
    // The on-screen button is an interface button: a press on it goes to the interface (never to
    // the game's touch controls) and resumes.
    const engine::Rect button =
        Object("Interface/Content/Pause Button").GetComponent<engine::UITransform>()->WorldRect();
    const engine::Vector2 centre{button.x + button.width / 2, button.y + button.height / 2};
    auto* events = scene.FindComponent<engine::UIEventSystem>();
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(events->Raycast(centre)) << "the button takes the pointer";
    // Down and up reach the button without a frame in between, and that already counts as a full
    // press.
    events->PointerDown(centre);
    events->PointerUp(centre);
    Frame();
    ASSERT_TRUE(SecondsUntil([] { return engine::Time::TimeScale() == 1.0f; }, 3.0f));
    // The same button works both ways: the press before resumed the game, and this one pauses it.
    events->PointerDown(centre);
    events->PointerUp(centre);
    Frame();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "and pauses again";
}

TEST_F(GameSceneTest, SpaceAndEnterDoWhatATapDoes) {
    Tap(engine::Key::Space);
    EXPECT_TRUE(car->playerActive) << "Space starts the run";
    Seconds(0.5f);
    // Unlike D or A, Space starts the run without choosing a side, so the car is still on the
    // centre line after half a second.
    EXPECT_NEAR(car->sceneObject().Position().x, 0.0f, 1e-4f) << "a key tap does not steer";
    // The run is already on, so the key held by the helper only steers here.
    CrashAndWaitForTheEndScreen();
    Seconds(0.3f);
    Tap(engine::Key::Enter);
    EXPECT_EQ(ticker->scoreText->text,
              std::to_string(static_cast<int>(ScoreTracker::Instance->currentScore)))
        << "Enter skips the count";
    // Enter depends on the state as a tap does: the first press ended the count, and only with the
    // count over does this one reset.
    Tap(engine::Key::Enter);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Game Reset"))
        << "and then starts the next run";
}

}  // namespace

// Each star's label reads its required score, and a long run's count still lasts a few seconds
// at 60 frames a second (each tick is at least a frame).
TEST_F(GameSceneTest, StarLabelsReadTheirScoresAndALongRunsCountLastsAFewSeconds) {
    // Brings up the end screen through a real crash, so the ticker is active when CountScore is
    // called directly below.
    CrashAndWaitForTheEndScreen();
    for (const auto& star : ticker->stars) {
        const engine::SceneObject* goal = star->sceneObject().Find("Goal");
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(goal->GetComponent<engine::Text>()->text,
                  std::to_string(star->requiredScore) + "m");
    }
    // One metre per tick would take 16000 / 60, about 267 s, for the last score. The count has to
    // take larger steps for longer runs to stay under the limit of 4 s.
    for (const float score : {300.0f, 1500.0f, 4000.0f, 16000.0f}) {
        SCOPED_TRACE(score);
        ScoreTracker::Instance->currentScore = score;
        bool finished = false;
        // Subscribed before the count starts, so its end cannot be missed. The callback refers to
        // the local flag of this pass through the loop.
        const uint64_t token =
            ScoreTickerBehaviour::OnTickerFinished.Subscribe([&] { finished = true; });
        ticker->CountScore();
        const double from = engine::Time::Now();
        SecondsUntil([&] { return finished; }, 10);
        // Done before the assertion, which returns from the test on failure and would leave the
        // static event with a reference to a dead local.
        ScoreTickerBehaviour::OnTickerFinished.Unsubscribe(token);
        ASSERT_TRUE(finished);
        // The 0.05 s below the nominal length is three frames of slack.
        EXPECT_GE(engine::Time::Now() - from, countSeconds - 0.05);
        EXPECT_LE(engine::Time::Now() - from, 4.0);
    }
}
