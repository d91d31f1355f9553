#include "app/WindowModule.h"

#include <dlfcn.h>

#include <system_error>

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::vector<std::filesystem::path> WindowModulePlaces() {
    const std::filesystem::path folder = ExecutableFolder();
    if (folder.empty()) return {};
    return {folder / kWindowModuleFile,
            (folder / SKIDWAY_INSTALLED_MODULE_DIR / kWindowModuleFile).lexically_normal()};
}

WindowedRunEntry LoadWindowedRun(std::string& why) {
    why.clear();
    for (const std::filesystem::path& place : WindowModulePlaces()) {
        std::error_code error;
        if (!std::filesystem::exists(place, error)) continue;
        // Bound at once, so a module that does not fit this executable fails here, with the
        // missing name, rather than in the middle of a run.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = dlerror();
            return nullptr;
        }
        if (void* entry = dlsym(module, kWindowedRunSymbol))
            return reinterpret_cast<WindowedRunEntry>(entry);
        why = place.string() + " has no " + kWindowedRunSymbol;
        return nullptr;
    }
    why = std::string(kWindowModuleFile) + " is not beside the executable nor installed";
    return nullptr;
}
