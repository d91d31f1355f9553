/*
 * Hands out one process-wide reader through a ServiceSlot given the platform's factory, and
 * settles which folder rooted readers use.
 */
#include "engine/platform/AssetReader.h"

#include "engine/platform/AssetsFolder.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/ServiceSlot.h"

namespace engine {

AssetReader& AssetReader::Shared() {
    return ServiceSlot<AssetReader>::Get(platform::MakeAssetReader);
}

std::filesystem::path RootedAssetReader::Root() const {
    // Decided on each call, so an empty root_ follows a later change of the environment variable.
    return root_.empty() ? AssetsFolder::Root() : root_;
}

void AssetReader::SetShared(std::unique_ptr<AssetReader> reader) {
    ServiceSlot<AssetReader>::Set(std::move(reader));
}

}  // namespace engine
