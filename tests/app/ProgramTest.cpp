// The built program end to end: started with --headless --fast --automation on a temporary data
// folder and driven through its standard input, as a test harness or a player's bot would.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "platform/sdl/PngPixels.h"
#include "tests/app/ProgramRunner.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using nlohmann::json;
using testing::ProgramRunner;
using testing::RunToEnd;

// Each test gets its own temporary folder, and Args() builds a command line on one data folder
// inside it, so a test that starts the program twice finds in the second run what the first one
// saved. Commands go through Ok, which fails the test on a refused command and still hands back
// the reply for closer checks.
class ProgramTest : public ::testing::Test {
protected:
    // Extra flags go to the end, after the fixed ones. Language and region are given outright, so
    // replies do not hang on the settings of the machine. With JP the title page comes first; the
    // text test passes DE and meets the consent page before it.
    std::vector<std::string> Args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args{"--headless", "--fast",  "--automation", "--data-dir", Data().string(),
                                      "--lang",     "en",      "--region",     "JP"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // Only names the folder and does not make it: a test that puts a file there before the program
    // has run must create it first.
    std::filesystem::path Data() const { return dir.Path() / "data"; }

    // Asks and expects "ok": true.
    static json Ok(ProgramRunner& p, const std::string& command) {
        json reply = p.Ask(command);
        // A reply object with no "ok" key counts as false here. The check is an EXPECT because a
        // function that returns a value cannot use ASSERT, so the test goes on with whatever was
        // answered.
        EXPECT_EQ(reply.value("ok", false), true) << command << " → " << reply.dump();
        return reply;
    }
    // The reply to idle comes when game time has come to rest. Called after a click or a key, it
    // makes the next "state" describe the page the change ends on and not one halfway.
    static json Settle(ProgramRunner& p) { return Ok(p, "idle"); }

    // A member of the fixture, so it outlives the runners, which are locals of the test bodies.
    testing::TempDir dir;
};

TEST_F(ProgramTest, HelpListsTheOptionsAndWrongFlagsEndWithStatusTwo) {
    const auto help = RunToEnd({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--automation"), std::string::npos);
    EXPECT_NE(help.out.find("--screenshot FILE --after-ms N"), std::string::npos);

    // Four ways to be wrong: an unknown flag, a window size that is refused, a language that is
    // not offered, and a flag whose value is missing.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--bogus"}, {"--window", "12x12"}, {"--lang", "fr"}, {"--data-dir"}}) {
        const auto run = RunToEnd(wrong);
        EXPECT_EQ(run.status, 2) << wrong[0];
        EXPECT_EQ(run.out, "") << wrong[0];
        // Must stop the loop: for an empty text, find gives npos and size() - 1 wraps round to the
        // same number, so the one-line check below would pass.
        ASSERT_FALSE(run.err.empty()) << wrong[0];
        // The first line break is also the last character, so there is exactly one line and it is
        // ended.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        // rfind from position 0 can match only at the very start, which makes this a "starts with"
        // check.
        EXPECT_EQ(run.err.rfind("larkspur: ", 0), 0u) << run.err;
    }
}

TEST_F(ProgramTest, AFolderWithoutAssetsIsReportedAndEndsTheProgram) {
    const auto empty = dir.Path() / "empty";
    // The folder exists and is empty, so it is the missing contents that are reported and not a
    // missing path.
    std::filesystem::create_directories(empty);
    const auto run = RunToEnd({"--headless", "--fast", "--data-dir", Data().string(), "--assets", empty.string()});
    // Status 1 sets a failed start apart from the 2 that wrong flags give.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("holds no cooked assets"), std::string::npos) << run.err;
}

// Two runs share one data folder. The first goes from the title page into a close-up and quits;
// the second continues from there and steps back, which shows that scene, history and direction
// were all kept.
TEST_F(ProgramTest, ANewGameGoesOnWhereItWasLeftAfterARestart) {
    {
        ProgramRunner p(Args());
        Settle(p);
        json state = Ok(p, "state");
        EXPECT_EQ(state["page"], "TitlePage");
        EXPECT_EQ(state["dialogs"], json::array());
        EXPECT_EQ(state["interactable"], true);
        EXPECT_EQ(state["busy"], false);
        EXPECT_EQ(state["language"], "English");

        Ok(p, "click OnNewGameButtonClicked");
        Settle(p);
        EXPECT_EQ(Ok(p, "state")["page"], "OpeningPage");
        Ok(p, "click OnNextButtonClicked");
        Settle(p);
        state = Ok(p, "state");
        EXPECT_EQ(state["page"], "GamePage");
        EXPECT_EQ(state["scene"], "Spot01");
        EXPECT_EQ(state["direction"], "North");
        EXPECT_EQ(state["music"], "Audios/Bgm");
        ASSERT_EQ(state["layers"].size(), 6u);
        EXPECT_EQ(state["layers"][0], "Spot01_1");
        // The start message waits for the player, and the back key dismisses it.
        EXPECT_EQ(state["dialogs"], json::array({"MessageDialog"}));
        // Asserted because the next line reads a field of the message as a string, which throws if
        // there is none.
        ASSERT_TRUE(state["message"].is_object());
        EXPECT_FALSE(state["message"]["text"].get<std::string>().empty());
        EXPECT_EQ(Ok(p, "key back")["did"], "closed MessageDialog");
        Settle(p);
        EXPECT_EQ(Ok(p, "state")["dialogs"], json::array());

        Ok(p, "click OnRightButtonClicked");
        Settle(p);
        state = Ok(p, "state");
        EXPECT_EQ(state["direction"], "East");
        EXPECT_EQ(state["sounds"], json::array({"Audios/Common/click"}));

        // The desk seen from the east: a close-up.
        Ok(p, "tap-scene 250 200");
        Settle(p);
        state = Ok(p, "state");
        EXPECT_EQ(state["scene"], "Zoom05");
        EXPECT_EQ(state["history"], json::array({"Spot01"}));

        // A malformed command is answered and changes nothing.
        const json wrong = p.Ask("jump 1 2");
        // Asked without Ok, since here the refusal is the expected answer.
        EXPECT_EQ(wrong["ok"], false);
        EXPECT_NE(wrong["error"].get<std::string>().find("unknown command 'jump'"), std::string::npos);
        EXPECT_EQ(p.Ask("click OnNoSuchHandler")["ok"], false);
        // Neither refused command moved the player or ended the session.
        EXPECT_EQ(Ok(p, "state")["scene"], "Zoom05");

        Ok(p, "quit");
        EXPECT_EQ(p.Wait(), 0) << p.Errors();
    }
    {
        // The same arguments lead to the same data folder, so this run finds the saved game of the
        // one before.
        ProgramRunner p(Args());
        Settle(p);
        EXPECT_EQ(Ok(p, "state")["page"], "TitlePage");
        Ok(p, "click OnContinueButtonClicked");
        Settle(p);
        json state = Ok(p, "state");
        EXPECT_EQ(state["page"], "GamePage");
        EXPECT_EQ(state["scene"], "Zoom05");
        EXPECT_EQ(state["history"], json::array({"Spot01"}));
        EXPECT_EQ(state["dialogs"], json::array());  // the start message was seen already

        // Going back works only because the history came back with the scene.
        EXPECT_EQ(Ok(p, "key back")["did"], "went back");
        Settle(p);
        state = Ok(p, "state");
        EXPECT_EQ(state["scene"], "Spot01");
        // The turn to the east was made before the close-up was entered, so the direction is kept
        // with the save and not reset to the North of a new game.
        EXPECT_EQ(state["direction"], "East");
        p.CloseInput();  // the end of the input ends the program like quit
        EXPECT_EQ(p.Wait(), 0) << p.Errors();
    }
}

TEST_F(ProgramTest, APuzzleBoardIsSeenAndPlayedThroughItsButtons) {
    ProgramRunner p(Args());
    Settle(p);
    // The back key closes the start message before the first tap on the scene. The three taps then
    // go from Spot01 through Zoom08 and Zoom09 to Puzzle01, as the history below confirms.
    for (const char* step : {"click OnNewGameButtonClicked", "click OnNextButtonClicked", "key back",
                             "tap-scene 25 300", "tap-scene 140 180", "tap-scene 250 400"}) {
        Ok(p, step);
        // Settled after each step, so that the next tap meets the scene its coordinates are meant
        // for.
        Settle(p);
    }
    json state = Ok(p, "state");
    EXPECT_EQ(state["scene"], "Puzzle01");
    EXPECT_EQ(state["history"], json::array({"Spot01", "Zoom08", "Zoom09"}));
    ASSERT_TRUE(state["board"].is_object()) << state.dump();
    EXPECT_EQ(state["board"]["class"], "Puzzle01View");
    ASSERT_EQ(state["board"]["buttons"].size(), 4u);
    EXPECT_EQ(state["board"]["buttons"][0]["index"], 0);

    // The button is addressed as @Button0, where other clicks name a handler.
    Ok(p, "click @Button0");
    Settle(p);
    Ok(p, "click @Button0");
    Settle(p);
    state = Ok(p, "state");
    // Each press moves the button on by one: 0, 1, 2. The same 2 must show in the saved inputs,
    // while the other three stay 0.
    EXPECT_EQ(state["board"]["buttons"][0]["index"], 2);
    EXPECT_EQ(state["inputs"]["InputPuzzle01"], json::array({2, 0, 0, 0}));
    EXPECT_EQ(state["flags"]["SolvedPuzzle01"], false);

    // Leaving the puzzle takes its board away.
    EXPECT_EQ(Ok(p, "key back")["did"], "went back");
    Settle(p);
    state = Ok(p, "state");
    EXPECT_EQ(state["scene"], "Zoom09");
    EXPECT_TRUE(state["board"].is_null());
}

TEST_F(ProgramTest, TheSameCommandsGiveTheSameRepliesEveryRun) {
    const std::vector<std::string> script{"idle",  "click OnNewGameButtonClicked", "idle", "state", "wait 250",
                                          "click OnNextButtonClicked", "idle", "views", "state", "key back",
                                          "idle", "click OnLeftButtonClicked", "idle", "state"};
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        // A fresh folder for each run; with a shared one the second run would find the saved game
        // of the first and could answer differently.
        testing::TempDir data;
        // The argument list is written out because Args() would point both runs at the fixture's
        // folder.
        ProgramRunner p({"--headless", "--fast", "--automation", "--data-dir", data.Path().string(), "--lang", "ja",
                         "--region", "JP"});
        std::vector<std::string> replies;
        for (const auto& command : script) {
            p.Send(command);
            // The raw line is kept, so even the order of keys and the spelling of numbers must
            // match. A missing reply is recorded as "(none)", which keeps one entry per command
            // and the indexes in step with the script.
            replies.push_back(p.ReadLine().value_or("(none)"));
        }
        runs.push_back(replies);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(runs[0][i], runs[1][i]) << script[i];
    // Two runs that both fell silent would also be equal; this makes sure that the last reply is a
    // real state, in the language asked for.
    EXPECT_NE(runs[0].back().find("\"language\":\"Japanese\""), std::string::npos) << runs[0].back();
}

// The virtual clock runs frames faster than a screen shows them: a frame is drawn where game time
// comes to rest (the end of an idle, a wait or a screenshot), never in between.
TEST_F(ProgramTest, TheVirtualClockDrawsOnlyTheFramesGameTimeRestsOn) {
    ProgramRunner p(Args());
    Settle(p);
    // Reading the statistics starts a new count, so this call drops the frames of the start.
    Ok(p, "stats");
    // Gives the frames run and the frames drawn since the previous call, so each use below covers
    // just the commands sent in between.
    const auto since = [&p] {
        const json s = Ok(p, "stats");
        return std::pair{s["frames"].get<int>(), s["repaints"].get<int>()};
    };

    Ok(p, "click OnNewGameButtonClicked");
    EXPECT_EQ(since(), std::pair(1, 0)) << "a press starts the page change and is not drawn";
    const int waited = Settle(p)["waited_ms"];
    const auto [frames, repaints] = since();
    EXPECT_GT(waited, 100) << "the page change takes time";
    // Follows from the time above: at 60 frames a second, 100 ms are 6 frames.
    EXPECT_GT(frames, 6);
    EXPECT_EQ(repaints, 1) << "only the frame the page change ends on";
    EXPECT_EQ(Ok(p, "state")["page"], "OpeningPage");

    Ok(p, "wait 500");
    // 500 × 60 / 1000 = 30. The count is exact only because the "state" asked before it runs no
    // frame.
    EXPECT_EQ(since().first, 30) << "500 ms of 60 Hz frames, however few are drawn";

    Ok(p, "click OnNextButtonClicked");
    const auto file = dir.Path() / "after-tap.png";
    // No idle is sent after the click, so the press and the picture fall into one count, and the
    // one repaint belongs to the screenshot.
    Ok(p, "screenshot " + file.string());
    EXPECT_EQ(since().second, 1) << "a screenshot draws the frame it takes";
    EXPECT_TRUE(ReadPngFile(file));
}

TEST_F(ProgramTest, ViewsListWhatCanBeTappedAndAScreenshotCanBeTakenAnyTime) {
    ProgramRunner p(Args({"--window", "360x640"}));
    Settle(p);
    const json views = Ok(p, "views")["views"];
    // Remembers that the button was met; without it an empty list would pass the loop unchecked.
    bool newGame = false;
    for (const auto& v : views) {
        ASSERT_TRUE(v["rect"].is_array());
        if (v["handler"] == "OnNewGameButtonClicked") {
            newGame = true;
            EXPECT_EQ(v["interactable"], true);
            // The rectangle is x, y, width, height, so entries 0 and 2 give the button's left edge
            // and its width. Both edges must lie inside the 360 pixels asked for above.
            const float x = v["rect"][0], w = v["rect"][2];
            EXPECT_GT(x, 0);
            EXPECT_LT(x + w, 360);
            EXPECT_FALSE(v["text"].is_null());
        }
        if (v["handler"] == "OnContinueButtonClicked") {
            EXPECT_EQ(v["interactable"], false) << "no saved game yet";
        }
    }
    EXPECT_TRUE(newGame) << views.dump();

    const auto file = dir.Path() / "shot.png";
    EXPECT_EQ(Ok(p, "screenshot " + file.string())["file"], file.string());
    const auto image = ReadPngFile(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 360);
    EXPECT_EQ(image->height, 640);
    EXPECT_EQ(p.Ask("screenshot " + (dir.Path() / "no" / "such" / "x.png").string())["ok"], true)
        << "folders are made as needed";
}

// How much of the middle of a picture (where the page is, whatever the letterbox) is drawn: the
// share of its pixels that differ from its most common colour.
double DrawnShare(const RgbaImage& image) {
    // Counts how often each colour occurs; the largest count is taken for the background.
    std::map<uint32_t, int> counts;
    int total = 0;
    // From 30 % to 70 % each way. For 450 x 800 that is columns 135 to 314 and rows 240 to 559,
    // 57600 pixels.
    for (int y = image.height * 3 / 10; y < image.height * 7 / 10; ++y)
        for (int x = image.width * 3 / 10; x < image.width * 7 / 10; ++x) {
            const auto p = image.At(x, y);
            // Packs the colour into one number, red highest, so {255, 128, 0} becomes 0xFF8000.
            // Alpha is left out.
            ++counts[(uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b];
            ++total;
        }
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    // One flat colour gives 0, and a background on 70 % of the pixels gives 0.3. The picture must
    // have pixels, as total is the divisor; the test asserts that it was read.
    return 1.0 - static_cast<double>(most) / total;
}

TEST_F(ProgramTest, TheTitlePageIsDrawnInTheDefaultAndInATallWindow) {
    // The first case passes no --window and so checks the default size; the others are taller and
    // wider in shape than that.
    const struct {
        std::vector<std::string> window;
        int width, height;
    } cases[] = {{{}, 450, 800}, {{"--window", "400x1400"}, 400, 1400}, {{"--window", "900x700"}, 900, 700}};
    for (const auto& c : cases) {
        const auto file = dir.Path() / ("title-" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".png");
        // No --automation here: the program takes its picture after 3000 ms and ends by itself,
        // which is what RunToEnd waits for.
        std::vector<std::string> args{"--headless", "--fast",       "--data-dir",  Data().string(), "--lang", "en",
                                      "--region",   "JP",           "--screenshot", file.string(),   "--after-ms",
                                      "3000"};
        args.insert(args.end(), c.window.begin(), c.window.end());
        const auto run = RunToEnd(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto image = ReadPngFile(file);
        ASSERT_TRUE(image) << file;
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        EXPECT_GT(DrawnShare(*image), 0.3) << "mostly one colour: " << file;
        // The middle of the screen holds the page, not the letterbox.
        std::set<uint32_t> middle;
        // The middle third of the height over the full width, every third pixel each way, so about
        // one in nine is looked at.
        for (int y = c.height / 3; y < 2 * c.height / 3; y += 3)
            for (int x = 0; x < c.width; x += 3) {
                const auto p = image->At(x, y);
                middle.insert((uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b);
            }
        // A plain bar would add a single colour, so more than fifty mean that drawn art is there.
        EXPECT_GT(middle.size(), 50u) << file;
    }
}

// Every text of the pages and dialogs a player meets first, in both languages, on the three screen
// sizes the art is checked at, measured by the program itself at the pixel size it draws with.
TEST_F(ProgramTest, EveryTextFitsItsBoxInBothLanguagesOnSmallMiddleAndLargeScreens) {
    for (const char* window : {"450x800", "720x1280", "1080x1920"}) {
        for (const char* lang : {"en", "ja"}) {
            // Names the run in failure messages and also its data folder, so each of the six runs
            // starts without a save and meets the consent page.
            const std::string where = std::string(lang) + " at " + window;
            SCOPED_TRACE(where);
            const auto data = dir.Path() / ("texts-" + where);
            // A region that asks for consent: the consent page comes first.
            ProgramRunner p({"--headless", "--fast", "--automation", "--data-dir", data.string(), "--lang", lang,
                             "--region", "DE", "--window", window, "--ads", "nofill"});
            // Guards against screens that list no text, which would pass the loop below without
            // checking anything.
            size_t checked = 0;
            auto check = [&](const std::string& screen) {
                Settle(p);
                const json texts = Ok(p, "texts")["texts"];
                for (const auto& t : texts) {
                    EXPECT_TRUE(t["fits"].get<bool>()) << screen << ": " << t.dump();
                    ++checked;
                }
            };
            check("consent page");
            Ok(p, "click OnSettingsButtonClicked");
            check("settings dialog");
            Ok(p, "key back");
            // Sent after the back key has closed the settings, since it is answered on the consent
            // page beneath them.
            Ok(p, "click OnNoButtonClicked");
            check("title page");
            Ok(p, "key back");
            check("quit question");
            // Option 1 is "No", so the program stays on the title page and the walk goes on; 0
            // would end it.
            Ok(p, "click OnButtonClicked 1");
            Ok(p, "click OnNewGameButtonClicked");
            check("opening page");
            Ok(p, "click OnNextButtonClicked");
            check("game page and the start message");
            // Closes the start message first, so that the settings are opened from the game page.
            Ok(p, "key back");
            Ok(p, "click OnSettingsButtonClicked");
            check("settings dialog from the game");
            Ok(p, "click OnHowToPlayButtonClicked");
            check("how to play");
            Ok(p, "quit");
            EXPECT_GT(checked, 40u);
        }
    }
}

// What went wrong at the start reaches a player who never sees standard error: a saved game that
// is no database is set aside, and the title page says so once; the log file has it too.
TEST_F(ProgramTest, ADamagedSavedGameIsToldOnTheTitlePageOnceAndLogged) {
    std::filesystem::create_directories(Data());
    {
        // The block closes the file, so all the words are on disk before the program opens it.
        std::ofstream bad(Data() / "savedata.db", std::ios::binary);
        bad << "this is not a saved game, only some words typed into the file";
    }
    {
        ProgramRunner p(Args());
        Settle(p);
        json state = Ok(p, "state");
        EXPECT_EQ(state["page"], "TitlePage");
        // Asserted, since the lines below read the fields of the message.
        ASSERT_EQ(state["dialogs"], json::array({"MessageDialog"}));
        EXPECT_NE(state["message"]["text"].get<std::string>().find("saved game could not be read"), std::string::npos)
            << state["message"].dump();
        // The player is told the name under which the bad file was set aside.
        EXPECT_NE(state["message"]["sub"].get<std::string>().find("savedata.db.damaged-"), std::string::npos);
        Ok(p, "key back");
        Settle(p);
        EXPECT_EQ(Ok(p, "state")["dialogs"], json::array());
        Ok(p, "quit");
        EXPECT_EQ(p.Wait(), 0);
    }
    std::ifstream log(Data() / "larkspur.log");
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot be used"), std::string::npos) << text;

    ProgramRunner again(Args());  // the new saved game is fine: nothing to tell
    Settle(again);
    EXPECT_EQ(Ok(again, "state")["dialogs"], json::array());
}

TEST_F(ProgramTest, EscapeOnTheTitlePageAsksAndYesEndsTheProgram) {
    ProgramRunner p(Args());
    Settle(p);
    EXPECT_EQ(Ok(p, "key back")["did"], "asked to quit");
    Settle(p);
    json state = Ok(p, "state");
    ASSERT_EQ(state["dialogs"], json::array({"MessageDialog"}));
    EXPECT_EQ(state["message"]["optionKeys"], json::array({"Yes", "No"}));
    // Unlike the start message, this question is not closed by the back key.
    Ok(p, "key back");
    Settle(p);
    EXPECT_EQ(Ok(p, "state")["dialogs"], json::array({"MessageDialog"})) << "the question waits for an answer";
    // The answers are numbered in the order of optionKeys, so 0 is "Yes".
    Ok(p, "click OnButtonClicked 0");
    p.CloseInput();
    EXPECT_EQ(p.Wait(), 0) << "yes ends the program";
}

}  // namespace
}  // namespace larkspur
