// The device's unique identifier: a stable ASCII text that names this device. Files scrambled
// with a key built from it only read back on the same device, so it must never change.
//
//   std::string id = engine::DeviceUniqueIdentifier();
//
// In order: $SKIDWAY_DEVICE_ID when set and not empty (tests); the machine id
// (/etc/machine-id, else /var/lib/dbus/machine-id) on Linux, ANDROID_ID on Android; otherwise 32
// hexadecimal digits generated once and kept in the data file "device-id" (and, for older
// versions, in the settings store under "deviceUniqueIdentifier"). The file is its own, so a
// damaged settings file that is set aside takes no identifier with it.
//
// "device-id" also lists the identifiers the data folder was used with before (newest first,
// one a line, the current one at the top): a file scrambled before the identifier changed can
// still be read. It is written through the background writer, which writes files in the order
// their saves were accepted, so no file scrambled with a new identifier reaches the disk before
// the identifier does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string DeviceUniqueIdentifier();

// The identifiers this data folder knew before the current one, newest first.
std::vector<std::string> PreviousDeviceIds();

// Whether `text` can serve as the identifier: not empty, printable ASCII without spaces.
bool IsUsableDeviceId(std::string_view text);

}  // namespace engine
