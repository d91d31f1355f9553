/*
 * Builds the single error line logged for a failed handler and turns type information into a
 * readable class name.
 */
#include "engine/events/HandlerOwner.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, so std::free must release it; if demangling fails,
    // the raw name is returned.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void LogHandlerFailure(std::string_view label, const std::string& owner, const char* what) {
    std::string line(label);
    line += " failed";
    if (!owner.empty()) line += fmt::format(" in {}", owner);
    if (what) line += fmt::format(": {}", what);
    Log::Error(line);
}

}  // namespace engine
