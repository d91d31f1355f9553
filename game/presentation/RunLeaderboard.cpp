/*
 * When a run ends, this shows the panel, submits the distance, logs an analytics event and asks
 * for the board's page; a callback formats the answer into the text. The handlers are subscribed
 * only while the component is enabled. The text's storage and the event's parameters are kept from
 * run to run and overwritten in place.
 */
#include "game/presentation/RunLeaderboard.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "engine/reflect/FieldVisitor.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"
#include "mobile/services/AnalyticsManager.h"
#include "mobile/services/LeaderboardManager.h"

using MobileGameSystems::LeaderboardManager;

void RunLeaderboard::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "board", board);
    engine::Visit(v, "topCount", topCount);
    engine::Visit(v, "boardText", boardText);
    engine::Visit(v, "panel", panel);
}

void RunLeaderboard::OnCreate() {
    // The page is written into the text's own storage, made here: an answer allocates nothing.
    if (boardText) boardText->text.reserve(512);
    LeaderboardManager::SignInSilently();
}

void RunLeaderboard::OnEnable() {
    GameManager::OnGameEnd.Subscribe<&RunLeaderboard::RunEnded>(this);
    GameManager::OnGameStart.Subscribe<&RunLeaderboard::Hide>(this);
    GameManager::OnGameReset.Subscribe<&RunLeaderboard::Hide>(this);
}

void RunLeaderboard::OnDisable() {
    GameManager::OnGameEnd.Unsubscribe<&RunLeaderboard::RunEnded>(this);
    GameManager::OnGameStart.Unsubscribe<&RunLeaderboard::Hide>(this);
    GameManager::OnGameReset.Unsubscribe<&RunLeaderboard::Hide>(this);
}

void RunLeaderboard::RunEnded() {
    if (panel) panel->SetActive(true);
    const float distance = ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
    // Negative distances become 0 and the rest round down, so 57.9 is submitted as 57; without a
    // tracker the run counts as 0.
    const auto metres = static_cast<int64_t>(std::floor(std::max(distance, 0.0f)));
    LeaderboardManager::SubmitScore(metres, board);
    if (auto* analytics = MobileGameSystems::AnalyticsManager::Instance.Get()) {
        // front() is the "score" entry only because it is the first in runEnd_'s initialiser; keep
        // it there if parameters are added.
        runEnd_.front().second = metres;
        analytics->LogEvent("run_end", runEnd_);
    }
    // This object by pointer and id, which fit in the callback itself (a Ref would not).
    LeaderboardManager::GetPage(board, topCount,
                                [self = this, id = Id()](const engine::LeaderboardPage& page) {
                                    // The answer can come after this object is gone, so the id has
                                    // to be tested before `self` is touched.
                                    if (engine::Object::IsAlive(id) && self->boardText)
                                        Describe(page, self->boardText->text);
                                });
}

std::string RunLeaderboard::Describe(const engine::LeaderboardPage& page) {
    std::string text;
    Describe(page, text);
    return text;
}

void RunLeaderboard::Describe(const engine::LeaderboardPage& page, std::string& out) {
    // Drops the previous page first, so a failed page leaves just the notice and no old entries.
    out.clear();
    if (!page.ok) {
        out = "Leaderboard\nnot available";
        return;
    }
    out = "Leaderboard";
    auto to = std::back_inserter(out);
    // Rank 1, player P and score 120 add the line "1. P  120 m"; an empty list leaves the title
    // alone.
    for (const engine::LeaderboardEntry& e : page.top)
        fmt::format_to(to, "\n{}. {}  {} m", e.rank, e.player, e.score);
    // Added whether or not the player is among the top entries, so they can appear twice.
    if (page.localPlayer)
        fmt::format_to(to, "\nYour best: {} m, #{}", page.localPlayer->score,
                       page.localPlayer->rank);
}
