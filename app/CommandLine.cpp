#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <system_error>

#include "app/ModeOptions.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/PersistentData.h"

namespace {

// `text` as a whole number in [min, max], or a usage error naming the option and the range.
template <class T>
T WholeNumber(const char* option, const std::string& text, T min, T max) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value < min || value > max) {
        throw CLI::ValidationError(
            fmt::format("{}: {} is not a whole number from {} to {}", option, text, min, max));
    }
    return value;
}

// The screenshot goes into an existing folder: a mistyped path is an error, never new folders.
std::string ScreenshotFile(const std::string& text) {
    const std::filesystem::path folder = std::filesystem::path(text).parent_path();
    std::error_code ec;
    if (text.empty() || std::filesystem::path(text).filename().empty()) {
        throw CLI::ValidationError("--screenshot: no file name given");
    }
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        throw CLI::ValidationError(
            fmt::format("--screenshot: folder {} does not exist", folder.string()));
    }
    return text;
}

void AddOptions(CLI::App& cli, AppOptions& o) {
    cli.add_flag("--headless", o.headless, "Run without a window (no display needed)");
    cli.add_option_function<std::string>(
        "--frames",
        [&o](const std::string& n) {
            o.frames = WholeNumber("--frames", n, 0, std::numeric_limits<int>::max());
        },
        "Run N frames, then quit (headless: 600 unless given)");
    cli.add_option_function<std::string>(
        "--seed",
        [&o](const std::string& n) {
            o.seed = WholeNumber<uint64_t>("--seed", n, 0, std::numeric_limits<uint64_t>::max());
        },
        "Seed of the random generator, 0 to 18446744073709551615 (default: from the clock)");
    cli.add_option_function<std::string>(
        "--screenshot", [&o](const std::string& f) { o.screenshot = ScreenshotFile(f); },
        "Write the final frame to this PNG file in an existing folder (windowed runs; the "
        "program fails when it cannot)");
    cli.add_flag("--autoplay", o.autoplay,
                 "Press a key after 1 s and steer a little, so the game plays itself");
    cli.add_flag("--fixed-dt", o.fixedDt,
                 "Use 1/60 s frames whatever the real time, for repeatable runs");
    cli.add_flag("--debug-overlay", o.debugOverlay,
                 "Show the run's state, speed and difficulty over the interface");
    AddModeOptions(cli, o);
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options,
                                    std::ostream& out, std::ostream& err) {
    CLI::App cli{
        "Skidway: an endless driving game. Steer with A and D, or hold the left or right half of "
        "the window; A, D or a click starts a run; after a crash a click skips the count, then "
        "A, D or a click starts the next run (arrows steer too; Space or Enter taps); P pauses; "
        "Esc (the back key) pauses a run, else closes the top panel, else asks before quitting; "
        "Q quits.",
        "skidway"};
    // Worked out only when the help is shown (finding the data folder creates it).
    cli.footer([] {
        return fmt::format(
            "The player's data (settings, high score) is kept in {} (SKIDWAY_DATA_DIR sets "
            "another folder).\nThe game's assets are read from {} (SKIDWAY_ASSETS_DIR sets "
            "another folder).",
            engine::PersistentDataPath().string(), engine::AssetsFolder::Root().string());
    });
    AddOptions(cli, options);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        if (const auto newline = what.find('\n'); newline != std::string::npos) {
            what.resize(newline);
        }
        err << "skidway: " << what << " (see --help)\n";
        return kUsageError;
    }
    return std::nullopt;
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    return ParseCommandLine(argc, argv, options, std::cout, std::cerr);
}
