/*
 * Serves leaderboard requests without blocking the caller: they are queued under a mutex, and one
 * worker thread runs them in order on its own database connection. The worker posts finished
 * callbacks and warnings to two lists, which Deliver empties on the thread that calls it. A
 * request stays at the front of the queue until it is answered, so an empty queue means that every
 * answer has been posted. Closing lets the worker finish the queue, with one last try for each
 * request left.
 */
#include "engine/backend/posix/SqliteLeaderboard.h"

#include <chrono>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/backend/posix/SqliteBoards.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace {

// Between tries at a board another program holds (each try itself waits a second for it).
constexpr auto kRetryPause = std::chrono::milliseconds(250);

// A variable that is set but empty counts as unset, so LocalPlayerName goes on to its next choice
// and does not return an empty name.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::unique_ptr<LeaderboardService> platform::MakeLeaderboardService() {
    return std::make_unique<SqliteLeaderboard>(PersistentDataPath() / "leaderboard.db",
                                               SqliteLeaderboard::LocalPlayerName());
}

std::string SqliteLeaderboard::LocalPlayerName() {
    if (const char* name = NonEmptyEnv("SKIDWAY_PLAYER_NAME")) return name;
    if (const char* user = NonEmptyEnv("USER")) return user;
    return "Player";
}

SqliteLeaderboard::SqliteLeaderboard(std::filesystem::path file, std::string playerName)
    : file_(std::move(file)), playerName_(std::move(playerName)) {
    // Started in the body, once all members are built, because Work uses the mutex and the queue
    // at once.
    worker_ = std::thread([this] { Work(); });
}

