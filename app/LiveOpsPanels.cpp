/*
 * Builds four panels out of plain scene objects and wires them by bound calls, so showing, hiding
 * and answering need no code of their own here. AddLiveOpsPanels runs the four builders; Layout,
 * Fill, AddButton and AddCover make the parts they share. A button's call names its target and a
 * method as a string, so a method renamed in its class must be renamed here too. The end screen
 * must already be under the content, because the leaderboard hangs from it.
 */
#include "app/LiveOpsPanels.h"

#include <memory>
#include <string>

#include "app/RowLayout.h"
#include "app/RunLeaderboard.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITransform.h"
#include "game/presentation/EndScreenBehaviour.h"
#include "game/presentation/ModalPanel.h"
#include "game/presentation/UserInterfaceManager.h"
#include "mobile/menus/AdButton.h"
#include "mobile/menus/AutoScrollAdButtons.h"
#include "mobile/menus/RateMePopUp.h"
#include "mobile/menus/TOSMenu.h"

namespace {

using engine::BoundCall;
using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using namespace MobileGameSystems::Menus;

// The fourth number is opacity. Gold with ink text marks the answer a panel leads with, the calm
// blue with paper text the other one.
const Color kCard{0.07f, 0.09f, 0.15f, 0.94f};
const Color kGoldButton{1.0f, 0.78f, 0.2f, 1.0f};
const Color kCalmButton{0.22f, 0.3f, 0.46f, 1.0f};
const Color kInk{0.08f, 0.08f, 0.1f, 1.0f};
const Color kPaper{0.9f, 0.92f, 0.97f, 1.0f};

// Builds elements under one parent: rectangles placed by their centre (or stretched over it).
class Layout {
public:
    // Keeps references only, so a Layout must not outlive its scene or parent; most are
    // temporaries used for a single element.
    Layout(engine::Scene& scene, SceneObject& parent) : scene_(scene), parent_(parent) {}

