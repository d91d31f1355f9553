// CommandLine: the executable's options, read from its arguments with CLI11.
//
//   AppOptions options;
//   if (std::optional<int> exitCode = ParseCommandLine(argc, argv, options)) return *exitCode;
//
// --help prints the usage (with where the player's data and the assets are kept) and gives exit
// status 0; a usage error prints one short line to `err` and gives kUsageError. Each option is one
// call in AddOptions (CommandLine.cpp); a new option is one more.
#pragma once

#include <iosfwd>
#include <optional>

#include "app/GameApp.h"

inline constexpr int kUsageError = 2;

// nullopt: run with `options`; otherwise the program should exit with the value.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options,
                                    std::ostream& out, std::ostream& err);
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options);
