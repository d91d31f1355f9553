/*
 * Feeds events to the analytics service and reads the resulting file back, expecting one JSON
 * object per line. Events go in through the app object and reach the file on another thread, so a
 * test flushes or destroys the service before it reads. The rest covers rotation at a size limit,
 * the direct line writer measured against the JSON library's own output, and the status reported
 * when the file cannot be created.
 */
#include "engine/backend/posix/DesktopAnalytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/platform/WallClock.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// Polls every millisecond for at most five seconds, so a check that never completes fails the test
// instead of hanging it. If no status arrives, the fallback UnavailableOther makes the caller's
// comparison fail as well.
AnalyticsStatus AwaitStatus(AsyncResult<AnalyticsStatus>& result) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!result.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    auto status = result.Take();
    EXPECT_TRUE(status.has_value());
    EXPECT_FALSE(result.Take().has_value());  // handed over once
    return status.value_or(AnalyticsStatus::UnavailableOther);
}

TEST(DesktopAnalytics, EventsAreAppendedAsJsonLines) {
    TempFolder folder;
    // A fixed clock lets the first line's timeMs be compared exactly below.
    WallClock::Set(FromUnixMilliseconds(1'767'225'600'000));
    {
        // The test does not create the data folder, so the service has to do that before it can
        // report Available.
        DesktopAnalytics service(folder / "data" / "analytics.jsonl");
        EXPECT_EQ(AwaitStatus(*service.CheckDependencies()), AnalyticsStatus::Available);
        auto app = service.DefaultApp();
        // The seed holds a newline and a quote. Written unescaped, the newline would cut the
        // record in two and the line-by-line parse below would fail.
        app->LogEvent("run_end", {{"score", std::int64_t{812}}, {"seed", std::string("a\nb\"")}});
        app->LogEvent("launch");
    }
    // A second service on the same path must append. Truncating on open would leave one event
    // instead of three.
    DesktopAnalytics relaunched(folder / "data" / "analytics.jsonl");
    relaunched.DefaultApp()->LogEvent("rated", {{"days", 3.5}});
    relaunched.Flush();  // the lines are written on the appender's thread
    WallClock::Reset();

    std::istringstream lines(test::ReadFile(folder / "data" / "analytics.jsonl"));
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], nlohmann::json::parse(
                             R"({"timeMs": 1767225600000, "event": "run_end",
                                 "params": {"score": 812, "seed": "a\nb\""}})"));
    EXPECT_EQ(events[1]["event"], "launch");
    EXPECT_EQ(events[2]["params"]["days"], 3.5);
}

TEST(DesktopAnalytics, TheFileIsBoundedByRotatingIt) {
    TempFolder folder;
    const std::filesystem::path file = folder / "analytics.jsonl";
    constexpr std::uintmax_t kLimit = 4096;
    DesktopAnalytics service(file, kLimit);
    auto app = service.DefaultApp();
    // Each line takes about 66 bytes with its newline, so 500 of them are some 33,000 bytes, about
    // eight times the limit, and the file has to rotate repeatedly.
    for (int i = 0; i < 500; ++i)
        app->LogEvent("run_end", {{"score", std::int64_t{i}}});
    service.Flush();
    const std::filesystem::path older = folder / "analytics.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(file), kLimit);
    EXPECT_LE(std::filesystem::file_size(older), kLimit + 200);  // one line over at most
    // The newest event is in the current file, whole lines in both.
    for (const auto& f : {file, older}) {
        std::istringstream lines(test::ReadFile(f));
        // With exceptions turned off, parse returns a discarded value for a broken line, so the
        // failure can print the line itself.
        for (std::string line; std::getline(lines, line);)
            EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
    EXPECT_NE(test::ReadFile(file).find("\"score\":499"), std::string::npos);
}

// A line written straight from the event is the JSON tree's compact text, byte for byte; what
// only the tree writes is left to it.
TEST(DesktopAnalytics, AnEventsLineIsTheTreesText) {
    using Tree = nlohmann::json;
    // The direct flag says whether WriteEventLine should produce the line itself. The library's
    // object sorts its keys and holds each once, so parameters given as b, a or with a repeated
    // need the tree.
    const struct {
        const char* what;
        std::string_view name;
        AnalyticsParameters parameters;
        bool direct;
    } cases[] = {
        {"no parameters", "launch", {}, true},
        {"a whole number", "run_end", {{"score", std::int64_t{812}}}, true},
        {"numbers at their ends",
         "e",
         {{"a", INT64_MIN}, {"b", INT64_MAX}, {"c", std::int64_t{0}}},
         true},
        {"a plain text", "daily", {{"day", std::string("daily-2027-01-04")}}, true},
        {"an empty text", "daily", {{"day", std::string()}}, true},
        {"keys out of order", "e", {{"b", std::int64_t{1}}, {"a", std::int64_t{2}}}, false},
        {"a key twice", "e", {{"a", std::int64_t{1}}, {"a", std::int64_t{2}}}, false},
        {"a real", "rated", {{"days", 3.5}}, false},
        {"a text to escape", "e", {{"seed", std::string("a\nb\"")}}, false},
        {"a name to escape", "caf\xc3\xa9", {}, false},
    };
    for (const auto& c : cases) {
        // Starts non-empty so that appending to the old text, rather than replacing it, shows up
        // in the comparison.
        std::string line = "left over";
        const bool direct = WriteEventLine(c.name, c.parameters, 1'767'225'600'123, line);
        EXPECT_EQ(direct, c.direct) << c.what;
        // After a false return the test assumes nothing about what the line holds.
        if (!direct) continue;
        Tree params = Tree::object();
        for (const auto& [key, value] : c.parameters)
            std::visit([&, &key = key](const auto& v) { params[key] = v; }, value);
        const Tree tree = {
            {"timeMs", 1'767'225'600'123}, {"event", std::string(c.name)}, {"params", params}};
        // Keys come out sorted, so the launch case reads
        // {"event":"launch","params":{},"timeMs":1767225600123}, whatever order the tree was built
        // in.
        EXPECT_EQ(line, tree.dump(-1, ' ', false, Tree::error_handler_t::replace)) << c.what;
    }
}

TEST(DesktopAnalytics, AFileThatCannotBeWrittenFailsTheCheck) {
    TempFolder folder;
    // A regular file in the parent's place stops the folder from being created for any user, root
    // included, which permission bits would not.
    test::WriteFile(folder / "blocker", "a file where the folder should be");
    DesktopAnalytics service(folder / "blocker" / "analytics.jsonl");
    EXPECT_EQ(AwaitStatus(*service.CheckDependencies()), AnalyticsStatus::UnavailablePermission);
    EXPECT_EQ(AnalyticsStatusName(AnalyticsStatus::UnavailablePermission), "UnavailablePermission");
}

}  // namespace
}  // namespace engine
