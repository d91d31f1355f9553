// The time server setting (the settings key "timeServer" or $SKIDWAY_TIME_SERVER) and the
// numeric address a host may be: any text reads as a server or an address that writes back to
// a text reading the same, or is refused.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/TimeServer.h"
#include "engine/platform/Udp.h"
#include "fuzz/support/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = fuzz::Text(data, size);
    if (const auto server = engine::ParseTimeServer(text)) {
        if (server->host.empty()) __builtin_trap();
        const auto back =
            engine::ParseTimeServer(server->host + ":" + std::to_string(server->port));
        if (!back || *back != *server) __builtin_trap();
    }
    if (const auto address = engine::Ipv4Address::Parse(text)) {
        const auto back = engine::Ipv4Address::Parse(address->ToString());
        if (!back || *back != *address) __builtin_trap();
    }
    return 0;
}
