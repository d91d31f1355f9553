// CarPurchase: buying a car with coins. The unlock flag is set first without a save of its
// own, then the coins are taken through the wallet's Consume, whose save writes every purchase
// object (coins and flags) in one atomic file: a kill at any moment leaves either the coins and
// no car, or the car and the coins less its price, never one without the other.
//
//   switch (BuyCar(coins, *look.owned, look.price)) { case BuyResult::Bought: ... }
#pragma once

#include <cstdint>

#include "mobile/purchasing/PurchaseObject.h"

enum class BuyResult { Bought, AlreadyOwned, NotEnoughCoins };

BuyResult BuyCar(MobileGameSystems::Purchasing::CurrencyPurchaseObject& coins,
                 MobileGameSystems::Purchasing::BoolPurchaseObject& owned, int32_t price);
