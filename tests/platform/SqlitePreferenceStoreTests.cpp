// The saved game on disk: what survives a reopen, a crash and a kill, what is done with files that
// are damaged, foreign or taken, and how a failing disk is reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "tests/platform/StoreTestSupport.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Rows = std::vector<std::vector<std::string>>;

// Appends to the file name itself, where the / operator would start a new path component:
// larkspur.db and -wal give larkspur.db-wal, the name SQLite uses for the log.
fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Builds the quoted form in which the store's notices and error messages are expected to name a
// path, so the tests can look for it as a substring.
std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Makes every write past the current end of the saved game's files fail, the way a full disk
// does. Only for child processes: the limit stays with the process.
void LimitFileSizeToCurrent(const fs::path& file) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
    // The limit is one number for every file the process writes, so it is taken from the largest
    // of the three. A smaller one can still grow up to that size, and overwriting bytes below the
    // limit still works.
    std::uintmax_t largest = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // A companion that does not exist sets the error code instead of throwing and is then
        // skipped.
        std::error_code ec;
        auto size = fs::file_size(WithSuffix(file, suffix), ec);
        if (!ec) largest = std::max(largest, size);
    }
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Lowers the soft limit and leaves the hard one as it was. That is what lets LiftFileSizeLimit
    // raise it again without special rights.
    limit.rlim_cur = static_cast<rlim_t>(largest);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void LiftFileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

class SqliteStoreTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // Built from folder, so it must stay declared after it.
    fs::path file = folder / "larkspur.db";
    std::vector<std::string> errors;

    // Opens a store that must be persistent and raise no notice, so each use also checks that the
    // file was accepted as it is. A test that expects a fallback or a notice calls Open directly.
    std::unique_ptr<IPreferenceStore> OpenPersistent(const fs::path& at) {
        auto opened = SqlitePreferenceStore::Open(at);
        EXPECT_TRUE(opened.persistent) << Joined(opened.notices);
        EXPECT_THAT(opened.notices, IsEmpty());
        // The handler captures the fixture, so the store must not outlive it. Messages from all
        // stores opened this way in one test collect in the same list, and counts carry over from
        // one store to the next.
        opened.store->SetErrorHandler([this](const std::string& message) { errors.push_back(message); });
        return std::move(opened.store);
    }
    std::unique_ptr<IPreferenceStore> OpenPersistent() { return OpenPersistent(file); }

    // The saved game's files beside each other: the file itself and its companions, by name.
    std::map<std::string, std::string> SaveFiles(const std::string& prefix = "larkspur.db") const {
        std::map<std::string, std::string> files;
        for (const std::string& name : folder.Entries()) {
            // Searching for the prefix at position 0 only is a test for how the name starts. Files
            // that were moved aside can start the same way, so they are ruled out by their marker;
            // the lock file is not part of the saved data.
            if (name.rfind(prefix, 0) == 0 && name != prefix + ".lock" && name.find(".damaged-") == std::string::npos) {
                files[name] = test::ReadBytes(folder / name);
            }
        }
        return files;
    }

    std::vector<std::string> DamagedFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : folder.Entries()) {
            if (name.find(".damaged-") != std::string::npos) names.push_back(name);
        }
        return names;
    }
};

// A saved game as the game writes it, with `keys` long strings so that it spans many pages.
void WriteRealSave(const fs::path& file, int keys) {
    // The store closes when the function returns, so the caller may change the bytes afterwards.
    // Failure throws, because a damage case built on a fixture that was never written would prove
    // nothing.
    auto opened = SqlitePreferenceStore::Open(file);
    if (!opened.persistent) throw std::runtime_error("could not write the fixture " + file.string());
    for (int i = 0; i < keys; ++i) {
        // With 300 keys the values alone come to 90,000 bytes, about 22 pages of 4096 bytes, which
        // leaves plenty to cut or overwrite. The letters repeat after 26 keys: key 27 is filled
        // with b.
        opened.store->SetString("inputPuzzle" + std::to_string(i), std::string(300, static_cast<char>('a' + i % 26)));
    }
    opened.store->SetInt("state", 12);
    opened.store->Flush();
}

