// EnvironmentWatch: tells whether a few environment variables changed since it last looked, so a
// value resolved from them (the data folder, the device identifier) can be kept and resolved
// again only when they do. Looking allocates nothing while they stay as they were.
//
//   thread_local EnvironmentWatch watch(kDataFolderVariables);
//   if (watch.Changed()) folder = ResolveFolder();
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

namespace engine {

class EnvironmentWatch {
public:
    static constexpr std::size_t kMaxNames = 4;
    explicit EnvironmentWatch(std::span<const char* const> names,
                              std::initializer_list<const char*> more = {});
    // True the first time and whenever a variable is set, unset or holds another value than at
    // the last call.
    bool Changed();

private:
    struct Seen {
        const char* name = nullptr;
        bool set = false;
        std::string value;
    };
    std::array<Seen, kMaxNames> seen_{};
    std::size_t count_ = 0;
    bool looked_ = false;
};

}  // namespace engine