SqliteLeaderboard::~SqliteLeaderboard() {
    {
        // The flag changes under the mutex, so the worker cannot miss the wake between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    worker_.join();
    Deliver();  // every callback runs exactly once, the last ones now
}

void SqliteLeaderboard::SignInSilently(std::function<void(bool)> done) {
    // An empty player name is the one case where signing in fails; submits and loads are then
    // answered at once, without the worker.
    signedIn_ = !playerName_.empty();
    if (done) done(signedIn_);
}

void SqliteLeaderboard::SubmitScore(std::string_view board, std::int64_t score,
                                    std::function<void(bool)> done) {
    if (!signedIn_) {
        if (done) done(false);
        return;
    }
    Request request;
    request.board = board;
    request.score = score;
    // The time is taken here and not when the row is written, so waiting in the queue does not
    // make a score look later.
    request.reachedMs = ToUnixMilliseconds(WallClock::Now());
    request.submitted = std::move(done);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    wake_.notify_all();
}

void SqliteLeaderboard::LoadScores(std::string_view board, int topCount,
                                   std::function<void(const LeaderboardPage&)> done) {
    if (!signedIn_) {
        if (done) done(LeaderboardPage{});
        return;
    }
    Request request;
    request.board = board;
    // A negative count would make Answer treat the request as a submit, so -5 becomes 0: no top
    // rows, but still the player's own entry.
    request.topCount = topCount < 0 ? 0 : topCount;
    request.loaded = std::move(done);
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    wake_.notify_all();
}

void SqliteLeaderboard::RemoveBoards(std::string_view from, std::string_view before) {
    // Answer knows a removal by its non-empty `before`; without one this request would run as a
    // submit of score 0.
    if (before.empty()) return;
    Request request;
    request.board = from;
    request.before = before;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    wake_.notify_all();
}

void SqliteLeaderboard::Deliver() {
    std::vector<std::function<void()>> answers;
    std::vector<std::string> warnings;
    {
        std::lock_guard lock(mutex_);
        if (answers_.empty() && warnings_.empty()) return;
        // Taken out under the lock but run after it is released, so a callback may submit or load
        // again without deadlocking on the mutex.
        answers.swap(answers_);
        warnings.swap(warnings_);
    }
    for (const std::string& warning : warnings)
        Log::Warning(warning);
    for (auto& answer : answers)
        answer();
}

void SqliteLeaderboard::Settle() {
    {
        std::unique_lock lock(mutex_);
        // The queue is also empty before the worker's first open, hence the test of opened_. A
        // busy request stays queued, so this waits through its retries too.
        settled_.wait(lock, [this] { return opened_ && requests_.empty(); });
    }
    Deliver();
}

bool SqliteLeaderboard::IsOpen() {
    // Settle also delivers, so waiting callbacks run inside this call.
    Settle();
    std::lock_guard lock(mutex_);
    return open_;
}

// Takes the mutex itself, so the caller must not hold it.
void SqliteLeaderboard::Post(std::function<void()> answer, std::vector<std::string> warnings) {
    std::lock_guard lock(mutex_);
    if (answer) answers_.push_back(std::move(answer));
    for (std::string& warning : warnings)
        warnings_.push_back(std::move(warning));
}

bool SqliteLeaderboard::Answer(SqliteBoards& boards, Request& request, bool lastTry) {
    std::vector<std::string> warnings;
    // On the last try a busy open falls through: the request then fails for want of a connection,
    // and its callback still gets an answer.
    if (!boards.IsOpen() && boards.Open(warnings) == SqliteBoards::Outcome::Busy && !lastTry) {
        Post({}, std::move(warnings));
        return false;
    }
    std::string error;
    if (!request.before.empty()) {
        const auto outcome = boards.Remove(request.board, request.before, error);
        if (outcome == SqliteBoards::Outcome::Busy && !lastTry) return false;
        if (outcome != SqliteBoards::Outcome::Ok && boards.IsOpen()) {
            warnings.push_back(fmt::format("Leaderboard: could not remove boards from \"{}\": {}",
                                           request.board, error));
        }
        Post({}, std::move(warnings));
        return true;
    }
    if (request.topCount < 0) {
        const auto outcome =
            boards.Submit(request.board, playerName_, request.score, request.reachedMs, error);
        // Returns before the callback is moved out, so the request is still whole for the next
        // try.
        if (outcome == SqliteBoards::Outcome::Busy && !lastTry) return false;
        const bool ok = outcome == SqliteBoards::Outcome::Ok;
        // Without a connection Submit gives no message, and an open that failed has already added
        // its own warning.
        if (!ok && boards.IsOpen()) {
            warnings.push_back(
                fmt::format("Leaderboard: could not submit to \"{}\": {}", request.board, error));
        }
        Post(request.submitted
                 ? std::function<void()>([done = std::move(request.submitted), ok] { done(ok); })
                 : std::function<void()>(),
             std::move(warnings));
        return true;
    }
    // Shared, so the closure can be copied, as std::function requires, without copying the page's
    // rows.
    auto page = std::make_shared<LeaderboardPage>();
    const auto outcome = boards.Load(request.board, playerName_, request.topCount, *page, error);
    if (outcome == SqliteBoards::Outcome::Busy && !lastTry) return false;
    if (outcome != SqliteBoards::Outcome::Ok && boards.IsOpen()) {
        warnings.push_back(
            fmt::format("Leaderboard: could not read \"{}\": {}", request.board, error));
    }
    Post(request.loaded
             ? std::function<void()>([done = std::move(request.loaded), page] { done(*page); })
             : std::function<void()>(),
         std::move(warnings));
    return true;
}

void SqliteLeaderboard::Work() {
    SqliteBoards boards(file_);
    {
        std::vector<std::string> warnings;
        const bool open = boards.Open(warnings) == SqliteBoards::Outcome::Ok;
        // Posted before opened_ is set, so whoever Settle releases finds the warnings of the
        // opening.
        Post({}, std::move(warnings));
        std::lock_guard lock(mutex_);
        open_ = open;
        opened_ = true;
    }
    settled_.notify_all();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !requests_.empty(); });
        if (requests_.empty()) break;  // closing, nothing left
        // The reference stays valid while unlocked: other threads only push to the back, which
        // does not move a deque's elements, and only this thread pops.
        Request& request = requests_.front();
        const bool lastTry = closing_;
        lock.unlock();
        if (lastTry) boards.SetBusyTimeout(0);  // closing: no request waits for a lock now
        const bool answered = Answer(boards, request, lastTry);
        lock.lock();
        // Answer may have opened a database that was busy or failed at the start, so the flag is
        // refreshed after each try.
        open_ = boards.IsOpen();
        if (!answered) {
            // Busy: the same request again after a pause, unless the service closes.
            wake_.wait_for(lock, kRetryPause, [this] { return closing_; });
            continue;
        }
        // Popped only after Answer has posted, so a thread woken in Settle finds the answer ready
        // to deliver.
        requests_.pop_front();
        settled_.notify_all();
    }
}

}  // namespace engine
