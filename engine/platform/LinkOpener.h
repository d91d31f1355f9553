// Link opener: hands a web or store address to the system's handler (a browser, the store app).
//
//   engine::OpenLink("https://example.com/privacy");   // true once handed over
//
// Only http and https addresses (with something after "//") and the store schemes "market:"
// and "itms-apps:" are opened; an empty link, another scheme or an address holding control
// characters is refused with a warning. The platform backend opens what passes (desktop: one
// argument to $SKIDWAY_LINK_OPENER or else `xdg-open`, never through a shell; Android: an
// ACTION_VIEW intent). SetLinkHandler puts another handler (a test's) in its place; the checks
// above stay in front of it.
// Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LinkVerdict { Accepted, Empty, UnsupportedScheme, ControlCharacter };

LinkVerdict CheckLink(std::string_view address);

// True when the address passed the checks and the handler took it; a warning otherwise.
bool OpenLink(std::string_view address);

// Opens a checked address; false with the reason in `error`.
using LinkHandler = std::function<bool(const std::string& address, std::string& error)>;
// Replaces the platform's handler; an empty handler restores it.
void SetLinkHandler(LinkHandler handler);

}  // namespace engine
