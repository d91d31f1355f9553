/*
 * Assembles the interface as a tree of elements and connects its behaviours. AddInterface makes
 * the canvas and a scaled content element, and the helpers hang their parts under that, each
 * placed through Element and a Place. Creation order matters, since later siblings cover earlier
 * ones. The end screen runs on bound calls: a game start hides the panel and the gold fills, a
 * game end shows the panel and starts the count, and the ticker's events go to the stars.
 */
#include "app/GameInterface.h"

#include <string>

#include "app/CanvasScaler.h"
#include "app/GameAssets.h"
#include "app/QuestPanel.h"
#include "app/SettingsPanel.h"
#include "engine/render/Animator.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITransform.h"
#include "game/presentation/EndScreenBehaviour.h"
#include "game/presentation/FloatingTextManager.h"
#include "game/presentation/ScoreTickerBehaviour.h"
#include "game/presentation/ScoreUI.h"
#include "game/presentation/StarBehaviour.h"
#include "game/presentation/UserInterfaceManager.h"
#include "ui/UIDisplay.h"
#include "ui/UITweenAlpha.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

const Color kWhite{1, 1, 1, 1};
const Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
const Color kPale{0.82f, 0.86f, 0.95f, 1.0f};

// Where an element sits in its parent: anchors, pivot, offset and size (reference pixels).
struct Place {
    // The braces in the helpers below fill these fields by position. All five are Vector2, so
    // reordering them would still compile and silently swap values.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
};

Place Centred(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
// The anchors span the parent from corner to corner and sizeDelta adds nothing to that span, so
// the element keeps the parent's size when the parent changes.
Place Stretched() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}
// Hanging from the parent's top edge, `down` below it.
Place FromTop(float down, Vector2 size) {
    // The pivot is on the element's own top edge, so `down` measures to its top, not its middle. Y
    // grows upwards, hence the minus sign.
    return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -down}, size};
}

// The new element becomes a child of `parent` and is returned for the caller to add components or
// children.
SceneObject& Element(engine::Scene& scene, const char* name, SceneObject& parent, const Place& p) {
    SceneObject& o = scene.CreateObject(name, &parent);
    auto& t = o.AddComponent<engine::UITransform>();
    t.anchorMin = p.anchorMin;
    t.anchorMax = p.anchorMax;
    t.pivot = p.pivot;
    t.anchoredPosition = p.position;
    t.sizeDelta = p.sizeDelta;
    return o;
}

engine::Image& AddImage(SceneObject& o, const char* sprite, Color color) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;  // the halves of the screen steer, not the elements
    return image;
}

engine::Text& AddText(SceneObject& o, std::string text, int32_t size, Color color) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.raycastTarget = false;
    return t;
}

// The box is 170 high with its middle 100 below the top edge, so it spans 15 to 185 below it.
// Inside, the score takes 0 to 136 and the high score 134 to 170, an overlap of 2.
void AddReadout(engine::Scene& scene, SceneObject& content) {
    // Centred pivot: the readout rocks about its middle while a surface effect acts.
    SceneObject& o = Element(scene, "Score", content,
                             {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {420, 170}});
    auto& readout = o.AddComponent<ScoreUI>();
    readout.text =
        &AddText(Element(scene, "Score Text", o, FromTop(0, {420, 136})), "", 60, kWhite);
    readout.highscoreText = &AddText(Element(scene, "High Score Text", o, FromTop(134, {420, 36})),
                                     "", 30, {1.0f, 0.9f, 0.5f, 1.0f});
}

// A steering button: a translucent pad over one bottom half, faded out while driving.
engine::Image& AddButton(engine::Scene& scene, SceneObject& content, const char* name, bool left) {
    // Each pad is anchored across half the width, less 36. On a 540 wide layout that is 270 - 36 =
    // 234, centred in its half: 18 free on each side and a gap of 36 between the pads.
    const float x0 = left ? 0.0f : 0.5f;
    SceneObject& o =
        Element(scene, name, content, {{x0, 0}, {x0 + 0.5f, 0}, {0.5f, 0}, {0, 24}, {-36, 200}});
    engine::Image& pad = AddImage(o, "Rounded", {0.04f, 0.06f, 0.12f, 0.3f});
    // Sits on the pad itself, so the arrow, the label and, on the left, the hint fade along with
    // it.
    o.AddComponent<engine::AlphaGroup>();
    auto& fade = o.AddComponent<Thornquill::UI::UITweenAlpha>();
    fade.tweenDuration = 0.25f;
    auto& display = o.AddComponent<Thornquill::UI::UIDisplay>();
    // One tween serves both directions, so opening and closing take the same quarter of a second.
    display.openTween = &fade;
    display.closeTween = &fade;

    SceneObject& arrow = Element(scene, "Arrow", o, Centred({0, 18}, {64, 56}));
    arrow.SetLocalEulerAngles({0, 0, left ? 90.0f : -90.0f});  // the triangle points up
    AddImage(arrow, "Triangle", {1, 1, 1, 0.85f});
    AddText(Element(scene, "Label", o, Centred({0, -58}, {220, 32})),
            left ? "Steer left" : "Steer right", 24, {1, 1, 1, 0.85f});
    return pad;
}

// At 540 wide the left pad ends at 252, and the offset of 18 brings the hint's middle to 270, the
// screen's centre. It floats 18 above the pad's top edge.
void AddStartHint(engine::Scene& scene, SceneObject& leftButton) {
    // Hung from the left pad's top right corner, half the gap between the pads further right:
    // centred on the screen, and faded with the pads.
    SceneObject& pill =
        Element(scene, "Hint", leftButton, {{1, 1}, {1, 1}, {0.5f, 0}, {18, 18}, {404, 48}});
    AddImage(pill, "Rounded", {0.04f, 0.06f, 0.12f, 0.45f});
    AddText(Element(scene, "Text", pill, Stretched()), "Tap or press A / D to drive", 26, kWhite);
}

