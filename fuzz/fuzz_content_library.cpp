// Content files: any bytes, as the one file of the content folder, read by the content library
// with the game's types registered, load or are refused entry by entry without a fault the
// sanitizers see (memory, undefined behaviour, leaks once the library goes).
#include <cstddef>
#include <cstdint>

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
    return 0;
}
