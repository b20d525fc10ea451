// The route file both playthroughs play: a line it does not understand stops the reading with the
// line and the word, so a slip in the route can never leave a step or a check unplayed.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/support/Route.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {
namespace {

// The file is complete before the path is returned: the unnamed stream dies at the end of its
// statement, which flushes and closes it. The fixed file name matters too, because ErrorOf looks
// for it in the message.
std::string Write(const TempDir& dir, const std::string& text) {
    const auto path = (dir.Path() / "test.route").string();
    std::ofstream(path) << text;
    return path;
}

// The error of reading `text`, or "" when it reads.
std::string ErrorOf(const std::string& text) {
    TempDir dir;
    try {
        ReadRoute(Write(dir, text));
    } catch (const std::runtime_error& e) {
        // The message holds the path of the temporary directory, which differs between runs.
        // Cutting through the ten characters of the file name leaves text such as ":2: 'hop' is
        // not a step", which a table can hold.
        const std::string what = e.what();
        return what.substr(what.find("test.route") + 10);
    }
    // No row expects an empty error, so a bad route that reads without complaint fails the
    // comparison.
    return "";
}

// One route with one slip. The name becomes part of the test's name, so it must be unique and made
// of letters, digits or underscores.
struct BadRoute {
    const char* name;
    const char* text;
    const char* error;
};

class BadRouteTest : public ::testing::TestWithParam<BadRoute> {};

TEST_P(BadRouteTest, IsRefusedNamingTheLineAndTheWord) { EXPECT_EQ(ErrorOf(GetParam().text), GetParam().error); }

// Apart from its slip a row is a whole route, from new-game to finish, so no second error can hide
// the one under test. Slips in the route as a whole carry no line number.
INSTANTIATE_TEST_SUITE_P(
    Slips, BadRouteTest,
    ::testing::Values(
        BadRoute{"UnknownStep", "new-game\nhop Zoom01\nfinish Puzzle15 switches 1\n", ":2: 'hop' is not a step"},
        BadRoute{"UnknownCheck", "new-game\n  lyers Spot01_1\nfinish Puzzle15 switches 1\n",
                 ":2: 'lyers' is not a check"},
        BadRoute{"UnknownScene", "new-game\ntap Zoom99\nfinish Puzzle15 switches 1\n", ":2: 'Zoom99' is not a scene"},
        BadRoute{"UnknownFlag", "new-game\n  gained SeeCarrot\nfinish Puzzle15 switches 1\n",
                 ":2: 'SeeCarrot' is not a flag"},
        BadRoute{"MissingWord", "new-game\nface\nfinish Puzzle15 switches 1\n", ":2: missing direction after 'face'"},
        BadRoute{"ExtraWord", "new-game\nback Zoom01\nfinish Puzzle15 switches 1\n", ":2: unexpected 'Zoom01'"},
        BadRoute{"NotANumber", "new-game\ntap-nothing 10 ten\nfinish Puzzle15 switches 1\n",
                 ":2: 'ten' is not a number (y)"},
        BadRoute{"UnknownBoard", "new-game\nsolve Puzzle01 levers 1\nfinish Puzzle15 switches 1\n",
                 ":2: 'levers' is not a board (switches, presses, dial, weights)"},
        BadRoute{"CheckFirst", "  at Spot01 North\nnew-game\nfinish Puzzle15 switches 1\n",
                 ":1: a check before the first step"},
        BadRoute{"NoNewGame", "back\nfinish Puzzle15 switches 1\n", ": a route starts with new-game"},
        BadRoute{"NoFinish", "new-game\nback\n", ": a route ends with finish"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteTest, CommentsBlankLinesAndDetailsRead) {
    TempDir dir;
    const auto route = ReadRoute(Write(dir,
                                       "# the start\n"
                                       "new-game\n"
                                       "\n"
                                       "tap Zoom03#2   # the rabbit, a comment\n"
                                       "  offers Zoom04 Zoom03#2\n"
                                       "  said RabbitMessage3\n"
                                       "finish Puzzle15 switches 1 2\n"));
    // The steps are new-game, tap and finish. The two indented lines are checks and belong to the
    // tap above them.
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route[1].kind, RouteStep::Kind::Tap);
    // Lines count from 1 and include comments and blanks: comment 1, new-game 2, blank 3, tap 4.
    EXPECT_EQ(route[1].line, 4);
    // The "#2" joined to the name stays, while the "#" after the spaces starts a comment that is
    // dropped together with those spaces.
    EXPECT_EQ(route[1].text, "tap Zoom03#2");
    EXPECT_EQ(Describe(route[1].target), "Zoom03#2");
    // An assertion that stops the test, since the next lines dereference offers and index into it.
    ASSERT_TRUE(route[1].after.offers);
    ASSERT_EQ(route[1].after.offers->size(), 2u);
    EXPECT_EQ(Describe((*route[1].after.offers)[1]), "Zoom03#2");
    EXPECT_EQ(route[1].after.said, std::vector<LocalizeResource>{LocalizeResource::RabbitMessage3});
    EXPECT_EQ(route[2].answer, (std::vector<int32_t>{1, 2}));
}

}  // namespace
}  // namespace larkspur::testing
