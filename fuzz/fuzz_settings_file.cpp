// The settings file: any bytes either load, and then the store saves a file that loads back to
// the same text, or are kept aside unchanged as settings.json.unreadable-1 and the store starts
// empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/platform/SettingsStore.h"
#include "fuzz/support/Scratch.h"

namespace fs = std::filesystem;

namespace {

// The file a store saves; empty when the save failed.
std::string SavedText(const engine::SettingsStore& store) {
    return store.Save() ? fuzz::ReadFile(store.File()) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path file = fuzz::Scratch() / "settings.json";
    const fs::path aside = fuzz::Scratch() / "settings.json.unreadable-1";
    fuzz::ClearScratch();
    static const std::string kEmpty = SavedText(engine::SettingsStore(file));
    fuzz::ClearScratch();
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::SettingsStore store(file);
    if (fs::exists(aside)) {
        if (fs::exists(file) || fuzz::ReadFile(aside) != fuzz::Text(data, size)) __builtin_trap();
        if (SavedText(store) != kEmpty) __builtin_trap();
        return 0;
    }
    const std::string saved = SavedText(store);
    if (saved.empty()) __builtin_trap();
    engine::SettingsStore again(file);
    if (fs::exists(aside) || SavedText(again) != saved) __builtin_trap();
    return 0;
}
