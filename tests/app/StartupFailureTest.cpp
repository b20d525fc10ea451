// The program when something it needs is not there: a start-up asset missing or damaged, a data
// folder it cannot use, a reader that stops reading. Each ends in one line that says what and
// why, with a status that says it failed; none of them hangs or dies by a signal.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/app/ProgramRunner.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRunner;
using testing::RunToEnd;

// The cooked assets as links, so one file can be taken away or spoilt without copying 30 MB.
fs::path LinkedAssets(const fs::path& to) {
    for (const auto& entry : fs::recursive_directory_iterator(LARKSPUR_ASSET_DIR)) {
        const auto target = to / fs::relative(entry.path(), LARKSPUR_ASSET_DIR);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    return to;
}

std::string LastLine(const std::string& text) {
    const auto end = text.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const auto start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

class StartupFailureTest : public ::testing::Test {
protected:
    testing::TempDir dir;
};

TEST_F(StartupFailureTest, AMissingOrDamagedStartUpAssetEndsStartUpNamingTheFile) {
    const struct {
        const char* file;
        bool damaged;  // else missing
        const char* cause;
    } cases[] = {
        {"Fonts/cinecaption2.28.ttf", true, "not a font"},
        {"Fonts/Antonio-Regular.ttf", false, ""},
        {"Texts/Japanese.json", true, "malformed JSON"},
        {"Prefabs/Pages/TitlePage.json", false, ""},
        {"Prefabs/Dialogs/MessageDialog.json", true, ""},
        {"Textures/UI/TitleBackground.png", true, "PNG"},
        {"Textures/Localize/Title_en.png", false, ""},
    };
    for (const bool automation : {false, true}) {
        for (const auto& c : cases) {
            const ::testing::ScopedTrace trace(__FILE__, __LINE__, std::string(c.file) + (automation ? " automation" : ""));
            const auto assets = LinkedAssets(dir.Path() / ("assets-" + std::to_string(automation) + "-" +
                                                           fs::path(c.file).stem().string()));
            fs::remove(assets / c.file);
            if (c.damaged) std::ofstream(assets / c.file) << "{ this is not what it should be";
            std::vector<std::string> args{"--headless", "--fast", "--data-dir", (dir.Path() / "data").string(),
                                          "--assets", assets.string()};
            testing::RunResult run;
            if (automation) {
                // The caller keeps the input open, waiting for the game: the failure ends it.
                args.push_back("--automation");
                ProgramRunner p(args);
                p.Send("idle");  // on the virtual clock the start-up runs while a command does
                run.status = p.Wait(std::chrono::seconds(60));
                run.err = p.Errors();
                while (auto line = p.ReadLine(std::chrono::seconds(1))) run.out += *line;
            } else {
                run = RunToEnd(args, std::chrono::seconds(60));
            }
            EXPECT_EQ(run.status, 1) << run.err;
            const std::string line = LastLine(run.err);
            EXPECT_EQ(line.rfind("larkspur: the game could not start: ", 0), 0u) << run.err;
            const std::string resource = fs::path(c.file).replace_extension().string();
            EXPECT_NE(line.find(resource), std::string::npos) << line;
            EXPECT_NE(line.find(c.cause), std::string::npos) << line;
            EXPECT_EQ(run.out, "") << "no reply for a game that never came";
        }
    }
}

// A board's template or a room picture that is spoilt names itself in the log; the title page,
// a new game and the room still come.
TEST_F(StartupFailureTest, ADamagedBoardOrPictureLeavesTheRestPlayable) {
    const auto assets = LinkedAssets(dir.Path() / "assets");
    for (const char* file : {"Prefabs/Puzzles/Puzzle01.json", "Textures/Spot01_2.png"}) {
        fs::remove(assets / file);
        std::ofstream(assets / file) << "spoilt";
    }
    ProgramRunner p({"--headless", "--fast", "--automation", "--verbose", "--data-dir", (dir.Path() / "data").string(),
                     "--assets", assets.string(), "--lang", "en", "--region", "US"});
    EXPECT_EQ(p.Ask("idle").value("ok", false), true);
    const auto state = p.Ask("state");
    EXPECT_EQ(state.value("ok", false), true) << state.dump();
    p.Send("quit");
    EXPECT_EQ(p.Wait(), 0);
    const std::string errors = p.Errors();
    EXPECT_NE(errors.find("Prefabs/Puzzles/Puzzle01"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Textures/Spot01_2"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("could not start"), std::string::npos) << errors;
}

TEST_F(StartupFailureTest, AnUnusableDataFolderIsOneClearLine) {
    const auto file = dir.Path() / "a-file";
    std::ofstream(file) << "x";
    for (const fs::path& folder : {file, file / "below"}) {
        const auto run = RunToEnd({"--headless", "--fast", "--data-dir", folder.string()});
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find("the data folder " + folder.string() + " cannot be used"), std::string::npos) << run.err;
    }
}

// A reader that stops reading does not kill the program with SIGPIPE: it ends through its usual
// way out, status 0, the game saved.
TEST_F(StartupFailureTest, AClosedStandardOutputEndsTheSessionCleanly) {
    ProgramRunner p({"--headless", "--fast", "--automation", "--data-dir", (dir.Path() / "data").string()});
    EXPECT_EQ(p.Ask("idle").value("ok", false), true);
    p.CloseOutput();
    // Our own writes to a program that has ended must not end this test.
    std::signal(SIGPIPE, SIG_IGN);
    for (int i = 0; i < 50; ++i) p.Send("state");
    EXPECT_EQ(p.Wait(std::chrono::seconds(60)), 0) << p.Errors();
}

}  // namespace
}  // namespace larkspur
