// The desktop's device name: the machine id on Linux.
#include <string>

#include "engine/platform/DataFiles.h"
#include "engine/platform/DeviceId.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

std::string ReadMachineId() {
#if defined(__linux__)
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string text, error;
        if (ReadWholeFile(file, text, error) != FileRead::Ok) continue;
        text = text.substr(0, text.find_first_of("\r\n"));
        if (IsUsableDeviceId(text)) return text;
    }
#endif
    return {};
}

}  // namespace

std::string PlatformDeviceId() {
    // Read once: the machine id does not change under a running program, and every save's
    // scrambling asks for it.
    static const std::string id = ReadMachineId();
    return id;
}

}  // namespace engine::platform
