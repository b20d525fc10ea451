#include "platform/store/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "platform/store/MemoryPreferenceStore.h"

namespace larkspur {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Everything SQLite may keep beside the file. -journal only appears when a person edited the
// file with the sqlite3 tool in its default journal mode.
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Only these say the bytes themselves are wrong. Anything else (busy, I/O, permissions, memory)
// is a problem of the moment, and the file must be left alone.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
    if (!db || (sqlite3_extended_errcode(db) & 0xff) != (rc & 0xff)) return sqlite3_errstr(rc);
    std::string text = sqlite3_errmsg(db);
    // "disk I/O error" alone does not tell a full disk from a pulled card.
    if (int error = sqlite3_system_errno(db);
        error != 0 && ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_FULL || (rc & 0xff) == SQLITE_CANTOPEN)) {
        text += " (" + std::string(std::strerror(error)) + ")";
    }
    return text;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

template <typename OnRow>
int ForEachRow(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqlitePreferenceStore::Statement statement(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) onRow(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(statement, column))
                : std::string();
}

PreferenceValue ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            // The game only ever writes 32-bit integers. A wider one (a hand edit, say) is kept
            // but not read as an int: cutting 4294967297 down to 1 would invent a value.
            sqlite3_int64 number = sqlite3_column_int64(statement, column);
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
                return UnusableValue{};
            }
            return static_cast<int32_t>(number);
        }
        case SQLITE_TEXT:
            return ColumnText(statement, column);
        default:
            return UnusableValue{};
    }
}

enum class Verdict { Usable, Damaged, Unavailable };

struct Probe {
    Verdict verdict = Verdict::Unavailable;
    std::string reason;
    SqlitePreferenceStore::Database db;
    PreferenceMap values;
};

Probe Judge(Probe probe, Verdict verdict, std::string reason) {
    probe.verdict = verdict;
    probe.reason = std::move(reason);
    return probe;
}

Probe JudgeError(Probe probe, int rc) {
    std::string reason = Describe(probe.db.get(), rc);
    return Judge(std::move(probe), IsDamage(rc) ? Verdict::Damaged : Verdict::Unavailable, std::move(reason));
}

bool IsEmptyOrMissing(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return ec ? !fs::exists(file, ec) : size == 0;
}

