// TOSMenu: the terms-of-service panel. It stays up until the player has accepted the current
// terms, and remembers the day of acceptance in the settings store ("tos_accepted", "d/M/yyyy"),
// saved by the background writer (a failure is logged; the panel steps aside at once).
//
//   auto& terms = panel.AddComponent<TOSMenu>();
//   terms.tosDateString = "1/6/2024";                   // when the terms last changed
//   acceptButton.onClick.AddCall(&terms, "Accept", engine::BoundCall::Argument::None);
//
// On its first frame: when the stored acceptance is on or after tosDateString's day, the panel
// counts as accepted (the date is stamped again, the panel hides, onAccepted runs); then the
// accept label, if set, shows androidText. A stored value that is not a "d/M/yyyy" date counts
// as no acceptance, and so does a tosDateString that is not one (a warning says so): the panel
// shows. Accept() runs onFirstAccepted, then the same as above.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/events/BoundEvent.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Text.h"

namespace MobileGameSystems::Menus {

class TOSMenu : public engine::Component {
    ENGINE_COMPONENT(TOSMenu)
public:
    static constexpr const char* kAcceptedKey = "tos_accepted";

    engine::BoundEvent<> onAccepted;
    engine::BoundEvent<> onFirstAccepted;
    std::string tosDateString;
    engine::Ref<engine::Text> acceptText;
    std::string androidText = "Accept";
    std::string iosText = "Continue";
    // The privacy-policy page (AppLinks).
    std::string URL;

    TOSMenu();

    // tosDateString as parsed on the first frame; absent before it, or when it is no date.
    const std::optional<engine::DateTime>& TOSDate() const { return TOSDate_; }

    bool HasAcceptedTOS() const;
    void Accept();
    void OpenPrivacyPolicy();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFirstFrame() override;
    void OnAccepted();
    void UpdateAcceptedDate();

private:
    std::optional<engine::DateTime> TOSDate_;
};

}  // namespace MobileGameSystems::Menus
