// QuestProgressSaver: saves the player's quest progress once each run has ended, so "Play 8
// runs" adds up across launches. It sits beside the QuestManager whose list it saves. The quests
// count the run's end on the same event, in an order no one fixes, so the save waits for the
// next frame, when every quest has counted it.
//
//   {"type": "QuestProgressSaver"}      // on the object with the QuestManager
#pragma once

#include "engine/core/Component.h"
#include "engine/events/Subscriptions.h"

class QuestProgressSaver : public engine::Component {
    ENGINE_COMPONENT(QuestProgressSaver)
protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    void OnRunEnd() { runEnded_ = true; }

    engine::Subscriptions subscriptions{*this};
    bool runEnded_ = false;
};
