/*
 * Runs the program on a throwaway copy of the player's data. Start copies the regular files of the
 * data folder into a new temporary folder and points an environment variable there, and the
 * destructor deletes the copy and puts the variable back. One object owns the folder at a time,
 * and an empty path marks an object that owns nothing.
 */
#include "engine/platform/ScratchDataFolder.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <cstring>
#include <system_error>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// What a writer left behind mid-write, and locks, are not the player's data.
bool IsPlayerData(const fs::path& file) {
    // "a.json.tmp-7" and "a.lock" are both left out. The length test comes first because size() -
    // 5 would wrap around for a shorter name.
    const std::string name = file.filename().string();
    return name.find(".tmp-") == std::string::npos &&
           !(name.size() >= 5 && name.compare(name.size() - 5, 5, ".lock") == 0);
}

}  // namespace

std::optional<ScratchDataFolder> ScratchDataFolder::Start(std::string& error) {
    const fs::path player = PersistentDataPath();
    std::string pattern = (fs::temp_directory_path() / "skidway-scratch-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs the string's own buffer.
    if (!::mkdtemp(pattern.data())) {
        error = fmt::format("cannot make a scratch data folder: {}", std::strerror(errno));
        return std::nullopt;
    }
    const fs::path scratch = pattern;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(player, ec)) {
        if (!entry.is_regular_file(ec) || !IsPlayerData(entry.path())) continue;
        // Each file is replaced atomically by its writers, so every copy is a whole file.
        fs::copy_file(entry.path(), scratch / entry.path().filename(), ec);
        if (ec) break;
    }
    if (ec) {
        error = fmt::format("cannot copy the data folder {}: {}", player.string(), ec.message());
        fs::remove_all(scratch, ec);
        return std::nullopt;
    }
    std::optional<std::string> previous;
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    if (const char* dir = std::getenv("SKIDWAY_DATA_DIR")) previous = dir;
    ::setenv("SKIDWAY_DATA_DIR", scratch.c_str(), 1);
    SettingsStore::ReopenShared();
    return ScratchDataFolder(scratch, std::move(previous));
}

ScratchDataFolder::ScratchDataFolder(ScratchDataFolder&& other) noexcept
    : path_(std::move(other.path_)), previous_(std::move(other.previous_)) {
    // Start's return moves a temporary into the optional; without this clear, the temporary's
    // destructor could delete the folder just made.
    other.path_.clear();
}

ScratchDataFolder::~ScratchDataFolder() {
    if (path_.empty()) return;
    BackgroundFileWriter::Shared().Flush();
    std::error_code ec;
    fs::remove_all(path_, ec);
    // No value means the variable was not set before, which differs from set but empty.
    if (previous_) {
        ::setenv("SKIDWAY_DATA_DIR", previous_->c_str(), 1);
    } else {
        ::unsetenv("SKIDWAY_DATA_DIR");
    }
}

}  // namespace engine
