// The asset reader of a folder on the file system. With no root it reads under the asset root
// of the moment (Resources::AssetsRoot(), which follows $SKIDWAY_ASSETS_DIR), so tests can move
// it; with one, under that folder.
//
//   engine::PosixAssetReader reader(folder);
//   reader.Read("content/Pieces.json", text, error);   // folder/content/Pieces.json
#pragma once

#include <filesystem>

#include "engine/platform/AssetReader.h"

namespace engine {

class PosixAssetReader : public AssetReader {
public:
    explicit PosixAssetReader(std::filesystem::path root = {});

    FileRead Read(std::string_view path, std::string& contents, std::string& error) const override;
    bool List(std::string_view folder, std::string_view extension, std::vector<std::string>& names,
              std::string& error) const override;

private:
    std::filesystem::path Root() const;

    std::filesystem::path root_;
};

}  // namespace engine