bool HasContent(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

// Opens `file` and decides whether it is our saved game, without writing a byte to a file it has
// not accepted: no checkpoint on close, no change of journal mode until every check has passed.
Probe Inspect(const fs::path& file) {
    Probe probe;
    // SQLite quietly deletes a log that sits beside an empty or missing database; that log may be
    // all that is left of a saved game.
    if (IsEmptyOrMissing(file)) {
        for (const char* suffix : {"-wal", "-journal"}) {
            if (HasContent(WithSuffix(file, suffix))) {
                return Judge(std::move(probe), Verdict::Damaged,
                             std::string("the database is empty or missing but its ") + suffix + " file is not");
            }
        }
    }

    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    probe.db.reset(raw);
    if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // The file may come from anywhere: no functions run from its schema, no writes that could
    // damage it further.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Held until close: keeps other programs from changing the file under the map in memory, and
    // puts the WAL index in our own memory instead of a shared -shm file.
    if ((rc = Exec(db, "PRAGMA locking_mode=EXCLUSIVE")) != SQLITE_OK) return JudgeError(std::move(probe), rc);

    int64_t version = 0;
    rc = ForEachRow(db, "PRAGMA user_version", [&](sqlite3_stmt* s) { version = sqlite3_column_int64(s, 0); });
    if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);

    std::vector<std::string> problems;
    rc = ForEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) { problems.push_back(ColumnText(s, 0)); });
    if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);
    if (problems.size() != 1 || problems.front() != "ok") {
        // The first finding, without the "*** in database main ***" heading SQLite puts before it.
        std::string first = "no result";
        for (const std::string& row : problems) {
            size_t start = row.rfind("*** in database", 0) == 0 ? row.find('\n') : 0;
            if (start == std::string::npos) continue;
            if (start > 0) ++start;
            first = row.substr(start, row.find('\n', start) - start);
            break;
        }
        return Judge(std::move(probe), Verdict::Damaged, "the integrity check failed: " + first);
    }

    if (version > SqlitePreferenceStore::kSchemaVersion) {
        return Judge(std::move(probe), Verdict::Damaged,
                     "it was written by a newer version of the game (schema version " + std::to_string(version) +
                         ", this version knows " + std::to_string(SqlitePreferenceStore::kSchemaVersion) + ")");
    }

    int64_t objects = 0;
    rc = ForEachRow(db, "SELECT count(*) FROM sqlite_schema",
                    [&](sqlite3_stmt* s) { objects = sqlite3_column_int64(s, 0); });
    if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);
    const bool fresh = objects == 0 && version == 0;

    if (!fresh) {
        bool isTable = false;
        rc = ForEachRow(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs' COLLATE NOCASE",
                        [&](sqlite3_stmt*) { isTable = true; });
        if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);
        // Exactly the two columns, with key alone as the primary key; the declared types do not
        // matter, so a table typed in by hand with small differences still loads.
        int columns = 0;
        bool keyIsPrimary = false;
        bool hasValue = false;
        bool otherKeys = false;
        rc = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* s) {
            ++columns;
            std::string name = ColumnText(s, 1);
            for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            bool primary = sqlite3_column_int(s, 5) != 0;
            if (name == "key") keyIsPrimary = primary;
            if (name == "value") hasValue = true;
            if (primary && name != "key") otherKeys = true;
        });
        if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);
        if (version < 0 || !isTable) {
            return Judge(std::move(probe), Verdict::Damaged, "it is not a saved game of this game (no prefs table)");
        }
        if (columns != 2 || !keyIsPrimary || !hasValue || otherKeys) {
            return Judge(std::move(probe), Verdict::Damaged,
                         "its prefs table does not have the columns key (the primary key) and value");
        }
        rc = ForEachRow(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
            if (sqlite3_column_type(s, 0) == SQLITE_NULL) return;  // no key can reach it
            std::string key = ColumnText(s, 0);
            probe.values.Set(key, ColumnValue(s, 1));
        });
        if (rc != SQLITE_OK) return JudgeError(std::move(probe), rc);
    }

    // Accepted. From here on a failure means the file cannot be written, not that it is bad.
    auto unwritable = [](Probe p, int code) {
        std::string reason = "it cannot be written: " + Describe(p.db.get(), code);
        return Judge(std::move(p), Verdict::Unavailable, std::move(reason));
    };
    if (sqlite3_db_readonly(db, "main") == 1) return unwritable(std::move(probe), SQLITE_READONLY);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    rc = ForEachRow(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); });
    if (rc != SQLITE_OK) return unwritable(std::move(probe), rc);
    if (mode != "wal") return unwritable(std::move(probe), SQLITE_READONLY);
    if ((rc = Exec(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return unwritable(std::move(probe), rc);
    if (fresh) {
        if ((rc = Exec(db, kCreateSchema)) != SQLITE_OK) {
            Exec(db, "ROLLBACK");
            return unwritable(std::move(probe), rc);
        }
    } else if (version == 0) {
        // The table typed in by hand without the version stamp: it is ours, so stamp it.
        if ((rc = Exec(db, "PRAGMA user_version = 1")) != SQLITE_OK) return unwritable(std::move(probe), rc);
    }
    probe.verdict = Verdict::Usable;
    return probe;
}

// Reads every row of the prefs table of an open database into `values`.
bool ReadRows(sqlite3* db, PreferenceMap& values) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    PreferenceMap read;
    int rc = ForEachRow(db, "SELECT key, value FROM prefs", [&](sqlite3_stmt* s) {
        if (sqlite3_column_type(s, 0) == SQLITE_NULL) return;
        read.Set(ColumnText(s, 0), ColumnValue(s, 1));
    });
    if (rc != SQLITE_OK) return false;
    values = std::move(read);
    return true;
}

// A private folder that is removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "larkspur-read-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The last saves of a game that was killed sit in its -wal file. SQLite only folds a log into
// what it reads when it may write the -shm index, which a read-only file or folder forbids: so
// read a private copy of the two files instead, where it may.
bool ReadCopyWithLog(const fs::path& file, PreferenceMap& values) {
    ScratchFolder scratch;
    if (scratch.Path().empty()) return false;
    const fs::path copy = scratch.Path() / "copy.db";
    std::error_code ec;
    fs::copy_file(file, copy, ec);
    if (!ec) fs::copy_file(WithSuffix(file, "-wal"), WithSuffix(copy, "-wal"), ec);
    // The copies keep the read-only bits of what they copy.
    for (const fs::path& made : {copy, WithSuffix(copy, "-wal")}) {
        if (!ec) fs::permissions(made, fs::perms::owner_read | fs::perms::owner_write, ec);
    }
    if (ec) return false;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqlitePreferenceStore::Database db(raw);
    if (rc != SQLITE_OK) return false;
    // The WAL index in our memory, no -shm beside the copy.
    if (Exec(db.get(), "PRAGMA locking_mode=EXCLUSIVE") != SQLITE_OK) return false;
    return ReadRows(db.get(), values);
}

// A saved game we may not write is still the player's progress: read it without a lock (a lock
// needs a writable file) and without touching a byte of it, with the saves still in its log.
// `caveat` says what could not be read.
bool ReadWithoutWriting(const fs::path& file, PreferenceMap& values, std::string& caveat) {
    if (HasContent(WithSuffix(file, "-wal"))) {
        if (ReadCopyWithLog(file, values)) return true;
        caveat = " (its -wal file could not be read, so the last saves may be missing)";
    }
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    SqlitePreferenceStore::Database db(raw);
    if (rc != SQLITE_OK) return false;
    return ReadRows(db.get(), values);
}

bool Writable(const fs::path& path) { return ::access(path.c_str(), W_OK) == 0; }

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

struct MovedAside {
    fs::path file;
    std::vector<fs::path> companions;
};

bool AnyExists(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (fs::exists(fs::symlink_status(WithSuffix(file, suffix), ec))) return true;
    }
    return false;
}

