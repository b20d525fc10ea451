// A saved game the game may read but not write (a file or folder made read-only, a copy on a
// read-only mount): it is still loaded and played, and the file is never touched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/SqlitePreferenceStore.h"
#include "save/DataModel.h"
#include "tests/platform/StoreTestSupport.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(ReadOnlySave, IsLoadedAndPlayedFromMemoryAndLeftAsItWas) {
    constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto kExec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    struct Case {
        const char* name;
        bool fileReadOnly, folderReadOnly;
        // The game was killed, so its last saves are still in the -wal file beside it.
        bool killed = false;
    };
    for (const Case& c : {Case{"a read-only file", true, false}, Case{"a read-only folder", false, true},
                          Case{"both", true, true}, Case{"a killed game's file and folder", true, true, true}}) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        const fs::path file = folder / "savedata.db";
        const auto play = [&] {
            auto opened = SqlitePreferenceStore::Open(file);
            ASSERT_TRUE(opened.persistent);
            DataModel data(*opened.store, Language::English);
            data.Load();
            data.SetCurrentState(State::Zoom05);
            data.SetVolumeBGM(4);
            data.Save();
            data.Flush();
            if (c.killed) ::_exit(0);
        };
        if (c.killed) {
            auto writer = test::RunInChild([&](int) { play(); });
            ASSERT_TRUE(writer.ExitedWith(0)) << writer.output;
            ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u) << "the saves are in the log";
        } else {
            play();
        }
        fs::remove(fs::path(file.string() + ".lock"));
        const std::string before = test::ReadBytes(file);
        const std::string logBefore = c.killed ? test::ReadBytes(file.string() + "-wal") : "";
        // Others need to reach the folder: the child below plays as nobody.
        fs::permissions(file, c.fileReadOnly ? kReadOnly : fs::perms::all);
        fs::permissions(folder.Path(), c.folderReadOnly ? kReadOnly | kExec : fs::perms::all);

        auto child = test::RunInChild([&](int fd) {
            // Permissions do not stop root: play as nobody.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                test::Tell(fd, "could not drop root");
                return;
            }
            auto opened = SqlitePreferenceStore::Open(file);
            test::Tell(fd, "persistent " + std::to_string(opened.persistent));
            for (const std::string& notice : opened.notices) test::Tell(fd, "notice " + notice);
            DataModel data(*opened.store, Language::Japanese);
            data.Load();
            test::Tell(fd, "loaded " + std::string(EnumName(data.CurrentState())) + " " +
                               std::to_string(data.VolumeBGM()));
            // Play on: every commit goes to memory.
            data.SetCurrentState(State::Zoom06);
            data.SetVolumeBGM(1);
            data.Save();
            data.Flush();
            test::Tell(fd, "played " + std::string(EnumName(data.CurrentState())) + " " +
                               std::to_string(data.VolumeBGM()) + " " + std::to_string(opened.store->WritesFailing()));
        });
        fs::permissions(folder.Path(), fs::perms::owner_all);
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);

        EXPECT_TRUE(child.ExitedWith(0)) << child.output;
        EXPECT_THAT(child.output, HasSubstr("persistent 0"));
        EXPECT_THAT(child.output, HasSubstr("cannot be")) << "and says so";
        EXPECT_THAT(child.output, HasSubstr("loaded Zoom05 4"));
        EXPECT_THAT(child.output, HasSubstr("played Zoom06 1 0"));
        EXPECT_EQ(test::ReadBytes(file), before) << "the saved game was left alone";
        if (c.killed) {
            EXPECT_EQ(test::ReadBytes(file.string() + "-wal"), logBefore) << "and its log too";
        }
    }
}

}  // namespace
}  // namespace larkspur
