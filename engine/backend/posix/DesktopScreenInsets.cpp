// A desktop window has no notch or system bars over it.
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

ScreenInsets SafeAreaInsets() {
    return {};
}

}  // namespace engine::platform
