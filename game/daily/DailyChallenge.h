// DailyChallenge: the "Daily" button of the start screen. Pressed, it lays the day's track (its
// seed a function of the UTC date, DailyTrack.h) for the next run; that run's distance goes to
// the day's board "daily-YYYY-MM-DD" as well as the high-score board, and the day's first
// finished attempt pays `pay` coins. The button shows the player's best and rank on the day's
// board. Attempts are unlimited; the reset after a daily run brings the random track back.
// Boards older than `keepDays` days are removed when the scene starts. The last day played is
// the purchase object `lastDay` (saved with the coins in one write, so a kill cannot pay twice).
// `track` is the scene's SectionManager unless set.
//
//   {"type": "DailyChallenge", "fields": {"coins": "@Coins",
//       "lastDay": "@Daily Day", "pay": 50, "button": "./Daily Button", "label": "...#Text"}}
//   daily.PlayDaily();                     // bindable as "PlayDaily"
//   daily.Play(*ParseDailyDate("2027-01-04"), DailyChallenge::Runs::Every);  // --daily
#pragma once

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"
#include "game/track/SectionManager.h"
#include "mobile/purchasing/PurchaseObject.h"

class DailyChallenge : public engine::Component {
    ENGINE_COMPONENT(DailyChallenge)
public:
    enum class Runs { Next, Every };

    engine::Ref<SectionManager> track;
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
    const engine::DateTime& Day() const { return day_; }
    // The day by network time (else the device clock), never before the last day played.
    engine::DateTime Today() const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void OnRunStarts() { ready_ = false; }
    void OnRunEnds();
    void OnReset();
    void OnStartScreen() { ready_ = true; }
    void ShowBest();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    engine::DateTime day_;
    bool armed_ = false;
    bool everyRun_ = false;
    bool ready_ = true;
};
