// An asset reader whose assets are one file (the fuzz input) at one path, so a loader reads it
// through the same calls as the game's files.
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AssetReader.h"

namespace fuzz {

class OneFileAssets : public engine::AssetReader {
public:
    // `folder`/`name` holds `contents`.
    OneFileAssets(std::string folder, std::string name, std::string_view contents)
        : folder_(std::move(folder)), name_(std::move(name)), contents_(contents) {}

    std::string Path() const { return folder_ + "/" + name_; }

    engine::FileRead Read(std::string_view path, std::string& contents,
                          std::string& error) const override {
        contents.clear();
        if (path != Path()) {
            error = fmt::format("{}: no such asset", path);
            return engine::FileRead::Missing;
        }
        contents.assign(contents_);
        return engine::FileRead::Ok;
    }
    bool List(std::string_view folder, std::string_view extension, std::vector<std::string>& names,
              std::string&) const override {
        names.clear();
        if (folder == folder_ && std::string_view(name_).ends_with(extension))
            names.push_back(name_);
        return true;
    }

private:
    std::string folder_, name_;
    std::string_view contents_;
};

}  // namespace fuzz
