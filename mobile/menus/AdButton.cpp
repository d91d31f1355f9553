/*
 * Fills one promotion button from its advert and opens the stored link when it is pressed; a
 * second component does the same for the app's download page. The advert strip calls SetSprite and
 * Dress and sets URL, and a press arrives through the operation names registered here.
 */
#include "mobile/menus/AdButton.h"

#include "engine/events/BoundEvent.h"
#include "engine/platform/LinkOpener.h"
#include "engine/reflect/FieldVisitor.h"
#include "mobile/menus/AppLinks.h"
#include "mobile/menus/LinkToDownload.h"

namespace MobileGameSystems::Menus {

namespace {
// Initialising this constant is what runs the registrations, and the names must match the text
// given to AddCall.
const bool kBindable = engine::RegisterOperation<&AdButton::GotoURL>("GotoURL") &&
                       engine::RegisterOperation<&LinkToDownload::LinkPressed>("LinkPressed");
}  // namespace

void AdButton::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "image", image);
    engine::Visit(v, "tile", tile);
    engine::Visit(v, "title", title);
    engine::Visit(v, "URL", URL);
}

void AdButton::SetSprite(const std::string& sprite) {
    if (image) image->sprite = sprite;
}

void AdButton::Dress(engine::Color tileColor, engine::Color pictureColor, const std::string& name) {
    // Each part is tested alone, so an advert with a title but no colours changes just the text.
    if (tile && tileColor.a > 0) tile->color = tileColor;
    if (image && pictureColor.a > 0) image->color = pictureColor;
    if (title && !name.empty()) title->text = name;
}

void AdButton::GotoURL() {
    engine::OpenLink(URL);
}

LinkToDownload::LinkToDownload() : playStoreAddress(AppLinks::Get().downloadURL) {}

void LinkToDownload::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "playStoreAddress", playStoreAddress);
    engine::Visit(v, "IOSStoreAddress", IOSStoreAddress);
}

void LinkToDownload::LinkPressed() {
    engine::OpenLink(playStoreAddress);
}

}  // namespace MobileGameSystems::Menus
