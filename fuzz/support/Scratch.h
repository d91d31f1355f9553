// What the fuzz targets share: a scratch folder that is also the data folder (so nothing a
// target runs writes anywhere else), quiet logs, files from the input's bytes, and seed inputs
// made from the game's own files.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"

namespace fuzz {

// Made on first use, in memory where there is /dev/shm (every save syncs); the data folder from
// then on. Call before anything reads the data folder's path.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = std::filesystem::is_directory("/dev/shm")
                                  ? "/dev/shm/skidway-fuzz-XXXXXX"
                                  : "/tmp/skidway-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        ::setenv("SKIDWAY_DATA_DIR", pattern.c_str(), 1);
        ::setenv("SKIDWAY_DEVICE_ID", "fz-device-id", 1);
        // Refused input is logged at every level; printing it would only slow the run.
        engine::Log::SetConsoleLevel(
            static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Removes what earlier inputs left in the scratch folder.
inline void ClearScratch() {
    for (const auto& entry : std::filesystem::directory_iterator(Scratch()))
        std::filesystem::remove_all(entry.path());
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Seeds: scripts/fuzz-smoke names a folder in SKIDWAY_FUZZ_SEEDS for a target that makes its
// own (from LLVMFuzzerInitialize); without it there is nothing to write.
inline const char* SeedFolder() {
    return std::getenv("SKIDWAY_FUZZ_SEEDS");
}

inline void WriteSeed(const std::string& name, std::string_view bytes) {
    const char* folder = SeedFolder();
    if (!folder) return;
    std::filesystem::create_directories(folder);
    WriteFile(std::filesystem::path(folder) / name, bytes);
}

}  // namespace fuzz
