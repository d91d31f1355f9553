/*
 * Waits out the lifetime, then retires the object it sits on.
 */
#include "game/track/ObjectPart.h"

#include "engine/core/Template.h"

engine::Routine ObjectPart::Dest() {
    co_await engine::Seconds{kLifetimeSeconds};
    engine::Retire(sceneObject());
}
