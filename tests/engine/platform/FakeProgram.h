// Test helper: a stand-in program (a shell script in a temporary folder) that records the
// arguments of each call in a file of its own, so tests see exactly what a program they start
// would have received, and that the address or text never reached a shell.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/TempFolder.h"

namespace engine::test {

class FakeProgram {
public:
    explicit FakeProgram(const TempFolder& folder, const std::string& name = "fake-program")
        : program_(folder / name), calls_(folder / (name + "-calls")) {
        std::filesystem::create_directories(calls_);
        const std::string dir = calls_.string();
        // Each call: its arguments, each ended by a NUL, written whole under the call's pid.
        WriteFile(program_, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + dir + "/.part.'$$ && mv '" +
                                dir + "/.part.'$$ '" + dir + "/call.'$$\n");
        ::chmod(program_.c_str(), 0755);
    }

    const std::filesystem::path& Path() const { return program_; }

    // The calls so far (in no particular order), each as its argument list; waits up to 5 s
    // for at least `atLeast` of them.
    std::vector<std::vector<std::string>> Calls(std::size_t atLeast = 0) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            auto calls = Read();
            if (calls.size() >= atLeast || std::chrono::steady_clock::now() > deadline)
                return calls;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

private:
    std::vector<std::vector<std::string>> Read() const {
        std::vector<std::vector<std::string>> calls;
        for (const auto& entry : std::filesystem::directory_iterator(calls_)) {
            if (entry.path().filename().string().rfind("call.", 0) != 0) continue;
            std::vector<std::string> args;
            std::string arg;
            for (char c : ReadFile(entry.path())) {
                if (c == '\0') {
                    args.push_back(arg);
                    arg.clear();
                } else {
                    arg += c;
                }
            }
            calls.push_back(args);
        }
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    std::filesystem::path program_;
    std::filesystem::path calls_;
};

}  // namespace engine::test
