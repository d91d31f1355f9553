#include "app/ProgramStart.h"

namespace {

const std::chrono::steady_clock::time_point g_programStart = std::chrono::steady_clock::now();

}  // namespace

std::chrono::steady_clock::time_point ProgramStart() {
    return g_programStart;
}

double MsSinceProgramStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     g_programStart)
        .count();
}
