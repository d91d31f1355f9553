// ModalPanel: a panel that holds the game while it shows (the terms, the settings, the pause
// panel, the quit question). While one is active in the scene, keys do not start or reset a
// run (its cover already keeps the pointer from the game); the back key calls the top one's
// designer-bound `onBack`. A panel with an empty `onBack` cannot be put away by the back key
// (the terms): back then asks before quitting, as with no panel open.
//
//   {"type": "ModalPanel", "fields": {"onBack": {"calls": [{"target": ".", "operation":
//       "SetActive", "argument": 2, "boolArgument": false}]}}}
//   if (ModalPanel::AnyShowing()) return;        // a key under a panel
//   if (ModalPanel* top = ModalPanel::Top()) top->Back();
//
// The top panel is the one drawn last: the latest in the hierarchy's order.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/BoundEvent.h"

class ModalPanel : public engine::Component {
    ENGINE_COMPONENT(ModalPanel)
public:
    engine::BoundEvent<> onBack;

    bool Closable() const { return !onBack.Calls().empty(); }
    void Back() { onBack.Invoke(); }

    static bool AnyShowing();
    static ModalPanel* Top();
    // Deactivates every showing panel's object, for a session driven by a machine (a pilot, a
    // replay) rather than a player. Nothing is stored, so the player sees them next time.
    static void PutAwayAll();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<engine::Ref<ModalPanel>>& Showing();
};
