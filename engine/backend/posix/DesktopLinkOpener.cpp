// The desktop's link opener: the address as the one argument of $SKIDWAY_LINK_OPENER, else
// `xdg-open`, started without a shell.
#include <cstdlib>

#include "engine/backend/posix/ChildProcess.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

bool OpenLinkOnPlatform(const std::string& address, std::string& error) {
    const char* custom = std::getenv("SKIDWAY_LINK_OPENER");
    const std::string opener = custom && *custom ? custom : "xdg-open";
    return StartProcess({opener, address}, error).has_value();
}

}  // namespace engine::platform
