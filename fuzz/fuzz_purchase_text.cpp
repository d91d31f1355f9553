// The purchase objects' save text: any text loads or is refused with the value unchanged, and a
// loaded value saves to text that loads back to the same value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/Log.h"
#include "mobile/purchasing/PurchaseObject.h"

using namespace MobileGameSystems::Purchasing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CurrencyPurchaseObject coins;
    coins.SetCount(17);
    if (coins.LoadSaveData(text)) {
        CurrencyPurchaseObject back;
        if (!back.LoadSaveData(coins.GetSaveData()) || back.Count() != coins.Count())
            __builtin_trap();
    } else if (coins.Count() != 17) {
        __builtin_trap();
    }
    BoolPurchaseObject flag;
    if (flag.LoadSaveData(text)) {
        BoolPurchaseObject back;
        if (!back.LoadSaveData(flag.GetSaveData()) || back.Unlocked() != flag.Unlocked())
            __builtin_trap();
    } else if (flag.Unlocked()) {
        __builtin_trap();
    }
    return 0;
}
