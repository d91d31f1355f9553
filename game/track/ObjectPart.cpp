#include "game/track/ObjectPart.h"

engine::Routine ObjectPart::Dest() {
    co_await engine::Seconds{kLifetimeSeconds};
    scene()->Destroy(sceneObject());
}
