#include "game/garage/CarPurchase.h"

BuyResult BuyCar(MobileGameSystems::Purchasing::CurrencyPurchaseObject& coins,
                 MobileGameSystems::Purchasing::BoolPurchaseObject& owned, int32_t price) {
    if (owned.Unlocked()) return BuyResult::AlreadyOwned;
    if (price < 0 || coins.Count() < price) return BuyResult::NotEnoughCoins;
    owned.LoadSaveData("True");  // no save yet: Consume's save carries the flag with the coins
    if (!coins.Consume(price)) {
        owned.LoadSaveData("False");
        return BuyResult::NotEnoughCoins;
    }
    return BuyResult::Bought;
}