// Moves the file and its companions to "<name>.damaged-<UTC time>" (plus the same suffixes),
// never onto anything that exists, and puts back what it moved if a later rename fails.
std::optional<MovedAside> MoveAside(const fs::path& file, std::string& error) {
    const std::string stamp = UtcStamp();
    fs::path target;
    for (int attempt = 1;; ++attempt) {
        target = WithSuffix(file, ".damaged-" + stamp + (attempt > 1 ? "-" + std::to_string(attempt) : ""));
        if (!AnyExists(target)) break;
        if (attempt == 1000) {
            error = "no free name beside it";
            return std::nullopt;
        }
    }
    std::vector<std::pair<fs::path, fs::path>> moves;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(file, ec))) moves.emplace_back(file, target);
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(file, suffix);
        if (fs::exists(fs::symlink_status(companion, ec))) moves.emplace_back(companion, WithSuffix(target, suffix));
    }
    // The main file first: should we stop half way, a log left behind without its database is
    // caught and moved aside by the next open.
    for (size_t i = 0; i < moves.size(); ++i) {
        fs::rename(moves[i].first, moves[i].second, ec);
        if (ec) {
            error = "moving " + Quoted(moves[i].first) + " failed: " + ec.message();
            for (size_t j = i; j-- > 0;) {
                std::error_code ignored;
                fs::rename(moves[j].second, moves[j].first, ignored);
            }
            return std::nullopt;
        }
    }
    MovedAside moved{target, {}};
    for (size_t i = 0; i < moves.size(); ++i) {
        if (moves[i].second != target) moved.companions.push_back(moves[i].second);
    }
    return moved;
}

bool Step(sqlite3_stmt* statement, int& rc) {
    rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

}  // namespace

