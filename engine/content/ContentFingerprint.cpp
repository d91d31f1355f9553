#include "engine/content/ContentFingerprint.h"

#include <cstdint>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/AssetReader.h"
#include "engine/platform/Log.h"

namespace engine {

std::string ContentFingerprint() {
    // FNV-1a over the JSON files' paths and bytes, in path order, read as the game reads them
    // (through the asset reader, so from the APK on a phone).
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const std::string& bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    const AssetReader& assets = AssetReader::Shared();
    std::vector<std::string> names;
    std::string path, bytes, error;
    for (const char* folder : {"content", "scenes"}) {
        if (!assets.List(folder, ".json", names, error)) {
            Log::Warning("the content's fingerprint misses a folder: " + error);
            continue;
        }
        for (const std::string& name : names) {
            path = fmt::format("{}/{}", folder, name);
            mix(path);
            if (assets.Read(path, bytes, error) != FileRead::Ok)
                Log::Warning("the content's fingerprint misses a file: " + error);
            mix(bytes);
        }
    }
    return fmt::format("{:016x}", hash);
}

}  // namespace engine