// Columns are 120 apart around the row's centre: indices 0, 1 and 2 land at -120, 0 and 120, the
// middle star larger and 14 higher. This assumes three stars; an index of 3 would land at 240,
// outside the 360 wide row.
StarBehaviour& AddStar(engine::Scene& scene, SceneObject& row, int index, int required) {
    const bool middle = index == 1;
    SceneObject& o =
        Element(scene, "Star", row,
                Centred({120.0f * static_cast<float>(index - 1), middle ? 14.0f : 0.0f},
                        middle ? Vector2{112, 112} : Vector2{96, 96}));
    AddImage(o, "Star", {0.26f, 0.29f, 0.38f, 1.0f});
    auto& star = o.AddComponent<StarBehaviour>();
    star.requiredScore = required;
    star.starAnimator = &o.AddComponent<engine::Animator>();
    // A child of the dark star with the same size, so it covers it once active. It starts
    // inactive, leaving the star empty.
    SceneObject& fill = Element(scene, "Fill", o, Stretched());
    AddImage(fill, "Star", kGold);
    fill.SetActive(false);
    // AddEndScreen reads this reference as soon as AddStar returns, to bind the reset of the fill,
    // so it must be set here.
    star.fillingStar = &fill;
    AddText(Element(scene, "Goal", o, {{0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -6}, {110, 28}}),
            std::to_string(required) + "m", 22, kPale);
    return star;
}

// The behaviour sits on the root and only the panel below is switched on and off, so hiding the
// panel leaves the object that raises the events active.
void AddEndScreen(engine::Scene& scene, SceneObject& content) {
    SceneObject& root = Element(scene, "End Screen", content, Stretched());
    auto& screen = root.AddComponent<EndScreenBehaviour>();

    SceneObject& panel = Element(scene, "Panel", root, Centred({0, 40}, {440, 410}));
    AddImage(panel, "Rounded", {0.07f, 0.09f, 0.15f, 0.8f});
    AddText(Element(scene, "Title", panel, FromTop(26, {400, 40})), "Distance", 30, kPale);
    engine::Text& count =
        AddText(Element(scene, "Count", panel, FromTop(68, {400, 100})), "0", 84, kWhite);
    auto& ticker = panel.AddComponent<ScoreTickerBehaviour>();
    ticker.scoreText = &count;
    ticker.tickTime = kCountSeconds;
    ticker.confettiTemplate = &GameAssets::Shared().confettiTemplate();

    SceneObject& row = Element(scene, "Stars", panel, Centred({0, -30}, {360, 120}));
    for (int i = 0; i < static_cast<int>(std::size(kStarScores)); ++i) {
        StarBehaviour& star = AddStar(scene, row, i, kStarScores[i]);
        ticker.stars.emplace_back(&star);
        // Bound calls find their handler by name. The compiler doesn't check these strings, so
        // renaming a handler in StarBehaviour means changing them here too.
        ticker.onActivateStar.AddCall(&star, "OnActivateStarHandler");
        ticker.onFinishedTicking.AddCall(&star, "OnFinishedTickingHandler",
                                         engine::BoundCall::Argument::None);
        // A new run starts with empty stars, the ones the last count never reached included.
        screen.onGameStart
            .AddCall(star.fillingStar.Get(), "SetActive", engine::BoundCall::Argument::Bool)
            .boolArgument = false;
    }
    AddText(Element(scene, "Hint", panel, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 26}, {400, 36}}),
            "Tap to continue", 26, {1, 1, 1, 0.8f});

    screen.onGameStart.AddCall(&panel, "SetActive", engine::BoundCall::Argument::Bool)
        .boolArgument = false;
    // Registered ahead of CountScore because the ticker is a component of this panel, which the
    // call turns on.
    screen.onGameEnd.AddCall(&panel, "SetActive", engine::BoundCall::Argument::Bool).boolArgument =
        true;
    // Bound without an argument, so no score is handed over here.
    screen.onGameEnd.AddCall(&ticker, "CountScore", engine::BoundCall::Argument::None);
}

}  // namespace

void AddInterface(engine::Scene& scene, UserInterfaceManager& manager) {
    SceneObject& canvasObject = scene.CreateObject("Interface");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::UITransform>();
    manager.InGameCanvas = &canvas;

    SceneObject& content = Element(scene, "Content", canvasObject, Stretched());
    content.AddComponent<CanvasScaler>();
    AddReadout(scene, content);
    manager.Left = &AddButton(scene, content, "Left", true);
    manager.Right = &AddButton(scene, content, "Right", false);
    // Needs manager.Left, so the left button has to be made first.
    AddStartHint(scene, manager.Left->sceneObject());
    AddEndScreen(scene, content);
    AddSettingsPanel(scene, content);
    // AddProgression runs here as an argument, so building the interface also adds the wallet, the
    // saver, the quests and the seasonal scenery to the scene.
    AddQuestPanel(scene, content, AddProgression(scene));

    // Last, so it covers everything, and outside the scaled content, so it covers the screen.
    SceneObject& black = Element(scene, "Black", canvasObject, Stretched());
    // Starts with zero alpha, so the cover is invisible until something fades it in.
    manager.Black = &AddImage(black, "", {0, 0, 0, 0});

    // A separate root object, not part of the canvas, as its labels float in the world.
    auto& texts = scene.CreateObject("Floating Texts").AddComponent<FloatingTextManager>();
    texts.coinTextTemplate = &GameAssets::Shared().coinTextTemplate();
    texts.highScoreTextTemplate = &GameAssets::Shared().highScoreTextTemplate();
}
