/*
 * Keeps the terms panel up until an acceptance no older than the terms is on record. The first
 * frame parses the terms' date, which HasAcceptedTOS depends on, then either takes the accepted
 * path at once or leaves the panel for Accept. Both ways meet in OnAccepted.
 */
#include "mobile/menus/TOSMenu.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/reflect/FieldVisitor.h"
#include "mobile/menus/AppLinks.h"

namespace MobileGameSystems::Menus {

namespace {
const bool kBindable = engine::RegisterOperation<&TOSMenu::Accept>("Accept") &&
                       engine::RegisterOperation<&TOSMenu::OpenPrivacyPolicy>("OpenPrivacyPolicy");
}  // namespace

TOSMenu::TOSMenu() : URL(AppLinks::Get().privacyPolicyURL) {}

void TOSMenu::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "onAccepted", onAccepted);
    engine::Visit(v, "onFirstAccepted", onFirstAccepted);
    engine::Visit(v, "tosDateString", tosDateString);
    engine::Visit(v, "acceptText", acceptText);
    engine::Visit(v, "androidText", androidText);
    engine::Visit(v, "iosText", iosText);
    engine::Visit(v, "URL", URL);
}

void TOSMenu::OnFirstFrame() {
    TOSDate_ = engine::DateTime::ParseInvariantDate(tosDateString);
    if (!TOSDate_) {
        engine::Log::Warning(fmt::format(
            "(MobileGameSystems/TOSMenu): tosDateString \"{}\" is not a d/M/yyyy date; the terms "
            "are shown",
            tosDateString));
    }
    if (HasAcceptedTOS()) OnAccepted();
    if (acceptText) acceptText->text = androidText;
}

bool TOSMenu::HasAcceptedTOS() const {
    const engine::SettingsStore& store = engine::SettingsStore::Shared();
    if (!TOSDate_ || !store.HasKey(kAcceptedKey)) return false;
    const auto accepted = engine::DateTime::ParseInvariantDate(store.GetString(kAcceptedKey));
    // For terms of 1/6/2024 a stored 1/6/2024 passes and 31/5/2024 does not. Dates are compared,
    // not text, because d/M/yyyy text would sort by day first.
    return accepted && *accepted >= *TOSDate_;
}

void TOSMenu::Accept() {
    // Fired just here, so a player whose earlier acceptance still holds sets off onAccepted alone.
    onFirstAccepted.Invoke();
    OnAccepted();
}

void TOSMenu::OnAccepted() {
    UpdateAcceptedDate();
    sceneObject().SetActive(false);
    // Runs last, so listeners find the date stamped and the panel already switched off.
    onAccepted.Invoke();
}

void TOSMenu::UpdateAcceptedDate() {
    engine::SettingsStore& store = engine::SettingsStore::Shared();
    // Stores the device's local day without a time, in the form HasAcceptedTOS parses.
    store.SetString(kAcceptedKey, engine::DateTime::Now().ToInvariantDateString());
    store.SaveInBackground();
}

void TOSMenu::OpenPrivacyPolicy() {
    engine::OpenLink(URL);
}

}  // namespace MobileGameSystems::Menus
