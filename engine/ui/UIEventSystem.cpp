/*
 * Turns raw pointer calls into enter, exit, move, down, up, click and drag events, and owns the
 * selection. Each pointer call except PointerExit first runs Track, which refreshes the shared
 * pointer_ data and hit-tests; Hover then updates the chain of hovered objects, and HandlerOf
 * picks who receives a press or drag. Press and drag targets are chosen in PointerDown, used by
 * Drag, and cleared in PointerUp. Handlers run synchronously inside these calls, so they can
 * change the scene or call back in, which is why targets are kept as Ref and loops check sizes
 * again.
 */
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIRaycast.h"

namespace engine {

namespace {

bool Receives(const Component& c) {
    return c.isActiveAndEnabled() && !c.IsDestroyed();
}

// Calls `f` on every live component of `object` that implements I. Index loop: a handler may
// add components.
template <class I, class F>
bool Execute(SceneObject* object, const char* what, F&& f) {
    // Null is accepted, so callers can pass a Ref's Get() without checking that its object still
    // exists.
    if (!object) return false;
    bool handled = false;
    const auto& components = object->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        I* handler = dynamic_cast<I*>(&c);
        // Tested just before each call, so a component disabled by an earlier handler of the same
        // event is skipped.
        if (!handler || !Receives(c)) continue;
        handled = true;
        CallGuarded(c, what, [&] { f(*handler); });
    }
    return handled;
}

// The nearest object at or above `object` with a live component implementing I.
template <class I>
SceneObject* HandlerOf(SceneObject* object) {
    // The search starts at the object itself: a press on a label inside a button climbs to the
    // button.
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (dynamic_cast<I*>(c.get()) && Receives(*c)) return o;
        }
    }
    return nullptr;
}

bool UsesThreshold(SceneObject& object) {
    for (const auto& c : object.Components()) {
        // One live drag handler that opts out is enough to drop the threshold for the whole
        // object.
        if (const auto* d = dynamic_cast<const IDragHandler*>(c.get()); d && Receives(*c))
            if (!d->UsesDragThreshold()) return false;
    }
    return true;
}

}  // namespace

void UIEventSystem::Fields(FieldVisitor& v) {
    Visit(v, "dragThreshold", dragThreshold);
}

void UIEventSystem::OnEnable() {
    // The slot is taken only when empty, so a system enabled second does not displace the first.
    if (!current_) current_ = this;
}

void UIEventSystem::OnDisable() {
    if (current_.Get() == this) current_.Reset();
}

SceneObject* UIEventSystem::Raycast(Vector2 screenPos) const {
    const Scene* s = scene();
    return s ? UIRaycast::Topmost(*s, screenPos) : nullptr;
}

void UIEventSystem::Track(Vector2 screenPos) {
    // The delta needs the old position, so it is computed before the position is overwritten.
    pointer_.delta = screenPos - pointer_.position;
    pointer_.position = screenPos;
    pointer_.hit = Raycast(screenPos);
    // The stored objects may have gone since the last event.
    pointer_.pointerEnter = hoverTarget_.Get();
    pointer_.pointerPress = pressed_.Get();
    pointer_.pointerDrag = drag_.Get();
}

