/*
 * Buffers device events in one process-wide State and, on Update, plays them into the keyboard and
 * touchscreen. The Queue calls pass each event through the optional filter and append it to a
 * list; Update swaps that list out and applies the events one by one. When an event really changes
 * a device, the registered actions are told which control changed, in registration order.
 * Callbacks run inside that pass and may queue events or register and unregister actions, so the
 * lists are arranged to tolerate such changes, while nested Update and Reset calls are refused.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <new>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/InputAction.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Reserved sizes, not limits: a 257th queued event is still accepted, at the cost of a
// reallocation.
constexpr size_t kQueueCapacity = 256;
constexpr size_t kActionCapacity = 64;

// `key` matters to Key events only, `position` to Touch and TouchMove, and `down` to Key and
// Touch; the Queue functions put fillers in the rest.
struct DeviceEvent {
    enum class Kind : uint8_t { Key, Touch, TouchMove };
    Kind kind;
    Key key;
    bool down;
    Vector2 position;
};

#ifdef __ANDROID__
constexpr InputKind kFirstPressKind = InputKind::Touch;
#else
constexpr InputKind kFirstPressKind = InputKind::Keys;
#endif

struct State {
    State() {
        // Every scene's frame updates input from now on; until now there was nothing to update.
        Scene::SetInputUpdate(&InputSystem::Update);
        queued.reserve(kQueueCapacity);
        processing.reserve(kQueueCapacity);
        actions.reserve(kActionCapacity);
    }

    Keyboard keyboard;
    Touchscreen touchscreen;
    std::vector<DeviceEvent> queued;      // filled between updates (and by callbacks)
    std::vector<DeviceEvent> processing;  // swapped in by Update
    // Enabled actions in enabling order. While a dispatch runs, leaving actions become null
    // holes (closed afterwards) so the pass can go on by index.
    std::vector<InputAction*> actions;
    // A depth count; holes may be closed only once it is back to 0.
    int dispatching = 0;
    bool holes = false;
    bool updating = false;
    InputKind lastPress = kFirstPressKind;
};

// Never destroyed: assets held in statics may unregister after other statics are gone.
State& S() {
    // Placement new into static storage means no destructor is ever registered for the State; it
    // is built on the first call.
    alignas(State) static unsigned char storage[sizeof(State)];
    static State* state = new (storage) State();
    return *state;
}

// Erasing shifts later entries down, which would make a running pass skip actions, so nothing
// happens until the outermost pass has ended.
void CloseHoles(State& s) {
    if (s.dispatching > 0 || !s.holes) return;
    std::erase(s.actions, nullptr);
    s.holes = false;
}

// Actions enabled meanwhile did not hear this change and are left out of the pass.
template <class F>
void ForEachEnabledAction(F&& f) {
    // The destructor restores the depth even if `f` throws.
    struct DispatchScope {
        State& s;
        explicit DispatchScope(State& s) : s(s) { ++s.dispatching; }
        ~DispatchScope() {
            --s.dispatching;
            CloseHoles(s);
        }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
    };
    State& s = S();
    const DispatchScope scope(s);
    // The count is fixed up front and the loop goes by index because a callback may grow the
    // vector and move its storage. With three actions, if the first one's callback unregisters the
    // second and registers a new one, slot 1 becomes null and is skipped, and the new action lands
    // at index 3, beyond the count.
    const size_t count = s.actions.size();
    for (size_t i = 0; i < count; ++i) {
        if (InputAction* a = s.actions[i]) f(*a);
    }
}

void ControlChanged(const InputControl& control) {
    ForEachEnabledAction([&](InputAction& a) { a.OnControlChanged(control); });
}

}  // namespace

namespace {

InputSystem::QueueFilter& Filter() {
    static InputSystem::QueueFilter filter;
    return filter;
}

// With no filter set, every event is kept.
bool Kept(QueuedInput::Kind kind, Key key, bool down, Vector2 position) {
    const InputSystem::QueueFilter& filter = Filter();
    return !filter || filter(QueuedInput{kind, key, down, position});
}

}  // namespace

void InputSystem::SetQueueFilter(QueueFilter filter) {
    Filter() = std::move(filter);
}

void InputSystem::QueueKey(Key key, bool down) {
    // Drops Key::Count and anything above it before the filter sees it.
    if (static_cast<unsigned>(key) >= static_cast<unsigned>(kKeyCount)) return;
    if (!Kept(QueuedInput::Kind::Key, key, down, {})) return;
    S().queued.push_back({DeviceEvent::Kind::Key, key, down, {}});
}

void InputSystem::QueueTouch(bool down, Vector2 position) {
    // Key::A is only a filler here; a filter should look at `kind` before reading `key`.
    if (!Kept(QueuedInput::Kind::Touch, Key::A, down, position)) return;
    S().queued.push_back({DeviceEvent::Kind::Touch, Key::A, down, position});
}

void InputSystem::QueueTouchMove(Vector2 position) {
    if (!Kept(QueuedInput::Kind::TouchMove, Key::A, false, position)) return;
    S().queued.push_back({DeviceEvent::Kind::TouchMove, Key::A, false, position});
}

namespace {

// Marks the input system as updating, and each device event as being processed, for as long
// as it lives, whatever leaves the scope.
struct UpdateScope {
    explicit UpdateScope(bool& updating) : updating(updating) { updating = true; }
    // Emptying `processing` here is what lets the next Update's swap leave `queued` empty;
    // otherwise old events would be applied again.
    ~UpdateScope() {
        InputActionCallbacks::EndEvent();
        S().processing.clear();
        updating = false;
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    bool& updating;
};

}  // namespace

void InputSystem::Update() {
    State& s = S();
    // A nested run would swap the very list the outer loop is iterating.
    if (s.updating) {
        Log::Error("InputSystem::Update called from an input callback; ignored");
        return;
    }
    const UpdateScope scope(s.updating);
    // Checks first: they concern the controls as they were when the action was enabled,
    // before this frame's events.
    ForEachEnabledAction([](InputAction& a) {
        if (a.initialStateCheckPending()) {
            // Each pending check counts as an input event of its own.
            InputActionCallbacks::BeginEvent();
            a.RunInitialStateCheck();
            InputActionCallbacks::EndEvent();
        }
    });
    // A lambda so that it shares this function's access to the devices.
    auto apply = [&s](const DeviceEvent& e) {
        constexpr InputControl kPress{InputDevice::Touchscreen,
                                      static_cast<uint16_t>(TouchControl::Press),
                                      ControlType::Button};
        constexpr InputControl kPosition{InputDevice::Touchscreen,
                                         static_cast<uint16_t>(TouchControl::Position),
                                         ControlType::Vector2};
        switch (e.kind) {
            case DeviceEvent::Kind::Key:
                // Recorded before the change test, so a repeated down for a held key still counts
                // as the latest press, though it dispatches nothing. Releases leave it alone.
                if (e.down) s.lastPress = InputKind::Keys;
                if (s.keyboard.Set(e.key, e.down)) {
                    ControlChanged(
                        {InputDevice::Keyboard, static_cast<uint16_t>(e.key), ControlType::Button});
                }
                break;
            case DeviceEvent::Kind::Touch:
                if (e.down) s.lastPress = InputKind::Touch;
                // Both passes belong to one input event, so a handler added during the position
                // pass does not hear the press. An action registered during the position pass,
                // however, is included in the press pass.
                if (s.touchscreen.SetPosition(e.position)) ControlChanged(kPosition);
                if (s.touchscreen.SetPressed(e.down)) ControlChanged(kPress);
                break;
            case DeviceEvent::Kind::TouchMove:
                if (s.touchscreen.SetPosition(e.position)) ControlChanged(kPosition);
                break;
        }
    };
    // Events queued by callbacks wait for the next update.
    s.processing.swap(s.queued);
    // Callbacks append to `queued`, never to this list, so the iteration stays valid.
    for (const DeviceEvent& e : s.processing) {
        InputActionCallbacks::BeginEvent();
        apply(e);
        InputActionCallbacks::EndEvent();
    }
}

void InputSystem::Reset() {
    State& s = S();
    // Clearing `processing` during an update would invalidate the loop over it.
    if (s.updating) {
        Log::Error("InputSystem::Reset called from an input callback; ignored");
        return;
    }
    s.queued.clear();
    s.processing.clear();
    s.lastPress = kFirstPressKind;
    s.keyboard.Clear();
    s.touchscreen.Clear();
    for (InputAction* a : s.actions) {
        if (a) a->ResetState();
    }
}

const Keyboard& InputSystem::keyboard() {
    return S().keyboard;
}

const Touchscreen& InputSystem::touchscreen() {
    return S().touchscreen;
}

// The device and id decide the result, and `control.type` is not consulted. Any touchscreen id
// other than Position reads as the press.
InputValue InputSystem::ReadControl(const InputControl& control) {
    const State& s = S();
    if (control.device == InputDevice::Keyboard) {
        const bool down = s.keyboard.IsPressed(static_cast<Key>(control.id));
        return {ControlType::Button, {down ? 1.0f : 0.0f, 0.0f}};
    }
    if (control.id == static_cast<uint16_t>(TouchControl::Position)) {
        return {ControlType::Vector2, s.touchscreen.position()};
    }
    return {ControlType::Button, {s.touchscreen.IsPressed() ? 1.0f : 0.0f, 0.0f}};
}

InputKind InputSystem::LastPressKind() {
    return S().lastPress;
}

// Counts events waiting for the next Update, not those being processed.
size_t InputSystem::QueuedEventCount() {
    return S().queued.size();
}

// Registering twice keeps the first place, so an action hears each change once. The list holds
// plain pointers: an action must be unregistered before it is destroyed.
void InputSystem::Register(InputAction& action) {
    State& s = S();
    if (std::find(s.actions.begin(), s.actions.end(), &action) != s.actions.end()) return;
    s.actions.push_back(&action);
}

void InputSystem::Unregister(InputAction& action) {
    State& s = S();
    const auto it = std::find(s.actions.begin(), s.actions.end(), &action);
    if (it == s.actions.end()) return;
    // During a pass the slot is only nulled, so later indices stay put. Registering again in the
    // same pass appends the action at the end, giving it a new place in the order.
    if (s.dispatching > 0) {
        *it = nullptr;
        s.holes = true;
    } else {
        s.actions.erase(it);
    }
}

// Skips the holes, so the count is right even when asked from a callback.
size_t InputSystem::EnabledActionCount() {
    const State& s = S();
    return static_cast<size_t>(std::count_if(s.actions.begin(), s.actions.end(),
                                             [](const InputAction* a) { return a != nullptr; }));
}

}  // namespace engine
