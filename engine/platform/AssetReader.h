// AssetReader: the game's read-only files (assets/...) by path relative to the asset root, read
// whole. The desktop reads them from the asset folder (engine/backend/posix/PosixAssetReader.h);
// an APK keeps them inside the package, where SDL_RWops reaches them
// (engine/backend/sdl/SdlAssetReader.h), installed at start with SetShared.
//
//   std::string text, error;   // one buffer for many files: its storage is reused
//   auto& assets = engine::AssetReader::Shared();
//   if (assets.Read("scenes/Game.json", text, error) != engine::FileRead::Ok) Log::Error(error);
//   std::vector<std::string> names;
//   assets.List("content", ".json", names, error);   // "Effects.json", "Pieces.json", ...
//
// Paths use '/' and never leave the root. A failed read (Missing or Failed) leaves `contents`
// empty and says in `error` which file and why. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/DataFiles.h"

namespace engine {

class AssetReader {
public:
    virtual ~AssetReader() = default;

    // The whole file into `contents` (replaced; its storage is kept for the next read).
    virtual FileRead Read(std::string_view path, std::string& contents,
                          std::string& error) const = 0;
    // The names of the files directly in `folder` that end in `extension`, sorted; false, with
    // the reason in `error`, when the folder cannot be listed.
    virtual bool List(std::string_view folder, std::string_view extension,
                      std::vector<std::string>& names, std::string& error) const = 0;

    // The process-wide reader: the platform's default unless the start installed another.
    static AssetReader& Shared();
    // Installs a reader (nullptr: the platform's default again).
    static void SetShared(std::unique_ptr<AssetReader> reader);
};

// A reader under a root: the given one, or with none the asset root of the moment
// (AssetsFolder::Root(), which follows $SKIDWAY_ASSETS_DIR, so tests can move it).
class RootedAssetReader : public AssetReader {
protected:
    explicit RootedAssetReader(std::filesystem::path root) : root_(std::move(root)) {}
    std::filesystem::path Root() const;

private:
    std::filesystem::path root_;
};

}  // namespace engine
