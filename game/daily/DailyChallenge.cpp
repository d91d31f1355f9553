/*
 * Runs the daily challenge as a small state machine driven by the game's events. Play picks the
 * day, seeds the track and loads the ghost; the start of the run then launches that ghost and
 * begins a new recording, which OnDrive feeds. The end of the run keeps the attempt if it is
 * better, submits the distance and pays once a day, and the reset returns to the random track.
 * `armed_` marks a daily run from Play to the reset, `recording_` spans the drive itself, and
 * `ready_` says whether the button may be used.
 */
#include "game/daily/DailyChallenge.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/events/BoundEvent.h"
#include "engine/platform/Leaderboard.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/daily/DailyTrack.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/run/GameManager.h"
#include "game/score/ScoreTracker.h"
#include "mobile/liveops/ReceiveDateTime.h"
#include "mobile/services/LeaderboardManager.h"

using MobileGameSystems::LeaderboardManager;

namespace {
// The registration happens while this constant is initialised, so no start-up code has to call it.
// Fields mentions the constant so that it counts as used.
const bool kBindable = engine::RegisterOperation<&DailyChallenge::PlayDaily>("PlayDaily");
}  // namespace

void DailyChallenge::Fields(engine::FieldVisitor& v) {
    (void)kBindable;
    engine::Visit(v, "track", track);
    engine::Visit(v, "ghost", ghost);
    engine::Visit(v, "ghostFile", ghostFile);
    engine::Visit(v, "coins", coins);
    engine::Visit(v, "lastDay", lastDay);
    engine::Visit(v, "pay", pay);
    engine::Visit(v, "keepDays", keepDays);
    engine::Visit(v, "button", button);
    engine::Visit(v, "label", label);
}

void DailyChallenge::OnFirstFrame() {  // after the saver has loaded the last day played
    const engine::DateTime today = Today();
    if (!armed_) day_ = today;  // --daily has chosen the day already
    // With keepDays 30 and today 2027-01-31, the bound is "daily-2027-01-01". The names are padded
    // with zeros, so their text order is also their date order.
    engine::LeaderboardService::Shared().RemoveBoards(kDailyBoardPrefix,
                                                      DailyBoard(today.AddDays(-keepDays)));
    ShowBest();
}

void DailyChallenge::OnEnable() {
    subscriptions.Add<&DailyChallenge::OnRunStarts>(GameManager::OnGamePlay, this);
    subscriptions.Add<&DailyChallenge::OnDrive>(PlayerController::OnDrive, this);
    subscriptions.Add<&DailyChallenge::OnRunEnds>(GameManager::OnGameEnd, this);
    subscriptions.Add<&DailyChallenge::OnReset>(GameManager::OnGameReset, this);
    subscriptions.Add<&DailyChallenge::OnStartScreen>(UserInterfaceManager::OnFadeComplete, this);
}

void DailyChallenge::OnFrame() {
    // The object is switched when its state differs from `ready_`, not on every frame.
    if (button && button->activeSelf() != ready_) button->SetActive(ready_);
}

engine::DateTime DailyChallenge::Today() const {
    // The saved count is a day number. Without a `lastDay` object a default date stands in for it.
    const engine::DateTime last = lastDay ? FromDayNumber(lastDay->Count()) : engine::DateTime();
    return DailyDay(MobileGameSystems::LiveOps::ReceiveDateTime::GetNetworkTime(), last);
}

void DailyChallenge::PlayDaily() {
    // A press that arrives once a run has started does nothing. Play itself has no such check, so
    // a direct caller must choose the moment.
    if (ready_) Play(Today(), Runs::Next);
}

void DailyChallenge::Play(const engine::DateTime& day, Runs runs) {
    day_ = day;
    armed_ = true;
    everyRun_ = runs == Runs::Every;
    engine::Log::Info(fmt::format("daily track {} (seed {})", DailyBoard(day_), DailySeed(day_)));
    if (!track) track = scene()->FindComponent<SectionManager>();
    if (!ghost) ghost = scene()->FindComponent<GhostCar>(true);
    if (!car_) car_ = scene()->FindComponent<PlayerController>();
    // Cutting the prefix from "daily-2027-01-04" leaves "2027-01-04", the form a recording stores
    // its day in. When the file has nothing for this day, `best_` becomes empty and no ghost is
    // raced.
    best_ = LoadGhost(engine::PersistentDataPath() / ghostFile,
                      DailyBoard(day_).substr(kDailyBoardPrefix.size()));
    if (track) {
        // The seed comes before the respawn, so that the sections laid anew are already the day's.
        track->SetTrackSeed(DailySeed(day_));
        track->RespawnSections();
    }
    if (label) label->text = "Today's track\nsteer to start";
}

