/*
 * Turns the program's arguments into an AppOptions, or into an exit status when the program should
 * stop at once. AddOptions ties each option to a field, the CLI11 parse then fills the fields, and
 * the helpers above it refuse bad values by throwing CLI11's own validation error.
 * ParseCommandLine catches that along with the parser's errors, so bad usage ends in one line on
 * the error stream. Help and version also leave the parser as exceptions, but count as success.
 */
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
    // from_chars skips no spaces and takes no plus sign, and it takes a minus only for signed
    // types, so "-1" is refused as a seed. It also stops quietly at the first character it can't
    // use: for "12abc" it reads 12 and leaves `stop` at the "a", which is why `stop` must equal
    // `end`. A number too big for T comes back as an error code.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value < min || value > max) {
        throw CLI::ValidationError(
            fmt::format("{}: {} is not a whole number from {} to {}", option, text, min, max));
    }
    return value;
}

#if SKIDWAY_WINDOW
// The screenshot goes into an existing folder: a mistyped path is an error, never new folders.
std::string ScreenshotFile(const std::string& text) {
    // A bare "shot.png" has an empty parent path, meaning the current folder, and passes without a
    // folder check. "shots/" has a folder but no file name and is refused.
    const std::filesystem::path folder = std::filesystem::path(text).parent_path();
    std::error_code ec;
    if (text.empty() || std::filesystem::path(text).filename().empty()) {
        throw CLI::ValidationError("--screenshot: no file name given");
    }
    // With `ec` given, is_directory answers false on a failed lookup instead of throwing a
    // filesystem error, which ParseCommandLine has no handler for.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        throw CLI::ValidationError(
            fmt::format("--screenshot: folder {} does not exist", folder.string()));
    }
    return text;
}
#endif

// The callbacks hold `o` by reference and run during the parse, after this function has returned,
// so the options object must outlive the parse.
void AddOptions(CLI::App& cli, AppOptions& o) {
    cli.add_flag("--headless", o.headless, "Run without a window (no display needed)");
    // Taken as text so that WholeNumber does the conversion and words the error. type_name then
    // makes the help show INT, not the label for text.
    cli.add_option_function<std::string>(
           "--frames",
           [&o](const std::string& n) {
               // Zero is accepted as a real count. A negative number is not, because
               // GameApp::RunHeadless reads one as "no count given".
               o.frames = WholeNumber("--frames", n, 0, std::numeric_limits<int>::max());
           },
           "Run N frames, then quit (headless: 600 unless given)")
        ->type_name("INT");
    cli.add_option_function<std::string>(
           "--seed",
           [&o](const std::string& n) {
               // T is spelled out because the literal 0 is an int and the maximum a uint64_t, so
               // the compiler could not deduce one type from both.
               o.seed = WholeNumber<uint64_t>("--seed", n, 0, std::numeric_limits<uint64_t>::max());
           },
           "Seed of the random generator, 0 to 18446744073709551615 (default: from the clock)")
        ->type_name("UINT");
    cli.add_flag("--autoplay", o.autoplay,
                 "Press a key after 1 s and steer a little, so the game plays itself");
    cli.add_flag("--fixed-dt", o.fixedDt,
                 "Use 1/60 s frames whatever the real time, for repeatable runs");
#if SKIDWAY_WINDOW
    // Only a build with the window can take a screenshot or draw the overlay.
    cli.add_option_function<std::string>(
        "--screenshot", [&o](const std::string& f) { o.screenshot = ScreenshotFile(f); },
        "Write the final frame to this PNG file in an existing folder (windowed runs; the "
        "program fails when it cannot)");
    cli.add_flag("--debug-overlay", o.debugOverlay,
                 "Show the run's state, speed and difficulty over the interface");
#endif
    AddModeOptions(cli, o);
    cli.set_version_flag("--version", "skidway " SKIDWAY_VERSION, "Print the version and quit");
}

// Every environment variable the program reads, for --help.
constexpr const char* kEnvironment =
    "Environment:\n"
    "  SKIDWAY_DATA_DIR      the player's data folder (default: $XDG_DATA_HOME/skidway when\n"
    "                        XDG_DATA_HOME is an absolute path, else ~/.local/share/skidway)\n"
    "  SKIDWAY_ASSETS_DIR    the game's assets folder\n"
    "  SKIDWAY_DEVICE_ID     the device identifier that scrambles the save files (default:\n"
    "                        the machine id)\n"
    "  SKIDWAY_PLAYER_NAME   the leaderboard's player name (default: $USER, else Player)\n"
    "  SKIDWAY_TIME_SERVER   the network time server, host[:port], or none for the device\n"
    "                        clock\n"
    "  SKIDWAY_LINK_OPENER   the program that opens links (default: xdg-open)\n"
    "  SKIDWAY_NOTIFIER      the program that shows reminders (default: notify-send)\n"
    "  SDL_VIDEODRIVER, DISPLAY, WAYLAND_DISPLAY   where the window opens";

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
            "another folder).\n\n{}",
            engine::PersistentDataPath().string(), engine::AssetsFolder::Root().string(),
            kEnvironment);
    });
    AddOptions(cli, options);
    // CLI11's help and version exceptions derive from ParseError, so their handlers must come
    // first; with ParseError on top, --help would be reported as a usage error.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << cli.version() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        // An error's text can run over several lines. Cutting at the first newline keeps the
        // message to one line: "bad value\nmore" becomes "bad value".
        std::string what = e.what();
        if (const auto newline = what.find('\n'); newline != std::string::npos) {
            what.resize(newline);
        }
        err << "skidway: " << what << " (see --help)\n";
        // Options handled before the error may already have been written, so `options` should not
        // be used after this result.
        return kUsageError;
    }
    return std::nullopt;
}

// The form for the real program; the other one takes the streams, so its output can be captured.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, AppOptions& options) {
    return ParseCommandLine(argc, argv, options, std::cout, std::cerr);
}
