// The desktop's data folder: $XDG_DATA_HOME/skidway (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/skidway.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    // Services and some shells start without HOME; the account database still knows it.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    // The XDG rules: a relative XDG_DATA_HOME is invalid and ignored (it would put the player's
    // data wherever the game happened to be started).
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME");
        xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "skidway";
    return HomeFolder() / ".local" / "share" / "skidway";
}

}  // namespace engine::platform
