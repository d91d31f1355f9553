// POSIX implementation of ChildProcess.h (posix_spawnp and waitpid).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fmt/format.h>

#include "engine/backend/posix/ChildProcess.h"

// Starts programs and collects their exit statuses. Each pid started goes on one shared list, and
// leaves it when a wait collects it or when the next start sweeps the list. The list has no lock,
// so the calls must stay on one thread.
extern char** environ;

namespace engine {

namespace {

// Children started and not yet reaped.
std::vector<int>& Running() {
    static std::vector<int> running;
    return running;
}

void Forget(int pid) {
    auto& running = Running();
    running.erase(std::remove(running.begin(), running.end(), pid), running.end());
}

void ReapFinished() {
    auto& running = Running();
    for (std::size_t i = 0; i < running.size();) {
        int status = 0;
        pid_t done = ::waitpid(running[i], &status, WNOHANG);
        // ECHILD means the pid was already collected elsewhere, so it is dropped too. The index
        // stays put after an erase, because the next pid has moved into that slot.
        if (done == running[i] || (done < 0 && errno == ECHILD)) {
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

int ExitCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

std::optional<ProcessId> StartProcess(const std::vector<std::string>& arguments,
                                      std::string& error) {
    ReapFinished();
    if (arguments.empty() || arguments.front().empty()) {
        error = "no program to start";
        return std::nullopt;
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // The child reads nothing from our terminal.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so the message is built from the result and
    // not from errno.
    int result = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = fmt::format("cannot start {}: {}", arguments.front(), std::strerror(result));
        return std::nullopt;
    }
    Running().push_back(pid);
    return ProcessId{pid};
}

std::optional<int> WaitForProcess(ProcessId child, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(child.value, &status, WNOHANG);
        if (done == child.value) {
            Forget(child.value);
            return ExitCode(status);
        }
        // An interrupted call is no failure: it falls through to the deadline check and tries
        // again.
        if (done < 0 && errno != EINTR) {
            Forget(child.value);
            return std::nullopt;
        }
        // Checked after waitpid, so a zero timeout still polls once. On timeout the pid stays
        // listed for a later StartProcess to reap.
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace engine
