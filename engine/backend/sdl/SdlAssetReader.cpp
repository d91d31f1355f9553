#include "engine/backend/sdl/SdlAssetReader.h"

#include <SDL_rwops.h>
#include <fmt/format.h>

#include "engine/platform/PlatformBackend.h"

namespace engine::sdl {

namespace fs = std::filesystem;

FileRead SdlAssetReader::Read(std::string_view path, std::string& contents,
                              std::string& error) const {
    const fs::path root = Root();
    const std::string file = root.empty() ? std::string(path) : (root / fs::path(path)).string();
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        contents.clear();
        error = fmt::format("{}: no such file ({})", file, SDL_GetError());
        return FileRead::Missing;
    }
    // The size where the stream knows it (files, APK assets), else growing as it comes.
    const Sint64 size = SDL_RWsize(rw);
    const bool known = size >= 0;
    // Resized, not cleared first: only the part beyond what the buffer held is zeroed before
    // the read overwrites it, so a buffer kept for many files costs no fill.
    contents.resize(known ? static_cast<std::size_t>(size) : 8192);
    std::size_t length = 0;
    while (length < contents.size()) {
        const std::size_t got =
            SDL_RWread(rw, contents.data() + length, 1, contents.size() - length);
        if (got == 0) break;
        length += got;
        if (!known && length == contents.size()) contents.resize(2 * length);
    }
    SDL_RWclose(rw);
    if (known && length != contents.size()) {
        error = fmt::format("{}: read {} of {} bytes ({})", file, length, size, SDL_GetError());
        contents.clear();
        return FileRead::Failed;
    }
    contents.resize(length);
    return FileRead::Ok;
}

bool SdlAssetReader::List(std::string_view folder, std::string_view extension,
                          std::vector<std::string>& names, std::string& error) const {
    return platform::ListAssetFolder(Root(), folder, extension, names, error);
}

}  // namespace engine::sdl
