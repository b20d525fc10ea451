// What every preference store must do, run against the in-memory store and the SQLite one alike,
// since the game falls back from one to the other without telling the saved-game code.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tests/platform/StoreTestSupport.h"

namespace larkspur {
namespace {

// A store to test, named for the test's name; the folder is the test's own.
struct StoreKind {
    const char* name;
    // Hands the caller a new store that it owns. A plain function pointer is enough, because
    // whatever a store needs on disk comes in through the folder.
    std::unique_ptr<IPreferenceStore> (*make)(const test::TempFolder& folder);
};

std::unique_ptr<IPreferenceStore> MakeMemoryStore(const test::TempFolder&) {
    return std::make_unique<MemoryPreferenceStore>();
}

// Opening can fall back to a store that does not persist. The two checks make that a failure here,
// as the contract would otherwise pass without SQLite being tested.
std::unique_ptr<IPreferenceStore> MakeSqliteStore(const test::TempFolder& folder) {
    auto opened = SqlitePreferenceStore::Open(folder / "larkspur.db");
    EXPECT_TRUE(opened.persistent);
    EXPECT_TRUE(opened.notices.empty());
    return std::move(opened.store);
}

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    // Declared before the store, so it exists when the store is made and is destroyed after it. In
    // the other order the folder would go while the database was still open.
    test::TempFolder folder;
    std::unique_ptr<IPreferenceStore> store = GetParam().make(folder);
};

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract,
                         ::testing::Values(StoreKind{"Memory", MakeMemoryStore}, StoreKind{"Sqlite", MakeSqliteStore}),
                         [](const auto& info) { return std::string(info.param.name); });

// The integers are both ends of the 32-bit range and the values around zero. Each value overwrites
// the last under the same key, so a stale read shows up at once.
TEST_P(PreferenceStoreContract, ReadsBackIntsAndStringsOfEveryShape) {
    IPreferenceStore& store = *this->store;
    const int32_t ints[] = {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max()};
    for (int32_t value : ints) {
        store.SetInt("state", value);
        EXPECT_EQ(store.GetInt("state", 99), value);
    }
    // The explicit length 3 keeps the zero byte inside the string; built from the literal alone it
    // would end after the a. The empty string must come back as itself and not as the fallback.
    const std::string strings[] = {"", "1,3,0", "1,2/33", "ねこのへや", std::string("a\0b", 3), std::string(5000, 'z')};
    for (const std::string& value : strings) {
        store.SetString("memo", value);
        EXPECT_EQ(store.GetString("memo", "fallback"), value);
    }
    // A flush must not change what is read: the last value of each list is still there.
    store.Flush();
    EXPECT_EQ(store.GetInt("state", 99), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetString("memo"), std::string(5000, 'z'));
}

TEST_P(PreferenceStoreContract, AKeyOfTheOtherTypeOrNoKeyGivesTheFallback) {
    IPreferenceStore& store = *this->store;
    store.SetInt("state", 4);
    store.SetString("items", "0,1");
    store.SetString("digits", "42");

    EXPECT_TRUE(store.HasKey("state"));
    EXPECT_TRUE(store.HasKey("items"));
    EXPECT_FALSE(store.HasKey("direction"));
    // Differs from the stored key in its capital and lacks the last letter, so neither a match
    // that ignores case nor one by prefix would pass.
    EXPECT_FALSE(store.HasKey("Stat"));

    EXPECT_EQ(store.GetString("state", "none"), "none");
    EXPECT_EQ(store.GetInt("items", -7), -7);
    EXPECT_EQ(store.GetInt("digits", -7), -7) << "text that looks like a number is still text";
    EXPECT_EQ(store.GetInt("direction", 3), 3);
    EXPECT_EQ(store.GetString("direction", "none"), "none");
    EXPECT_EQ(store.GetInt("direction"), 0);
    EXPECT_EQ(store.GetString("direction"), "");
}

TEST_P(PreferenceStoreContract, WritingTheOtherTypeReplacesTheValue) {
    IPreferenceStore& store = *this->store;
    store.SetInt("language", 1);
    store.SetString("language", "en");
    EXPECT_EQ(store.GetInt("language", -1), -1);
    EXPECT_EQ(store.GetString("language"), "en");
    store.SetInt("language", 0);
    EXPECT_EQ(store.GetInt("language", -1), 0);
    EXPECT_EQ(store.GetString("language", "none"), "none");
}

TEST_P(PreferenceStoreContract, DeleteRemovesOnlyThatKey) {
    IPreferenceStore& store = *this->store;
    store.SetString("stateHistory", "1,4");
    store.SetString("directionHistory", "1,0");
    store.Flush();

    store.DeleteKey("stateHistory");
    // Deleting a key that was never written must do no harm.
    store.DeleteKey("neverWritten");
    EXPECT_FALSE(store.HasKey("stateHistory"));
    EXPECT_EQ(store.GetString("stateHistory", "gone"), "gone");
    EXPECT_EQ(store.GetString("directionHistory"), "1,0");

    // A deleted key can be used again, here with the other type.
    store.SetInt("stateHistory", 2);
    EXPECT_EQ(store.GetInt("stateHistory"), 2);
}

}  // namespace
}  // namespace larkspur
