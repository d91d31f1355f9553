// POSIX implementation of FileAside.h: link(2) refuses to replace an existing name, so nothing
// kept aside earlier is ever overwritten; filesystems without hard links fall back to checking
// the name first and renaming.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/FileAside.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<fs::path> SetFileAside(const fs::path& file, std::string_view tag,
                                     std::string& error) {
    constexpr int kMaxTries = 100000;
    for (int n = 1; n <= kMaxTries; ++n) {
        fs::path aside = file;
        aside += fmt::format(".{}-{}", tag, n);
        if (::link(file.c_str(), aside.c_str()) == 0) {
            ::unlink(file.c_str());
            return aside;
        }
        if (errno == EEXIST) continue;
        std::error_code ec;
        if (fs::exists(aside, ec)) continue;
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        if (std::rename(file.c_str(), aside.c_str()) == 0) return aside;
        error = std::strerror(errno);
        return std::nullopt;
    }
    error = "no free name";
    return std::nullopt;
}

}  // namespace engine
