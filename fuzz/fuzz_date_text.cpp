// The stored date texts: the terms' acceptance date ("d/M/yyyy") and the rating prompt's
// reminder moment ("yyyy-MM-ddTHH:mm:ss.fffffffZ"). Any text reads as a date that writes back
// to a text reading as the same date, or is refused.
#include <cstddef>
#include <cstdint>

#include "engine/platform/DateTime.h"
#include "fuzz/support/Scratch.h"
#include "mobile/menus/RateMePopUp.h"

using engine::DateTime;
using MobileGameSystems::Menus::RateMePopUp;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzz::Text(data, size);
    if (const auto date = DateTime::ParseInvariantDate(text)) {
        const auto back = DateTime::ParseInvariantDate(date->ToInvariantDateString());
        if (!back || *back != *date || *date != date->Date()) __builtin_trap();
    }
    if (const auto moment = RateMePopUp::ParseMoment(text)) {
        const auto back = RateMePopUp::ParseMoment(RateMePopUp::FormatMoment(*moment));
        if (!back || *back != *moment || moment->Kind() != engine::DateTimeKind::Utc)
            __builtin_trap();
    }
    return 0;
}
