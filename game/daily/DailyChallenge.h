// DailyChallenge: the "Daily" button of the start screen. Pressed, it lays the day's track (its
// seed a function of the UTC date, DailyTrack.h) for the next run; that run's distance goes to
// the day's board "daily-YYYY-MM-DD" as well as the high-score board, and the day's first
// finished attempt pays `pay` coins. The button shows the player's best and rank on the day's
// board. Attempts are unlimited; the reset after a daily run brings the random track back.
// Boards older than `keepDays` days are removed when the scene starts. The last day played is
// the purchase object `lastDay` (saved with the coins in one write, so a kill cannot pay twice).
// `track` is the scene's SectionManager unless set. A daily run races the player's best attempt
// of the day as a ghost (GhostCar, the scene's unless set); the best attempt's recording is the
// file `ghostFile` in the data folder.
//
//   {"type": "DailyChallenge", "fields": {"coins": "@Coins",
//       "lastDay": "@Daily Day", "pay": 50, "button": "./Daily Button", "label": "...#Text"}}
//   daily.PlayDaily();                     // bindable as "PlayDaily"
//   daily.Play(*ParseDailyDate("2027-01-04"), DailyChallenge::Runs::Every);  // --daily
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "game/daily/GhostCar.h"
#include "game/daily/GhostRecording.h"
#include "game/player/PlayerController.h"
#include "game/track/SectionManager.h"
#include "mobile/purchasing/PurchaseObject.h"

class DailyChallenge : public engine::Component {
    ENGINE_COMPONENT(DailyChallenge)
public:
    enum class Runs { Next, Every };

    engine::Ref<SectionManager> track;
    engine::Ref<GhostCar> ghost;
    std::string ghostFile = "daily-ghost";
    engine::Ref<MobileGameSystems::Purchasing::CurrencyPurchaseObject> coins;
    engine::Ref<MobileGameSystems::Purchasing::CurrencyPurchaseObject> lastDay;
    int32_t pay = 50;
    int32_t keepDays = 30;
    engine::Ref<engine::SceneObject> button;
    engine::Ref<engine::Text> label;

    // Today's track for the next run (only on the start screen, before a run is driven).
    void PlayDaily();
    // `day`'s track for the next run, or every run from now on (the machine modes).
    void Play(const engine::DateTime& day, Runs runs);
    bool Armed() const { return armed_; }
    // The day's best attempt, which the next daily run races; none before the first.
    const std::optional<GhostRecording>& Best() const { return best_; }
    const engine::DateTime& Day() const { return day_; }
    // The day by network time (else the device clock), never before the last day played.
    engine::DateTime Today() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void OnRunStarts();
    void OnDrive(const DriveInput& input) {
        if (recording_) attempt_.Add(input);
    }
    void KeepAttempt();
    void OnRunEnds();
    void OnReset();
    void OnStartScreen() { ready_ = true; }
    void ShowBest();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    engine::DateTime day_;
    engine::Ref<PlayerController> car_;
    std::optional<GhostRecording> best_;
    GhostRecording attempt_;
    bool recording_ = false;
    bool armed_ = false;
    bool everyRun_ = false;
    bool ready_ = true;
};
