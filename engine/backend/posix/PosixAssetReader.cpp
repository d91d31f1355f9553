/*
 * Reads and lists asset files under Root(), and supplies this reader as the platform's default.
 * Paths are joined to the root at each call, so a changed root takes effect at the next one.
 */
#include "engine/backend/posix/PosixAssetReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace fs = std::filesystem;

// Every platform starts with the file system's reader; Android's start replaces it with the
// SDL one, which reaches into the APK.
std::unique_ptr<AssetReader> platform::MakeAssetReader() {
    return std::make_unique<PosixAssetReader>();
}

FileRead PosixAssetReader::Read(std::string_view path, std::string& contents,
                                std::string& error) const {
    const fs::path file = Root() / fs::path(path);
    const FileRead read = ReadWholeFile(file, contents, error);
    if (read == FileRead::Missing) error = fmt::format("{}: no such file", file.string());
    return read;
}

bool PosixAssetReader::List(std::string_view folder, std::string_view extension,
                            std::vector<std::string>& names, std::string& error) const {
    names.clear();
    const fs::path dir = Root() / fs::path(folder);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the extension: with ".json", "a.json" is listed but a file
        // named just ".json" is not.
        if (name.size() > extension.size() && name.ends_with(extension) && !it->is_directory(ec))
            names.push_back(name);
    }
    if (ec) {
        // A listing that breaks off midway gives no names rather than some of them.
        names.clear();
        error = fmt::format("{} cannot be listed: {}", dir.string(), ec.message());
        return false;
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace engine
