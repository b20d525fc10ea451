/*
 * Checks the text protocol that drives the program. A command line goes in, and out comes a
 * command with its kind and the fields that kind uses, or a std::invalid_argument that says what
 * was wrong. The tests go from well-formed commands through odd spacing, bad values and huge input
 * to the replies, which are JSON written on a single line.
 */
#include <gtest/gtest.h>

#include "app/AutomationProtocol.h"

namespace larkspur {
namespace {

using Kind = AutomationCommand::Kind;

TEST(AutomationProtocolTest, ParsesEveryCommand) {
    auto c = AutomationCommand::Parse("tap 12.5 300");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c.x, 12.5f);
    EXPECT_FLOAT_EQ(c.y, 300);

    EXPECT_EQ(AutomationCommand::Parse("state").kind, Kind::State);
    EXPECT_EQ(AutomationCommand::Parse("views").kind, Kind::Views);
    EXPECT_EQ(AutomationCommand::Parse("texts").kind, Kind::Texts);
    EXPECT_EQ(AutomationCommand::Parse("stats").kind, Kind::Stats);
    EXPECT_EQ(AutomationCommand::Parse("tap-scene 256 100").kind, Kind::TapScene);
    EXPECT_EQ(AutomationCommand::Parse("press 1 2").kind, Kind::Press);
    EXPECT_EQ(AutomationCommand::Parse("move 1 2").kind, Kind::Move);
    EXPECT_EQ(AutomationCommand::Parse("release 1 2").kind, Kind::Release);
    EXPECT_EQ(AutomationCommand::Parse("key back").kind, Kind::KeyBack);
    EXPECT_EQ(AutomationCommand::Parse("quit").kind, Kind::Quit);

    c = AutomationCommand::Parse("click OnItemButtonClicked 3");
    EXPECT_EQ(c.kind, Kind::Click);
    EXPECT_EQ(c.handler, "OnItemButtonClicked");
    EXPECT_EQ(c.argument, 3);
    c = AutomationCommand::Parse("click OnNewGameButtonClicked");
    EXPECT_FALSE(c.argument);
    // A leading @ selects the target by name: the rest of the word lands in name, and handler
    // stays empty.
    c = AutomationCommand::Parse("click @AdCloseButton");
    EXPECT_EQ(c.name, "AdCloseButton");
    EXPECT_TRUE(c.handler.empty());

    EXPECT_EQ(AutomationCommand::Parse("wait 800").ms, 800);
    // A bare idle falls back to a default time, whereas a bare wait is an error, as the malformed
    // cases show.
    EXPECT_EQ(AutomationCommand::Parse("idle").ms, AutomationCommand::kDefaultIdleMs);
    EXPECT_EQ(AutomationCommand::Parse("idle 5000").ms, 5000);
    EXPECT_EQ(AutomationCommand::Parse("screenshot /tmp/a.png").file, "/tmp/a.png");
}

TEST(AutomationProtocolTest, ToleratesBlanksAndLineEnds) {
    auto c = AutomationCommand::Parse("  tap\t10   20 \r\n");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c.y, 20);
}

TEST(AutomationProtocolTest, MalformedCommandsSayWhy) {
    // Each entry pairs a line with a part of its message. 99999999999 fits 64 bits but not 32, the
    // longer run of digits fits neither, and 1e999 is beyond a double; all must be reported as out
    // of range, not wrapped or clipped. A nan counts as no number at all.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"", "empty command"},
        {"   ", "empty command"},
        {"jump 1 2", "unknown command 'jump'"},
        {"tap 1", "usage: tap X Y"},
        {"tap 1 2 3", "usage: tap X Y"},
        {"tap x 2", "tap: 'x' is not a number"},
        {"tap 1 nan", "is not a number"},
        {"state now", "usage: state"},
        {"key home", "only 'back'"},
        {"click", "usage: click"},
        {"click OnX 1.5", "not a whole number"},
        {"click @", "name is missing"},
        {"click @Name 2", "takes no argument"},
        {"wait", "usage: wait MS"},
        {"wait -1", "not a number of milliseconds"},
        {"wait 99999999999", "wait: '99999999999' is out of range"},
        {"wait 99999999999999999999999", "is out of range"},
        {"tap 1e999 2", "tap: '1e999' is out of range"},
        {"click OnX 99999999999", "the argument '99999999999' is out of range"},
        {"idle 1 2", "usage: idle"},
        {"screenshot", "usage: screenshot FILE"},
    };
    for (const auto& c : cases) {
        try {
            AutomationCommand::Parse(c.line);
            // Reached when Parse did not throw. The failure is recorded without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted '" << c.line << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.line << " → " << e.what();
        }
    }
}

// A flood of input comes back as a short beginning and its length, never whole.
TEST(AutomationProtocolTest, ErrorsQuoteOnlyAShortBeginningOfTheInput) {
    const std::string flood(100000, 'z');
    // The oversized word stands in turn where the command, a coordinate, a time, a key, a handler
    // and a click argument are read, so that each of these error paths has to shorten it.
    for (const std::string& line : {flood, "tap " + flood + " 1", "wait " + std::string(5000, '9'), "key " + flood,
                                   "click " + flood, "click OnX " + flood}) {
        try {
            AutomationCommand::Parse(line);
            ADD_FAILURE() << "accepted " << line.substr(0, 20);
        } catch (const std::invalid_argument& e) {
            const std::string message = e.what();
            EXPECT_LT(message.size(), 160u) << message;
            // The dots before the closing quote show the reader that the quoted text was cut.
            EXPECT_NE(message.find("...'"), std::string::npos) << message;
        }
    }
    // UTF-8 stays whole where it is cut.
    try {
        // The two-byte é fills bytes 32 and 33, so a cut after 32 bytes would split it. The quote
        // must stop after the 31 letters instead.
        AutomationCommand::Parse(std::string(31, 'a') + "\xc3\xa9" + std::string(40, 'b'));
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(std::string(31, 'a') + "...'"), std::string::npos) << e.what();
    }
}

TEST(AutomationProtocolTest, RepliesAreSingleLines) {
    auto reply = automation::Ok();
    // The newline must come out escaped, or one reply would be read as two. The byte 0xff is not
    // valid UTF-8, on which nlohmann's dump throws by default, so Line has to cope with it.
    reply["text"] = "two\nlines and \xff broken";
    const std::string line = automation::Line(reply);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(line)["ok"], true);
    EXPECT_EQ(nlohmann::json::parse(automation::Line(automation::Error("no")))["error"], "no");
}

}  // namespace
}  // namespace larkspur
