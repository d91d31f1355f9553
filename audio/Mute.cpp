/*
 * Raises the toggle event and keeps no muted state; the listener holds it.
 */
#include "audio/Mute.h"

#include "engine/events/BoundEvent.h"

namespace {
const bool kBindable = engine::RegisterOperation<&Mute::ToggleMute>("ToggleMute");
}  // namespace

void Mute::ToggleMute() {
    if (OnToggleMute.HasSubscribers()) OnToggleMute.Raise();
}
