// The desktop's assets are a folder: found from the executable's folder, listed on the file
// system.
#include "engine/backend/posix/PosixAssetReader.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

std::filesystem::path DefaultAssetsRoot() {
    return AssetsFolder::Beside(AssetsFolder::ExecutableFolder());
}

bool ListAssetFolder(const std::filesystem::path& root, std::string_view folder,
                     std::string_view extension, std::vector<std::string>& names,
                     std::string& error) {
    return PosixAssetReader(root).List(folder, extension, names, error);
}

}  // namespace engine::platform
