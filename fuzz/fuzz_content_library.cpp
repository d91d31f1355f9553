// Content files: any bytes, as the one file of the content folder, read by the content library
// with the game's types registered, load or are refused entry by entry without a fault the
// sanitizers see (memory, undefined behaviour, leaks once the library goes); every named entry
// ends ready or refused.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameScene.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Object.h"
#include "fuzz/support/EntrySeeds.h"
#include "fuzz/support/OneFileAssets.h"
#include "fuzz/support/Scratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Scratch();
    RegisterAllTypes();
    // The object table the library's objects register in outlives every library.
    engine::detail::SlotGenerations();
    fuzz::WriteEntrySeeds("content");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::OneFileAssets assets("content", "Fuzz.json", fuzz::Text(data, size));
    engine::ContentLibrary library;
    library.LoadFolder("content", assets);
    // The entries the file names: the first of each name in "assets" and "templates".
    const nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, false);
    std::set<std::string> names;
    for (const char* list : {"assets", "templates"}) {
        const auto entries = document.is_object() ? document.find(list) : document.end();
        if (entries == document.end() || !entries->is_array()) continue;
        for (const nlohmann::json& e : *entries) {
            const auto name = e.is_object() ? e.find("name") : e.end();
            if (name != e.end() && name->is_string() &&
                !name->get_ref<const std::string&>().empty())
                names.insert(name->get<std::string>());
        }
    }
    if (library.loadedCount() + library.refusedCount() != static_cast<int>(names.size()))
        __builtin_trap();
    return 0;
}
