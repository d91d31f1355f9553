/*
 * Keeps one row per board and player in an SQLite file and answers submits, removals and ranked
 * reads on a single connection. Open must succeed first: it creates the schema, checks the file
 * and prepares the four statements that the requests then reuse. Without a connection a request
 * returns Failed and leaves `error` untouched. SQLite's result codes are reduced to Ok, Busy or
 * Failed, so the caller knows whether trying again makes sense.
 */
#include "engine/backend/posix/SqliteBoards.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/FileAside.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// IF NOT EXISTS lets this run at every open. The primary key is the conflict target kUpsert names,
// and the index follows the leading sort order of kTop.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    "  reached_ms INTEGER NOT NULL, PRIMARY KEY (board, player));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, reached_ms);";

// With 812 stored, a submit of 700 or of 812 again changes nothing and keeps the earlier time; 900
// replaces both score and time. A submit that changes nothing still ends in SQLITE_DONE, so it
// counts as Ok.
constexpr const char* kUpsert =
    "INSERT INTO scores (board, player, score, reached_ms) VALUES (?1, ?2, ?3, ?4)"
    " ON CONFLICT (board, player) DO UPDATE SET"
    " score = excluded.score, reached_ms = excluded.reached_ms"
    " WHERE excluded.score > scores.score";
// The rank is one more than the number of strictly higher scores. For 900, 812, 812 and 500 the
// ranks are 1, 2, 2 and 4, the same as Load gives the top rows.
constexpr const char* kMine =
    "SELECT score, (SELECT COUNT(*) FROM scores AS better"
    "  WHERE better.board = ?1 AND better.score > mine.score) + 1"
    " FROM scores AS mine WHERE board = ?1 AND player = ?2";
constexpr const char* kTop =
    "SELECT player, score FROM scores WHERE board = ?1"
    " ORDER BY score DESC, reached_ms ASC, player ASC LIMIT ?2";
// The range is half open and compares text by bytes: from "a" before "b" removes "a" and "az" but
// keeps "b".
constexpr const char* kRemove = "DELETE FROM scores WHERE board >= ?1 AND board < ?2";

// How long a statement waits for another connection's lock before it reports busy.
constexpr int kBusyTimeoutMs = 1000;

// Compares primary codes, so callers first mask an extended code with 0xff: 517
// (SQLITE_BUSY_SNAPSHOT) becomes 5 (SQLITE_BUSY).
bool IsBusy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

