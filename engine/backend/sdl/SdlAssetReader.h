// The asset reader through SDL_RWops: on Android SDL_RWFromFile reads a relative path from the
// APK's assets, elsewhere from the file system. Paths are taken under AssetsFolder::Root()
// (empty on Android), or under `root` when given. Listing a folder is the platform's
// (engine/platform/PlatformBackend.h: the file system, or the APK's AssetManager).
// SDL cannot tell a missing file from one it may not open: both read as Missing, with SDL's
// reason in the message.
//
//   engine::AssetReader::SetShared(std::make_unique<engine::sdl::SdlAssetReader>());
#pragma once

#include <filesystem>

#include "engine/platform/AssetReader.h"

namespace engine::sdl {

class SdlAssetReader : public RootedAssetReader {
public:
    explicit SdlAssetReader(std::filesystem::path root = {}) : RootedAssetReader(std::move(root)) {}

    FileRead Read(std::string_view path, std::string& contents, std::string& error) const override;
    bool List(std::string_view folder, std::string_view extension, std::vector<std::string>& names,
              std::string& error) const override;
};

}  // namespace engine::sdl