    SceneObject& At(const char* name, Vector2 centre, Vector2 size) {
        SceneObject& o = scene_.CreateObject(name, &parent_);
        auto& t = o.AddComponent<engine::UITransform>();
        t.anchoredPosition = centre;
        t.sizeDelta = size;
        return o;
    }
    // With the anchors on the parent's opposite corners, sizeDelta counts as a difference from the
    // parent's size, so the zero size passed to At means an exact fit.
    SceneObject& Over(const char* name) {
        SceneObject& o = At(name, {0, 0}, {0, 0});
        auto& t = *o.GetComponent<engine::UITransform>();
        t.anchorMin = {0, 0};
        t.anchorMax = {1, 1};
        return o;
    }
    engine::Text& Label(const char* name, Vector2 centre, Vector2 size, std::string text,
                        int32_t fontSize, Color color) {
        auto& label = At(name, centre, size).AddComponent<engine::Text>();
        label.text = std::move(text);
        label.fontSize = fontSize;
        label.color = color;
        // Text never takes the pointer, so a press on a button's label lands on the button's own
        // image.
        label.raycastTarget = false;
        return label;
    }

private:
    engine::Scene& scene_;
    SceneObject& parent_;
};

// catchesPointer decides whether a press stops at this image or goes on to what lies beneath;
// buttons and covers pass true, decoration false.
engine::Image& Fill(SceneObject& o, const char* sprite, Color color, bool catchesPointer) {
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = catchesPointer;
    return image;
}

// A rounded button with a centred label; the label is returned for code that retitles it.
engine::Button& AddButton(engine::Scene& scene, SceneObject& parent, const char* name,
                          Vector2 centre, Vector2 size, const char* text, Color color,
                          Color textColor, engine::Text** label = nullptr) {
    SceneObject& o = Layout(scene, parent).At(name, centre, size);
    Fill(o, "Rounded", color, true);
    auto& button = o.AddComponent<engine::Button>();
    // The label is a child as large as the button, so it moves and hides with it. Its font size is
    // 26 whatever the button's size, so long texts need a wider button.
    engine::Text& t = Layout(scene, o).Label("Label", {0, 0}, size, text, 26, textColor);
    if (label) *label = &t;
    return button;
}

// A dimmed cover over the whole interface with a card in the middle. Only the card's buttons
// take the pointer: a press anywhere else still reaches the game.
SceneObject& AddCover(engine::Scene& scene, SceneObject& content, const char* name,
                      Vector2 cardSize) {
    // The dimmed cover takes the pointer, so a tap beside the card never starts a run under it.
    SceneObject& cover = Layout(scene, content).Over(name);
    Fill(cover, "", {0, 0, 0, 0.55f}, true);
    // The panel sits on the cover, not on the card, so callers that need its onBack must go
    // through the card's parent.
    cover.AddComponent<ModalPanel>();
    SceneObject& card = Layout(scene, cover).At("Card", {0, 0}, cardSize);
    // The card leaves the pointer alone, so a press between its buttons falls to the cover behind
    // it.
    Fill(card, "Rounded", kCard, false);
    return card;
}

// The terms logic sits on the cover itself, which is left active here, unlike the rating prompt's
// cover.
void AddTerms(engine::Scene& scene, SceneObject& content) {
    SceneObject& card = AddCover(scene, content, "Terms", {470, 440});
    // AddCover returns the card, whose direct parent is the cover; putting another object between
    // the two would break this lookup here and in AddRateMe.
    SceneObject& cover = *card.Parent();
    auto& terms = cover.AddComponent<TOSMenu>();
    terms.tosDateString = kTermsDate;
    Layout inside(scene, card);
    inside.Label("Title", {0, 176}, {440, 44}, "Before you drive", 34, engine::Color{1, 1, 1, 1});
    inside.Label("Body", {0, 70}, {440, 150},
                 "Skidway keeps your best runs, a\nleaderboard and a few play statistics\non "
                 "this device. Please read our\nprivacy policy and accept the terms.",
                 22, kPaper);
    AddButton(scene, card, "Privacy Policy", {0, -62}, {300, 56}, "Privacy policy", kCalmButton,
              kPaper)
        .onClick.AddCall(&terms, "OpenPrivacyPolicy", BoundCall::Argument::None);
    engine::Text* acceptLabel = nullptr;
    AddButton(scene, card, "Accept", {0, -148}, {300, 64}, "Accept", kGoldButton, kInk,
              &acceptLabel)
        .onClick.AddCall(&terms, "Accept", BoundCall::Argument::None);
    // Handed over once the button exists, so the menu can change the wording on its accept button.
    terms.acceptText = acceptLabel;
}

// The cover starts hidden and RateMePopUp's activationEvent shows it; each answer first tells the
// component, then hides the cover again.
void AddRateMe(engine::Scene& scene, SceneObject& content) {
    SceneObject& card = AddCover(scene, content, "Rate Me", {440, 320});
    SceneObject& cover = *card.Parent();
    cover.SetActive(false);
    // On an object of its own that stays active, so it is enabled on every launch.
    auto& rate =
        Layout(scene, content).At("Rate Me Prompt", {0, 0}, {0, 0}).AddComponent<RateMePopUp>();
    rate.daysPassedReminder = kRateMeDays;
    rate.androidStoreLink = "market://details?id=example.skidway";
    // AddCall returns the call it added, so the argument is set on that same call: true shows the
    // cover here, false hides it below.
    rate.activationEvent.AddCall(&cover, "SetActive", BoundCall::Argument::Bool).boolArgument =
        true;
    Layout inside(scene, card);
    inside.Label("Title", {0, 118}, {420, 44}, "Enjoying Skidway?", 34, engine::Color{1, 1, 1, 1});
    inside.Label("Body", {0, 62}, {420, 60}, "A rating on the store helps\nthe road go on.", 22,
                 kPaper);
    auto& rateNow =
        AddButton(scene, card, "Rate Now", {0, -28}, {300, 64}, "Rate now", kGoldButton, kInk);
    rateNow.onClick.AddCall(&rate, "AppRated", BoundCall::Argument::None);
    auto& later =
        AddButton(scene, card, "Later", {0, -108}, {300, 56}, "Later", kCalmButton, kPaper);
    later.onClick.AddCall(&rate, "AppUnrated", BoundCall::Argument::None);
    // Added after the answer's own call, so both buttons close the prompt whichever was pressed.
    for (engine::Button* b : {&rateNow, &later}) {
        b->onClick.AddCall(&cover, "SetActive", BoundCall::Argument::Bool).boolArgument = false;
    }
    // Back answers "Later".
    auto& back = cover.GetComponent<ModalPanel>()->onBack;
    // The same two calls as the Later button, in the same order; a change to one belongs in the
    // other.
    back.AddCall(&rate, "AppUnrated", BoundCall::Argument::None);
    back.AddCall(&cover, "SetActive", BoundCall::Argument::Bool).boolArgument = false;
}

// The promotion button every advert is made from: a picture and a line of text on a card.
engine::Template& AdButtonTemplate() {
    // Made on first use and kept until the process ends, so pointers into it stay valid for every
    // scene built later.
    static const std::unique_ptr<engine::Template> button = [] {
        auto made = std::make_unique<engine::Template>("More Games Button");
        engine::Template& t = *made;
        SceneObject& root = t.Root();
        root.AddComponent<engine::UITransform>().sizeDelta = {300, 76};
        // Only the root takes the pointer; picture and label let it through, so the whole card
        // works as one button.
        Fill(root, "Rounded", {0.16f, 0.21f, 0.34f, 1.0f}, true);
        auto& ad = root.AddComponent<AdButton>();
        root.AddComponent<engine::Button>().onClick.AddCall(&ad, "GotoURL",
                                                            BoundCall::Argument::None);
        SceneObject& picture = t.AddObject("Picture", &root);
        auto& place = picture.AddComponent<engine::UITransform>();
        // Offsets are from the centre of the 300 wide card: the picture spans -138 to -82 and the
        // label, 220 wide around 34, spans -76 to 144, which leaves 6 between them.
        place.anchoredPosition = {-110, 0};
        place.sizeDelta = {56, 56};
        ad.image = &Fill(picture, "Star", kGoldButton, false);
        SceneObject& label = t.AddObject("Label", &root);
        auto& labelPlace = label.AddComponent<engine::UITransform>();
        labelPlace.anchoredPosition = {34, 0};
        labelPlace.sizeDelta = {220, 60};
        auto& text = label.AddComponent<engine::Text>();
        text.text = "Play our\nother games";
        text.fontSize = 22;
        text.color = kPaper;
        text.raycastTarget = false;
        return made;
    }();
    return *button;
}

// Nests holder, strip, viewport and content: the strip carries the scrolling components, the
// viewport is the window, and the content is the row that moves behind it.
void AddMoreGames(engine::Scene& scene, SceneObject& leftPad) {
    // Hung from the pad's top right corner like the start hint, just above it (the quests
    // between runs fill the screen's middle).
    SceneObject& holder = scene.CreateObject("More Games", &leftPad);
    auto& place = holder.AddComponent<engine::UITransform>();
    // Both anchors sit on the pad's top right corner and the pivot is the holder's bottom middle.
    // The holder therefore starts 72 above the corner and reaches from 184 left of it to 220 right
    // of it (18 minus and plus half of 404).
    place.anchorMin = place.anchorMax = {1, 1};
    place.pivot = {0.5f, 0};
    place.anchoredPosition = {18, 72};
    place.sizeDelta = {404, 100};
    Fill(holder, "Rounded", {0.04f, 0.06f, 0.12f, 0.45f}, false);
    Layout inside(scene, holder);
    inside.Label("Title", {0, 38}, {380, 24}, "More games", 20, kPaper);

    // Strip and viewport have the size of one advert button, 300 by 76, so one advert fills the
    // window. A change to the template's size has to be made here as well.
    SceneObject& strip = inside.At("Strip", {0, -10}, {300, 76});
    SceneObject& viewport = Layout(scene, strip).At("Viewport", {0, 0}, {300, 76});
    SceneObject& contentObject = Layout(scene, viewport).At("Content", {0, 0}, {0, 76});
    contentObject.AddComponent<RowLayout>();
    auto& contentPlace = *contentObject.GetComponent<engine::UITransform>();
    // Anchored and pivoted at the left middle, so the row begins at the viewport's left edge and
    // any width it gains goes to the right.
    contentPlace.anchorMin = contentPlace.anchorMax = {0, 0.5f};
    contentPlace.pivot = {0, 0.5f};
    auto& view = strip.AddComponent<engine::ScrollView>();
    view.content = &contentPlace;
    view.viewport = viewport.GetComponent<engine::UITransform>();
    view.vertical = false;
    auto& ads = strip.AddComponent<AutoScrollAdButtons>();
    ads.scroll = AutoScrollAdButtons::scrollType::stopAtEach;
    ads.scrollSpeed = 2.0f;
    ads.holdOnAdvertTime = 3.0f;
    // Points into the shared template, not into an object of this scene, so it does not depend on
    // the scene's lifetime.
    ads.adButtonTemplate = AdButtonTemplate().Root().GetComponent<AdButton>();
    // Each entry gives its picture names first, then its link; the first advert has two pictures,
    // the others one.
    ads.ads = {{{"Gold Star", "Silver Star"}, "market://details?id=example.skidway.rally", ""},
               {{"Triangle"}, "market://details?id=example.skidway.slalom", ""},
               {{"Circle"}, "https://skidway.example/games", ""}};
}

// Without an end screen under the content there is nothing to hang the board from, and the builder
// leaves without adding anything.
void AddBoard(engine::Scene& scene, SceneObject& content) {
    auto* screen = content.GetComponentInChildren<EndScreenBehaviour>(true);
    if (!screen) return;
    SceneObject& board =
        Layout(scene, screen->sceneObject()).At("Leaderboard", {0, -262}, {440, 170});
    Fill(board, "Rounded", {0.07f, 0.09f, 0.15f, 0.8f}, false);
    engine::Text& text =
        Layout(scene, board).Label("Text", {0, 0}, {420, 160}, "Leaderboard", 24, kPaper);
    // Hidden until a run has ended: onGameEnd shows the board and onGameStart hides it again.
    board.SetActive(false);
    screen->onGameStart.AddCall(&board, "SetActive", BoundCall::Argument::Bool).boolArgument =
        false;
    screen->onGameEnd.AddCall(&board, "SetActive", BoundCall::Argument::Bool).boolArgument = true;
    // Placed on the screen's object, not on the board, so hiding the board does not switch off the
    // component that fills it.
    screen->sceneObject().AddComponent<RunLeaderboard>().boardText = &text;
}

}  // namespace

// The terms come last, so their cover is added to the content after the rating prompt's. A manager
// without a left pad only loses the more games strip.
void AddLiveOpsPanels(engine::Scene& scene, engine::SceneObject& content,
                      UserInterfaceManager& manager) {
    AddBoard(scene, content);
    if (manager.Left) AddMoreGames(scene, manager.Left->sceneObject());
    AddRateMe(scene, content);
    AddTerms(scene, content);
}
