// CoinWallet: counts the coins of a run and pays them into the wallet when the run ends (one
// save a run, not one per coin).
//
//   {"type": "CoinWallet", "fields": {"coins": "@Coins"}}
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "game/track/Collectable.h"
#include "mobile/purchasing/PurchaseObject.h"

class CoinWallet : public engine::Component {
    ENGINE_COMPONENT(CoinWallet)
public:
    engine::Ref<MobileGameSystems::Purchasing::CurrencyPurchaseObject> coins;
    int32_t RunCoins() const { return runCoins_; }

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "coins", coins); }

protected:
    void OnEnable() override;

private:
    void OnCoin(Collectable&) { ++runCoins_; }
    void OnRunEnd();
    int32_t runCoins_ = 0;

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
