// Control and key names compare without regard to ASCII case ("<Touchscreen>/Press" names the
// control "press"). Internal to the input module.
#pragma once

#include <string_view>

namespace engine::input_detail {

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace engine::input_detail
