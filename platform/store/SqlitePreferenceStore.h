// The saved game on disk: one SQLite file in the game's data folder.
//
// Schema (version 1 in PRAGMA user_version), meant to be read and edited with the sqlite3 tool:
//     CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;
// `value` has no declared type, so each row keeps the type it was written with: INTEGER for
// SetInt, TEXT for SetString (typeof(value) tells which).
//
// Reads come from a map loaded at open. Writes go into a transaction begun at the first write
// after a flush; Flush() commits it (WAL journal, synchronous=FULL), so a save of several keys
// lands whole or not at all, and a committed save survives a crash or a kill. The destructor does
// not flush: what was not flushed is dropped, exactly as if the game had been killed.
//
// The file and its "-wal" and "-shm" companions (and "-journal", after a hand edit in the sqlite3
// tool's default mode) are one unit; they are only ever moved together.
// A "<name>.lock" file beside them marks the saved game as taken by a running copy of the game.
// Used from the main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/IPreferenceStore.h"
#include "platform/store/FileLock.h"
#include "platform/store/PreferenceMap.h"

struct sqlite3;
struct sqlite3_stmt;

namespace larkspur {

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr int kSchemaVersion = 1;

    struct OpenResult {
        // Never null: the SQLite store, or an in-memory one when the file cannot be used.
        std::unique_ptr<IPreferenceStore> store;
        // True when `store` writes to the file.
        bool persistent = false;
        // What went wrong and what was done about it, one readable sentence each, naming the file.
        std::vector<std::string> notices;
        // Another running copy of the game holds the file.
        bool heldElsewhere = false;
        // Where a damaged or foreign file was moved aside to.
        std::optional<std::filesystem::path> movedAside;
    };

    // Opens the saved game at `file`, creating the file and its folder when missing. Never throws
    // for a bad file: a damaged or foreign file is moved aside with its companions (never
    // overwritten or deleted) and a fresh store takes its place; a file held by another running
    // copy of the game, or one that cannot be written, is left alone and the game runs on an
    // in-memory store for this session (one that can be read still gives it what it holds).
    static OpenResult Open(const std::filesystem::path& file);

    // Only Open() can make one: `Opened` is complete in the .cpp file alone.
    struct Opened;
    explicit SqlitePreferenceStore(Opened&& opened);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int32_t GetInt(std::string_view key, int32_t fallback = 0) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;

    // Without a handler, failures are dropped silently, like the rest of a shipped build's log.
    void SetErrorHandler(ErrorHandler handler) override;
    void SetRecoveryHandler(RecoveryHandler handler) override { recovered_ = std::move(handler); }
    bool WritesFailing() const override { return failedSinceCommit_; }

    const std::filesystem::path& File() const { return file_; }

    // Helpers for the statement and connection handles; public so Open's helpers can use them.
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

private:
    void Record(std::string_view key);
    bool BeginIfNeeded();
    bool WriteRow(const std::string& key);
    void Fail(const std::string& action, int rc);

    std::filesystem::path file_;
    // Declared in this order so the statements go before the connection and the lock goes last.
    FileLock lock_;
    Database db_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement upsert_;
    Statement delete_;

    PreferenceMap values_;
    // Keys changed since the last commit that worked. After a failed write or flush the
    // transaction is gone, so the next one writes these again from the map.
    std::set<std::string, std::less<>> pending_;
    bool inTransaction_ = false;
    bool replayPending_ = false;
    bool failedSinceCommit_ = false;
    ErrorHandler handler_;
    RecoveryHandler recovered_;
};

}  // namespace larkspur
