/*
 * Puts displays through opening, closing, toggling, start events and solo, and checks their state,
 * their scene object and the exact order of events. Display() and Tween() build the parts and
 * subscribe handlers that write to one shared journal. A test then acts, runs frames and empties
 * the journal with Take(), so each check covers just the events since the last one. Tween() does
 * not connect a tween to its display; the test has to set openTween or closeTween itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/engine/ui/UITestScene.h"
#include "ui/UIController.h"
#include "ui/UIDisplay.h"
#include "ui/UITweenAlpha.h"
#include "ui/UITweenScale.h"

using Thornquill::UI::UIController;
using Thornquill::UI::UIDisplay;
using Thornquill::UI::UITween;
using Thornquill::UI::UITweenAlpha;
using Thornquill::UI::UITweenScale;
using DisplayState = UIDisplay::DisplayState;
using Journal = std::vector<std::string>;

namespace {

// Exact in binary, so eight frames make exactly 1 s. A tween on default settings takes nine
// frames: one for its zero delay and eight that move it.
constexpr float kDt = 0.125f;

struct UIDisplayTest : ::testing::Test {
    test::UITestScene ui;
    Journal journal;

    // A display that journals its own events and those of its tweens.
    UIDisplay& Display(const std::string& name, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = ui.Panel(name, {0, 0}, {200, 200}, parent);
        auto& d = o.AddComponent<UIDisplay>();
        d.OnDisplayOpen.Subscribe([this, name](UIDisplay&) { journal.push_back(name + ".open"); });
        d.OnDisplayClose.Subscribe(
            [this, name](UIDisplay&) { journal.push_back(name + ".close"); });
        return d;
    }
    // OnTweenEnd is not journalled here, so a finished tween leaves one inEnd or outEnd entry. The
    // label is captured by value because the handlers outlive this call.
    template <class T>
    T& Tween(UIDisplay& d, const std::string& label) {
        auto& t = d.sceneObject().AddComponent<T>();
        t.OnTweenInStart.Subscribe([this, label] { journal.push_back(label + ".inStart"); });
        t.OnTweenOutStart.Subscribe([this, label] { journal.push_back(label + ".outStart"); });
        t.OnTweenInEnd.Subscribe([this, label] { journal.push_back(label + ".inEnd"); });
        t.OnTweenOutEnd.Subscribe([this, label] { journal.push_back(label + ".outEnd"); });
        return t;
    }
    Journal Take() { return std::exchange(journal, {}); }
};

}  // namespace

TEST_F(UIDisplayTest, StateFollowsTheTweensAndRepeatedOpensAreIgnored) {
    UIDisplay& d = Display("D");
    auto& pop = Tween<UITweenScale>(d, "pop");
    d.openTween = d.closeTween = &pop;
    EXPECT_EQ(DisplayState::Open, d.CurrentDisplayState());

    d.Close();
    d.Close();
    EXPECT_EQ(DisplayState::Closing, d.CurrentDisplayState());
    // IsOpen follows the direction, not the arrival: it is false from the start of a close and
    // true from the start of an open.
    EXPECT_FALSE(d.IsOpen());
    ui.Frames(9, kDt);
    EXPECT_EQ(DisplayState::Closed, d.CurrentDisplayState());
    EXPECT_FALSE(d.sceneObject().activeSelf());
    EXPECT_EQ((Journal{"D.close", "pop.outStart", "pop.outEnd"}), Take());

    d.Open();
    d.Open();
    EXPECT_EQ(DisplayState::Opening, d.CurrentDisplayState());
    EXPECT_TRUE(d.IsOpen());
    EXPECT_EQ((Journal{"D.open", "pop.inStart"}), Take()) << "one open, one tween";
    ui.Frames(9, kDt);
    EXPECT_EQ(DisplayState::Open, d.CurrentDisplayState());
}

TEST_F(UIDisplayTest, OpeningDuringACloseFinishesTheCloseFirstAndToggleReverses) {
    UIDisplay& d = Display("D");
    auto& pop = Tween<UITweenScale>(d, "pop");
    d.openTween = d.closeTween = &pop;

    d.Close();
    ui.Frames(3, kDt);
    Take();
    d.Open();
    // The display raises its own event, then finishes the running close tween, and only then
    // starts the open. One tween serves both directions, so starting it again without finishing
    // would drop the outEnd.
    EXPECT_EQ((Journal{"D.open", "pop.outEnd", "pop.inStart"}), Take());
    EXPECT_EQ(DisplayState::Opening, d.CurrentDisplayState());
    EXPECT_FLOAT_EQ(0.0f, d.sceneObject().localScale().x) << "the open starts from closed";

    ui.Frames(2, kDt);
    d.Toggle();
    EXPECT_EQ(DisplayState::Closing, d.CurrentDisplayState());
    EXPECT_EQ((Journal{"D.close", "pop.inEnd", "pop.outStart"}), Take());
    // No frame runs between the two toggles, so even a close that has not moved yet is finished
    // with outEnd first.
    d.Toggle();
    EXPECT_EQ(DisplayState::Opening, d.CurrentDisplayState());
    EXPECT_EQ((Journal{"D.open", "pop.outEnd", "pop.inStart"}), Take());
}

TEST_F(UIDisplayTest, AnOpenTweenOfAnotherKindBringsTheCloseTweenBackInAtOnce) {
    UIDisplay& d = Display("D");
    d.sceneObject().AddComponent<engine::AlphaGroup>();
    auto& pop = Tween<UITweenScale>(d, "pop");
    auto& fade = Tween<UITweenAlpha>(d, "fade");
    d.openTween = &pop;
    d.closeTween = &fade;

    d.Close();
    ui.Frames(9, kDt);
    EXPECT_FLOAT_EQ(0.0f, d.sceneObject().GetComponent<engine::AlphaGroup>()->alpha);
    EXPECT_EQ(DisplayState::Closed, d.CurrentDisplayState());
    Take();

    d.Open();
    // The open tween starts to run while the close tween is taken to its in pose within the same
    // call. Without that the alpha would stay at 0 from the close and the scale would grow on an
    // invisible panel. The state is Opening because pop still has frames to go.
    EXPECT_EQ((Journal{"D.open", "pop.inStart", "fade.inStart", "fade.inEnd"}), Take());
    EXPECT_FLOAT_EQ(1.0f, d.sceneObject().GetComponent<engine::AlphaGroup>()->alpha);
    EXPECT_EQ(DisplayState::Opening, d.CurrentDisplayState());
}

TEST_F(UIDisplayTest, ADisplayWithOnlyACloseTweenIsShownAgainWhenOpened) {
    // With no open tween nothing would undo the close tween's out pose: the display would be
    // open but invisible. Opening brings the close tween back in at once.
    UIDisplay& d = Display("D");
    auto& group = d.sceneObject().AddComponent<engine::AlphaGroup>();
    auto& fade = Tween<UITweenAlpha>(d, "fade");
    d.closeTween = &fade;

    d.Close();
    ui.Frames(9, kDt);
    EXPECT_EQ(DisplayState::Closed, d.CurrentDisplayState());
    EXPECT_FLOAT_EQ(0.0f, group.alpha);
    Take();

    d.Open();
    EXPECT_EQ(DisplayState::Open, d.CurrentDisplayState());
    EXPECT_TRUE(d.sceneObject().activeSelf());
    EXPECT_FLOAT_EQ(1.0f, group.alpha);
    EXPECT_EQ((Journal{"D.open", "fade.inStart", "fade.inEnd"}), Take());

    // Opening during the fade out finishes it, then shows the panel.
    d.Close();
    ui.Frames(3, kDt);
    d.Open();
    EXPECT_EQ(DisplayState::Open, d.CurrentDisplayState());
    EXPECT_FLOAT_EQ(1.0f, group.alpha);
}

TEST_F(UIDisplayTest, TheStartEventActsOnTheFirstFrame) {
    struct Case {
        const char* name;
        UIDisplay::StartEvent start;
        DisplayState after;
        float scale;
        Journal events;
    };
    // Each name is both display name and tween label, which lets the loop below pick out its
    // events. Open is still at scale 0 after one frame because its tween has only begun; Enabled
    // and Disabled arrive at once, with start and end events together.
    const Case cases[] = {
        {"None", UIDisplay::StartEvent::None, DisplayState::Open, 1, {}},
        {"Open",
         UIDisplay::StartEvent::Open,
         DisplayState::Opening,
         0,
         {"Open.open", "Open.inStart"}},
        {"Enabled",
         UIDisplay::StartEvent::Enabled,
         DisplayState::Open,
         1,
         {"Enabled.open", "Enabled.inStart", "Enabled.inEnd"}},
        {"Disabled",
         UIDisplay::StartEvent::Disabled,
         DisplayState::Closed,
         0,
         {"Disabled.close", "Disabled.outStart", "Disabled.outEnd"}},
    };
    // Tweens and start events are set inside the load, so they are in place before the first frame
    // acts on them.
    ui.scene.BeginLoad();
    std::vector<UIDisplay*> displays;
    for (const Case& c : cases) {
        UIDisplay& d = Display(c.name);
        auto& pop = Tween<UITweenScale>(d, c.name);
        d.openTween = d.closeTween = &pop;
        d.startEvent = c.start;
        displays.push_back(&d);
    }
    ui.scene.EndLoad();
    EXPECT_EQ(Journal{}, Take()) << "nothing before the first frame";
    ui.Frames(1, kDt);
    const Journal all = Take();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.after, displays[i]->CurrentDisplayState());
        EXPECT_FLOAT_EQ(c.scale, displays[i]->sceneObject().localScale().x);
        Journal mine;
        for (const std::string& e : all) {
            // rfind with position 0 can match at the start only, which makes this a prefix test.
            // Order is checked within each display, not between displays.
            if (e.rfind(std::string(c.name) + ".", 0) == 0) mine.push_back(e);
        }
        EXPECT_EQ(c.events, mine);
    }
}

// By the end of the load a display with parents has taken the controller found among them, or has
// had its field cleared if there is none. A display without a parent keeps the field as it was
// set.
TEST_F(UIDisplayTest, TheHierarchyDecidesTheControllerAndSoloNeedsOne) {
    engine::SceneObject& menu = ui.scene.CreateObject("Menu", ui.canvasObject);
    auto& controller = menu.AddComponent<UIController>();

    // A display whose parents hold no controller loses the designer's choice.
    ui.scene.BeginLoad();
    UIDisplay& stray = Display("Stray");
    stray.controller = &controller;
    UIDisplay& member = Display("Member", &menu);
    engine::SceneObject& rootObject = ui.scene.CreateObject("Root");
    auto& root = rootObject.AddComponent<UIDisplay>();
    root.controller = &controller;  // no parent: the designer's choice stands
    ui.scene.EndLoad();

    EXPECT_FALSE(stray.controller);
    EXPECT_EQ(&controller, member.controller.Get());
    EXPECT_EQ(&controller, root.controller.Get());
    // root is listed through its field alone, although it does not sit under the menu.
    ASSERT_EQ(2u, controller.Displays().size());
    EXPECT_EQ(&member, controller.Displays()[0].Get());
    EXPECT_EQ(&root, controller.Displays()[1].Get());

    engine::LogCapture log;
    stray.Solo();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "(Thornquill/UI/UIDisplay): Attempting to solo a UIDisplay without a "
                             "UIController"));
    EXPECT_EQ(Journal{}, Take()) << "and nothing else";

    member.Solo();
    // root was added without Display(), so its close leaves no journal entry; the inactive object
    // below is the evidence.
    EXPECT_EQ(Journal{}, Take()) << "the member is open already; only the other one closes";
    EXPECT_FALSE(rootObject.activeSelf());
    EXPECT_EQ(DisplayState::Open, member.CurrentDisplayState());
}
