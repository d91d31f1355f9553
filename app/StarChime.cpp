/*
 * Moves a sound source through a list of star chimes while the component is enabled: each filled
 * star puts the next clip on the source.
 */
#include "app/StarChime.h"

#include <algorithm>

#include "game/presentation/StarBehaviour.h"
#include "game/run/GameManager.h"

void StarChime::OnEnable() {
    GameManager::OnGameEnd.Subscribe<&StarChime::OnCountStarts>(this);
    StarBehaviour::OnStarFilled.Subscribe<&StarChime::OnStarFilled>(this);
}

void StarChime::OnDisable() {
    GameManager::OnGameEnd.Unsubscribe<&StarChime::OnCountStarts>(this);
    StarBehaviour::OnStarFilled.Unsubscribe<&StarChime::OnStarFilled>(this);
}

void StarChime::OnStarFilled(StarBehaviour&) {
    if (!source || chimes.empty()) return;
    // Holds at the last clip once the list runs out: with 3 chimes, a fourth star still gets index
    // 2.
    const size_t step = std::min(static_cast<size_t>(filled_), chimes.size() - 1);
    ++filled_;
    source->clip = chimes[step];
}