TEST_F(SqliteStoreTest, ValuesSurviveAReopenAndAreStoredAsIntegerOrText) {
    {
        // The inner scope closes the store before the file is inspected. An open store keeps the
        // database to itself, and another connection would be told it is busy.
        auto store = OpenPersistent();
        store->SetInt("state", 4);
        store->SetInt("low", std::numeric_limits<int32_t>::min());
        store->SetInt("high", std::numeric_limits<int32_t>::max());
        store->SetString("items", "0,1,3");
        store->SetString("memo", "");
        store->SetString("name", "ねこ");
        store->SetString("zero", std::string("a\0b", 3));
        store->Flush();
    }
    EXPECT_FALSE(fs::exists(WithSuffix(file, "-wal"))) << "a clean close folds the log back into the file";
    {
        test::RawDatabase raw(file);
        EXPECT_EQ(raw.Scalar("PRAGMA user_version"), "1");
        EXPECT_EQ(raw.Scalar("PRAGMA journal_mode"), "wal");
        // Asks SQLite for the stored type, which reading through the store would not show. The key
        // with the zero byte is left out here and checked through the store further down.
        EXPECT_EQ(raw.Query("SELECT key, typeof(value), value FROM prefs WHERE key <> 'zero' ORDER BY key"),
                  (Rows{{"high", "integer", "2147483647"},
                        {"items", "text", "0,1,3"},
                        {"low", "integer", "-2147483648"},
                        {"memo", "text", ""},
                        {"name", "text", "ねこ"},
                        {"state", "integer", "4"}}));
    }
    auto store = OpenPersistent();
    EXPECT_EQ(store->GetInt("state"), 4);
    EXPECT_EQ(store->GetInt("low"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store->GetInt("high"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store->GetString("items"), "0,1,3");
    EXPECT_TRUE(store->HasKey("memo"));
    // An empty string is a value, not a missing key, so the fallback must not appear even after a
    // reopen.
    EXPECT_EQ(store->GetString("memo", "absent"), "");
    EXPECT_EQ(store->GetString("name"), "ねこ");
    EXPECT_EQ(store->GetString("zero"), std::string("a\0b", 3));
    // The type check has to hold for values loaded from disk too, not just for those set in this
    // session.
    EXPECT_EQ(store->GetString("state", "not text"), "not text");
    EXPECT_EQ(store->GetInt("items", -1), -1);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SqliteStoreTest, ClosingWithoutFlushKeepsOnlyTheFlushedState) {
    {
        auto store = OpenPersistent();
        store->SetInt("state", 1);
        store->SetString("memo", "1,2");
        store->SetString("hints", "3");
        store->Flush();
        // Four kinds of change follow the flush: an overwrite, a new key, a delete and a change of
        // type. None is flushed, so closing the store has to drop them all and bring back the
        // earlier values.
        store->SetInt("state", 5);
        store->SetInt("direction", 3);
        store->DeleteKey("memo");
        store->SetInt("hints", 4);
    }
    auto store = OpenPersistent();
    EXPECT_EQ(store->GetInt("state"), 1);
    EXPECT_FALSE(store->HasKey("direction"));
    EXPECT_EQ(store->GetString("memo"), "1,2");
    EXPECT_EQ(store->GetString("hints"), "3");
}

TEST_F(SqliteStoreTest, DeletesAndOverwritesReachTheFile) {
    {
        auto store = OpenPersistent();
        store->SetString("stateHistory", "1,4");
        store->SetString("directionHistory", "1,0");
        store->SetInt("state", 4);
        store->Flush();
        store->DeleteKey("stateHistory");
        store->DeleteKey("directionHistory");
        // The same key goes from integer to text. The row must end up as text although its content
        // looks like a number.
        store->SetString("state", "4");
        store->Flush();
        store->SetInt("directionHistory", 2);  // deleted and written again within one save
        store->DeleteKey("directionHistory");
        store->SetInt("directionHistory", 3);
        store->Flush();
    }
    test::RawDatabase raw(file);
    // Comparing the whole table also proves the deletes: a leftover stateHistory row would make it
    // longer.
    EXPECT_EQ(raw.Query("SELECT key, typeof(value), value FROM prefs ORDER BY key"),
              (Rows{{"directionHistory", "integer", "3"}, {"state", "text", "4"}}));
}

// The game is killed (or dies) after one save and in the middle of the next.
enum class Death { Exit, Kill };

class SqliteStoreCrashTest : public SqliteStoreTest, public ::testing::WithParamInterface<Death> {};

// The child saves once, changes several keys without flushing and then dies in one of two ways.
// Neither way runs destructors, so the store gets no chance to close properly, and the file has to
// hold the first save and nothing of the second.
TEST_P(SqliteStoreCrashTest, TheReopenedStoreHoldsExactlyTheFlushedKeys) {
    const Death death = GetParam();
    auto child = test::RunInChild([&](int fd) {
        auto opened = SqlitePreferenceStore::Open(file);
        IPreferenceStore& store = *opened.store;
        for (int i = 0; i < 5; ++i) store.SetInt("flag" + std::to_string(i), i);
        store.SetString("items", "0,1");
        store.Flush();
        store.SetInt("flag0", 100);
        store.SetString("flag1", "text");
        store.SetInt("unflushed", 1);
        store.DeleteKey("items");
        // Sent before dying, so the parent knows that the child came this far and that it was not
        // working on the in-memory fallback, which would leave nothing to find on disk.
        test::Tell(fd, opened.persistent ? "saved" : "not persistent");
        if (death == Death::Kill) ::raise(SIGKILL);
        ::_exit(3);
    });
    EXPECT_EQ(child.output, "saved\n");
    // Exit code 3 tells the deliberate exit from a child that ran to its end, which gives 0.
    EXPECT_TRUE(death == Death::Kill ? child.KilledBy(SIGKILL) : child.ExitedWith(3)) << child.status;

    {
        test::RawDatabase raw(file);
        // Read through plain SQLite before the store opens the file again, so the rows are judged
        // without any help from the store's own way of opening.
        EXPECT_EQ(
            raw.Query("SELECT key, value FROM prefs ORDER BY key"),
            (Rows{{"flag0", "0"}, {"flag1", "1"}, {"flag2", "2"}, {"flag3", "3"}, {"flag4", "4"}, {"items", "0,1"}}));
    }
    auto store = OpenPersistent();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store->GetInt("flag" + std::to_string(i), -1), i);
    EXPECT_EQ(store->GetString("items"), "0,1");
    EXPECT_FALSE(store->HasKey("unflushed"));
}

INSTANTIATE_TEST_SUITE_P(Deaths, SqliteStoreCrashTest, ::testing::Values(Death::Exit, Death::Kill),
                         [](const auto& info) { return info.param == Death::Kill ? "Killed" : "Exited"; });

// Looks for torn saves. Each save writes the same generation number to all forty keys, so a file
// that mixes two saves shows as keys that disagree. The parent kills the child while it keeps
// saving, which makes the moment of death arbitrary.
TEST_F(SqliteStoreTest, AKillAtAnyMomentLeavesOneWholeSave) {
    constexpr int kSlots = 20;
    // Killed at different points of a game that saves forty keys at a time without pause.
    for (int killAfter : {1, 6, 25}) {
        SCOPED_TRACE("killed after save " + std::to_string(killAfter));
        // Stays at -1 until the child has reported a save.
        int lastReported = -1;
        auto child = test::RunInChild(
            [&](int fd) {
                auto opened = SqlitePreferenceStore::Open(file);
                // Without a persistent store the child just ends. The check below that it was
                // killed then fails, so this cannot pass unnoticed.
                if (!opened.persistent) return;
                for (int generation = 0;; ++generation) {
                    for (int i = 0; i < kSlots; ++i) {
                        opened.store->SetInt("slot" + std::to_string(i), generation);
                        opened.store->SetString("text" + std::to_string(i), std::to_string(generation));
                    }
                    opened.store->Flush();
                    // Reported after the flush has returned, so every number the parent reads
                    // stands for a save that must be on disk.
                    test::Tell(fd, std::to_string(generation));
                }
            },
            [&](int fd, pid_t pid) {
                // Reads until the wanted save is reported and then kills. The child does not wait
                // for the parent and may be well into a later save by then.
                std::string line;
                while (lastReported < killAfter && test::ReadLine(fd, line)) lastReported = std::stoi(line);
                ::kill(pid, SIGKILL);
            });
        ASSERT_TRUE(child.KilledBy(SIGKILL));
        ASSERT_GE(lastReported, killAfter);

        // Closed at the end of each round, since the next child needs the file for itself. That
        // child starts again from generation 0 on top of what is there.
        auto store = OpenPersistent();
        const int generation = store->GetInt("slot0", -1);
        // The file may be ahead of the report but never behind it. If 6 was the last number read,
        // finding 8 is fine, because the child went on before the kill reached it; finding 5 would
        // mean a lost save.
        EXPECT_GE(generation, lastReported) << "a save the game finished was lost";
        for (int i = 0; i < kSlots; ++i) {
            EXPECT_EQ(store->GetInt("slot" + std::to_string(i), -1), generation) << i;
            EXPECT_EQ(store->GetString("text" + std::to_string(i)), std::to_string(generation)) << i;
        }
    }
}

// Saved games typed in with the sqlite3 tool, the way the README describes.
struct HandWrittenCase {
    const char* name;
    const char* schema;
};

// GoogleTest uses this to show the parameter. Without it a failure would print the bytes of the
// struct.
void PrintTo(const HandWrittenCase& c, std::ostream* os) { *os << c.name; }

class HandWrittenFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<HandWrittenCase> {};

// Fills a table made by hand with good and odd values, opens it as a saved game, changes a few
// keys and then looks at the rows with plain SQLite. Odd values must neither stop the file from
// loading nor be lost by a save that does not touch them.
TEST_P(HandWrittenFileTest, LoadsAndStaysReadable) {
    {
        test::RawDatabase raw(file);
        raw.Exec(GetParam().schema);
        // The value column has no declared type, so SQLite keeps each value as it was typed and
        // '42' stays text. The number 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32
        // bits; -2147483649 lies one below the smallest int and would wrap round to the largest.
        raw.Exec(
            "INSERT INTO prefs(key, value) VALUES"
            " ('state', 4), ('direction', 2), ('items', '0,1,3'), ('memo', ''), ('digits', '42'),"
            " ('highest', 2147483647), ('lowest', -2147483648),"
            " ('wide', 4294967297), ('belowLowest', -2147483649), ('real', 1.5), ('blob', x'00ff'),"
            " ('nothing', NULL);");
    }
    {
        auto store = OpenPersistent();
        EXPECT_EQ(store->GetInt("state"), 4);
        EXPECT_EQ(store->GetInt("direction"), 2);
        EXPECT_EQ(store->GetString("items"), "0,1,3");
        EXPECT_EQ(store->GetString("memo", "absent"), "");
        EXPECT_EQ(store->GetInt("digits", -1), -1);
        EXPECT_EQ(store->GetString("digits"), "42");
        EXPECT_EQ(store->GetInt("highest"), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(store->GetInt("lowest"), std::numeric_limits<int32_t>::min());
        // Values the game cannot have written: present, but neither an int nor a string.
        for (const char* key : {"wide", "belowLowest", "real", "blob", "nothing"}) {
            // The key counts as present while both getters give their fallback. A cut-down number
            // would show here as something other than -1.
            EXPECT_TRUE(store->HasKey(key)) << key;
            EXPECT_EQ(store->GetInt(key, -1), -1) << key;
            EXPECT_EQ(store->GetString(key, "fallback"), "fallback") << key;
        }
        store->SetInt("state", 5);
        store->SetString("memo", "1,2/33");
        // A value the store cannot read must still be deletable.
        store->DeleteKey("real");
        store->Flush();
    }
    test::RawDatabase raw(file);
    // One of the schemas sets no version, so for that file the 1 read here was stamped by the
    // store.
    EXPECT_EQ(raw.Scalar("PRAGMA user_version"), "1");
    // The rows for wide and blob come through the save unchanged, state and memo have their new
    // values, and real is gone.
    EXPECT_EQ(raw.Query("SELECT key, typeof(value), quote(value) FROM prefs"
                        " WHERE key IN ('state', 'memo', 'real', 'wide', 'blob') ORDER BY key"),
              (Rows{{"blob", "blob", "X'00FF'"},
                    {"memo", "text", "'1,2/33'"},
                    {"state", "integer", "5"},
                    {"wide", "integer", "4294967297"}}));
}

// Three ways to have made the file. SQLite ignores case in table and column names, so the capitals
// in the loose one make no difference to queries. The last is already in WAL mode when the store
// opens it.
INSTANTIATE_TEST_SUITE_P(
    Schemas, HandWrittenFileTest,
    ::testing::Values(HandWrittenCase{"Documented",
                                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                      "PRAGMA user_version = 1;"},
                      // Forgot the version stamp and WITHOUT ROWID, used other capitals: still plainly ours.
                      HandWrittenCase{"Loose", "CREATE TABLE Prefs(Key TEXT PRIMARY KEY, Value);"},
                      HandWrittenCase{"WalMode",
                                      "PRAGMA journal_mode = WAL;"
                                      "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                                      "PRAGMA user_version = 1;"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that is not our saved game, or no longer is one.
struct DamageCase {
    const char* name;
    // Must leave the database file or its -wal at the given path. A std::function takes the
    // lambdas below as well as the named function.
    std::function<void(const fs::path& file)> make;
    const char* reason;  // part of the notice
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// Each case puts an unusable file in place. Opening must still give a persistent store, move the
// old file and its companions aside unchanged under one new name, and name every moved file in a
// single notice.
TEST_P(DamagedFileTest, IsMovedAsideWithItsCompanionsAndAFreshStoreOpens) {
    GetParam().make(file);
    // Taken before the store is opened, as opening moves these files away and creates new ones
    // under the old names.
    const std::map<std::string, std::string> before = SaveFiles();
    ASSERT_TRUE(before.count("larkspur.db") || before.count("larkspur.db-wal"));

    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.persistent);
    ASSERT_THAT(opened.notices, SizeIs(1));
    const std::string& notice = opened.notices[0];
    EXPECT_THAT(notice, HasSubstr(Quoted(file) + " cannot be used"));
    EXPECT_THAT(notice, HasSubstr(GetParam().reason));
    EXPECT_THAT(notice, HasSubstr("a new saved game was started"));

    // Every file of the unit went to the same new name, byte for byte; nothing was left out.
    const std::vector<std::string> damaged = DamagedFiles();
    // The same count on both sides means that nothing was left behind and nothing extra was set
    // aside.
    ASSERT_THAT(damaged, SizeIs(before.size()));
    // The file's own new name is the shortest; its companions add their suffixes to it.
    const std::string movedName = *std::min_element(damaged.begin(), damaged.end(),
                                                    [](const auto& a, const auto& b) { return a.size() < b.size(); });
    // The game tells the player where the old file went.
    ASSERT_TRUE(opened.movedAside.has_value());
    EXPECT_EQ(opened.movedAside->filename().string(), movedName);
    EXPECT_FALSE(opened.heldElsewhere);
    for (const auto& [name, bytes] : before) {
        // Swaps the old base name for the new one and keeps the rest: larkspur.db-wal loses its
        // first 11 characters, and the remaining -wal goes after the moved name. For the database
        // file itself the rest is empty.
        const std::string movedTo = movedName + name.substr(std::string("larkspur.db").size());
        ASSERT_TRUE(fs::exists(folder / movedTo)) << movedTo << " for " << name;
        EXPECT_EQ(test::ReadBytes(folder / movedTo), bytes) << movedTo;
        EXPECT_THAT(notice, HasSubstr(Quoted(folder / movedTo)));
    }

    IPreferenceStore& fresh = *opened.store;
    EXPECT_FALSE(fresh.HasKey("state"));
    fresh.SetInt("state", 2);
    fresh.Flush();
    // Closes the fresh store first. A file that is still held would open as an in-memory store,
    // and the next line would fail for the wrong reason.
    opened.store.reset();
    EXPECT_EQ(OpenPersistent()->GetInt("state"), 2);
    // Still the same number of damaged files, so the second open did not set the new store aside
    // too.
    EXPECT_THAT(DamagedFiles(), SizeIs(before.size())) << "the fresh store itself is fine";
}

void WriteNewerSaveWithItsLog(const fs::path& file) {
    // Another program's connection that stops without folding its log back leaves a -wal behind.
    test::RawDatabase raw(file);
    // SQLite normally copies the log into the database and removes it when the last connection
    // closes. Switching that off leaves the rows in the -wal file, so the damage consists of more
    // than one file.
    sqlite3_db_config(raw.Handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    raw.Exec("PRAGMA journal_mode = WAL");
    // Version 2 is one above what the store writes. The columns are the right ones, so the version
    // alone has to cause the refusal.
    raw.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 2;");
    raw.Exec("INSERT INTO prefs VALUES ('state', 9), ('newThing', 'x')");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(
        DamageCase{"Garbage",
                   [](const fs::path& file) {
                       std::string text;
                       while (text.size() < 10000) text += "This is a note about the cat, not a saved game. ";
                       test::WriteBytes(file, text);
                   },
                   "file is not a database"},
        DamageCase{"OnlyTheHeaderLeft",
                   [](const fs::path& file) {
                       // A SQLite header takes 100 bytes. Sixty leave the signature at the start
                       // intact and cut off the rest, so the file is recognised as a database but
                       // cannot be read as one.
                       WriteRealSave(file, 10);
                       test::WriteBytes(file, test::ReadBytes(file).substr(0, 60));
                   },
                   "malformed"},
        DamageCase{"TruncatedToHalf",
                   [](const fs::path& file) {
                       // Needs enough keys for many pages: the first half survives and still
                       // refers to pages that have been cut away.
                       WriteRealSave(file, 300);
                       std::string bytes = test::ReadBytes(file);
                       test::WriteBytes(file, bytes.substr(0, bytes.size() / 2));
                   },
                   "malformed"},
        DamageCase{"PageOverwritten",
                   [](const fs::path& file) {
                       WriteRealSave(file, 300);
                       std::string bytes = test::ReadBytes(file);
                       // With 4096-byte pages this covers bytes 12288 to 16383, the fourth page.
                       // The header page stays whole, so the damage shows when the content is read
                       // and not at the first look.
                       for (size_t i = 3 * 4096; i < 4 * 4096 && i < bytes.size(); ++i) bytes[i] = '\x5a';
                       test::WriteBytes(file, bytes);
                   },
                   "malformed"},
        DamageCase{"FreePageCountWrong",  // every row still reads, but the next writes would go astray
                   [](const fs::path& file) {
                       WriteRealSave(file, 3);
                       std::string bytes = test::ReadBytes(file);
                       // The count is four bytes long at offset 36, highest byte first, so a 5 in
                       // the last one makes it 5. Nothing was deleted from this save, so the true
                       // count is 0, and the expected message quotes both numbers.
                       bytes[39] = '\x05';  // the header's count of free pages
                       test::WriteBytes(file, bytes);
                   },
                   "the integrity check failed: Main freelist: size is 0 but should be 5"},
        DamageCase{"ForeignTables",
                   [](const fs::path& file) {
                       // A healthy database that belongs to something else. It has to be kept for
                       // its owner rather than have a prefs table added to it.
                       test::RawDatabase raw(file);
                       raw.Exec(
                           "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES ('cat', 3);");
                   },
                   "no prefs table"},
        DamageCase{"PrefsOfAnotherShape",
                   [](const fs::path& file) {
                       // Both column names exist, but the primary key is another column.
                       test::RawDatabase raw(file);
                       raw.Exec(
                           "CREATE TABLE prefs(id INTEGER PRIMARY KEY, key TEXT, value); PRAGMA user_version = 1;");
                   },
                   "does not have the columns key (the primary key) and value"},
        DamageCase{"PrefsWithoutPrimaryKey",
                   [](const fs::path& file) {
                       // The right columns without a primary key, so nothing would stop a key from
                       // appearing twice. The hand-written schema named Loose differs in having
                       // one, and is accepted.
                       test::RawDatabase raw(file);
                       raw.Exec("CREATE TABLE prefs(key TEXT, value); PRAGMA user_version = 1;");
                   },
                   "does not have the columns key (the primary key) and value"},
        DamageCase{"NewerVersionWithItsLog", WriteNewerSaveWithItsLog, "newer version of the game (schema version 2"},
        DamageCase{"LogWithoutItsDatabase",
                   [](const fs::path& file) {
                       // Borrows the log of another database and puts it beside an empty file. An
                       // empty file alone counts as a new store, so it is the log that makes the
                       // difference: it may hold a game that must not be thrown away. The scratch
                       // database lacks the saved game's prefix, so SaveFiles does not pick it up.
                       const fs::path scratch = file.parent_path() / "scratch.db";
                       WriteNewerSaveWithItsLog(scratch);
                       fs::rename(WithSuffix(scratch, "-wal"), WithSuffix(file, "-wal"));
                       test::WriteBytes(file, "");
                   },
                   "its -wal file is not"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, ASecondDamagedFileNeverReplacesTheFirst) {
    test::WriteBytes(file, std::string(4096, '\x01'));
    // The result is dropped, so the new store closes at once and the next line can overwrite its
    // file with different damage.
    SqlitePreferenceStore::Open(file);
    test::WriteBytes(file, std::string(4096, '\x02'));
    auto opened = SqlitePreferenceStore::Open(file);
    EXPECT_TRUE(opened.persistent);

    const std::vector<std::string> damaged = DamagedFiles();
    ASSERT_THAT(damaged, SizeIs(2));
    std::vector<std::string> contents = {test::ReadBytes(folder / damaged[0]), test::ReadBytes(folder / damaged[1])};
    // Sorted because the order in which the folder lists the two names need not be the order in
    // which they were made. What matters is that both contents are still there.
    std::sort(contents.begin(), contents.end());
    EXPECT_THAT(contents, ElementsAre(std::string(4096, '\x01'), std::string(4096, '\x02')));
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAFreshStore) {
    // SQLite treats a file of zero bytes as a valid empty database, so this must open without a
    // notice and without anything being moved aside.
    test::WriteBytes(file, "");
    auto store = OpenPersistent();
    store->SetInt("state", 1);
    store->Flush();
    EXPECT_THAT(DamagedFiles(), IsEmpty());
    store.reset();
    EXPECT_EQ(OpenPersistent()->GetInt("state"), 1);
}

TEST_F(SqliteStoreTest, ASecondStoreOnTheSameFileRunsInMemoryAndLeavesTheFileAlone) {
    // Stays open while the second store comes and goes, and saves again afterwards to show that it
    // still holds the file.
    auto first = OpenPersistent();
    first->SetInt("state", 3);
    first->Flush();

    auto second = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(second.persistent);
    ASSERT_THAT(second.notices, SizeIs(1));
    EXPECT_THAT(second.notices[0], HasSubstr(Quoted(file)));
    EXPECT_THAT(second.notices[0], HasSubstr("another running copy of the game"));
    EXPECT_TRUE(second.heldElsewhere) << "so the game can tell the player it will not save";
    EXPECT_FALSE(second.movedAside.has_value());
    EXPECT_FALSE(second.store->HasKey("state")) << "a copy that cannot save starts a game of its own";
    // Writes to memory alone. The reopened file must still say 3 for this key, not 7.
    second.store->SetInt("state", 7);
    second.store->Flush();
    second.store.reset();

    first->SetInt("direction", 2);
    first->Flush();
    // Has to be closed before the reopen, which would otherwise end up in memory just as the
    // second store did.
    first.reset();
    EXPECT_THAT(DamagedFiles(), IsEmpty());
    auto reopened = OpenPersistent();
    EXPECT_EQ(reopened->GetInt("state"), 3);
    EXPECT_EQ(reopened->GetInt("direction"), 2);
}

TEST_F(SqliteStoreTest, AnotherRunningCopyHoldsTheFileUntilItDies) {
    std::string heard;
    auto child = test::RunInChild(
        [&](int fd) {
            auto opened = SqlitePreferenceStore::Open(file);
            opened.store->SetString("owner", "child");
            opened.store->Flush();
            test::Tell(fd, opened.persistent ? "holding" : "not persistent");
            // Keeps the store open for as long as the child lives, so the file is let go by the
            // kill and not by an orderly close.
            for (;;) ::pause();
        },
        [&](int fd, pid_t pid) {
            // Waits until the child really has the file. Opening earlier would be a race that the
            // parent could win.
            if (test::WaitForLine(fd, "holding", heard)) {
                auto opened = SqlitePreferenceStore::Open(file);
                EXPECT_FALSE(opened.persistent);
                EXPECT_THAT(Joined(opened.notices), HasSubstr(Quoted(file) + " is in use by another running copy"));
                // Nor can another program read it behind the game's back.
                test::RawDatabase raw(file);
                EXPECT_EQ(raw.TryExec("SELECT count(*) FROM prefs"), SQLITE_BUSY);
            } else {
                ADD_FAILURE() << "the child said: " << heard;
            }
            ::kill(pid, SIGKILL);
        });
    ASSERT_TRUE(child.KilledBy(SIGKILL));
    // The system drops a dead process's locks, so the file opens normally and shows the child's
    // save. A lock that outlived its owner would turn this into an in-memory store.
    EXPECT_EQ(OpenPersistent()->GetString("owner"), "child");
}

// Here the lock belongs to an ordinary SQLite connection and not to a copy of the game. Being
// locked is not damage, so the file must not be set aside, and the notice gives SQLite's own
// reason.
TEST_F(SqliteStoreTest, AFileAnotherProgramHasLockedIsLeftAlone) {
    {
        auto store = OpenPersistent();
        store->SetInt("state", 3);
        store->Flush();
    }
    const std::string bytes = test::ReadBytes(file);
    test::RawDatabase other(file);
    other.Exec("BEGIN EXCLUSIVE");

    auto opened = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(opened.persistent);
    EXPECT_THAT(Joined(opened.notices), HasSubstr(Quoted(file) + " cannot be used (database is locked)"));
    EXPECT_THAT(DamagedFiles(), IsEmpty());
    // Ends the other connection's transaction before the bytes are compared with those from before
    // the attempt.
    other.Exec("ROLLBACK");
    EXPECT_EQ(test::ReadBytes(file), bytes);
}

TEST_F(SqliteStoreTest, AMissingDataFolderIsCreated) {
    const fs::path nested = folder / "data" / "larkspur" / "larkspur.db";
    // The temporary store closes at the end of the statement without a flush, so the value is not
    // expected on disk. What counts is that the folders were made.
    OpenPersistent(nested)->SetInt("state", 1);
    EXPECT_TRUE(fs::is_directory(nested.parent_path()));
}

TEST_F(SqliteStoreTest, ADataFolderThatCannotBeMadeGivesAnInMemoryStore) {
    // A regular file with the folder's name makes it impossible to create the folders below it.
    test::WriteBytes(folder / "data", "a file where the folder should be");
    const fs::path inside = folder / "data" / "larkspur" / "larkspur.db";
    auto opened = SqlitePreferenceStore::Open(inside);
    EXPECT_FALSE(opened.persistent);
    EXPECT_THAT(Joined(opened.notices), HasSubstr("data folder " + Quoted(inside.parent_path())));
    opened.store->SetInt("state", 4);
    EXPECT_EQ(opened.store->GetInt("state"), 4);
}

TEST_F(SqliteStoreTest, AFolderInPlaceOfTheFileIsLeftAlone) {
    fs::create_directory(file);
    // Shows that the folder was neither emptied nor replaced, as its content must still be there
    // afterwards.
    test::WriteBytes(file / "keep", "x");
    auto opened = SqlitePreferenceStore::Open(file);
    EXPECT_FALSE(opened.persistent);
    EXPECT_THAT(Joined(opened.notices), HasSubstr(Quoted(file) + " cannot be used"));
    EXPECT_TRUE(fs::exists(file / "keep"));
    EXPECT_THAT(DamagedFiles(), IsEmpty());
}

// Runs the same failing save twice: once the child dies while the disk is full, once space returns
// and a later flush has to write what was left over. Each run works in a child process, because
// the size limit cannot be allowed to reach the other tests.
TEST_F(SqliteStoreTest, AFailedSaveIsReportedKeepsTheOldSaveOnDiskAndIsTriedAgain) {
    for (bool diskRecovers : {false, true}) {
        SCOPED_TRACE(diskRecovers ? "the disk recovers" : "the game is killed before the disk recovers");
        // Each run has its own file, so the second does not start from the first one's save.
        const fs::path at = folder / (diskRecovers ? "recovers.db" : "killed.db");
        auto child = test::RunInChild([&](int fd) {
            auto opened = SqlitePreferenceStore::Open(at);
            IPreferenceStore& store = *opened.store;
            std::vector<std::string> reported;
            store.SetErrorHandler([&](const std::string& message) { reported.push_back(message); });
            int recoveries = 0;
            store.SetRecoveryHandler([&] { ++recoveries; });
            store.SetInt("state", 1);
            store.SetString("items", "0");
            // Must come before the limit is set. It puts the old save on disk, and the limit is
            // worked out from the files it leaves.
            store.Flush();

            LimitFileSizeToCurrent(at);
            store.SetInt("state", 2);
            store.SetString("items", "0,1");
            store.Flush();
            test::Tell(fd, "reported " + std::to_string(reported.size()) + ": " + Joined(reported));
            // A failed flush does not take back the new values: the running game goes on with 2
            // and 0,1 while the disk still has the old save.
            test::Tell(fd, "in memory " + std::to_string(store.GetInt("state")) + " " + store.GetString("items"));
            if (!diskRecovers) ::raise(SIGKILL);

            LiftFileSizeLimit();
            // One small change, and the flush after it must also write state and items from the
            // save that failed.
            store.SetInt("direction", 3);
            store.Flush();
            test::Tell(fd, "reported after retry " + std::to_string(reported.size()));
            // A further save after the recovery. The recovery handler must not be called again for
            // it, so the count stays at 1.
            store.SetInt("direction", 4);
            store.Flush();
            test::Tell(fd, "recovered " + std::to_string(recoveries) + " time(s)");
        });
        // One failed flush gives one report, even though two keys were waiting in it.
        EXPECT_THAT(child.output, HasSubstr("reported 1: Could not save the game in " + Quoted(at)));
        EXPECT_THAT(child.output, HasSubstr("in memory 2 0,1"));

        auto store = OpenPersistent(at);
        if (diskRecovers) {
            EXPECT_THAT(child.output, HasSubstr("reported after retry 1"));
            EXPECT_THAT(child.output, HasSubstr("recovered 1 time(s)"));  // the landing flush, not the next
            EXPECT_EQ(store->GetInt("state"), 2);
            EXPECT_EQ(store->GetString("items"), "0,1");
            EXPECT_EQ(store->GetInt("direction"), 4);
        } else {
            EXPECT_TRUE(child.KilledBy(SIGKILL));
            // Both keys are back at the first save's values; nothing of the failed one may show.
            EXPECT_EQ(store->GetInt("state"), 1);
            EXPECT_EQ(store->GetString("items"), "0");
            EXPECT_FALSE(store->HasKey("direction"));
        }
    }
}

// The game's retry timer flushes with nothing new to write: that alone must land what the failed
// saves left pending, and the store must say it is failing exactly until then.
TEST_F(SqliteStoreTest, WritesFailingHoldsFromAFailureUntilARetryWithNothingNewLandsEverythingPending) {
    auto child = test::RunInChild([&](int fd) {
        auto opened = SqlitePreferenceStore::Open(file);
        IPreferenceStore& store = *opened.store;
        std::vector<std::string> reported;
        store.SetErrorHandler([&](const std::string& message) { reported.push_back(message); });
        store.SetInt("state", 1);
        store.Flush();
        // WritesFailing is a bool, so it is sent to the parent as 0 or 1.
        test::Tell(fd, "at first " + std::to_string(store.WritesFailing()));

        LimitFileSizeToCurrent(file);
        store.SetInt("state", 2);
        store.Flush();
        store.SetString("items", "0,1");
        // Deletes and rewrites a key that already waits from the failed save. The last change has
        // to win, so 3 is what finally lands, not 2 and not a missing key.
        store.DeleteKey("state");
        store.SetInt("state", 3);
        store.Flush();
        test::Tell(fd, "full " + std::to_string(store.WritesFailing()) + " " + std::to_string(reported.size()));
        // A retry without space must not clear the failing state just because there is nothing new
        // to write.
        store.Flush();
        test::Tell(fd, "retried while full " + std::to_string(store.WritesFailing()));

        LiftFileSizeLimit();
        // No setter is called after the failures, so whatever reaches the file now comes from what
        // the store kept pending.
        store.Flush();
        test::Tell(fd, "retried with room " + std::to_string(store.WritesFailing()) + " " +
                           std::to_string(reported.size()));
        ::raise(SIGKILL);  // nothing else may write it
    });
    EXPECT_TRUE(child.KilledBy(SIGKILL)) << child.output;
    EXPECT_THAT(child.output, HasSubstr("at first 0"));
    EXPECT_THAT(child.output, HasSubstr("full 1 "));
    EXPECT_THAT(child.output, HasSubstr("retried while full 1"));
    EXPECT_THAT(child.output, HasSubstr("retried with room 0"));

    auto store = OpenPersistent();
    EXPECT_EQ(store->GetInt("state"), 3);
    EXPECT_EQ(store->GetString("items"), "0,1");
    EXPECT_FALSE(store->WritesFailing());
}

// Here the write itself fails, before any flush. The whole unflushed save must then be rolled back
// on disk, while memory keeps the new values and the next flush tries all of them again.
TEST_F(SqliteStoreTest, AWriteThatFailsRollsBackTheWholeUnflushedSave) {
    auto child = test::RunInChild([&](int fd) {
        auto opened = SqlitePreferenceStore::Open(file);
        IPreferenceStore& store = *opened.store;
        std::vector<std::string> reported;
        store.SetErrorHandler([&](const std::string& message) { reported.push_back(message); });
        store.SetInt("state", 1);
        store.SetString("memo", "old");
        store.Flush();

        LimitFileSizeToCurrent(file);
        store.SetInt("state", 2);
        // Too big to stay in SQLite's page cache: it spills to the log at once, and that fails.
        store.SetString("memo", std::string(16 << 20, 'm'));
        test::Tell(fd, "reported on write " + std::to_string(reported.size()) + ": " + Joined(reported));
        store.Flush();
        // The flush attempts the save again and fails again, so the count rises from 1 to 2.
        test::Tell(fd, "reported on flush " + std::to_string(reported.size()));
        test::Tell(fd, "in memory " + std::to_string(store.GetInt("state")) + " " +
                           std::to_string(store.GetString("memo").size()));
    });
    // The child returns from its function normally, which shows that the failed writes did not
    // bring the process down.
    EXPECT_TRUE(child.ExitedWith(0));
    EXPECT_THAT(child.output, HasSubstr("reported on write 1: Could not write \"memo\" in " + Quoted(file)));
    EXPECT_THAT(child.output, HasSubstr("reported on flush 2"));
    EXPECT_THAT(child.output, HasSubstr("in memory 2 16777216"));

    auto store = OpenPersistent();
    EXPECT_EQ(store->GetInt("state"), 1) << "the write before the failing one went with it";
    EXPECT_EQ(store->GetString("memo"), "old");
}

TEST_F(SqliteStoreTest, AWriteTheFileRefusesIsReportedAndSavingRecoversOnceTheKeyIsGone) {
    {
        // A hand edit that refuses to change one key, the way a trigger would.
        test::RawDatabase raw(file);
        // The trigger fires on updates alone, so stuck can still be deleted, and other keys are
        // not affected. The ABORT makes SQLite fail the statement with the given text, which the
        // report has to pass on.
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA user_version = 1;"
            "CREATE TRIGGER refuse BEFORE UPDATE ON prefs WHEN NEW.key = 'stuck'"
            " BEGIN SELECT RAISE(ABORT, 'stuck by hand'); END;"
            "INSERT INTO prefs VALUES ('state', 1), ('stuck', 0);");
    }
    {
        auto store = OpenPersistent();
        store->SetInt("state", 2);
        store->SetInt("stuck", 1);
        // Reported by the setter itself, before any flush. The change to state went through
        // without a message.
        ASSERT_THAT(errors, SizeIs(1));
        EXPECT_THAT(errors[0], HasSubstr("Could not write \"stuck\" in " + Quoted(file) + ": stuck by hand"));
        store->Flush();
        EXPECT_THAT(errors, SizeIs(2)) << "the flush wrote the save again and met the same refusal";
        EXPECT_EQ(store->GetInt("stuck"), 1);
    }
    {
        test::RawDatabase raw(file);
        // The value of state is still 1: the refused key held back the whole save, so the file
        // never holds half of one.
        EXPECT_EQ(raw.Query("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"state", "1"}, {"stuck", "0"}}));
    }
    auto store = OpenPersistent();
    store->SetInt("state", 2);
    store->SetInt("stuck", 1);
    // Takes the refused change out of the pending save. A delete does not fire the trigger, so the
    // flush can now write the rest.
    store->DeleteKey("stuck");
    store->SetInt("direction", 3);
    store->Flush();
    // Two messages from the first store and one from the setter above. A fourth would mean that
    // the flush had failed as well.
    EXPECT_THAT(errors, SizeIs(3));
    store.reset();
    test::RawDatabase raw(file);
    EXPECT_EQ(raw.Query("SELECT key, value FROM prefs ORDER BY key"), (Rows{{"direction", "3"}, {"state", "2"}}));
}

}  // namespace
}  // namespace larkspur
