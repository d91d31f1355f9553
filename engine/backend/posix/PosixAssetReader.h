// The asset reader of a folder on the file system: the given root, else the asset root of the
// moment (RootedAssetReader).
//
//   engine::PosixAssetReader reader(folder);
//   reader.Read("content/Pieces.json", text, error);   // folder/content/Pieces.json
#pragma once

#include <filesystem>

#include "engine/platform/AssetReader.h"

namespace engine {

class PosixAssetReader : public RootedAssetReader {
public:
    explicit PosixAssetReader(std::filesystem::path root = {})
        : RootedAssetReader(std::move(root)) {}

    FileRead Read(std::string_view path, std::string& contents, std::string& error) const override;
    bool List(std::string_view folder, std::string_view extension, std::vector<std::string>& names,
              std::string& error) const override;
};

}  // namespace engine
