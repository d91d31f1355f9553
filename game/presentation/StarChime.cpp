/*
 * Picks the clip for each filling star by counting the fills since the last game end, and only
 * assigns it to the source.
 */
#include "game/presentation/StarChime.h"

#include <algorithm>

#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/StarBehaviour.h"
#include "game/run/GameManager.h"

void StarChime::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "source", source);
    engine::Visit(v, "chimes", chimes);
}

void StarChime::OnEnable() {
    subscriptions.Add<&StarChime::OnCountStarts>(GameManager::OnGameEnd, this);
    subscriptions.Add<&StarChime::OnStarFilled>(StarBehaviour::OnStarFilled, this);
}

void StarChime::OnStarFilled(StarBehaviour&) {
    if (!source || chimes.empty()) return;
    // With three chimes, counts 0, 1, 2 and 3 give indexes 0, 1, 2 and 2. The empty check above
    // keeps size() - 1 from wrapping.
    const size_t step = std::min(static_cast<size_t>(filled_), chimes.size() - 1);
    ++filled_;
    source->clip = chimes[step];
}
