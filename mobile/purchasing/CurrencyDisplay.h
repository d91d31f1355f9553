// CurrencyDisplay: writes a currency counter into the text element on its scene object, as
// prefix + count + suffix, and follows every change while enabled.
//
//   auto& display = label.AddComponent<CurrencyDisplay>();   // label has an engine::Text
//   display.currency = coins; display.prefix = "x";           // shows "x12"
//
// Without a currency the text is left as it is.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "mobile/purchasing/PurchaseObject.h"

namespace MobileGameSystems::Purchasing {

class CurrencyDisplay : public engine::Component {
    ENGINE_COMPONENT(CurrencyDisplay)
public:
    engine::Ref<CurrencyPurchaseObject> currency;
    std::string prefix;
    std::string suffix;

    std::string DisplayString() const;
    void UpdateText();

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "currency", currency);
        engine::Visit(v, "prefix", prefix);
        engine::Visit(v, "suffix", suffix);
    }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> text_;
    engine::Ref<CurrencyPurchaseObject> subscribed_;
};

}  // namespace MobileGameSystems::Purchasing
