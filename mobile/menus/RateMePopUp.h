// RateMePopUp: asks for a store rating some days after first use, until the player rates.
//
//   auto& rate = holder.AddComponent<RateMePopUp>();
//   rate.activationEvent.AddCall(prompt, "SetActive", engine::BoundCall::Argument::Bool)
//       .boolArgument = true;
//   rateButton.onClick.AddCall(&rate, "AppRated", engine::BoundCall::Argument::None);
//   laterButton.onClick.AddCall(&rate, "AppUnrated", engine::BoundCall::Argument::None);
//
// Each time it is enabled: with `debug`, the prompt shows and nothing is stored. Otherwise a
// player who rated ("appRated" > 0) is never asked again; the first enable stores "appRated" = 0
// and starts the countdown ("nextRateMeReminder" = the network time, UTC); once that time plus
// daysPassedReminder days has come (network time, UTC on both sides) the prompt shows, on every
// enable until the player answers. AppUnrated() restarts the countdown; AppRated() ends it and
// opens the store page. A stored countdown that cannot be read counts as absent (it restarts).
// Enabling may block for the network-time query (ReceiveDateTime). What it stores is saved by
// the background writer (the prompt never waits for the disk; a failure is logged).
//
// "nextRateMeReminder" holds the UTC moment as "yyyy-MM-ddTHH:mm:ss.fffffffZ" (100 ns digits),
// which reads back to the same moment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/events/BoundEvent.h"
#include "engine/platform/DateTime.h"

namespace MobileGameSystems::Menus {

class RateMePopUp : public engine::Component {
    ENGINE_COMPONENT(RateMePopUp)
public:
    static constexpr const char* kRatedKey = "appRated";
    static constexpr const char* kReminderKey = "nextRateMeReminder";

    int32_t daysPassedReminder = 3;
    std::string androidStoreLink;
    std::string iosStoreLink;
    engine::BoundEvent<> activationEvent;
    bool debug = false;

    void AppRated();
    void AppUnrated();

    // The stored text form of a UTC moment, and back (nullopt unless it is exactly that form).
    static std::string FormatMoment(const engine::DateTime& utc);
    static std::optional<engine::DateTime> ParseMoment(std::string_view text);

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    static void StoreCountdownStart();
};

}  // namespace MobileGameSystems::Menus