bool IsDamaged(int code) {
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

// A statement prepared once for the life of the connection. Text is bound without a copy: each
// use binds, steps and is reset (Use) while the bound text is alive.
class SqliteBoards::Statement {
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
        // A statement that could not be prepared starts each use as failed, so Bind and Step do
        // nothing with it.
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
        // After a failed bind the statement must not run, since the parameter would still be NULL.
        if (!ok()) return false;
        const int result = sqlite3_step(statement_);
        // The statement stays active here and the row's columns can be read. The caller steps on
        // until false, or starts a new Use, to release the read.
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
        // The byte count is asked for after the text, so it is the length of the UTF-8 form just
        // fetched. The copy is needed because SQLite's buffer lasts only until the next step or
        // reset.
        out.assign(reinterpret_cast<const char*>(text),
                   static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }

private:
    sqlite3_stmt* statement_ = nullptr;
    bool failed_ = false;
};

SqliteBoards::SqliteBoards(fs::path file)
    : file_(std::move(file)), busyTimeoutMs_(kBusyTimeoutMs) {}

void SqliteBoards::SetBusyTimeout(int milliseconds) {
    busyTimeoutMs_ = milliseconds;
    // Before the database is open only the number is kept; OpenOnce applies it to the new
    // connection.
    if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

SqliteBoards::~SqliteBoards() {
    Close();
}

SqliteBoards::Outcome SqliteBoards::Open(std::vector<std::string>& warnings) {
    std::string error;
    int code = OpenOnce(error);
    if (code == SQLITE_OK) return Outcome::Ok;
    // A failed open can still leave a handle in db_. Closing it makes IsOpen false, so a later
    // request may call Open again.
    Close();
    if (IsBusy(code)) return Outcome::Busy;  // another program's lock: never a damaged file
    std::error_code ec;
    if (IsDamaged(code) && fs::exists(file_, ec)) {
        // A file that is there but cannot be used is kept for a look later; the board starts
        // anew.
        std::string asideError;
        auto kept = SetFileAside(file_, "damaged", asideError);
        // The logs go with it: a fresh board must not take them for its own.
        for (const char* log : {"-journal", "-wal"}) {
            fs::path journal = file_;
            // Appends to the file name itself, without a separator: "leaderboard.db" gives
            // "leaderboard.db-wal". The kept copy gets the same suffix, so SQLite can still pair
            // the two.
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
        warnings.push_back(fmt::format(
            "Leaderboard database {} is damaged ({}); {}, starting a fresh board", file_.string(),
            error, kept ? "kept as " + kept->string() : "could not be kept aside: " + asideError));
        // If the damaged file could not be moved it is still in place, so a second open is not
        // tried.
        if (kept) {
            code = OpenOnce(error);
            if (code == SQLITE_OK) return Outcome::Ok;
            Close();
            if (IsBusy(code)) return Outcome::Busy;
        }
    }
    warnings.push_back(
        fmt::format("Leaderboard database {} cannot be opened ({}); scores are not kept",
                    file_.string(), error));
    return Outcome::Failed;
}

int SqliteBoards::OpenOnce(std::string& error) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    int code =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and the message lives in it;
        // the text is copied before Close frees it. No handle at all means that memory ran out.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return code & 0xff;
    }
    // Set before the first statement, so creating the schema already waits for another
    // connection's lock.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    char* message = nullptr;
    auto exec = [&](const char* sql) {
        code = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (code == SQLITE_OK) return true;
        error = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return false;
    };
    if (!exec(kSchema)) return code & 0xff;
    std::string verdict;
    {
        // The check is still active after its one step. The block finalizes it before the switch
        // to write-ahead logging, which SQLite refuses while another statement is reading.
        Statement check(db_, "PRAGMA quick_check");
        if (check.Use().Step()) {
            check.Text(0, verdict);
        } else {
            error = sqlite3_errmsg(db_);
            return sqlite3_errcode(db_) & 0xff;
        }
    }
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return SQLITE_CORRUPT;
    }
    // See SqliteLeaderboard.h: no disk wait at a commit; a kill loses nothing.
    if (!exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL")) return code & 0xff;
    // Prepared only after the schema has run, because preparing fails when the table does not
    // exist.
    upsert_ = std::make_unique<Statement>(db_, kUpsert);
    mine_ = std::make_unique<Statement>(db_, kMine);
    top_ = std::make_unique<Statement>(db_, kTop);
    remove_ = std::make_unique<Statement>(db_, kRemove);
    if (!upsert_->Prepared() || !mine_->Prepared() || !top_->Prepared() || !remove_->Prepared()) {
        error = sqlite3_errmsg(db_);
        // Falls back to SQLITE_ERROR so that a zero code is not taken for a successful open.
        return sqlite3_errcode(db_) & 0xff ? sqlite3_errcode(db_) & 0xff : SQLITE_ERROR;
    }
    return SQLITE_OK;
}

void SqliteBoards::Close() {
    // The statements are finalized before their connection closes. Calling Close twice is
    // harmless, as SQLite ignores a null handle.
    upsert_.reset();
    mine_.reset();
    top_.reset();
    remove_.reset();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteBoards::Outcome SqliteBoards::Failure(std::string& error) const {
    // Reads the connection's latest error, so it must be called before any other SQLite call on
    // it.
    error = sqlite3_errmsg(db_);
    return IsBusy(sqlite3_errcode(db_) & 0xff) ? Outcome::Busy : Outcome::Failed;
}

SqliteBoards::Outcome SqliteBoards::Submit(std::string_view board, std::string_view player,
                                           std::int64_t score, std::int64_t reachedMs,
                                           std::string& error) {
    if (!db_) return Outcome::Failed;
    Statement& upsert = upsert_->Use();
    upsert.Bind(1, board).Bind(2, player).Bind(3, score).Bind(4, reachedMs);
    upsert.Step();
    return upsert.ok() ? Outcome::Ok : Failure(error);
}

SqliteBoards::Outcome SqliteBoards::Remove(std::string_view from, std::string_view before,
                                           std::string& error) {
    if (!db_) return Outcome::Failed;
    Statement& remove = remove_->Use();
    remove.Bind(1, from).Bind(2, before);
    remove.Step();
    return remove.ok() ? Outcome::Ok : Failure(error);
}

SqliteBoards::Outcome SqliteBoards::Load(std::string_view board, std::string_view player,
                                         int topCount, LeaderboardPage& page, std::string& error) {
    // The page starts as failed and empty, and ok is set only after both queries have succeeded.
    page.ok = false;
    page.localPlayer.reset();
    page.top.clear();
    if (!db_) return Outcome::Failed;
    std::size_t rows = 0;
    Statement& mine = mine_->Use();
    mine.Bind(1, board).Bind(2, player);
    if (mine.Step()) {
        page.localPlayer =
            LeaderboardEntry{std::string(player), mine.Int(0), static_cast<int>(mine.Int(1))};
        mine.Step();  // one row at most: ends the use
    }
    if (!mine.ok()) {
        page.localPlayer.reset();
        return Failure(error);
    }
    Statement& top = top_->Use();
    // SQLite takes a negative LIMIT as no limit at all, so a negative count becomes 0 rows.
    top.Bind(1, board).Bind(2, static_cast<std::int64_t>(std::max(topCount, 0)));
    while (top.Step()) {
        if (rows == page.top.size()) page.top.emplace_back();
        LeaderboardEntry& entry = page.top[rows];
        top.Text(0, entry.player);
        entry.score = top.Int(1);
        entry.rank = static_cast<int>(rows) + 1;
        // Equal scores share the rank of the row above, while the next lower score takes its
        // position: 900, 812, 812, 500 rank 1, 2, 2, 4.
        if (rows > 0 && page.top[rows - 1].score == entry.score)
            entry.rank = page.top[rows - 1].rank;
        ++rows;
    }
    page.top.resize(rows);
    if (!top.ok()) {
        page.localPlayer.reset();
        page.top.clear();
        return Failure(error);
    }
    page.ok = true;
    return Outcome::Ok;
}

}  // namespace engine