void DailyChallenge::OnRunStarts() {
    // Stands before the early return because an ordinary run must take the button away too.
    ready_ = false;
    if (!armed_ || !car_ || !car_->rb) return;
    if (best_ && ghost) ghost->Play(*best_, car_->maxTurnAngle);
    attempt_.changes.clear();  // keeps its room: no allocation while driving
    // One place more than the limit, because Add stores a change first and asks Kept() afterwards.
    attempt_.changes.reserve(GhostRecording::kMaxChanges + 1);
    attempt_.steps = 0;
    attempt_.day = DailyBoard(day_).substr(kDailyBoardPrefix.size());
    const engine::SceneObject& car = car_->sceneObject();
    attempt_.startPosition = car.Position();
    attempt_.startEuler = car.LocalEulerAngles();
    attempt_.startVelocity = car_->rb->Velocity();
    attempt_.startHeading = car_->currentAngle;
    recording_ = true;
}

// The attempt becomes the ghost to race when it beats the day's best.
void DailyChallenge::KeepAttempt() {
    recording_ = false;
    attempt_.score = ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
    attempt_.endPosition = car_->sceneObject().Position();
    // A tie keeps the older recording: 812 against a best of 812 changes nothing.
    if (!attempt_.Kept() || (best_ && best_->score >= attempt_.score)) return;
    // `best_` follows the file: when the write fails, the next run still races the previous best.
    if (SaveGhost(engine::PersistentDataPath() / ghostFile, attempt_)) best_ = attempt_;
}

void DailyChallenge::OnRunEnds() {
    if (!armed_) return;
    if (recording_ && car_) KeepAttempt();
    const float distance = ScoreTracker::Instance ? ScoreTracker::Instance->currentScore : 0.0f;
    // Whole metres, rounded down: 812.9 is submitted as 812, and a negative distance as 0.
    LeaderboardManager::SubmitScore(static_cast<int64_t>(std::floor(std::max(distance, 0.0f))),
                                    DailyBoard(day_));
    const int32_t number = DayNumber(day_);
    // Pays when the saved day is earlier than this one. After the first finished run both numbers
    // are equal, so a second run on the same day adds nothing.
    if (coins && lastDay && lastDay->Count() < number) {
        // The day first, without a save of its own: the coins' save writes both at once.
        lastDay->LoadSaveData(std::to_string(number));
        coins->Add(pay);
    }
}

void DailyChallenge::OnReset() {
    if (ghost) ghost->Hide();
    // In the every-run mode the day, the seed and `armed_` all stay for the next run.
    if (everyRun_) return;
    const engine::DateTime today = Today();
    // The board is read again only when it can show something new: after the day's run, or
    // past midnight (the new day's board).
    const bool changed = armed_ || today != day_;
    armed_ = false;
    if (track) track->SetTrackSeed(std::nullopt);
    day_ = today;
    if (changed) ShowBest();
}

void DailyChallenge::ShowBest() {
    if (!label) return;
    // The day's pay shows until it is earned; then the day's best and rank.
    const bool paid = lastDay && lastDay->Count() >= DayNumber(day_);
    label->text = paid ? "Daily" : fmt::format("Daily\n+{} coins today", pay);
    // The answer may come after this object or its label is gone, so the callback checks both
    // through the reference. With no entry for the player, the text set above stays.
    LeaderboardManager::GetPage(
        DailyBoard(day_), 0,
        [ref = engine::Ref<DailyChallenge>(this)](const engine::LeaderboardPage& page) {
            if (!ref || !ref->label || !page.localPlayer) return;
            ref->label->text = fmt::format("Daily\nbest {} m  #{}", page.localPlayer->score,
                                           page.localPlayer->rank);
        });
}
