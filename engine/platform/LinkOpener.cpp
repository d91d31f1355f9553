/*
 * Checks an address and passes it on only when CheckLink accepts it. OpenLink turns each refusal
 * into its own warning, then calls the installed handler or, when none is set, the platform
 * backend. The handler is the only state kept between calls.
 */
#include "engine/platform/LinkOpener.h"

#include <array>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kSchemes = {"http", "https", "market", "itms-apps"};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A function-local static is built on first use, so SetLinkHandler works even during the start-up
// of other globals.
LinkHandler& Handler() {
    static LinkHandler handler;
    return handler;
}

}  // namespace

LinkVerdict CheckLink(std::string_view address) {
    if (address.empty()) return LinkVerdict::Empty;
    for (char c : address) {
        // As unsigned, bytes of UTF-8 text above 0x7f are not mistaken for control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return LinkVerdict::ControlCharacter;
    }
    // The scheme is whatever precedes the first colon, so "example.com" is refused for having
    // none.
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return LinkVerdict::UnsupportedScheme;
    const std::string_view scheme = address.substr(0, colon);
    const std::string_view rest = address.substr(colon + 1);
    for (std::string_view known : kSchemes) {
        if (!EqualsIgnoringCase(scheme, known)) continue;
        const bool web = known == "http" || known == "https";
        if (web)
            return rest.size() > 2 && rest.substr(0, 2) == "//" ? LinkVerdict::Accepted
                                                                : LinkVerdict::UnsupportedScheme;
        return rest.empty() ? LinkVerdict::UnsupportedScheme : LinkVerdict::Accepted;
    }
    return LinkVerdict::UnsupportedScheme;
}

bool OpenLink(std::string_view address) {
    switch (CheckLink(address)) {
        case LinkVerdict::Empty:
            Log::Warning("Refused to open an empty link");
            return false;
        case LinkVerdict::ControlCharacter:
            Log::Warning("Refused to open a link holding control characters");
            return false;
        case LinkVerdict::UnsupportedScheme:
            Log::Warning(fmt::format(
                "Refused to open \"{}\": only http, https and store links are opened", address));
            return false;
        case LinkVerdict::Accepted:
            break;
    }
    // The handlers take a std::string, and a string_view need not end in a NUL.
    const std::string text(address);
    std::string error;
    const bool opened =
        Handler() ? Handler()(text, error) : platform::OpenLinkOnPlatform(text, error);
    if (!opened) Log::Warning(fmt::format("Could not open \"{}\": {}", text, error));
    return opened;
}

// An empty std::function tests false in OpenLink, which is how passing one brings the platform's
// handler back.
void SetLinkHandler(LinkHandler handler) {
    Handler() = std::move(handler);
}

}  // namespace engine
