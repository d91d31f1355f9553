// UIController: placed on a common ancestor of several UIDisplays, it keeps their list, shows
// one alone (Solo), opens or closes them all, and keeps a history of which displays were open
// so that a back action (LoadPreviousHistory) restores the previous set. All changes within a
// frame make one snapshot, taken on the next frame; an unchanged set adds none.
//
//   // displays below the controller register themselves on creation
//   controller.Solo(settings);          // closes the others, opens settings
//   ...
//   controller.LoadPreviousHistory();   // back to what was open before
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Subscriptions.h"
#include "engine/routines/Routine.h"

namespace Thornquill::UI {

class UIDisplay;

class UIController : public engine::Component {
    ENGINE_COMPONENT(UIController)
public:
    using Snapshot = std::vector<engine::Ref<UIDisplay>>;

    void Register(UIDisplay& display);
    void Solo(UIDisplay& display);
    void OpenAll();
    void CloseAll();
    void LoadPreviousHistory();
    // A new list of the registered displays that are open (opening counts, closing does not).
    Snapshot GetOpenDisplays() const;

    const std::vector<engine::Ref<UIDisplay>>& Displays() const { return displays; }
    const std::vector<Snapshot>& History() const { return history; }
    bool DoSave() const { return doSave; }

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void SaveToHistory();
    const Snapshot* GetLastHistory() const;
    void OnDisplayStateChange(UIDisplay& display);
    engine::Routine HistoryDelay();

    std::vector<engine::Ref<UIDisplay>> displays;
    std::vector<Snapshot> history;
    bool doSave = true;
    // The displays may outlive the controller; their events stop calling it when it goes.
    engine::Subscriptions displaySubscriptions{*this, engine::Subscriptions::Until::Destroyed};
};

}  // namespace Thornquill::UI
