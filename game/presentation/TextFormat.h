// SetText: rebuilds an interface text in place. Formatting goes through a stack buffer, so a
// readout refreshed every step allocates nothing once its string has its usual length.
#pragma once

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/Text.h"

template <class... A>
void SetText(engine::Text& t, fmt::format_string<A...> format, A&&... args) {
    char buffer[64];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<A>(args)...);
    t.text.assign(buffer, std::min(end.size, sizeof buffer));
}
