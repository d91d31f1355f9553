#include "engine/backend/posix/SqliteLeaderboard.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/platform/FileAside.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/PlatformBackend.h"
#include "engine/platform/WallClock.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    "  reached_ms INTEGER NOT NULL, PRIMARY KEY (board, player));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, reached_ms);";

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

constexpr const char* kUpsert =
    "INSERT INTO scores (board, player, score, reached_ms) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (board, player) DO UPDATE SET"
    " score = excluded.score, reached_ms = excluded.reached_ms"
    " WHERE excluded.score > scores.score";
constexpr const char* kMine =
    "SELECT score, (SELECT COUNT(*) FROM scores AS better"
    "  WHERE better.board = ?1 AND better.score > mine.score) + 1"
    " FROM scores AS mine WHERE board = ?1 AND player = ?2";
constexpr const char* kTop =
    "SELECT player, score FROM scores WHERE board = ?1"
    " ORDER BY score DESC, reached_ms ASC, player ASC LIMIT ?2";
constexpr const char* kRemove = "DELETE FROM scores WHERE board >= ?1 AND board < ?2";

}  // namespace

// A statement prepared once for the life of the connection. Text is bound without a copy: each
// use binds, steps and is reset (Use) while the bound text is alive.
class SqliteLeaderboard::Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) !=
            SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    // Starts a use: the last one's row and bindings are gone.
    Statement& Use() {
        if (statement_) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
        failed_ = !statement_;
        return *this;
    }
    bool ok() const { return statement_ != nullptr && !failed_; }
    Statement& Bind(int index, std::string_view text) {
        if (statement_ &&
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_STATIC) != SQLITE_OK)
            failed_ = true;
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        if (statement_ && sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) failed_ = true;
        return *this;
    }
    // True while a row is there; false when done or on an error (then ok() is false). Done or
    // failed, the statement is reset, so it holds no read of the database between uses.
    bool Step() {
        if (!ok()) return false;
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) failed_ = true;
        sqlite3_reset(statement_);
        return false;
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement_, column); }
    void Text(int column, std::string& out) const {
        const auto* text = sqlite3_column_text(statement_, column);
        if (!text) {
            out.clear();
            return;
        }
        out.assign(reinterpret_cast<const char*>(text),
                   static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

std::unique_ptr<LeaderboardService> platform::MakeLeaderboardService() {
    return std::make_unique<SqliteLeaderboard>(PersistentDataPath() / "leaderboard.db",
                                               SqliteLeaderboard::LocalPlayerName());
}

std::string SqliteLeaderboard::LocalPlayerName() {
    if (const char* name = NonEmptyEnv("SKIDWAY_PLAYER_NAME")) return name;
    if (const char* user = NonEmptyEnv("USER")) return user;
    return "Player";
}

SqliteLeaderboard::SqliteLeaderboard(fs::path file, std::string playerName)
    : file_(std::move(file)), playerName_(std::move(playerName)) {
    std::string error;
    if (Open(error)) return;
    Close();
    // A file that is there but cannot be used is kept for a look later; the board starts anew.
    std::error_code ec;
    if (fs::exists(file_, ec)) {
        std::string asideError;
        auto kept = SetFileAside(file_, "damaged", asideError);
        // The logs go with it: a fresh board must not take them for its own.
        for (const char* log : {"-journal", "-wal"}) {
            fs::path journal = file_;
            journal += log;
            if (kept && fs::exists(journal, ec)) {
                fs::path keptJournal = *kept;
                keptJournal += log;
                fs::rename(journal, keptJournal, ec);
            }
        }
        if (kept) {
            fs::path index = file_;
            index += "-shm";  // rebuilt from the log whenever it is missing
            fs::remove(index, ec);
        }
        Log::Warning(fmt::format(
            "Leaderboard database {} is damaged ({}); {}, starting a fresh board", file_.string(),
            error, kept ? "kept as " + kept->string() : "could not be kept aside: " + asideError));
        if (kept && Open(error)) return;
        Close();
    }
    Log::Warning(fmt::format("Leaderboard database {} cannot be opened ({}); scores are not kept",
                             file_.string(), error));
}

SqliteLeaderboard::~SqliteLeaderboard() {
    Close();
}

bool SqliteLeaderboard::Open(std::string& error) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_busy_timeout(db_, 1000);
    char* message = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    std::string verdict;
    {
        Statement check(db_, "PRAGMA quick_check");
        if (check.Use().Step()) {
            check.Text(0, verdict);
        } else {
            verdict = sqlite3_errmsg(db_);
        }
    }
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return false;
    }
    // See the header: no disk wait at a commit; a kill loses nothing, a power loss the last.
    if (sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                     nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    }
    upsert_ = std::make_unique<Statement>(db_, kUpsert);
    mine_ = std::make_unique<Statement>(db_, kMine);
    top_ = std::make_unique<Statement>(db_, kTop);
    remove_ = std::make_unique<Statement>(db_, kRemove);
    if (!upsert_->Prepared() || !mine_->Prepared() || !top_->Prepared() || !remove_->Prepared()) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

void SqliteLeaderboard::Close() {
    upsert_.reset();
    mine_.reset();
    top_.reset();
    remove_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteLeaderboard::SignInSilently(std::function<void(bool)> done) {
    signedIn_ = !playerName_.empty();
    if (done) done(signedIn_);
}

bool SqliteLeaderboard::Submit(std::string_view board, std::int64_t score) {
    if (!db_ || !signedIn_) return false;
    Statement& upsert = upsert_->Use();
    upsert.Bind(1, board)
        .Bind(2, playerName_)
        .Bind(3, score)
        .Bind(4, ToUnixMilliseconds(WallClock::Now()));
    upsert.Step();
    if (!upsert.ok()) {
        Log::Warning(
            fmt::format("Leaderboard: could not submit to \"{}\": {}", board, sqlite3_errmsg(db_)));
    }
    return upsert.ok();
}

void SqliteLeaderboard::SubmitScore(std::string_view board, std::int64_t score,
                                    std::function<void(bool)> done) {
    const bool ok = Submit(board, score);
    if (done) done(ok);
}

void SqliteLeaderboard::Load(std::string_view board, int topCount, LeaderboardPage& page) {
    page.ok = false;
    page.localPlayer.reset();
    std::size_t rows = 0;
    if (!db_ || !signedIn_) {
        page.top.clear();
        return;
    }
    Statement& mine = mine_->Use();
    mine.Bind(1, board).Bind(2, playerName_);
    if (mine.Step()) {
        page.localPlayer =
            LeaderboardEntry{playerName_, mine.Int(0), static_cast<int>(mine.Int(1))};
        mine.Step();  // one row at most: ends the use
    }
    Statement& top = top_->Use();
    top.Bind(1, board).Bind(2, static_cast<std::int64_t>(std::max(topCount, 0)));
    while (top.Step()) {
        if (rows == page.top.size()) page.top.emplace_back();
        LeaderboardEntry& entry = page.top[rows];
        top.Text(0, entry.player);  // reuses the entry's buffer
        entry.score = top.Int(1);
        entry.rank = static_cast<int>(rows) + 1;
        if (rows > 0 && page.top[rows - 1].score == entry.score)
            entry.rank = page.top[rows - 1].rank;
        ++rows;
    }
    page.top.resize(rows);
    page.ok = mine.ok() && top.ok();
    if (!page.ok) {
        Log::Warning(
            fmt::format("Leaderboard: could not read \"{}\": {}", board, sqlite3_errmsg(db_)));
        page.localPlayer.reset();
        page.top.clear();
    }
}

void SqliteLeaderboard::LoadScores(std::string_view board, int topCount,
                                   std::function<void(const LeaderboardPage&)> done) {
    if (loading_) {  // asked again from inside a callback: the kept page is in use
        LeaderboardPage page;
        Load(board, topCount, page);
        if (done) done(page);
        return;
    }
    loading_ = true;
    Load(board, topCount, page_);
    if (done) done(page_);
    loading_ = false;
}

void SqliteLeaderboard::RemoveBoards(std::string_view from, std::string_view before) {
    if (!db_) return;
    Statement& remove = remove_->Use();
    remove.Bind(1, from).Bind(2, before);
    remove.Step();
    if (!remove.ok()) {
        Log::Warning(fmt::format("Leaderboard: could not remove boards from \"{}\": {}", from,
                                 sqlite3_errmsg(db_)));
    }
}

}  // namespace engine
