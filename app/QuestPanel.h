// QuestPanel: the coin wallet and the current quests, shown between runs (from the scene's start
// and from a crash until the next run starts). One card per quest: description, progress
// "3/10", reward, a claim button, and "Claimed" once taken.
//
//   AddQuestPanel(scene, holder, progression);   // inside BeginLoad ... EndLoad
#pragma once

#include "app/GameProgression.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"

// Shows its scene object while no run is being driven.
class BetweenRunsOnly : public engine::Component {
    ENGINE_COMPONENT(BetweenRunsOnly)
protected:
    void OnCreate() override;

private:
    void Show() { sceneObject().SetActive(true); }
    void Hide() { sceneObject().SetActive(false); }

    engine::Subscriptions subscriptions{*this, engine::Subscriptions::Until::Destroyed};
};

// Lays its children out top to bottom, one `step` apart (the quest cards come and go).
class StackChildren : public engine::Component {
    ENGINE_COMPONENT(StackChildren)
public:
    float step = 0.0f;

protected:
    void OnLateFrame() override;
};

// Fills `panel` (the scene's placed, empty "Quest Panel").
void AddQuestPanel(engine::Scene& scene, engine::SceneObject& panel, Progression& progression);
