/*
 * Shows or hides a scene object from an unlock flag, once on the first frame and again on each
 * change event.
 */
#include "mobile/purchasing/BoolPurchaseEnabler.h"

#include "engine/core/SceneObject.h"

namespace MobileGameSystems::Purchasing {

void BoolPurchaseEnabler::OnFirstFrame() {
    if (!purchase) return;
    // OnDestroy must leave this object, even if `purchase` is reassigned later.
    subscribed_ = purchase;
    purchase->OnChange.Subscribe<&BoolPurchaseEnabler::Refresh>(this);
    Refresh();
}

void BoolPurchaseEnabler::OnDestroy() {
    if (subscribed_) subscribed_->OnChange.Unsubscribe<&BoolPurchaseEnabler::Refresh>(this);
}

void BoolPurchaseEnabler::Refresh() {
    if (subscribed_) sceneObject().SetActive(subscribed_->Unlocked() != toggle);
}

}  // namespace MobileGameSystems::Purchasing
