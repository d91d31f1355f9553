// ScratchDataFolder: machine play (a replay, the demo, tuning runs) on a copy of the player's
// data. The player's files are copied into a fresh temporary folder that becomes the data folder
// for the life of the object; the player's own folder is read as the start and never written,
// so a replay cannot pay its recorded coins into the real wallet time after time.
//
//   std::string error;
//   auto scratch = engine::ScratchDataFolder::Start(error);   // before any store is opened
//   if (!scratch) { ... error ... }
//   ... play ...                                              // the copy is removed at the end
//
// It sets SKIDWAY_DATA_DIR (so PersistentDataPath answers the copy) and restores it after.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class ScratchDataFolder {
public:
    static std::optional<ScratchDataFolder> Start(std::string& error);

    ScratchDataFolder(ScratchDataFolder&& other) noexcept;
    ScratchDataFolder& operator=(ScratchDataFolder&&) = delete;
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    // Waits for the writes into the copy, removes it and gives the player's folder back.
    ~ScratchDataFolder();

    const std::filesystem::path& Path() const { return path_; }

private:
    ScratchDataFolder(std::filesystem::path path, std::optional<std::string> previous)
        : path_(std::move(path)), previous_(std::move(previous)) {}
    std::filesystem::path path_;
    std::optional<std::string> previous_;  // SKIDWAY_DATA_DIR before
};

}  // namespace engine
