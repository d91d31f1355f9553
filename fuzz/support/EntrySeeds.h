// Seeds from the game's own JSON files: one small document per entry of each list, so the
// fuzzer starts from every kind of entry the game has without the cost of whole files.
#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AssetReader.h"
#include "fuzz/support/Scratch.h"

namespace fuzz {

// For each file in the asset folder `folder` and each list in it, {"<list>": [entry]}.
inline void WriteEntrySeeds(std::string_view folder) {
    if (!SeedFolder()) return;
    const engine::AssetReader& assets = engine::AssetReader::Shared();
    std::vector<std::string> names;
    std::string text, error;
    if (!assets.List(folder, ".json", names, error)) return;
    for (const std::string& name : names) {
        if (assets.Read(fmt::format("{}/{}", folder, name), text, error) != engine::FileRead::Ok)
            continue;
        const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        if (!document.is_object()) continue;
        for (const auto& [list, entries] : document.items()) {
            if (!entries.is_array()) continue;
            for (size_t i = 0; i < entries.size(); ++i) {
                const nlohmann::json seed = {{list, nlohmann::json::array({entries[i]})}};
                WriteSeed(fmt::format("{}-{}-{}", name, list, i), seed.dump());
            }
        }
    }
}

}  // namespace fuzz
