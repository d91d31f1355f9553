/*
 * Looks the asset up on each call, falling back to one static instance built on first need.
 */
#include "mobile/menus/AppLinks.h"

#include "engine/platform/Resources.h"

namespace MobileGameSystems::Menus {

const AppLinks& AppLinks::Get() {
    if (const AppLinks* loaded = engine::Resources::Load<AppLinks>(ResourceName)) return *loaded;
    static const AppLinks defaults;
    return defaults;
}

}  // namespace MobileGameSystems::Menus
