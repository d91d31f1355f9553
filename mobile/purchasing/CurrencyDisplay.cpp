/*
 * Keeps a text element in step with a currency counter. Enabling subscribes UpdateText and
 * disabling unsubscribes it; the element itself is looked up once, in OnCreate.
 */
#include "mobile/purchasing/CurrencyDisplay.h"

#include "engine/core/SceneObject.h"

namespace MobileGameSystems::Purchasing {

void CurrencyDisplay::OnCreate() {
    text_ = GetComponent<engine::Text>();
}

void CurrencyDisplay::OnEnable() {
    if (currency) {
        currency->OnChange.Subscribe<&CurrencyDisplay::UpdateText>(this);
        subscribed_ = currency;  // the one to leave, even if the field changes meanwhile
    }
    // Changes made while disabled were not heard, so the text is brought up to date here.
    UpdateText();
}

void CurrencyDisplay::OnDisable() {
    if (subscribed_) subscribed_->OnChange.Unsubscribe<&CurrencyDisplay::UpdateText>(this);
    // Cleared so that a further disable finds nothing to leave.
    subscribed_ = nullptr;
}

std::string CurrencyDisplay::DisplayString() const {
    if (!currency) return prefix + suffix;
    return prefix + std::to_string(currency->Count()) + suffix;
}

void CurrencyDisplay::UpdateText() {
    if (text_ && currency) text_->text = DisplayString();
}

}  // namespace MobileGameSystems::Purchasing
