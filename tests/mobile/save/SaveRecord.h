// Test support: a small record for the save-file store, and a device identifier override.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/FieldVisitor.h"

namespace test {

// Fields and operator== must cover the same members: one left out of Fields would come back from a
// file with its default value and compare unequal.
struct SaveRecord {
    std::string text;
    int32_t value = 0;
    std::vector<int32_t> list;

    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "text", text);
        engine::Visit(v, "value", value);
        engine::Visit(v, "list", list);
    }
    // Compares text, value and list member by member, so a difference in one of them is enough to
    // fail.
    bool operator==(const SaveRecord&) const = default;
};

class DeviceIdOverride {
public:
    explicit DeviceIdOverride(const std::string& id) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("SKIDWAY_DEVICE_ID")) old_ = old;
        ::setenv("SKIDWAY_DEVICE_ID", id.c_str(), 1);
    }
    ~DeviceIdOverride() {
        // An empty optional means the variable was unset, which differs from set but empty.
        if (old_) {
            ::setenv("SKIDWAY_DEVICE_ID", old_->c_str(), 1);
        } else {
            ::unsetenv("SKIDWAY_DEVICE_ID");
        }
    }
    DeviceIdOverride(const DeviceIdOverride&) = delete;
    DeviceIdOverride& operator=(const DeviceIdOverride&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace test
