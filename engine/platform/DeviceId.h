// The device's unique identifier: a stable ASCII text that names this device. Files scrambled
// with a key built from it only read back on the same device, so it must never change.
//
//   std::string id = engine::DeviceUniqueIdentifier();
//
// In order: $SKIDWAY_DEVICE_ID when set and not empty (tests); the machine id
// (/etc/machine-id, else /var/lib/dbus/machine-id) on Linux, ANDROID_ID on Android; otherwise 32
// hexadecimal digits generated once and kept in the settings store under "deviceUniqueIdentifier",
// saved by the background writer: it writes files in the order their saves were accepted, so no
// file scrambled with a new identifier reaches the disk before the identifier does.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string DeviceUniqueIdentifier();

// Whether `text` can serve as the identifier: not empty, printable ASCII without spaces.
bool IsUsableDeviceId(std::string_view text);

}  // namespace engine