struct SqlitePreferenceStore::Opened {
    fs::path file;
    FileLock lock;
    Database db;
    PreferenceMap values;
    std::array<Statement, 5> statements;  // begin, commit, rollback, upsert, delete
};

void SqlitePreferenceStore::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(const fs::path& file) {
    OpenResult result;
    auto inMemory = [&result](std::string notice, PreferenceMap values = {}) {
        result.notices.push_back(std::move(notice));
        result.store = std::make_unique<MemoryPreferenceStore>(std::move(values));
        result.persistent = false;
        return std::move(result);
    };
    const std::string name = "The saved game " + Quoted(file);
    const std::string unsaved = "the game will not be saved this session.";

    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) {
            return inMemory("The data folder " + Quoted(folder) + " could not be created (" + ec.message() + "); " +
                            unsaved);
        }
    }

    Opened opened;
    opened.file = file;
    switch (opened.lock.Acquire(WithSuffix(file, ".lock"))) {
        case FileLock::Result::Acquired:
            break;
        case FileLock::Result::HeldElsewhere:
            result.heldElsewhere = true;
            return inMemory(name +
                            " is in use by another running copy of the game. It was left alone, and "
                            "progress made in this copy will not be saved.");
        case FileLock::Result::Failed:
            // No lock file here (a read-only folder, a mount without flock): go on. SQLite's own
            // exclusive lock still keeps a second copy out, and a folder that cannot be written is
            // found below, with the saved game still read into memory.
            break;
    }

    std::vector<fs::path> absentBefore;
    for (const char* suffix : kCompanionSuffixes) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(WithSuffix(file, suffix), ec))) {
            absentBefore.push_back(WithSuffix(file, suffix));
        }
    }
    Probe probe = Inspect(file);
    if (probe.verdict == Verdict::Damaged) {
        probe.db.reset();  // close before moving; nothing was written to it
        // SQLite creates an empty -wal as soon as it reads a header that asks for one. That file is
        // ours and holds nothing, so it goes rather than travel with the damaged unit.
        for (const fs::path& companion : absentBefore) {
            std::error_code ec;
            if (fs::is_regular_file(companion, ec) && fs::file_size(companion, ec) == 0 && !ec) {
                fs::remove(companion, ec);
            }
        }
        std::string moveError;
        std::optional<MovedAside> moved = MoveAside(file, moveError);
        if (!moved) {
            return inMemory(name + " cannot be used (" + probe.reason + ") and could not be moved aside (" + moveError +
                            "). It was left alone, and " + unsaved);
        }
        result.movedAside = moved->file;
        std::string notice = name + " cannot be used (" + probe.reason + "). It was moved to " + Quoted(moved->file);
        for (size_t i = 0; i < moved->companions.size(); ++i) {
            notice += (i == 0 ? " together with " : ", ") + Quoted(moved->companions[i]);
        }
        result.notices.push_back(notice + ", and a new saved game was started.");
        probe = Inspect(file);
    }
    if (probe.verdict == Verdict::Unavailable && probe.values.Size() == 0 && !IsEmptyOrMissing(file) &&
        (!Writable(file) || !Writable(folder.empty() ? fs::path(".") : folder))) {
        probe.db.reset();
        std::string caveat;
        if (ReadWithoutWriting(file, probe.values, caveat)) {
            return inMemory(name + " cannot be written (" + probe.reason + "). It was read" + caveat +
                                " and left alone, and " + unsaved,
                            std::move(probe.values));
        }
    }
    if (probe.verdict != Verdict::Usable) {
        return inMemory(name + " cannot be used (" + probe.reason + "). It was left alone, and " + unsaved,
                        std::move(probe.values));
    }

    static constexpr std::array<const char*, 5> kStatements = {
        "BEGIN",
        "COMMIT",
        "ROLLBACK",
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        "DELETE FROM prefs WHERE key = ?1",
    };
    for (size_t i = 0; i < kStatements.size(); ++i) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(probe.db.get(), kStatements[i], -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        opened.statements[i].reset(raw);
        if (rc != SQLITE_OK) {
            return inMemory(
                name + " cannot be used (" + Describe(probe.db.get(), rc) + "). It was left alone, and " + unsaved,
                std::move(probe.values));
        }
    }
    opened.db = std::move(probe.db);
    opened.values = std::move(probe.values);
    result.store = std::make_unique<SqlitePreferenceStore>(std::move(opened));
    result.persistent = true;
    return result;
}

