/*
 * Feeds pointer and navigation calls straight into the event system of a UITestScene and checks
 * what is hit, who is told and in which order. Probes on the elements write the events they
 * receive into one shared journal, which a test empties with Take after each step. Hover, press
 * and selection carry over from one call to the next, so the steps within a test depend on their
 * order. The last two tests look at button states and at the system's own references to elements.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIRaycast.h"
#include "tests/engine/ui/UITestScene.h"

using engine::Vector2;
using test::UITestScene;

namespace {

using Journal = std::vector<std::string>;

// Writes every interface event it receives into a journal, as "<object>.<event>". Like a
// selectable, it takes the selection when pressed.
class Probe : public engine::Component,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler,
              public engine::IPointerClickHandler,
              public engine::IPointerEnterHandler,
              public engine::IPointerExitHandler,
              public engine::ISelectHandler,
              public engine::IDeselectHandler,
              public engine::IMoveHandler {
    ENGINE_COMPONENT(Probe)
public:
    // Not owned, and it must be set before the first event arrives, because Note uses it without a
    // check. ProbeOn takes care of that.
    Journal* journal = nullptr;
    void Note(const std::string& what) { journal->push_back(sceneObject().Name() + "." + what); }
    void OnPointerDown(const engine::PointerEventData&) override {
        // Noted before selecting, since SetSelected delivers the select and deselect events before
        // it returns. Swapping the two lines would put "select" ahead of "down" in the journal.
        Note("down");
        engine::UIEventSystem::Current()->SetSelected(&sceneObject());
    }
    void OnPointerUp(const engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Note("exit"); }
    void OnSelect(const engine::BaseEventData&) override { Note("select"); }
    void OnDeselect(const engine::BaseEventData&) override { Note("deselect"); }
    void OnMove(const engine::AxisEventData& e) override {
        // The direction is written as its enum number, so Right appears as "move 2".
        Note("move " + std::to_string(static_cast<int>(e.moveDir)));
    }
};

struct UIEventSystemTest : ::testing::Test {
    UITestScene ui;
    Journal journal;

    Probe& ProbeOn(engine::SceneObject& o) {
        auto& p = o.AddComponent<Probe>();
        p.journal = &journal;
        return p;
    }
    // Leaves the journal empty, so the next expectation covers only the events since this call.
    Journal Take() { return std::exchange(journal, {}); }
};

}  // namespace

TEST_F(UIEventSystemTest, TheTopmostElementIsHitHonouringOrderActivityAndAlphaGroups) {
    engine::SceneObject& back = ui.Panel("Back", {0, 0}, {400, 400});
    engine::SceneObject& front = ui.Panel("Front", {0, 0}, {200, 200});
    const Vector2 centre = UITestScene::At({0, 0});
    // Front reaches 100 units from the centre and Back 200, so an offset of 150 is over Back alone
    // and 300 is over neither.
    const Vector2 edge = UITestScene::At({150, 0});
    EXPECT_EQ(&front, ui.events->Raycast(centre)) << "the later sibling is drawn on top";
    EXPECT_EQ(&back, ui.events->Raycast(edge));
    EXPECT_EQ(nullptr, ui.events->Raycast(UITestScene::At({300, 0})));

    front.GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(&back, ui.events->Raycast(centre));
    front.GetComponent<engine::Image>()->raycastTarget = true;

    auto& group = front.AddComponent<engine::AlphaGroup>();
    // Blocking and alpha are separate matters: a group that does not block lets the pointer
    // through at full alpha, while one that blocks still catches it at alpha 0.
    group.blocksRaycasts = false;
    EXPECT_EQ(&back, ui.events->Raycast(centre)) << "the pointer passes through";
    group.blocksRaycasts = true;
    group.alpha = 0;
    EXPECT_EQ(&front, ui.events->Raycast(centre)) << "transparent still catches the pointer";

    front.SetActive(false);
    EXPECT_EQ(&back, ui.events->Raycast(centre));
    front.SetActive(true);
    front.SetLocalScale({0, 0, 1});
    EXPECT_EQ(&back, ui.events->Raycast(centre)) << "scaled to nothing";
    front.SetLocalScale({1, 1, 1});

    // A second root canvas ranks by sorting order, whatever the hierarchy order.
    engine::SceneObject& overlayObject = ui.scene.CreateObject("Overlay");
    auto& overlay = overlayObject.AddComponent<engine::Canvas>();
    engine::SceneObject& cover = ui.Panel("Cover", {0, 0}, {50, 50}, &overlayObject);
    EXPECT_EQ(&cover, ui.events->Raycast(centre)) << "equal orders: the later canvas is on top";
    // Both canvases had the same order until now. Going below the first canvas puts Cover behind
    // Front although it was created later.
    overlay.sortingOrder = -1;
    EXPECT_EQ(&front, ui.events->Raycast(centre));

    // Graphics outside every canvas are not drawn and not hit.
    engine::SceneObject& loose = ui.scene.CreateObject("Loose");
    // Larger than the 1080 x 1920 screen, so the point would be inside it by size alone. Only the
    // lack of a canvas keeps it from being hit.
    loose.AddComponent<engine::UITransform>().sizeDelta = {2000, 4000};
    loose.AddComponent<engine::Image>();
    EXPECT_EQ(&front, ui.events->Raycast(centre));
}

TEST_F(UIEventSystemTest, AClickNeedsPressAndReleaseOverTheSameElement) {
    engine::SceneObject& a = ui.Panel("A", {-200, 0}, {100, 100});
    engine::SceneObject& b = ui.Panel("B", {200, 0}, {100, 100});
    ProbeOn(a);
    ProbeOn(b);
    const Vector2 onA = UITestScene::At({-200, 0});
    const Vector2 onB = UITestScene::At({200, 0});

    // No move comes before this press, yet "enter" is expected first: a press also brings the
    // hover up to date.
    ui.Click(onA);
    EXPECT_EQ((Journal{"A.enter", "A.down", "A.select", "A.up", "A.click"}), Take());

    // Press on A, release on B: A gets its up, nobody a click.
    ui.events->PointerDown(onA);
    // The press stays with A while the hover moves on to B, which is why the release below is
    // reported to A.
    ui.events->PointerMove(onB);
    ui.events->PointerUp(onB);
    EXPECT_EQ((Journal{"A.down", "A.exit", "B.enter", "A.up"}), Take())
        << "A stays selected: pressing it again does not deselect";

    // Pressing empty space clears the selection.
    ui.events->PointerDown(UITestScene::At({0, 500}));
    // The selection is cleared before the hover is updated. B was still hovered from the release
    // above, so it gets its exit here.
    EXPECT_EQ((Journal{"A.deselect", "B.exit"}), Take());
    ui.events->PointerUp(UITestScene::At({0, 500}));
    EXPECT_EQ(Journal{}, Take()) << "no element took the press";
    EXPECT_EQ(nullptr, ui.events->Selected());

    // Pressing B moves the selection; navigation goes to the selected element.
    ui.Click(onB);
    // Navigation takes no position. It reaches B because the click has just selected it.
    ui.events->Navigate(engine::MoveDirection::Right);
    EXPECT_EQ((Journal{"B.enter", "B.down", "B.select", "B.up", "B.click", "B.move 2"}), Take());
    // The pointer leaves altogether, without moving to another point, and the hovered element
    // still has to get its exit.
    ui.events->PointerExit();
    EXPECT_EQ((Journal{"B.exit"}), Take());
}

TEST_F(UIEventSystemTest, EnterAndExitFollowTheHoveredChainAndDownBubblesUp) {
    engine::SceneObject& card = ui.Panel("Card", {0, 0}, {600, 300});
    engine::SceneObject& left = ui.Panel("Left", {-150, 0}, {200, 200}, &card);
    engine::SceneObject& right = ui.Panel("Right", {150, 0}, {200, 200}, &card);
    ProbeOn(card);
    auto& leftProbe = ProbeOn(left);
    (void)right;  // no handler: its events bubble to the card where they bubble at all

    ui.events->PointerMove(UITestScene::At({-150, 0}));
    // Entering goes from the hit element up to its ancestors, so the child is noted before the
    // card.
    EXPECT_EQ((Journal{"Left.enter", "Card.enter"}), Take());
    ui.events->PointerMove(UITestScene::At({150, 0}));
    EXPECT_EQ((Journal{"Left.exit"}), Take()) << "the card is still under the pointer";
    ui.events->PointerDown(UITestScene::At({150, 0}));
    EXPECT_EQ((Journal{"Card.down", "Card.select"}), Take()) << "down bubbles to the card";
    ui.events->PointerUp(UITestScene::At({150, 0}));
    // The pointer is over Right for both press and release, but the card took the press by
    // bubbling, so the card also gets the up and the click.
    EXPECT_EQ((Journal{"Card.up", "Card.click"}), Take());
    ui.events->PointerMove(UITestScene::At({0, 800}));
    EXPECT_EQ((Journal{"Card.exit"}), Take());

    // Disabled handlers hear nothing.
    leftProbe.SetEnabled(false);
    // Left is under the pointer again, but its probe is disabled. The card above it still gets its
    // enter.
    ui.events->PointerMove(UITestScene::At({-150, 0}));
    EXPECT_EQ((Journal{"Card.enter"}), Take());
}

TEST_F(UIEventSystemTest, ButtonsClickOnlyWhenInteractableAndShowTheirState) {
    using State = engine::Selectable::SelectionState;
    engine::SceneObject& object = ui.Panel("Play", {0, 0}, {300, 120});
    auto& button = object.AddComponent<engine::Button>();
    auto* image = object.GetComponent<engine::Image>();
    button.targetGraphic = image;
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    const Vector2 on = UITestScene::At({0, 0});

    EXPECT_EQ(State::Normal, button.CurrentSelectionState());
    ui.events->PointerMove(on);
    EXPECT_EQ(State::Highlighted, button.CurrentSelectionState());
    // The tint is compared with no frame run in between, so a change of state has to show at once.
    EXPECT_EQ(button.colors.highlightedColor, image->tint);
    ui.events->PointerDown(on);
    EXPECT_EQ(State::Pressed, button.CurrentSelectionState());
    EXPECT_EQ(button.colors.pressedColor, image->tint);
    ui.events->PointerUp(on);
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(State::Selected, button.CurrentSelectionState()) << "a press selects";

    // An alpha group above can take interaction away without touching the button.
    auto& group = object.AddComponent<engine::AlphaGroup>();
    group.interactable = false;
    // The group's flag is a plain field, so writing it tells the button nothing. RefreshState
    // makes the button work out its state again.
    button.RefreshState();
    EXPECT_EQ(State::Disabled, button.CurrentSelectionState());
    EXPECT_EQ(button.colors.disabledColor, image->tint);
    ui.Click(on);
    EXPECT_EQ(1, clicks);
    group.interactable = true;

    button.SetInteractable(false);
    EXPECT_EQ(nullptr, ui.events->Selected()) << "a button that turns non-interactable lets go";
    ui.Click(on);
    EXPECT_EQ(1, clicks);
    button.SetInteractable(true);
    // Counts again only now that both the group and the button allow interaction. The two clicks
    // made while one of them did not left the count at 1.
    ui.Click(on);
    EXPECT_EQ(2, clicks);

    // Hiding the button forgets the pointer and the selection, silently.
    object.SetActive(false);
    object.SetActive(true);
    // The last click left the button hovered and selected. Normal, rather than Highlighted or
    // Selected, shows that both were dropped.
    EXPECT_EQ(State::Normal, button.CurrentSelectionState());
    EXPECT_EQ(nullptr, ui.events->Selected());
}

TEST_F(UIEventSystemTest, TheSystemHoldsNoDeadElements) {
    engine::SceneObject& a = ui.Panel("A", {0, 0}, {100, 100});
    ProbeOn(a);
    // The press is not released, so when A is destroyed it is the pressed, selected and hovered
    // element all at once.
    ui.events->PointerDown(UITestScene::At({0, 0}));
    Take();
    ui.scene.Destroy(a);
    // The references are checked after a full frame, once the scene has had its chance to carry
    // out the destruction.
    ui.Frames(1, 0.02f);
    EXPECT_EQ(nullptr, ui.events->Pressed());
    EXPECT_EQ(nullptr, ui.events->Selected());
    EXPECT_EQ(nullptr, ui.events->Hovered());
    // The release and the move come after their target is gone: they must neither reach the old
    // probe nor write to the journal.
    ui.events->PointerUp(UITestScene::At({0, 0}));
    ui.events->PointerMove(UITestScene::At({10, 0}));
    EXPECT_EQ(Journal{}, Take());
    EXPECT_EQ(engine::UIEventSystem::Current(), ui.events);
}
