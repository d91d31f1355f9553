// Child processes: start a program with an argument list (never through a shell, so no text in
// an argument is ever interpreted), and optionally wait for it.
//
//   std::string error;
//   auto child = engine::StartProcess({"xdg-open", url}, error);   // looked up on PATH
//   if (!child) engine::Log::Warning(error);
//   engine::WaitForProcess(*child, std::chrono::seconds(2));      // tests; the game never waits
//
// Children that end are reaped by the next StartProcess (or by WaitForProcess), so a program
// that starts helpers and never waits leaves no zombies behind for long. Main thread only.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ProcessId {
    int value = -1;
};

// Starts `arguments[0]` (searched on PATH when it holds no '/') with the whole list as its
// arguments; its standard input reads nothing. nullopt, with the reason in `error`, when the
// list is empty or the program cannot be started.
std::optional<ProcessId> StartProcess(const std::vector<std::string>& arguments,
                                      std::string& error);

// The child's exit status once it has ended within `timeout`; nullopt if it is still running
// (it is then reaped later) or is not a child of ours. A child killed by a signal gives 128 + N.
std::optional<int> WaitForProcess(ProcessId child, std::chrono::milliseconds timeout);

}  // namespace engine
