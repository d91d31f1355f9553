/*
 * Runs tweens on one panel in fixed frames and checks pose, state, visibility and event order
 * after each step. Scale() adds a scale tween to the fixture's panel and has Record() write its
 * events to the journal, which Take() reads and empties. The pose at the moment a tween is added
 * becomes its in pose, so tests that need another one set it first. Even a zero delay takes one
 * frame, so a 1 s tween without delay lasts nine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/engine/ui/UITestScene.h"
#include "ui/UITweenAlpha.h"
#include "ui/UITweenPosition.h"
#include "ui/UITweenScale.h"

using Thornquill::TweenCurve;
using Thornquill::UI::UITween;
using Thornquill::UI::UITweenAlpha;
using Thornquill::UI::UITweenPosition;
using Thornquill::UI::UITweenScale;
using State = UITween::State;
using Journal = std::vector<std::string>;

namespace {

// Frame times that are exact in binary, so "exactly 1 s" means exactly.
constexpr float kDt = 0.125f;

// A completed tween writes inEnd or outEnd and then the general end, so a test can see what
// happens between the two.
void Record(UITween& tween, Journal& journal) {
    tween.OnTweenInStart.Subscribe([&journal] { journal.push_back("inStart"); });
    tween.OnTweenInEnd.Subscribe([&journal] { journal.push_back("inEnd"); });
    tween.OnTweenOutStart.Subscribe([&journal] { journal.push_back("outStart"); });
    tween.OnTweenOutEnd.Subscribe([&journal] { journal.push_back("outEnd"); });
    tween.OnTweenEnd.Subscribe([&journal] { journal.push_back("end"); });
}

// ui has to be declared before panel, which is initialised from it in declaration order.
struct UITweenTest : ::testing::Test {
    test::UITestScene ui;
    engine::SceneObject& panel = ui.Panel("Panel", {0, 0}, {400, 300});
    Journal journal;

    // The time scale is static and outlives a test. The real-time test ends with it at 0, which
    // would freeze the scaled tweens of a test run after it.
    ~UITweenTest() override { engine::Time::SetTimeScale(1.0f); }

    UITweenScale& Scale(float duration = 1.0f, float delay = 0.0f) {
        auto& t = panel.AddComponent<UITweenScale>();
        t.tweenDuration = duration;
        t.tweenDelay = delay;
        Record(t, journal);
        return t;
    }
    float ScaleX() const { return panel.localScale().x; }
    Journal Take() { return std::exchange(journal, {}); }
};

}  // namespace

TEST_F(UITweenTest, ATweenInHoldsItsOutPoseThroughTheDelayThenFollowsTheCurve) {
    UITweenScale& tween = Scale(1.0f, 0.5f);
    // The tween rests In at this point, yet TweenIn is not ignored: it goes back to the out pose
    // and runs the whole way again.
    tween.TweenIn();
    EXPECT_EQ(State::TweeningIn, tween.TweenState());
    EXPECT_FLOAT_EQ(0.0f, ScaleX()) << "the start pose is applied at once";
    EXPECT_EQ(Journal{"inStart"}, Take());

    ui.Frames(4, kDt);  // 0.5 s: the delay has just run out
    EXPECT_FLOAT_EQ(0.0f, ScaleX());
    // Progress counts from the end of the delay: (1.0 - 0.5) / 1.0 = 0.5.
    ui.Frames(4, kDt);  // 1.0 s
    EXPECT_FLOAT_EQ(0.5f, ScaleX());
    ui.Frames(3, kDt);  // 1.375 s
    EXPECT_EQ(State::TweeningIn, tween.TweenState());
    EXPECT_EQ(Journal{}, Take());
    ui.Frames(1, kDt);  // 1.5 s
    EXPECT_FLOAT_EQ(1.0f, ScaleX());
    EXPECT_EQ(State::In, tween.TweenState());
    EXPECT_EQ((Journal{"inEnd", "end"}), Take());
    ui.Frames(4, kDt);
    EXPECT_EQ(Journal{}, Take()) << "the routine has ended";
}

TEST_F(UITweenTest, AnInBackTweenOutOvershootsThenShrinksToNothingAndDeactivates) {
    // Set before the tween is added, because that is when the in pose is taken; the tween in below
    // returns to 2, not to 1.
    panel.SetLocalScale({2, 2, 1});
    UITweenScale& tween = Scale(1.0f);
    // InBack dips below 0 at first. A tween out goes from 1 down to 0, so the dip takes t above 1
    // and the scale above its starting 2.
    tween.tweenCurve.easeType = TweenCurve::EaseType::InBack;
    tween.TweenOut();
    EXPECT_FLOAT_EQ(2.0f, ScaleX());
    float peak = 0;
    while (tween.TweenState() == State::TweeningOut && engine::Time::FrameCount() < 100) {
        ui.Frames(1, kDt);
        peak = std::max(peak, ScaleX());
    }
    EXPECT_GT(peak, 2.0f) << "t goes above 1 on the way";
    EXPECT_FLOAT_EQ(0.0f, ScaleX());
    EXPECT_EQ(State::Out, tween.TweenState());
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ((Journal{"outStart", "outEnd", "end"}), Take());
    EXPECT_EQ(9u, engine::Time::FrameCount()) << "one frame of zero delay, then eight of 0.125 s";

    tween.TweenIn();
    EXPECT_TRUE(panel.activeSelf()) << "a tween in shows the panel first";
    ui.Frames(9, kDt);
    EXPECT_FLOAT_EQ(2.0f, ScaleX()) << "in means the pose at initialisation";
}

TEST_F(UITweenTest, ToggleDuringATweenInStartsOutFromTheFullPoseWithoutEndEvents) {
    UITweenScale& tween = Scale(1.0f);
    tween.TweenIn();
    ui.Frames(5, kDt);  // the delay frame and half the tween
    EXPECT_FLOAT_EQ(0.5f, ScaleX());
    // Reversing drops the tween in without finishing it, so no inEnd or end appears. The scale
    // jumps from 0.5 to 1 because the new direction starts from its own first pose.
    tween.ToggleTween();
    EXPECT_EQ(State::TweeningOut, tween.TweenState());
    EXPECT_FLOAT_EQ(1.0f, ScaleX()) << "the out direction starts at t = 1, not where it was";
    ui.Frames(9, kDt);
    EXPECT_EQ((Journal{"inStart", "outStart", "outEnd", "end"}), Take());
    tween.ToggleTween();
    EXPECT_EQ(State::TweeningIn, tween.TweenState());
}

TEST_F(UITweenTest, RealTimeTweensRunWhileThePauseHoldsTheirDelay) {
    UITweenScale& tween = Scale(1.0f);
    tween.obeyTimescale = false;
    engine::Time::SetTimeScale(0.0f);
    tween.TweenIn();
    // Scaled time stands still, yet the zero delay ends after one frame and the other eight
    // advance on unscaled time.
    ui.Frames(9, kDt);
    EXPECT_EQ(State::In, tween.TweenState()) << "no delay: real time carries it through";
    EXPECT_FLOAT_EQ(1.0f, ScaleX());

    tween.tweenDelay = 0.25f;
    tween.TweenOut();
    ui.Frames(40, kDt);
    EXPECT_EQ(State::TweeningOut, tween.TweenState()) << "the delay is always scaled time";
    EXPECT_FLOAT_EQ(1.0f, ScaleX());
    engine::Time::SetTimeScale(1.0f);
    ui.Frames(2 + 8, kDt);
    EXPECT_EQ(State::Out, tween.TweenState());

    // A scaled tween stands still while paused.
    tween.obeyTimescale = true;
    tween.tweenDelay = 0;
    tween.TweenIn();
    ui.Frames(3, kDt);
    engine::Time::SetTimeScale(0.0f);
    const float frozen = ScaleX();
    ui.Frames(20, kDt);
    EXPECT_FLOAT_EQ(frozen, ScaleX());
    EXPECT_EQ(State::TweeningIn, tween.TweenState());
}

TEST_F(UITweenTest, CancelGoesBackSilentlyAndFinishJumpsAheadWithEvents) {
    UITweenScale& tween = Scale(1.0f);
    tween.FinishTween();
    tween.CancelTween();
    EXPECT_EQ(State::In, tween.TweenState());
    EXPECT_EQ(Journal{}, Take()) << "nothing to finish or cancel";

    tween.TweenIn();
    ui.Frames(4, kDt);
    Take();
    // Cancelling goes to the pose the direction started from, not to the state before the call:
    // the tween was In before TweenIn, yet it ends Out with the panel hidden.
    tween.CancelTween();
    EXPECT_EQ(State::Out, tween.TweenState());
    EXPECT_FLOAT_EQ(0.0f, ScaleX());
    EXPECT_FALSE(panel.activeSelf());
    ui.Frames(10, kDt);
    EXPECT_EQ(Journal{}, Take());

    tween.TweenIn();
    ui.Frames(4, kDt);
    tween.TweenOut();
    ui.Frames(2, kDt);
    tween.CancelTween();
    EXPECT_EQ(State::In, tween.TweenState());
    EXPECT_FLOAT_EQ(1.0f, ScaleX());
    EXPECT_TRUE(panel.activeSelf());

    tween.TweenOut();
    ui.Frames(3, kDt);
    Take();
    tween.FinishTween();
    EXPECT_EQ(State::Out, tween.TweenState());
    EXPECT_FALSE(panel.activeSelf());
    ui.Frames(10, kDt);
    EXPECT_EQ((Journal{"outEnd", "end"}), Take()) << "once, and the routine is gone";
}

TEST_F(UITweenTest, InstantOperationsFinishTheRunningTweenThenRaiseTheirOwnEvents) {
    UITweenScale& tween = Scale(1.0f);
    tween.TweenOut();
    ui.Frames(3, kDt);
    // Finishing the tween out comes first and hides the panel, so the tween in has to show it
    // again.
    tween.InstantTweenIn();
    EXPECT_EQ(State::In, tween.TweenState());
    EXPECT_FLOAT_EQ(1.0f, ScaleX());
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_EQ((Journal{"outStart", "outEnd", "end", "inStart", "inEnd", "end"}), Take());

    tween.InstantTweenOut();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FLOAT_EQ(0.0f, ScaleX());
    EXPECT_EQ((Journal{"outStart", "outEnd", "end"}), Take());
}

TEST_F(UITweenTest, DeactivatingThePanelStopsTheTweenAndKeepsItsState) {
    UITweenScale& tween = Scale(1.0f);
    tween.TweenIn();
    ui.Frames(3, kDt);
    panel.SetActive(false);
    // Showing the panel again does not resume the routine; the state stays at TweeningIn with
    // nothing running.
    panel.SetActive(true);
    const float stopped = ScaleX();
    ui.Frames(20, kDt);
    EXPECT_FLOAT_EQ(stopped, ScaleX());
    EXPECT_EQ(State::TweeningIn, tween.TweenState());
    EXPECT_EQ(Journal{"inStart"}, Take());
}

TEST_F(UITweenTest, ATweenThatCannotRunArrivesAtOnce) {
    engine::SceneObject& parent = ui.Element("Parent", {0, 0}, {500, 500}).sceneObject();
    panel.SetParent(&parent, false);
    UITweenScale& tween = Scale(1.0f);
    parent.SetActive(false);
    // The panel itself is active, but a hidden parent is enough to make the tween arrive within
    // the call.
    tween.TweenIn();
    EXPECT_EQ(State::In, tween.TweenState()) << "under a hidden parent no routine can run";
    EXPECT_FLOAT_EQ(1.0f, ScaleX());
    EXPECT_EQ((Journal{"inStart", "inEnd", "end"}), Take());

    parent.SetActive(true);
    panel.SetActive(false);
    // Unlike a tween in, a tween out does not show a hidden panel first, so it arrives at once.
    tween.TweenOut();
    EXPECT_EQ(State::Out, tween.TweenState()) << "already hidden";
    EXPECT_EQ((Journal{"outStart", "outEnd", "end"}), Take());
}

TEST_F(UITweenTest, AnEndHandlerMayStartTheNextTweenAndItStaysUnderControl) {
    UITweenScale& tween = Scale(1.0f);
    bool popBack = true;
    tween.OnTweenOutEnd.Subscribe([&] {
        // The flag lets the handler restart the tween just once; otherwise the second outEnd would
        // start another tween in.
        if (std::exchange(popBack, false)) tween.TweenIn();
    });
    tween.TweenOut();
    ui.Frames(9, kDt);
    EXPECT_EQ(State::TweeningIn, tween.TweenState());
    ui.Frames(3, kDt);
    tween.TweenOut();  // must replace the tween in that the handler started
    ui.Frames(20, kDt);
    EXPECT_EQ(State::Out, tween.TweenState());
    // inStart stands between outEnd and end because the handler runs inside OnTweenOutEnd, before
    // OnTweenEnd is raised. No inEnd follows, since the second TweenOut replaced that tween in.
    EXPECT_EQ((Journal{"outStart", "outEnd", "inStart", "end", "outStart", "outEnd", "end"}),
              Take());
}

TEST_F(UITweenTest, AZeroLengthTweenEndsAtItsEndPoseAfterItsDelay) {
    UITweenScale& tween = Scale(0.0f, 0.25f);
    tween.TweenOut();
    ui.Frames(1, kDt);
    EXPECT_EQ(State::TweeningOut, tween.TweenState());
    EXPECT_FLOAT_EQ(1.0f, ScaleX());
    // This frame completes the 0.25 s delay and ends the tween too; a zero length needs no frame
    // of its own.
    ui.Frames(1, kDt);
    EXPECT_EQ(State::Out, tween.TweenState());
    EXPECT_FLOAT_EQ(0.0f, ScaleX());
    tween.TweenIn();
    ui.Frames(2, kDt);
    EXPECT_EQ(State::In, tween.TweenState());
    EXPECT_FLOAT_EQ(1.0f, ScaleX()) << "not left showing the out pose";
}

TEST_F(UITweenTest, AnUnsetCustomCurveEasesLinearly) {
    UITweenScale& tween = Scale(1.0f);
    tween.tweenCurve.easeType = TweenCurve::EaseType::Custom;
    tween.TweenIn();
    // One delay frame, then 2 x 0.125 = 0.25 of progress, which a linear curve returns unchanged.
    ui.Frames(3, kDt);
    EXPECT_FLOAT_EQ(0.25f, ScaleX());
    tween.tweenCurve.easeType = TweenCurve::EaseType::In;  // takes effect on the next frame
    // The elapsed time carries on when the curve changes, so the new curve is evaluated at 0.375
    // and not from 0.
    ui.Frames(1, kDt);
    EXPECT_FLOAT_EQ(TweenCurve::EaseIn().Evaluate(0.375f), ScaleX());
}

TEST_F(UITweenTest, AlphaTweensFadeTheAlphaGroupFromItsStartingOpacity) {
    auto& group = panel.AddComponent<engine::AlphaGroup>();
    // Taken as the in opacity when the tween is added, so halfway out reads 0.8 x 0.5 = 0.4.
    group.alpha = 0.8f;
    auto& fade = panel.AddComponent<UITweenAlpha>();
    fade.TweenOut();
    EXPECT_FLOAT_EQ(0.8f, group.alpha);
    ui.Frames(5, kDt);
    EXPECT_FLOAT_EQ(0.4f, group.alpha);
    ui.Frames(4, kDt);
    EXPECT_FLOAT_EQ(0.0f, group.alpha);
    fade.InstantTweenIn();
    EXPECT_FLOAT_EQ(0.8f, group.alpha);

    // Has to exist before the tween is added, as the message is logged during AddComponent.
    engine::LogCapture log;
    engine::SceneObject& bare = ui.Panel("Bare", {0, 0}, {10, 10});
    auto& lost = bare.AddComponent<UITweenAlpha>();
    EXPECT_TRUE(log.ContainsText("has no alpha group")) << "said once, at initialisation";
    lost.TweenOut();
    ui.Frames(9, kDt);
    EXPECT_EQ(State::Out, lost.TweenState()) << "it still runs its course";
}

namespace {

struct EdgeCase {
    const char* name;
    UITweenPosition::Edge edge;
    UITweenPosition::EdgeType from;
    engine::Vector2 expected;
};

}  // namespace

TEST_F(UITweenTest, PositionTweensLeaveBeyondTheChosenEdge) {
    using Edge = UITweenPosition::Edge;
    using From = UITweenPosition::EdgeType;
    // The panel (400 x 300, pivot 0.5) starts at (30, 40) in a 600 x 800 parent, on a
    // 1080 x 1920 screen; the buffer is 20.
    engine::SceneObject& parent = ui.Element("Parent", {0, 0}, {600, 800}).sceneObject();
    panel.SetParent(&parent, false);
    panel.GetComponent<engine::UITransform>()->anchoredPosition = {30, 40};
    auto& slide = panel.AddComponent<UITweenPosition>();
    slide.autoPosition = true;
    slide.edgeBuffer = 20;
    // The distance is half the rectangle plus half the panel plus the buffer: 540 + 200 + 20 = 760
    // right of the screen, 960 + 150 + 20 = 1130 above the canvas, 300 + 200 + 20 = 520 right of
    // the parent. The starting offset plays no part on the moving axis and is kept on the other.
    const EdgeCase cases[] = {
        {"right of the screen", Edge::Right, From::Screen, {760, 40}},
        {"left of the screen", Edge::Left, From::Screen, {-760, 40}},
        {"top of the canvas", Edge::Top, From::Canvas, {30, 1130}},
        {"bottom of the canvas", Edge::Bottom, From::Canvas, {30, -1130}},
        {"right of the parent", Edge::Right, From::Parent, {520, 40}},
        {"top of the parent", Edge::Top, From::Parent, {30, 570}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Edge and rectangle are read again at each tween out, so one component can go through all
        // the cases.
        slide.outEdge = c.edge;
        slide.getEdgeFrom = c.from;
        slide.InstantTweenOut();
        EXPECT_EQ(c.expected, panel.GetComponent<engine::UITransform>()->anchoredPosition);
        slide.InstantTweenIn();
        EXPECT_EQ(engine::Vector2(30, 40),
                  panel.GetComponent<engine::UITransform>()->anchoredPosition);
    }
    EXPECT_EQ(ui.canvas->Transform(), slide.canvasTransform.Get()) << "looked up once, kept";

    // Halfway out to the right of the screen.
    slide.outEdge = Edge::Right;
    slide.getEdgeFrom = From::Screen;
    slide.TweenOut();
    // One delay frame, then four of eight: 30 + (760 - 30) / 2 = 395.
    ui.Frames(5, kDt);
    EXPECT_EQ(engine::Vector2(395, 40),
              panel.GetComponent<engine::UITransform>()->anchoredPosition);
    slide.FinishTween();

    // Manual mode, and an edge value outside the four, use outPosition.
    slide.InstantTweenIn();
    slide.outPosition = {-5, -6};
    slide.outEdge = static_cast<Edge>(7);
    slide.InstantTweenOut();
    EXPECT_EQ(engine::Vector2(-5, -6), panel.GetComponent<engine::UITransform>()->anchoredPosition);
    slide.InstantTweenIn();
    slide.autoPosition = false;
    // A valid edge again, so that only the switched-off autoPosition can account for the result.
    slide.outEdge = Edge::Right;
    slide.InstantTweenOut();
    EXPECT_EQ(engine::Vector2(-5, -6), panel.GetComponent<engine::UITransform>()->anchoredPosition);

    // SetOutPosition takes the current position.
    panel.GetComponent<engine::UITransform>()->anchoredPosition = {1, 2};
    slide.SetOutPosition();
    EXPECT_EQ(engine::Vector2(1, 2), slide.outPosition);
}
