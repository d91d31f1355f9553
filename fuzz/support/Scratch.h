// What the fuzz targets share: a scratch folder that is also the data folder (so nothing a
// target runs writes anywhere else), quiet logs, files from the input's bytes, and seed inputs
// made from the game's own files.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/platform/Log.h"

namespace fuzz {

// The scratch folder's name, made on first use, in memory where there is /dev/shm (every save
// syncs); the data folder from then on. Plain characters, so the exit handler that removes the
// folder still has them after the program's objects are gone (a crash keeps the folder).
inline const char* ScratchName() {
    static char name[] = "/dev/shm/skidway-fuzz-XXXXXX";
    static const bool made = [] {
        if (!std::filesystem::is_directory("/dev/shm"))
            std::memcpy(name, "/tmp/skidway-fuzz-XXXXXX", sizeof "/tmp/skidway-fuzz-XXXXXX");
        if (!::mkdtemp(name)) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchName(), ignored);
        });
        ::setenv("SKIDWAY_DATA_DIR", name, 1);
        ::setenv("SKIDWAY_DEVICE_ID", "fz-device-id", 1);
        // Refused input is logged at every level; printing it would only slow the run.
        engine::Log::SetConsoleLevel(
            static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)made;
    return name;
}

// Call before anything reads the data folder's path.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder(ScratchName());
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