void UIEventSystem::Hover(SceneObject* target) {
    // A null target never takes this shortcut: hoverTarget_ also reads null once its object is
    // gone, while that object's parents may still be in hovered_ and need their exits.
    if (target && hoverTarget_.Get() == target) return;
    // Exits, deepest first, up to the first hovered object that also holds the new target.
    size_t common = hovered_.size();
    // Moving from A1 to its sibling A2 under A, with the chain A1, A, root: A1 does not hold A2
    // but A does, so common is 1 and only A1 gets an exit.
    for (size_t i = 0; i < hovered_.size(); ++i) {
        SceneObject* o = hovered_[i].Get();
        if (o && target && (o == target || target->IsChildOf(*o))) {
            common = i;
            break;
        }
    }
    for (size_t i = 0; i < common && i < hovered_.size(); ++i) {
        Execute<IPointerExitHandler>(hovered_[i].Get(), "OnPointerExit",
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    hovered_.erase(hovered_.begin(), hovered_.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(common, hovered_.size())));

    hoverTarget_ = target;
    pointer_.pointerEnter = target;
    if (!target) return;
    // What is left of the chain starts at the shared ancestor. Only objects below it are new, so
    // ancestors that stay hovered get no second enter.
    const SceneObject* stop = hovered_.empty() ? nullptr : hovered_.front().Get();
    size_t added = 0;
    for (SceneObject* o = target; o && o != stop; o = o->Parent())
        ++added;
    // Making room once and then filling it keeps the chain deepest first, the order the exit
    // search relies on.
    hovered_.insert(hovered_.begin(), added, Ref<SceneObject>());
    size_t i = 0;
    for (SceneObject* o = target; o && o != stop; o = o->Parent())
        hovered_[i++] = o;
    for (i = 0; i < added && i < hovered_.size(); ++i) {
        Execute<IPointerEnterHandler>(hovered_[i].Get(), "OnPointerEnter",
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void UIEventSystem::PointerMove(Vector2 screenPos) {
    Track(screenPos);
    Hover(pointer_.hit);
    for (size_t i = 0; i < hovered_.size(); ++i) {
        Execute<IPointerMoveHandler>(hovered_[i].Get(), "OnPointerMove",
                                     [&](IPointerMoveHandler& h) { h.OnPointerMove(pointer_); });
    }
    // Runs after Hover, so enter and exit events for this move arrive before OnDrag.
    if (pointer_.pressed) Drag();
}

void UIEventSystem::Drag() {
    SceneObject* drag = drag_.Get();
    if (!drag) return;
    if (!pointer_.dragging) {
        const float moved = glm::length(pointer_.position - pointer_.pressPosition);
        // The distance is a straight line from the press point: a move of (6, 8) is 10 pixels and
        // starts a drag at the default threshold. Once dragging is set, this test is skipped, so
        // moving back does not stop the drag.
        if (UsesThreshold(*drag) && moved < dragThreshold) return;
        pointer_.dragging = true;
        // Dragging something other than the pressed element takes the press away from it.
        if (SceneObject* press = pressed_.Get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, "OnPointerUp",
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
            // With the press forgotten, the later PointerUp sends this element neither a second
            // OnPointerUp nor a click.
            pointer_.eligibleForClick = false;
            pressed_.Reset();
            pointer_.pointerPress = nullptr;
        }
    }
    Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void UIEventSystem::PointerDown(Vector2 screenPos) {
    if (pointer_.pressed) PointerUp(pointer_.position);  // one pointer: a new press ends the old
    Track(screenPos);
    pointer_.pressPosition = screenPos;
    SceneObject* hit = pointer_.hit;

    // Pressing anywhere that does not take the selection clears it.
    if (HandlerOf<ISelectHandler>(hit) != selected_.Get()) SetSelected(nullptr);
    // Hovering before the press means a touch, which has no earlier move, still sends
    // OnPointerEnter before OnPointerDown.
    Hover(hit);

    pointer_.pressed = true;
    pointer_.dragging = false;
    pointer_.eligibleForClick = true;
    SceneObject* press = HandlerOf<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
    // An object that handles only clicks gets no OnPointerDown but must still be remembered as
    // pressed, or PointerUp could not click it.
    if (!press) press = HandlerOf<IPointerClickHandler>(hit);
    pressed_ = press;
    pointer_.pointerPress = press;
    // Looked up separately from the press, so a button can be pressed while a draggable parent
    // takes the drag.
    drag_ = HandlerOf<IDragHandler>(hit);
    pointer_.pointerDrag = drag_.Get();
}

void UIEventSystem::PointerUp(Vector2 screenPos) {
    // A release without a press counts as a plain move.
    if (!pointer_.pressed) {
        PointerMove(screenPos);
        return;
    }
    Track(screenPos);
    SceneObject* press = pressed_.Get();
    Execute<IPointerUpHandler>(press, "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // A click needs the release to resolve to the same object as the press. Releasing over another
    // child of a button still clicks the button. Dragging the pressed object itself does not
    // cancel the click.
    if (press && pointer_.eligibleForClick &&
        HandlerOf<IPointerClickHandler>(pointer_.hit) == press) {
        Execute<IPointerClickHandler>(press, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    pointer_.pressed = false;
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    pressed_.Reset();
    drag_.Reset();
    pointer_.pointerPress = nullptr;
    pointer_.pointerDrag = nullptr;
    // Hover comes last, so the pressed element gets its up and click before any exit.
    Hover(pointer_.hit);
}

// Ends hovering but keeps the press and drag targets, so a later PointerUp can still finish them.
void UIEventSystem::PointerExit() {
    pointer_.pointerPress = pressed_.Get();
    pointer_.pointerDrag = drag_.Get();
    pointer_.hit = nullptr;
    Hover(nullptr);
}

void UIEventSystem::Navigate(MoveDirection direction) {
    AxisEventData data;
    data.moveDir = direction;
    switch (direction) {
        case MoveDirection::Left:
            data.moveVector = {-1, 0};
            break;
        case MoveDirection::Right:
            data.moveVector = {1, 0};
            break;
        case MoveDirection::Up:
            data.moveVector = {0, 1};
            break;
        case MoveDirection::Down:
            data.moveVector = {0, -1};
            break;
        case MoveDirection::None:
            break;
    }
    // Goes to the selected object only, not to its parents. None is delivered too, with moveVector
    // left as AxisEventData initialises it.
    Execute<IMoveHandler>(selected_.Get(), "OnMove", [&](IMoveHandler& h) { h.OnMove(data); });
}

// The old element's OnDeselect runs while Selected() still returns it, and the new one's OnSelect
// runs after the switch; both receive the new object in data.selected. The selecting_ flag rejects
// a change requested from inside either handler, which would otherwise nest one switch in another.
void UIEventSystem::SetSelected(SceneObject* object) {
    if (selecting_) {
        Log::Error("UIEventSystem: the selection was changed while it was changing");
        return;
    }
    SceneObject* old = selected_.Get();
    if (object == old) return;
    selecting_ = true;
    BaseEventData data;
    data.selected = object;
    Execute<IDeselectHandler>(old, "OnDeselect", [&](IDeselectHandler& h) { h.OnDeselect(data); });
    selected_ = object;
    Execute<ISelectHandler>(object, "OnSelect", [&](ISelectHandler& h) { h.OnSelect(data); });
    selecting_ = false;
}

// Does not test selecting_, so an element disabled by a selection handler can still drop itself.
void UIEventSystem::ForgetSelection(const SceneObject& object) {
    if (selected_.Get() == &object) selected_.Reset();
}

}  // namespace engine
