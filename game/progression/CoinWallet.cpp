/*
 * Tallies coin collisions in memory and hands the total to the currency object on game end.
 */
#include "game/progression/CoinWallet.h"

#include "game/run/GameManager.h"
#include "game/track/CollectableCollisionBehavior.h"

void CoinWallet::OnEnable() {
    subscriptions.Add<&CoinWallet::OnCoin>(CollectableCollisionBehavior::OnCollisionEvent, this);
    subscriptions.Add<&CoinWallet::OnRunEnd>(GameManager::OnGameEnd, this);
}

void CoinWallet::OnRunEnd() {
    if (coins && runCoins_ > 0) coins->Add(runCoins_);
    // Cleared even when nothing was paid, so the next run starts from zero.
    runCoins_ = 0;
}
