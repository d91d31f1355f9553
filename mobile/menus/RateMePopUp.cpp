/*
 * Decides on each enable whether to raise the rating prompt, using two stored values: a rated flag
 * and the moment the countdown began. OnEnable reads them and leaves, starts the countdown or
 * fires activationEvent. AppRated and AppUnrated are the player's answers, called by name from
 * buttons, and they write what the next enable reads.
 */
#include "mobile/menus/RateMePopUp.h"

#include <fmt/format.h>

#include "engine/platform/LinkOpener.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "mobile/liveops/ReceiveDateTime.h"

namespace MobileGameSystems::Menus {

namespace {

const bool kBindable = engine::RegisterOperation<&RateMePopUp::AppRated>("AppRated") &&
                       engine::RegisterOperation<&RateMePopUp::AppUnrated>("AppUnrated");

using LiveOps::ReceiveDateTime;

// Reads exactly `digits` decimal digits at `at`; nullopt otherwise.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) {
        // Testing each character keeps out signs and spaces, so "+5" is not read as 5.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

void RateMePopUp::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "daysPassedReminder", daysPassedReminder);
    engine::Visit(v, "androidStoreLink", androidStoreLink);
    engine::Visit(v, "iosStoreLink", iosStoreLink);
    engine::Visit(v, "activationEvent", activationEvent);
    engine::Visit(v, "debug", debug);
}

std::string RateMePopUp::FormatMoment(const engine::DateTime& utc) {
    const engine::DateTime u = utc.ToUniversalTime();
    // The zero padding gives the fixed width ParseMoment insists on: 12345 ticks past the second
    // are written as .0012345.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", u.Year(), u.Month(), u.Day(),
                       u.Hour(), u.Minute(), u.Second(),
                       u.Ticks() % engine::DateTime::kTicksPerSecond);
}

// The length is tested first, so the fixed indexes after it stay inside the text, even when it is
// empty.
std::optional<engine::DateTime> RateMePopUp::ParseMoment(std::string_view text) {
    // 0123456789012345678901234567
    // yyyy-MM-ddTHH:mm:ss.fffffffZ
    if (text.size() != 28 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || text[19] != '.' || text[27] != 'Z')
        return std::nullopt;
    auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    auto fraction = Digits(text, 20, 7);
    if (!year || !month || !day || !hour || !minute || !second || !fraction) return std::nullopt;
    auto date = engine::DateTime::FromDate(*year, *month, *day, *hour, *minute, *second, 0,
                                           engine::DateTimeKind::Utc);
    // A day such as 30 February passes the digit checks, so the calendar has the last word here.
    if (!date) return std::nullopt;
    // Seven decimals of a second are whole ticks, so .2500000 adds 2500000 ticks, a quarter of a
    // second.
    return date->AddTicks(*fraction);
}

void RateMePopUp::StoreCountdownStart() {
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    store.SetString(kReminderKey, FormatMoment(ReceiveDateTime::GetNetworkTime()));
    store.SaveInBackground();
}

void RateMePopUp::OnEnable() {
    if (debug) {
        activationEvent.Invoke();
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    if (!store.HasKey(kRatedKey)) {
        // After storing the flag, a first enable carries on to the countdown check below instead
        // of returning.
        store.SetInt(kRatedKey, 0);
        store.SaveInBackground();
    } else if (store.GetInt(kRatedKey) > 0) {
        return;
    }
    const auto started = ParseMoment(store.GetString(kReminderKey));
    if (!started) {
        StoreCountdownStart();
        return;
    }
    // With 3 days and a start on 1 May at 10:00, the prompt shows from 4 May at 10:00 on.
    if (started->AddDays(daysPassedReminder) <= ReceiveDateTime::GetNetworkTime()) {
        activationEvent.Invoke();
    }
}

void RateMePopUp::AppRated() {
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    // The flag is stored before the link opens, so the answer is recorded whatever happens to the
    // link.
    store.SetInt(kRatedKey, 1);
    store.SaveInBackground();
    engine::OpenLink(androidStoreLink);
}

void RateMePopUp::AppUnrated() {
    StoreCountdownStart();
}

}  // namespace MobileGameSystems::Menus
