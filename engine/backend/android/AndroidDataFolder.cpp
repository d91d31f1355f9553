// Android's data folder: the app's internal storage (removed with the app, never shared), as
// SDL's activity reports it. Compiled only for Android.
#include <SDL_system.h>

#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

std::filesystem::path DefaultDataFolder() {
    if (const char* path = SDL_AndroidGetInternalStoragePath(); path && *path) return path;
    // Without the activity's answer (called before SDL started) the working folder is all
    // there is; the write that follows reports its own failure.
    return std::filesystem::current_path();
}

}  // namespace engine::platform
