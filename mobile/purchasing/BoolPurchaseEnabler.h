// BoolPurchaseEnabler: shows its scene object exactly when an unlock flag differs from
// `toggle` (toggle false: shown while unlocked; true: shown while locked). It listens from its
// first frame until it is destroyed, so a hidden enabler can show itself again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "mobile/purchasing/PurchaseObject.h"

namespace MobileGameSystems::Purchasing {

class BoolPurchaseEnabler : public engine::Component {
    ENGINE_COMPONENT(BoolPurchaseEnabler)
public:
    engine::Ref<BoolPurchaseObject> purchase;
    bool toggle = false;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "purchase", purchase);
        engine::Visit(v, "toggle", toggle);
    }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Refresh();
    engine::Ref<BoolPurchaseObject> subscribed_;
};

}  // namespace MobileGameSystems::Purchasing
