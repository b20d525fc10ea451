/*
 * Checks how DataModel turns a game's progress and settings into rows of a key/value store, and
 * what it makes of those rows when it loads them. One path sets values through the model, looks at
 * the raw rows through the store, then drops both objects and loads again from the same file. The
 * other puts rows in with plain SQL first and looks at what Load accepts, ignores or mends. The
 * model works on top of the store, so the store is opened first and dropped last. Rows are written
 * by hand while no game has the file open.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"
#include "save/DataModel.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

// A saved game on disk, opened the way the game opens it.
class SavedGame {
public:
    // Opens and loads at once, so rows a test wants the game to find must be written before the
    // object is made.
    explicit SavedGame(std::filesystem::path file, Language device = Language::English)
        : file_(std::move(file)), device_(device) {
        Open();
    }
    // Serves the first opening and later ones alike, since resetting an empty pointer does
    // nothing. The old model is destroyed here, so a reference taken from *data earlier must be
    // taken again.
    void Open() {
        // The model goes before the store it was built on, and the old store lets go of the file
        // before it is opened again. Leaving this to the assignments below would have two stores
        // on one file for a while.
        data.reset();
        store.reset();
        auto opened = SqlitePreferenceStore::Open(file_);
        // A store that is not persistent still works, but from memory. Stopping here names the
        // file instead of letting a later round trip fail for no visible reason.
        if (!opened.persistent) throw std::runtime_error("could not open " + file_.string());
        store = std::move(opened.store);
        // The device language is a fallback: a valid stored language wins over it once Load has
        // run.
        data = std::make_unique<DataModel>(*store, device_);
        data->Load();
    }
    // Closes without flushing, as a crash would, and opens again.
    void Reopen() { Open(); }
    // Leaves both pointers null, so the model and store cannot be used until Open or Reopen is
    // called.
    void Close() {
        data.reset();
        store.reset();
    }

    // Declared before data on purpose: members are destroyed in reverse order, so the model goes
    // before its store.
    std::unique_ptr<IPreferenceStore> store;
    std::unique_ptr<DataModel> data;

private:
    std::filesystem::path file_;
    Language device_;
};

// Writes rows into a store file with plain SQL, as a person with the sqlite3 tool would.
void WriteByHand(const std::filesystem::path& file, const std::string& inserts) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper, not from the test that called it.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The table may already be there when a test edits a file the game has used, hence IF NOT
    // EXISTS. The value column has no declared type, so SQLite keeps numbers as numbers and text
    // as text, which lets a test store text where a number belongs.
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
        "PRAGMA user_version = 1;" +
        inserts;
    char* error = nullptr;
    // EXPECT rather than ASSERT, so that the message is freed and the database closed even when
    // the SQL fails.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is still null when the SQL succeeded, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

class DataModelTest : public ::testing::Test {
protected:
    // A new fixture object is made for each test, so no test sees another's file. The type comes
    // from the project's own testing namespace; Google Test's ::testing::TempDir is a function.
    testing::TempDir dir;
    std::filesystem::path File() const { return dir.Path() / "savedata.db"; }
};

TEST_F(DataModelTest, FreshInstallDefaults) {
    SavedGame game(File(), Language::Japanese);
    const auto& d = *game.data;
    EXPECT_FALSE(d.ExistsSaveData());
    // An inventory with nothing in it is the set holding None, not an empty set.
    EXPECT_EQ(d.Items(), OrderedSet<Item>{Item::None});
    EXPECT_EQ(d.CurrentState(), State::Spot01);
    EXPECT_EQ(d.CurrentDirection(), Direction::North);
    // No value means the question is still open, which differs from a stored false.
    EXPECT_FALSE(d.IsPersonalizable().has_value());
    EXPECT_EQ(d.Language(), Language::Japanese) << "a first start follows the device language";
    // Entries start as zeros at the puzzle's full length, while a puzzle without entries, such as
    // 10, gives an empty list.
    EXPECT_EQ(d.InputPuzzle02(), std::vector<int32_t>(5, 0));
    EXPECT_EQ(d.InputPuzzle11(), std::vector<int32_t>(2, 0));
    EXPECT_TRUE(d.InputPuzzle(10).empty());

    SavedGame english(dir.Path() / "other.db", Language::English);
    EXPECT_EQ(english.data->Language(), Language::English);
}

TEST_F(DataModelTest, NewGameSaveWritesTheResetScene) {
    SavedGame game(File());
    game.data->Initialize();
    game.data->Save();
    auto& s = *game.store;
    EXPECT_EQ(s.GetInt("state"), 1);
    EXPECT_EQ(s.GetInt("direction"), 1);
    EXPECT_EQ(s.GetString("items"), "0");
    EXPECT_TRUE(s.HasKey("memo"));
    // The fallback "x" tells a stored empty text from a missing row, which would give back "x".
    EXPECT_EQ(s.GetString("memo", "x"), "");
    EXPECT_EQ(s.GetString("images", "x"), "");
    EXPECT_TRUE(game.data->ExistsSaveData());
}

TEST_F(DataModelTest, FlagSettersWriteOnlyChangesAndTheyAreCommittedAtOnce) {
    SavedGame game(File());
    game.data->SetSeeVS(false);
    EXPECT_FALSE(game.store->HasKey("seeVS")) << "an unchanged value writes nothing";
    game.data->SetSeeVS(true);
    EXPECT_EQ(game.store->GetInt("seeVS"), 1);
    game.data->SetSolvedPuzzle07(true);
    game.data->SetSolvedPuzzle07(false);
    EXPECT_EQ(game.store->GetInt("solvedPuzzle07"), 0);

    game.Reopen();  // no Save(): the setters committed on their own
    EXPECT_TRUE(game.data->SeeVS());
    EXPECT_FALSE(game.data->SolvedPuzzle07());
}

TEST_F(DataModelTest, CollectionsRoundTripThroughTheirEncodings) {
    SavedGame game(File());
    auto& d = *game.data;
    d.SetMemos({{StateImage::Spot01_1, StateImage::Spot01_1A}, {StateImage::Zoom01}});
    // Commas part the images of one memo and slashes part the memos, so {1,2} and {33} become
    // "1,2/33".
    EXPECT_EQ(game.store->GetString("memo"), "1,2/33");
    // These are plain vectors handed out by reference, so changing them writes nothing until
    // SaveHistories is called. The two lists are paired by position: Spot01 with West, then Zoom01
    // with None.
    d.StateHistories() = {State::Spot01, State::Zoom01};
    d.DirectionHistories() = {Direction::West, Direction::None};
    d.SaveHistories();
    EXPECT_EQ(game.store->GetString("stateHistory"), "1,4");
    EXPECT_EQ(game.store->GetString("directionHistory"), "4,0");
    d.UnlockHints().Add(HintImage::HintPuzzle03);
    d.UnlockHints().Add(HintImage::HintPuzzle01);
    d.SaveUnlockHints();
    d.ConfirmHints().Add(LocalizeResource::HintCarrot);
    d.SaveConfirmHints();
    d.SetInputPuzzle03({1, 0, 4, 2, 3});

    game.Reopen();
    auto& r = *game.data;
    EXPECT_EQ(r.Memos(), (std::vector<Memo>{{StateImage::Spot01_1, StateImage::Spot01_1A}, {StateImage::Zoom01}}));
    EXPECT_EQ(r.StateHistories().back(), State::Zoom01) << "the last stored entry is the top";
    EXPECT_EQ(r.DirectionHistories().front(), Direction::West);
    EXPECT_EQ(r.UnlockHints(), (OrderedSet<HintImage>{HintImage::HintPuzzle03, HintImage::HintPuzzle01}));
    EXPECT_TRUE(r.ConfirmHints().Contains(LocalizeResource::HintCarrot));
    EXPECT_EQ(r.InputPuzzle03(), (std::vector<int32_t>{1, 0, 4, 2, 3}));

    // Emptied histories lose their rows altogether, unlike memos, which a new game stores as an
    // empty text.
    r.StateHistories().clear();
    r.DirectionHistories().clear();
    r.SaveHistories();
    EXPECT_FALSE(game.store->HasKey("stateHistory"));
    EXPECT_FALSE(game.store->HasKey("directionHistory"));
}

TEST_F(DataModelTest, InventoryIsCommittedAtOnce) {
    SavedGame game(File());
    game.data->SetItems({Item::Carrot, Item::None});
    game.Reopen();  // closed without a flush, as a kill would
    EXPECT_EQ(game.data->Items(), (OrderedSet<Item>{Item::Carrot, Item::None}));
}

TEST(DataModelEncodingTest, IntegerListsDecodeUpToTheFirstBadPart) {
    struct Row {
        const char* text;
        std::vector<int32_t> values;
    };
    // The result has one place for each part between commas, filled from the left until a part is
    // no valid number; the rest stay 0. So "3,x,5" gives 3,0,0 and the good 5 is not reached. An
    // empty text is one bad part, and 99999999999 does not fit in 32 bits, so both give a single
    // 0.
    for (const Row& r : {Row{"", {0}}, Row{"1,3,0", {1, 3, 0}}, Row{"3,x,5", {3, 0, 0}}, Row{"-2,7", {-2, 7}},
                         Row{"4,", {4, 0}}, Row{"99999999999", {0}}, Row{" 5 ,6", {5, 6}}}) {
        EXPECT_EQ(DataModel::ToIntArray(r.text), r.values) << '"' << r.text << '"';
    }
    EXPECT_EQ(DataModel::ToText({1, 3, 0}), "1,3,0");
    // Not a mirror of decoding: an empty list becomes "", but "" decodes to a list holding one 0.
    EXPECT_EQ(DataModel::ToText({}), "");
}

TEST_F(DataModelTest, LoadRulesOfThePersistedValues) {
    WriteByHand(File(),
                "INSERT INTO prefs VALUES('muteSound', 1);"        // without muteBGM it is not read
                "INSERT INTO prefs VALUES('inputPuzzle04', '0,x,11');"  // a bad entry keeps the default
                "INSERT INTO prefs VALUES('inputPuzzle01', '1,2,3');"   // a wrong length is ignored
                "INSERT INTO prefs VALUES('inputPuzzle02', '1,2,3,4,5');"
                "INSERT INTO prefs VALUES('isPersonalizable', 0);"
                "INSERT INTO prefs VALUES('memo', '/1,2//33/');"
                "INSERT INTO prefs VALUES('items', '  ');"
                "INSERT INTO prefs VALUES('seeCats', 2);");  // only 1 is true
    SavedGame game(File());
    const auto& d = *game.data;
    EXPECT_FALSE(d.MuteSound());
    // Decoding stops at x, so the 11 after it is lost as well.
    EXPECT_EQ(d.InputPuzzle04(), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(d.InputPuzzle01(), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(d.InputPuzzle02(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // The stored 0 is an answer, so the optional holds false instead of being empty.
    EXPECT_EQ(d.IsPersonalizable(), std::optional<bool>(false));
    // The text splits into five parts, three of them empty, which leaves "1,2" and "33".
    EXPECT_EQ(d.Memos().size(), 2u) << "empty memo parts are skipped";
    EXPECT_EQ(d.Items(), OrderedSet<Item>{Item::None});
    EXPECT_FALSE(d.SeeCats());
    // Rows in the file are not enough to count as a saved game: these hold settings and progress,
    // but no scene or facing.
    EXPECT_TRUE(d.ExistsSaveData() == false);
}

TEST_F(DataModelTest, ACompleteSavedGameWrittenByHandLoads) {
    WriteByHand(File(),
                "INSERT INTO prefs VALUES('language', 1);"
                "INSERT INTO prefs VALUES('muteBGM', 1);"
                "INSERT INTO prefs VALUES('muteSound', 1);"
                "INSERT INTO prefs VALUES('confirmStartMessage', 1);"
                "INSERT INTO prefs VALUES('state', 6);"
                "INSERT INTO prefs VALUES('direction', 0);"
                "INSERT INTO prefs VALUES('items', '1,2,0');"
                "INSERT INTO prefs VALUES('memo', '1,2/33');"
                "INSERT INTO prefs VALUES('memoIndex', 2);"
                "INSERT INTO prefs VALUES('hints', '1,2');"
                "INSERT INTO prefs VALUES('confirmHints', '65,67');"
                "INSERT INTO prefs VALUES('stateHistory', '1,4');"
                "INSERT INTO prefs VALUES('directionHistory', '1,0');"
                "INSERT INTO prefs VALUES('getCarrot', 1);"
                "INSERT INTO prefs VALUES('solvedPuzzle01', 1);");
    SavedGame game(File(), Language::Japanese);
    const auto& d = *game.data;
    EXPECT_TRUE(d.ExistsSaveData());
    // The stored 1 wins over the Japanese device language passed above.
    EXPECT_EQ(d.Language(), Language::English);
    EXPECT_TRUE(d.MuteBGM());
    // Read this time because a muteBGM row is there too.
    EXPECT_TRUE(d.MuteSound());
    EXPECT_TRUE(d.ConfirmStartMessage());
    EXPECT_EQ(d.CurrentState(), State::Zoom03);
    // A stored 0 is a proper facing for a close-up and is kept as None.
    EXPECT_EQ(d.CurrentDirection(), Direction::None);
    EXPECT_EQ(d.Items(), (OrderedSet<Item>{Item::Carrot, Item::HourHand, Item::None}));
    EXPECT_EQ(d.MemoIndex(), 2);
    EXPECT_EQ(d.UnlockHints().size(), 2u);
    EXPECT_EQ(d.ConfirmHints(), (OrderedSet<LocalizeResource>{LocalizeResource::HintPuzzle01,
                                                              LocalizeResource::HintCarrot}));
    EXPECT_EQ(d.StateHistories(), (std::vector<State>{State::Spot01, State::Zoom01}));
    EXPECT_TRUE(d.GetCarrot());
    EXPECT_TRUE(d.SolvedPuzzle01());
    EXPECT_FALSE(d.SolvedPuzzle02());
}

// Values another version or a damaged disk could leave behind are mended, never crash later.
TEST_F(DataModelTest, DamagedValuesAreMendedOnLoad) {
    WriteByHand(File(),
                "INSERT INTO prefs VALUES('language', 7);"
                "INSERT INTO prefs VALUES('state', 99);"
                "INSERT INTO prefs VALUES('direction', 3);"
                "INSERT INTO prefs VALUES('items', '1,42,3');"
                "INSERT INTO prefs VALUES('memo', '1,2/3/4/5/6/7/8/9/10');"
                "INSERT INTO prefs VALUES('memoIndex', 12);"
                "INSERT INTO prefs VALUES('hints', '0,5,77');"
                "INSERT INTO prefs VALUES('stateHistory', '1,0,4,5');"
                "INSERT INTO prefs VALUES('directionHistory', '0,0,0');");
    SavedGame game(File(), Language::Japanese);
    const auto& d = *game.data;
    EXPECT_EQ(d.Language(), Language::Japanese);
    EXPECT_EQ(d.CurrentState(), State::Spot01);
    EXPECT_EQ(d.CurrentDirection(), Direction::North);
    // The unknown 42 is dropped and its neighbours 1 and 3 stay, so one bad entry does not cost
    // the player the whole inventory.
    EXPECT_EQ(d.Items(), (OrderedSet<Item>{Item::Carrot, Item::Trump}));
    // Nine memos are stored and the list is cut to seven.
    EXPECT_EQ(d.Memos().size(), 7u);
    // An index of 12 lies beyond the memos and falls back to 0.
    EXPECT_EQ(d.MemoIndex(), 0);
    EXPECT_EQ(d.UnlockHints(), (OrderedSet<HintImage>{HintImage::None, HintImage::HintPuzzle05}));
    // Four scenes but three facings: the pair without a facing goes, then the pair naming no scene.
    EXPECT_EQ(d.StateHistories(), (std::vector<State>{State::Spot01, State::Zoom01}));
    // The stored facings were all 0. Spot01 cannot be left without a facing, so its 0 becomes
    // North, while the close-up Zoom01 keeps None.
    EXPECT_EQ(d.DirectionHistories(), (std::vector<Direction>{Direction::North, Direction::None}));

    game.Close();  // the running game holds the file; a person stops it before editing
    WriteByHand(File(), "UPDATE prefs SET value = 4 WHERE key = 'state'; INSERT OR REPLACE INTO prefs VALUES('direction', 9);");
    game.Reopen();
    EXPECT_EQ(game.data->CurrentState(), State::Zoom01);
    // The mended facing depends on the scene: the invalid 9 becomes None in the close-up Zoom01,
    // where Spot01 above got North.
    EXPECT_EQ(game.data->CurrentDirection(), Direction::None);
}

TEST_F(DataModelTest, NewGameKeepsSettingsAndHintsButResetsProgress) {
    SavedGame game(File());
    auto& d = *game.data;
    d.SetLanguage(Language::English);
    d.SetMuteBGM(true);
    d.SetIsPersonalizable(false);
    d.UnlockHints().Add(HintImage::HintPuzzle02);
    d.SaveUnlockHints();
    d.SetGetTrump(true);
    d.SetInputPuzzle15({1, 2, 3, 4, 5});
    d.SetCurrentState(State::Zoom40);
    d.SetConfirmStartMessage(true);
    d.Memos() = {{StateImage::Spot01_1}, {StateImage::Spot01_1}, {StateImage::Spot01_1}};
    d.SaveMemos();
    // Three memos fill slots 0 to 2, so 3 is the next free one; a new game has to set it back
    // along with the list.
    d.SetMemoIndex(3);
    d.StateHistories() = {State::Spot01, State::Zoom01};
    d.DirectionHistories() = {Direction::North, Direction::North};
    d.SaveHistories();

    // Initialize resets the model and Save writes the result. Both must come before Reopen, which
    // drops the model without saving it.
    d.Initialize();
    d.Save();
    game.Reopen();
    EXPECT_EQ(game.data->Language(), Language::English);
    EXPECT_TRUE(game.data->MuteBGM());
    EXPECT_EQ(game.data->IsPersonalizable(), std::optional<bool>(false));
    EXPECT_TRUE(game.data->UnlockHints().Contains(HintImage::HintPuzzle02));
    EXPECT_FALSE(game.data->GetTrump());
    EXPECT_EQ(game.data->InputPuzzle15(), std::vector<int32_t>(5, 0));
    EXPECT_EQ(game.data->CurrentState(), State::Spot01);
    // A restart before the first move finds the new game, not pieces of the old one.
    EXPECT_FALSE(game.data->ConfirmStartMessage()) << "the start message is shown again";
    EXPECT_TRUE(game.data->Memos().empty());
    EXPECT_EQ(game.data->MemoIndex(), 0) << "the next memo takes the first free slot";
    EXPECT_TRUE(game.data->StateHistories().empty()) << "no old way back";
    EXPECT_TRUE(game.data->DirectionHistories().empty());
    EXPECT_FALSE(game.store->HasKey("stateHistory"));
    EXPECT_FALSE(game.store->HasKey("directionHistory"));
}

TEST_F(DataModelTest, VolumesAreSavedClampedAndSurviveANewGame) {
    SavedGame game(File());
    EXPECT_EQ(game.data->VolumeBGM(), DataModel::MaxVolume) << "full volume until the player says otherwise";
    EXPECT_EQ(game.data->VolumeSound(), DataModel::MaxVolume);
    game.data->SetVolumeBGM(30);
    // Clamped when set, so 250 is already 100 before anything is loaded again.
    game.data->SetVolumeSound(250);
    EXPECT_EQ(game.data->VolumeSound(), 100);
    game.data->Initialize();
    game.data->Save();
    game.Reopen();
    EXPECT_EQ(game.data->VolumeBGM(), 30);
    EXPECT_EQ(game.data->VolumeSound(), 100);
    EXPECT_FALSE(game.data->MuteBGM()) << "the mutes keep their own keys";

    game.Close();
    WriteByHand(File(), "INSERT OR REPLACE INTO prefs VALUES ('volumeBGM', -5), ('volumeSound', 'loud');");
    game.Open();
    // Loading clamps as well, so a hand-edited -5 becomes 0.
    EXPECT_EQ(game.data->VolumeBGM(), 0);
    EXPECT_EQ(game.data->VolumeSound(), 100) << "a text where a number belongs reads as unset";
}

TEST_F(DataModelTest, ItemAcquisitionFlags) {
    SavedGame game(File());
    auto& d = *game.data;
    // Despite its name this call sets the flag, and IsGetItem reads it. None has no flag, so
    // setting it has no effect.
    d.GetItem(Item::None, true);
    EXPECT_FALSE(d.IsGetItem(Item::None));
    d.GetItem(Item::Grail, true);
    // The call by item and the named getter share one flag, so either way of asking gives the same
    // answer.
    EXPECT_TRUE(d.GetGrail());
    EXPECT_TRUE(d.IsGetItem(Item::Grail));
    d.GetItem(Item::Grail, false);
    EXPECT_FALSE(d.IsGetItem(Item::Grail));
}

}  // namespace
}  // namespace larkspur