SqlitePreferenceStore::SqlitePreferenceStore(Opened&& opened)
    : file_(std::move(opened.file)),
      lock_(std::move(opened.lock)),
      db_(std::move(opened.db)),
      begin_(std::move(opened.statements[0])),
      commit_(std::move(opened.statements[1])),
      rollback_(std::move(opened.statements[2])),
      upsert_(std::move(opened.statements[3])),
      delete_(std::move(opened.statements[4])),
      values_(std::move(opened.values)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Unflushed writes are dropped, as a kill would drop them; closing then folds the log back
    // into the file.
    if (inTransaction_) {
        int rc;
        Step(rollback_.get(), rc);
    }
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const { return values_.Has(key); }

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    return values_.GetInt(key, fallback);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
    if (values_.SetInt(key, value)) Record(key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (values_.SetString(key, value)) Record(key);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    if (values_.Erase(key)) Record(key);
}

void SqlitePreferenceStore::Flush() {
    if (!inTransaction_ && !replayPending_) return;
    if (!BeginIfNeeded()) return;
    int rc;
    if (!Step(commit_.get(), rc)) {
        Fail("save the game", rc);
        return;
    }
    inTransaction_ = false;
    const bool recovered = failedSinceCommit_;
    failedSinceCommit_ = false;
    pending_.clear();
    if (recovered && recovered_) recovered_();
}

void SqlitePreferenceStore::SetErrorHandler(ErrorHandler handler) { handler_ = std::move(handler); }

void SqlitePreferenceStore::Record(std::string_view key) {
    auto it = pending_.find(key);
    if (it == pending_.end()) it = pending_.emplace(key).first;
    if (!BeginIfNeeded()) return;
    WriteRow(*it);
}

bool SqlitePreferenceStore::BeginIfNeeded() {
    if (inTransaction_) return true;
    int rc;
    if (!Step(begin_.get(), rc)) {
        Fail("start a save", rc);
        return false;
    }
    inTransaction_ = true;
    if (replayPending_) {
        replayPending_ = false;
        for (const std::string& key : pending_) {
            if (!WriteRow(key)) return false;
        }
    }
    return true;
}

bool SqlitePreferenceStore::WriteRow(const std::string& key) {
    const PreferenceValue* value = values_.Find(key);
    sqlite3_stmt* statement = value ? upsert_.get() : delete_.get();
    // Both texts outlive the step: the key lives in pending_, the value in the map.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        if (const int32_t* number = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(statement, 2, *number);
        } else if (const std::string* text = std::get_if<std::string>(value)) {
            sqlite3_bind_text64(statement, 2, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
        } else {
            return true;  // only read from disk, never written back
        }
    }
    int rc;
    bool ok = Step(statement, rc);
    sqlite3_clear_bindings(statement);
    if (!ok) Fail("write \"" + key + "\"", rc);
    return ok;
}

void SqlitePreferenceStore::Fail(const std::string& action, int rc) {
    std::string message = "Could not " + action + " in " + Quoted(file_) + ": " + Describe(db_.get(), rc) +
                          ". The game goes on; the last completed save stays on disk and the next save tries again.";
    // Some errors end the transaction themselves; roll back whatever is left of it.
    if (!sqlite3_get_autocommit(db_.get())) {
        int rollbackRc;
        Step(rollback_.get(), rollbackRc);
    }
    inTransaction_ = false;
    replayPending_ = true;
    failedSinceCommit_ = true;
    if (handler_) handler_(message);
}

}  // namespace larkspur
