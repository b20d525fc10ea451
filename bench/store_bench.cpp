// What one save costs: the store's SetInt + Flush against the least SQLite can do for the same
// durable change (one upsert and a commit on a file with the same settings). The store should stay
// within 1.5 times the bare figure; both are dominated by the fsync of the log.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 60;  // about what a saved game in mid-play holds

class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "larkspur-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    fs::path File() const { return path_ / "larkspur.db"; }

private:
    fs::path path_;
};

void StoreSetIntAndFlush(benchmark::State& state) {
    BenchFolder folder;
    auto opened = SqlitePreferenceStore::Open(folder.File());
    if (!opened.persistent) {
        state.SkipWithError("the store did not open on a file");
        return;
    }
    IPreferenceStore& store = *opened.store;
    for (int i = 0; i < kKeys; ++i) store.SetString("key" + std::to_string(i), "1,2,3");
    store.Flush();
    int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("state", ++value);
        store.Flush();
    }
    state.SetItemsProcessed(state.iterations());
}

// Arg 1: exclusive locking, as the store runs; arg 0: SQLite's default shared locking.
void BareSqliteUpsertAndCommit(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(folder.File().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    std::string setup = state.range(0) ? "PRAGMA locking_mode=EXCLUSIVE;" : "";
    setup +=
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 1;"
        "BEGIN;";
    for (int i = 0; i < kKeys; ++i) setup += "INSERT INTO prefs VALUES ('key" + std::to_string(i) + "', '1,2,3');";
    setup += "COMMIT;";
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs(key, value) VALUES(?1, ?2)"
                           " ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
    } else {
        int value = 0;
        bool ok = true;
        for (auto _ : state) {
            ok &= sqlite3_step(begin) == SQLITE_DONE;
            sqlite3_reset(begin);
            sqlite3_bind_text(upsert, 1, "state", 5, SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, ++value);
            ok &= sqlite3_step(upsert) == SQLITE_DONE;
            sqlite3_reset(upsert);
            ok &= sqlite3_step(commit) == SQLITE_DONE;
            sqlite3_reset(commit);
        }
        if (!ok) state.SkipWithError("a step failed");
        state.SetItemsProcessed(state.iterations());
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}

// Real time: the cost is waiting for the disk, which CPU time does not see.
BENCHMARK(StoreSetIntAndFlush)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSqliteUpsertAndCommit)->ArgName("exclusive")->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspur
