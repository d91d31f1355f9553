// RunLeaderboard: the game's high-score board. It signs the player in (silently) when it is
// created; at the end of every run it submits the run's distance in whole metres to `board`,
// sends a "run_end" analytics event, writes the board's best `topCount` and the player's own
// best and rank into `boardText` and shows `panel` with the end screen (hidden when a run is
// set up). The board is the template "Leaderboard" (assets/content/LiveOpsPanels.json).
//
//   {"type": "RunLeaderboard", "fields": {"panel": "./Board", "boardText": "./Board/Text#Text"}}
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Leaderboard.h"
#include "engine/ui/Text.h"

class RunLeaderboard : public engine::Component {
    ENGINE_COMPONENT(RunLeaderboard)
public:
    std::string board = "skidway_high_scores";
    int32_t topCount = 3;
    engine::Ref<engine::Text> boardText;
    engine::Ref<engine::SceneObject> panel;

    void RunEnded();
    // The board as the end screen shows it.
    static std::string Describe(const engine::LeaderboardPage& page);
    // The same into `out`, reusing its storage.
    static void Describe(const engine::LeaderboardPage& page, std::string& out);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide() {
        if (panel) panel->SetActive(false);
    }

    // The run's end event, made once: each run sets its score.
    engine::AnalyticsParameters runEnd_{{"score", std::int64_t{0}}};
};
