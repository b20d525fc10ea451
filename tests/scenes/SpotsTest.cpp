// The three viewpoints: what they show and offer as the story flags change, which target wins
// where areas overlap, and which way a viewpoint faces when it is entered.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenes/SceneTable.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using D = Direction;
using S = State;
using I = StateImage;
using F = Flag;

// Targets are compared as text so that a failure prints, for example, "Zoom01 facing North #0".
// State, facing and index all go into the text, so a difference in any of them shows up.
std::string Describe(const DirectionalState& t) {
    // A missing target has one fixed text, whatever its other fields hold.
    if (t.IsNone()) return "(none)";
    return std::string(EnumName(t.State)) + " facing " + std::string(EnumName(t.Direction)) + " #" +
           std::to_string(t.Index);
}

// Order and duplicates are kept, so comparing two of these lists also checks the order in which
// targets are offered.
std::vector<std::string> Names(const std::vector<DirectionalState>& targets) {
    std::vector<std::string> out;
    for (const auto& t : targets) out.push_back(Describe(t));
    return out;
}

// Keeps the drawing order, so a test comparing these lists fails when two overlays are swapped.
std::vector<std::string> Names(const std::vector<StateImage>& images) {
    std::vector<std::string> out;
    for (auto i : images) out.emplace_back(EnumName(i));
    return out;
}

// Used for the history of visited scenes, where the oldest entry comes first.
std::vector<std::string> Names(const std::vector<State>& states) {
    std::vector<std::string> out;
    for (auto s : states) out.emplace_back(EnumName(s));
    return out;
}

// Labels a case in the failure trace. The flag's number is used as an index into kFlags, so that
// table must list the flags in the order of the enum.
std::string FlagNames(const std::vector<Flag>& flags) {
    std::string out;
    for (auto f : flags) out += std::string(kFlags[static_cast<size_t>(f)].name) + " ";
    return out.empty() ? "(no flags)" : out;
}

// A fresh game with `flags` set. Only one world may exist at a time: each registers the services.
std::unique_ptr<testing::TestWorld> NewWorld(const std::vector<Flag>& flags) {
    // The flags go in after NewGame, so they are laid over the state of a new game. The caller
    // owns the world and must let it go before asking for the next one, which a local variable
    // inside a loop does.
    auto world = std::make_unique<testing::TestWorld>(RoomScenes());
    world->NewGame();
    for (auto f : flags) world->data->Set(f, true);
    return world;
}

// Gives a test one world for its whole run. Tests that need new flags per case are plain TESTs
// using NewWorld instead; calling NewWorld from this fixture would make a second world while w is
// still alive.
class SpotsTest : public ::testing::Test {
protected:
    void SetUp() override { w.NewGame(); }

    // Turns flags on and leaves the others as they are, so a test that reuses the world must clear
    // old flags itself.
    void SetFlags(const std::vector<Flag>& flags) {
        for (auto f : flags) w.data->Set(f, true);
    }

    // Stands the player in `spot` facing `facing`, as the saved game and the game page would.
    StateBase& StandAt(State spot, Direction facing) {
        // The facing is held twice: the node uses its own to choose pictures and targets, and the
        // data holds the one that is saved. Setting just one would leave the two in disagreement,
        // a state that play does not start from.
        auto& node = w.model->GetState(spot);
        node.SetDirection(facing);
        w.data->SetCurrentState(spot);
        w.data->SetCurrentDirection(facing);
        return node;
    }

    testing::TestWorld w{RoomScenes()};
};

TEST_F(SpotsTest, NewGameStartsAtTheDeskFacingNorthWithItsThreeCloseUps) {
    auto& spot = w.model->CurrentState();
    EXPECT_EQ(spot.State(), S::Spot01);
    EXPECT_EQ(spot.Direction(), D::North);
    EXPECT_EQ(w.data->CurrentDirection(), D::North);
    EXPECT_EQ(Names(spot.GetImages()), Names({I::Spot01_1}));
    // The list is in priority order, not in order of scene number: Zoom08 stands before Zoom05.
    EXPECT_EQ(Names(spot.GetTransitableStates()),
              Names({{D::North, S::Zoom01}, {D::North, S::Zoom08}, {D::North, S::Zoom05}}));
}

// Compares the whole picture list, so an overlay too many fails just like a missing one. The base
// picture comes first and the overlays are drawn over it in the listed order.
TEST(SpotTables, OverlaysFollowTheFlagsInDrawingOrder) {
    struct Case {
        State spot;
        Direction facing;
        std::vector<Flag> flags;
        std::vector<StateImage> images;
    };
    // Several rows set flags that matter in another facing, to show that they have no effect here.
    // Others show flags working together: at Spot02 West, puzzle 05 alone gives 4A and puzzle 07
    // alone gives 4B, but both give the single overlay 4C. At Spot01 East, GetCarrot adds 2B only
    // when puzzle 02 is solved as well.
    const Case cases[] = {
        // Spot01
        {S::Spot01, D::North, {F::SolvedPuzzle03}, {I::Spot01_1, I::Spot01_1A}},
        {S::Spot01, D::North, {F::SolvedPuzzle01, F::SolvedPuzzle02, F::GetCarrot}, {I::Spot01_1}},
        {S::Spot01, D::East, {F::SolvedPuzzle02, F::GetCarrot}, {I::Spot01_2, I::Spot01_2A, I::Spot01_2B}},
        {S::Spot01, D::East, {F::SolvedPuzzle02}, {I::Spot01_2, I::Spot01_2A}},
        {S::Spot01, D::East, {F::GetCarrot}, {I::Spot01_2}},
        {S::Spot01, D::South, {F::SolvedPuzzle01, F::SolvedPuzzle02, F::SolvedPuzzle03, F::GetCarrot}, {I::Spot01_3}},
        {S::Spot01, D::West, {F::SolvedPuzzle01, F::SolvedPuzzle03}, {I::Spot01_4, I::Spot01_4A, I::Spot01_4B}},
        {S::Spot01, D::West, {F::SolvedPuzzle03}, {I::Spot01_4, I::Spot01_4B}},
        {S::Spot01, D::West, {F::SolvedPuzzle01}, {I::Spot01_4, I::Spot01_4A}},
        // Spot02 facing North: the mouse's overlay replaces the card's, whatever the puzzles.
        {S::Spot02, D::North, {}, {I::Spot02_1}},
        {S::Spot02, D::North,
         {F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12},
         {I::Spot02_1}},
        {S::Spot02, D::North, {F::SolvedPuzzle06, F::GiveTrump}, {I::Spot02_1, I::Spot02_1A, I::Spot02_1B}},
        {S::Spot02, D::North, {F::GiveTrump, F::RunMouse}, {I::Spot02_1, I::Spot02_1E}},
        {S::Spot02, D::North, {F::RunMouse}, {I::Spot02_1, I::Spot02_1E}},
        {S::Spot02, D::North,
         {F::SolvedPuzzle06, F::GiveTrump, F::RunMouse, F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11,
          F::SolvedPuzzle12},
         {I::Spot02_1, I::Spot02_1A, I::Spot02_1E}},
        // Spot02 facing East and West
        {S::Spot02, D::East, {F::SolvedPuzzle08, F::RunMouse}, {I::Spot02_2, I::Spot02_2A, I::Spot02_2B}},
        {S::Spot02, D::East, {F::RunMouse}, {I::Spot02_2, I::Spot02_2B}},
        {S::Spot02, D::South, {F::SolvedPuzzle05, F::GiveTrump, F::RunMouse, F::SolvedPuzzle14}, {I::Spot02_3}},
        {S::Spot02, D::West, {F::SolvedPuzzle05, F::SolvedPuzzle07}, {I::Spot02_4, I::Spot02_4C}},
        {S::Spot02, D::West, {F::SolvedPuzzle05}, {I::Spot02_4, I::Spot02_4A}},
        {S::Spot02, D::West, {F::SolvedPuzzle07}, {I::Spot02_4, I::Spot02_4B}},
        {S::Spot02, D::West,
         {F::SolvedPuzzle05, F::SolvedPuzzle07, F::GiveTrump, F::SolvedPuzzle14, F::RunMouse},
         {I::Spot02_4, I::Spot02_4C, I::Spot02_4D, I::Spot02_4E, I::Spot02_4F}},
        {S::Spot02, D::West, {F::GiveTrump, F::RunMouse}, {I::Spot02_4, I::Spot02_4D, I::Spot02_4F}},
        // Spot03
        {S::Spot03, D::North, {F::SolvedPuzzle13}, {I::Spot03_1}},
        {S::Spot03, D::East, {F::SolvedPuzzle13}, {I::Spot03_2, I::Spot03_2A}},
        {S::Spot03, D::East, {}, {I::Spot03_2}},
        {S::Spot03, D::South, {F::SolvedPuzzle13}, {I::Spot03_3}},
        {S::Spot03, D::West, {F::SolvedPuzzle13}, {I::Spot03_4, I::Spot03_4A}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.spot)) + " facing " + std::string(EnumName(c.facing)) + " with " +
                     FlagNames(c.flags));
        // A new world for each case, so flags from the row before cannot add overlays to this one.
        auto world = NewWorld(c.flags);
        auto& node = world->model->GetState(c.spot);
        // Turning the node is enough here: its pictures follow from its own facing and the flags,
        // although the data still has the player at Spot01.
        node.SetDirection(c.facing);
        EXPECT_EQ(Names(node.GetImages()), Names(c.images));
    }
}

// Facing North after the card is handed over, one overlay tells how many of puzzles 9 to 12 are
// solved: none, one or two, three or four.
TEST_F(SpotsTest, Spot02NorthCardOverlayCountsPuzzlesNineToTwelve) {
    struct Case {
        std::vector<Flag> solved;
        StateImage overlay;
    };
    // Two and three solved puzzles are tried in different combinations, so a rule that looks at
    // one particular puzzle instead of the number would fail. For example 09 with 12 and 10 with
    // 11 both count two and give 1C, while 09, 10 and 11 count three and give 1D.
    const Case cases[] = {
        {{}, I::Spot02_1B},
        {{F::SolvedPuzzle11}, I::Spot02_1C},
        {{F::SolvedPuzzle09, F::SolvedPuzzle12}, I::Spot02_1C},
        {{F::SolvedPuzzle10, F::SolvedPuzzle11}, I::Spot02_1C},
        {{F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11}, I::Spot02_1D},
        {{F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12}, I::Spot02_1D},
        {{F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12}, I::Spot02_1D},
        // Other puzzles do not count.
        {{F::SolvedPuzzle08, F::SolvedPuzzle13, F::SolvedPuzzle14}, I::Spot02_1B},
    };
    // The same node serves all cases, so this also shows that the overlay is worked out again at
    // each call and not kept from an earlier one.
    auto& spot = StandAt(S::Spot02, D::North);
    // Without this flag there is no counting overlay at all, and with RunMouse set 1E would take
    // its place, so RunMouse stays off.
    w.data->SetGiveTrump(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(FlagNames(c.solved));
        // The world is shared between cases and SetFlags cannot turn anything off. Without this
        // reset the count would carry over: the row with three other puzzles would still see 09 to
        // 12 solved from the row above and show 1D instead of 1B.
        for (auto f : {F::SolvedPuzzle08, F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12,
                       F::SolvedPuzzle13, F::SolvedPuzzle14})
            w.data->Set(f, false);
        SetFlags(c.solved);
        EXPECT_EQ(Names(spot.GetImages()), Names({I::Spot02_1, c.overlay}));
    }
}

// Checks the exact list and its order, because the order decides which target gets a tap where
// areas overlap.
TEST(SpotTables, OfferedTargetsFollowTheFlagsInPriorityOrder) {
    struct Case {
        State spot;
        Direction facing;
        std::vector<Flag> flags;
        std::vector<State> targets;
    };
    // GiveTrump adds Zoom10 and RunMouse puts Zoom12 in its place, also when GiveTrump is unset.
    // The two need not share a position: at Spot02 West, Zoom10 comes last but Zoom12 stands
    // between Zoom29 and Zoom33. RunMouse also takes Zoom22 away in both views that offer it.
    const Case cases[] = {
        {S::Spot01, D::North, {}, {S::Zoom01, S::Zoom08, S::Zoom05}},
        {S::Spot01, D::East, {}, {S::Zoom01, S::Zoom05}},
        {S::Spot01, D::South, {}, {}},
        {S::Spot01, D::West, {}, {S::Zoom08, S::Zoom01}},
        {S::Spot02, D::North, {}, {S::Zoom14, S::Zoom22, S::Zoom11, S::Zoom24}},
        {S::Spot02, D::North, {F::GiveTrump}, {S::Zoom14, S::Zoom10, S::Zoom22, S::Zoom11, S::Zoom24}},
        {S::Spot02, D::North, {F::GiveTrump, F::RunMouse}, {S::Zoom14, S::Zoom12, S::Zoom11, S::Zoom24}},
        {S::Spot02, D::North, {F::RunMouse}, {S::Zoom14, S::Zoom12, S::Zoom11, S::Zoom24}},
        {S::Spot02, D::East, {F::GiveTrump}, {S::Zoom22, S::Zoom26}},
        {S::Spot02, D::East, {F::GiveTrump, F::RunMouse}, {S::Zoom26}},
        {S::Spot02, D::South, {F::GiveTrump, F::RunMouse}, {S::Spot01}},
        {S::Spot02, D::West, {}, {S::Zoom29, S::Zoom33}},
        {S::Spot02, D::West, {F::GiveTrump}, {S::Zoom29, S::Zoom33, S::Zoom10}},
        {S::Spot02, D::West, {F::GiveTrump, F::RunMouse}, {S::Zoom29, S::Zoom12, S::Zoom33}},
        {S::Spot03, D::North, {}, {S::Zoom34}},
        {S::Spot03, D::East, {}, {S::Zoom35, S::Zoom41}},
        {S::Spot03, D::South, {}, {S::Spot02}},
        {S::Spot03, D::West, {F::SolvedPuzzle13}, {S::Zoom35, S::Zoom47}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.spot)) + " facing " + std::string(EnumName(c.facing)) + " with " +
                     FlagNames(c.flags));
        auto world = NewWorld(c.flags);
        auto& node = world->model->GetState(c.spot);
        node.SetDirection(c.facing);
        std::vector<DirectionalState> expected;
        // Targets carry the facing they are offered in and index 0, so a row needs to name just
        // the scenes.
        for (auto t : c.targets) expected.push_back({c.facing, t, 0});
        EXPECT_EQ(Names(node.GetTransitableStates()), Names(expected));
    }
}

// Every combination of the flags that switch targets, in every direction: each offered target has
// an area, faces the current direction and has index 0; the pictures start with the base picture
// and repeat none; and looking at a spot never writes a flag.
TEST(SpotTables, EveryOfferedTargetHasAnAreaAndLookingWritesNoFlag) {
    // The sets cover the four combinations of GiveTrump and RunMouse. The last one also turns on
    // many puzzle flags, so that the checks on pictures run with many overlays showing.
    const std::vector<std::vector<Flag>> flagSets = {
        {},
        {F::GiveTrump},
        {F::RunMouse},
        {F::GiveTrump, F::RunMouse, F::SolvedPuzzle01, F::SolvedPuzzle02, F::SolvedPuzzle03, F::SolvedPuzzle05,
         F::SolvedPuzzle06, F::SolvedPuzzle07, F::SolvedPuzzle08, F::SolvedPuzzle09, F::SolvedPuzzle13,
         F::SolvedPuzzle14, F::GetCarrot},
    };
    for (const auto& flags : flagSets) {
        auto world = NewWorld(flags);
        std::vector<bool> before;
        // A snapshot of all flags in table order, compared by position after the twelve views of
        // this world have been looked at.
        for (const auto& info : kFlags) before.push_back(world->data->Get(info.flag));
        for (auto spot : {S::Spot01, S::Spot02, S::Spot03}) {
            auto& node = world->model->GetState(spot);
            for (auto facing : {D::North, D::East, D::South, D::West}) {
                SCOPED_TRACE(std::string(EnumName(spot)) + " facing " + std::string(EnumName(facing)) + " with " +
                             FlagNames(flags));
                node.SetDirection(facing);
                const auto targets = node.GetTransitableStates();
                for (const auto& t : targets) {
                    EXPECT_EQ(t.Direction, facing) << Describe(t);
                    EXPECT_EQ(t.Index, 0) << Describe(t);
                    // AllTapAreas is keyed by the whole target, so a right scene with a wrong
                    // facing or index would not be found either.
                    EXPECT_TRUE(node.AllTapAreas().count(t)) << Describe(t) << " has no tap area";
                }
                // GetTapAreas holds the areas on offer now, unlike AllTapAreas. Equal sizes mean
                // that no offered target was dropped and no area of a withheld one got in.
                EXPECT_EQ(node.GetTapAreas().size(), targets.size());
                const auto images = node.GetImages();
                // Must stop the test here, since front() on an empty list is undefined.
                ASSERT_FALSE(images.empty());
                EXPECT_EQ(images.front(), node.GetBaseImage());
                // Compares each pair once. A picture listed twice would be drawn twice.
                for (size_t i = 0; i < images.size(); ++i)
                    for (size_t j = i + 1; j < images.size(); ++j) EXPECT_NE(images[i], images[j]);
            }
        }
        // Same index, same flag as in the snapshot. Looking happens whenever a view is drawn or
        // tapped, so a write here would change the story without a move by the player.
        for (size_t i = 0; i < kFlags.size(); ++i)
            EXPECT_EQ(world->data->Get(kFlags[i].flag), before[i]) << kFlags[i].name << " was written by a spot";
    }
}

// The rectangles are the art's own coordinates; one wrong number moves a hotspot off its object.
TEST_F(SpotsTest, TapAreasMatchThePictures) {
    // An area is left, top, width and height. Zoom01 seen from Spot01 North, {64, 117, 388, 231},
    // thus ends before x = 452 and y = 348.
    struct Row {
        State spot;
        Direction facing;
        State target;
        TapArea area;
    };
    // The same scene can appear once per facing, since it lies elsewhere in each picture. Targets
    // that flags hide are listed too: Zoom10 and Zoom12 both have rows although they are not
    // offered together.
    const Row rows[] = {
        {S::Spot01, D::North, S::Zoom01, {64, 117, 388, 231}}, {S::Spot01, D::North, S::Zoom08, {0, 241, 51, 155}},
        {S::Spot01, D::North, S::Zoom05, {455, 253, 58, 141}}, {S::Spot01, D::East, S::Zoom01, {24, 236, 211, 69}},
        {S::Spot01, D::East, S::Zoom05, {150, 119, 213, 164}}, {S::Spot01, D::West, S::Zoom08, {162, 138, 97, 101}},
        {S::Spot01, D::West, S::Zoom01, {9, 233, 504, 136}},

        {S::Spot02, D::North, S::Zoom14, {78, 220, 69, 38}},   {S::Spot02, D::North, S::Zoom10, {0, 166, 82, 110}},
        {S::Spot02, D::North, S::Zoom22, {436, 180, 77, 96}},  {S::Spot02, D::North, S::Zoom12, {0, 154, 159, 116}},
        {S::Spot02, D::North, S::Zoom11, {62, 88, 391, 193}},  {S::Spot02, D::North, S::Zoom24, {278, 332, 119, 82}},
        {S::Spot02, D::East, S::Zoom22, {78, 164, 116, 116}},  {S::Spot02, D::East, S::Zoom26, {276, 252, 211, 116}},
        {S::Spot02, D::South, S::Spot01, {197, 298, 122, 119}}, {S::Spot02, D::West, S::Zoom29, {22, 262, 150, 96}},
        {S::Spot02, D::West, S::Zoom33, {201, 256, 108, 112}}, {S::Spot02, D::West, S::Zoom10, {328, 173, 101, 101}},
        {S::Spot02, D::West, S::Zoom12, {323, 153, 108, 112}},

        {S::Spot03, D::North, S::Zoom34, {91, 173, 332, 122}}, {S::Spot03, D::East, S::Zoom35, {94, 169, 111, 121}},
        {S::Spot03, D::East, S::Zoom41, {73, 132, 279, 160}},  {S::Spot03, D::South, S::Spot02, {194, 298, 125, 113}},
        {S::Spot03, D::West, S::Zoom35, {312, 173, 110, 109}}, {S::Spot03, D::West, S::Zoom47, {241, 127, 119, 153}},
    };
    for (auto spot : {S::Spot01, S::Spot02, S::Spot03}) {
        SCOPED_TRACE(EnumName(spot));
        // This is the full table for all four facings, so the node needs no turning and no flags
        // need setting.
        const auto& areas = w.model->GetState(spot).AllTapAreas();
        // Counts the rows of this spot: 7 for Spot01, 13 for Spot02 and 6 for Spot03.
        size_t expected = 0;
        for (const auto& row : rows) {
            if (row.spot != spot) continue;
            ++expected;
            const DirectionalState key{row.facing, row.target, 0};
            auto it = areas.find(key);
            // Stops the test when the key is missing, because the iterator is dereferenced next.
            ASSERT_NE(it, areas.end()) << Describe(key);
            EXPECT_EQ(it->second, row.area) << Describe(key);
        }
        // The loop finds missing or wrong areas. The size finds the opposite, an area in the scene
        // that has no row here.
        EXPECT_EQ(areas.size(), expected);
    }
}

// Hit tests at chosen points: the offer order decides overlaps, targets switched off cannot be
// hit, and the right and bottom edges of an area lie outside it.
TEST(SpotTables, TapsHitTheFirstOfferedTargetUnderThePoint) {
    struct Case {
        const char* why;
        State spot;
        Direction facing;
        std::vector<Flag> flags;
        int32_t x, y;
        State hit;  // None: no target
    };
    // Points are chosen at edges and overlaps. With GiveTrump at Spot02 North, (70, 200) lies in
    // Zoom10, x 0 to 81, and in Zoom11, x 62 to 452; Zoom10 is offered earlier and wins. Without
    // the flag the same point falls through to Zoom11. At (500, 200) Zoom11 does not reach, so
    // once Zoom22 is gone nothing is hit.
    const Case cases[] = {
        {"Spot01 N: top-left corner is inside", S::Spot01, D::North, {}, 0, 241, S::Zoom08},
        {"Spot01 N: right edge of Zoom08 is outside", S::Spot01, D::North, {}, 51, 300, S::None},
        {"Spot01 N: right edge of Zoom01 is outside", S::Spot01, D::North, {}, 452, 200, S::None},
        {"Spot01 N: bottom edge of Zoom01 is outside", S::Spot01, D::North, {}, 200, 348, S::None},
        {"Spot01 N", S::Spot01, D::North, {}, 200, 200, S::Zoom01},
        {"Spot01 N", S::Spot01, D::North, {}, 500, 300, S::Zoom05},
        {"Spot01 E: overlap goes to Zoom01", S::Spot01, D::East, {}, 200, 250, S::Zoom01},
        {"Spot01 E", S::Spot01, D::East, {}, 300, 150, S::Zoom05},
        {"Spot01 S: nothing to tap", S::Spot01, D::South, {}, 256, 256, S::None},
        {"Spot01 W: overlap goes to Zoom08", S::Spot01, D::West, {}, 200, 235, S::Zoom08},
        {"Spot01 W", S::Spot01, D::West, {}, 100, 300, S::Zoom01},
        // Spot02 North: the shared corner of Zoom10 and Zoom12
        {"Spot02 N: hole closed", S::Spot02, D::North, {}, 10, 200, S::None},
        {"Spot02 N: card handed over", S::Spot02, D::North, {F::GiveTrump}, 10, 200, S::Zoom10},
        {"Spot02 N: mouse ran", S::Spot02, D::North, {F::GiveTrump, F::RunMouse}, 10, 200, S::Zoom12},
        {"Spot02 N: Zoom11 below the hole", S::Spot02, D::North, {}, 70, 200, S::Zoom11},
        {"Spot02 N: Zoom10 over Zoom11", S::Spot02, D::North, {F::GiveTrump}, 70, 200, S::Zoom10},
        {"Spot02 N: Zoom12 over Zoom11", S::Spot02, D::North, {F::GiveTrump, F::RunMouse}, 70, 200, S::Zoom12},
        {"Spot02 N: Zoom14 over Zoom10 and Zoom11", S::Spot02, D::North, {F::GiveTrump}, 80, 230, S::Zoom14},
        {"Spot02 N: Zoom14 over Zoom12 and Zoom11", S::Spot02, D::North, {F::RunMouse}, 100, 230, S::Zoom14},
        {"Spot02 N: Zoom22 over Zoom11", S::Spot02, D::North, {}, 440, 200, S::Zoom22},
        {"Spot02 N: Zoom22 gone after the run", S::Spot02, D::North, {F::RunMouse}, 440, 200, S::Zoom11},
        {"Spot02 N: Zoom22 gone, outside Zoom11", S::Spot02, D::North, {F::RunMouse}, 500, 200, S::None},
        {"Spot02 N", S::Spot02, D::North, {}, 300, 350, S::Zoom24},
        {"Spot02 N: bottom edge of Zoom24", S::Spot02, D::North, {}, 300, 414, S::None},
        {"Spot02 E", S::Spot02, D::East, {}, 100, 200, S::Zoom22},
        {"Spot02 E: Zoom22 gone after the run", S::Spot02, D::East, {F::RunMouse}, 100, 200, S::None},
        {"Spot02 E", S::Spot02, D::East, {F::RunMouse}, 300, 300, S::Zoom26},
        {"Spot02 S", S::Spot02, D::South, {}, 197, 298, S::Spot01},
        {"Spot02 S: right edge", S::Spot02, D::South, {}, 319, 300, S::None},
        {"Spot02 W", S::Spot02, D::West, {}, 100, 300, S::Zoom29},
        {"Spot02 W", S::Spot02, D::West, {}, 250, 300, S::Zoom33},
        {"Spot02 W: hole closed", S::Spot02, D::West, {}, 350, 200, S::None},
        {"Spot02 W: card handed over", S::Spot02, D::West, {F::GiveTrump}, 350, 200, S::Zoom10},
        {"Spot02 W: mouse ran", S::Spot02, D::West, {F::GiveTrump, F::RunMouse}, 350, 200, S::Zoom12},
        {"Spot02 W: only Zoom12's area", S::Spot02, D::West, {F::GiveTrump}, 325, 160, S::None},
        {"Spot02 W: only Zoom12's area", S::Spot02, D::West, {F::RunMouse}, 325, 160, S::Zoom12},
        // Spot03
        {"Spot03 N", S::Spot03, D::North, {}, 200, 200, S::Zoom34},
        {"Spot03 E: Zoom35 inside Zoom41", S::Spot03, D::East, {}, 100, 200, S::Zoom35},
        {"Spot03 E", S::Spot03, D::East, {}, 300, 200, S::Zoom41},
        {"Spot03 E", S::Spot03, D::East, {}, 80, 140, S::Zoom41},
        {"Spot03 S", S::Spot03, D::South, {}, 200, 300, S::Spot02},
        {"Spot03 W: overlap goes to Zoom35", S::Spot03, D::West, {}, 320, 200, S::Zoom35},
        {"Spot03 W", S::Spot03, D::West, {}, 250, 150, S::Zoom47},
        {"Spot03 W: Zoom35 of the East view is not here", S::Spot03, D::West, {}, 100, 200, S::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.why) + " at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        auto world = NewWorld(c.flags);
        auto& node = world->model->GetState(c.spot);
        node.SetDirection(c.facing);
        // A miss gives a default target, which has no facing to compare, so it must not be built
        // from the case's facing.
        const DirectionalState expected = c.hit == S::None ? DirectionalState{} : DirectionalState{c.facing, c.hit, 0};
        // Asks the node for the hit alone, without the handler or a change of scene; the next test
        // covers the full tap.
        EXPECT_EQ(Describe(node.GetNextState(c.x, c.y)), Describe(expected));
    }
}

// A tap goes through the spot's handler to the scene it names; the handler dispatches every
// target the spot offers.
TEST(SpotTables, TappingAnOfferedTargetEntersItsScene) {
    struct Case {
        State spot;
        Direction facing;
        std::vector<Flag> flags;
        int32_t x, y;
        State scene;
    };
    // Moves from one spot to another are left out: they also turn the spot that is entered and
    // have tests of their own below.
    const Case cases[] = {
        {S::Spot01, D::North, {}, 200, 200, S::Zoom01},
        {S::Spot01, D::North, {}, 10, 300, S::Zoom08},
        {S::Spot01, D::East, {}, 300, 150, S::Zoom05},
        {S::Spot02, D::North, {}, 100, 230, S::Zoom14},
        {S::Spot02, D::North, {F::GiveTrump}, 10, 200, S::Zoom10},
        {S::Spot02, D::North, {F::RunMouse}, 10, 200, S::Zoom12},
        {S::Spot02, D::North, {}, 300, 100, S::Zoom11},
        {S::Spot02, D::North, {}, 440, 200, S::Zoom22},
        {S::Spot02, D::North, {}, 300, 350, S::Zoom24},
        {S::Spot02, D::East, {}, 300, 300, S::Zoom26},
        {S::Spot02, D::West, {}, 100, 300, S::Zoom29},
        {S::Spot02, D::West, {}, 250, 300, S::Zoom33},
        {S::Spot03, D::North, {}, 200, 200, S::Zoom34},
        {S::Spot03, D::East, {}, 100, 200, S::Zoom35},
        {S::Spot03, D::East, {}, 300, 200, S::Zoom41},
        {S::Spot03, D::West, {}, 250, 150, S::Zoom47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.spot)) + " facing " + std::string(EnumName(c.facing)) + " to " +
                     std::string(EnumName(c.scene)));
        auto world = NewWorld(c.flags);
        auto& node = world->model->GetState(c.spot);
        node.SetDirection(c.facing);
        // TapScene works on the current scene of the game, so turning the node alone would tap the
        // wrong view. The current direction must match as well, since it is what the history is
        // checked against.
        world->data->SetCurrentState(c.spot);
        world->data->SetCurrentDirection(c.facing);
        // The returned target tells what the tap hit, and the current state tells whether the
        // handler acted on it. A scene that is offered but not dispatched passes the first check
        // and fails the second.
        EXPECT_EQ(world->TapScene(c.x, c.y).State, c.scene);
        EXPECT_EQ(world->data->CurrentState(), c.scene);
        // The spot and its facing go on two parallel histories, one entry each. Going back needs
        // both to show the same view again.
        EXPECT_EQ(Names(world->data->StateHistories()), Names({c.spot}));
        EXPECT_EQ(world->data->DirectionHistories(), std::vector<Direction>{c.facing});
        // A plain move: no story on the way.
        EXPECT_TRUE(world->sound.sounds.empty());
        // A message here would mean that the handler ran a story step instead of a plain move.
        EXPECT_TRUE(world->navigator.messages.empty());
        EXPECT_EQ(node.Direction(), c.facing);
    }
}

TEST(SpotTables, LeavingSpot02SouthAlwaysArrivesAtSpot01FacingSouth) {
    // South is among the starting values too: a handler that turned Spot01 relative to its old
    // facing, rather than setting it, would fail in some of the rounds.
    for (auto before : {D::North, D::East, D::West, D::South}) {
        SCOPED_TRACE(std::string("Spot01 last faced ") + std::string(EnumName(before)));
        auto world = NewWorld({});
        // Gives Spot01 an old facing of its own. Nodes keep their facing while the player is
        // elsewhere, so without a forced turn on entry this one would show.
        world->model->GetState(S::Spot01).SetDirection(before);
        world->model->GetState(S::Spot02).SetDirection(D::South);
        world->data->SetCurrentState(S::Spot02);
        world->data->SetCurrentDirection(D::South);

        // The point (250, 350) is inside the exit, which spans x 197 to 318 and y 298 to 416.
        EXPECT_EQ(world->TapScene(250, 350).State, S::Spot01);

        EXPECT_EQ(world->data->CurrentState(), S::Spot01);
        EXPECT_EQ(world->model->GetState(S::Spot01).Direction(), D::South);
        EXPECT_EQ(world->data->CurrentDirection(), D::South);
        // The turn applies to the spot that is entered; the one left behind keeps its facing,
        // which the history also records.
        EXPECT_EQ(world->model->GetState(S::Spot02).Direction(), D::South);
        EXPECT_EQ(Names(world->data->StateHistories()), Names({S::Spot02}));
        EXPECT_EQ(world->data->DirectionHistories(), std::vector<Direction>{D::South});
        EXPECT_TRUE(world->sound.sounds.empty());
        EXPECT_TRUE(world->navigator.messages.empty());
        // The facing is in the saved game, not only in the node.
        world->Restart();
        // Restart loads the game from what was saved, so a facing that was set on the node but not
        // saved would be lost at this point.
        EXPECT_EQ(world->data->CurrentState(), S::Spot01);
        EXPECT_EQ(world->data->CurrentDirection(), D::South);
    }
}

TEST(SpotTables, LeavingSpot03SouthAlwaysArrivesAtSpot02FacingEast) {
    // East comes last as the case where the spot already faces the right way and the turn changes
    // nothing.
    for (auto before : {D::North, D::South, D::West, D::East}) {
        SCOPED_TRACE(std::string("Spot02 last faced ") + std::string(EnumName(before)));
        auto world = NewWorld({});
        world->model->GetState(S::Spot02).SetDirection(before);
        world->model->GetState(S::Spot03).SetDirection(D::South);
        world->data->SetCurrentState(S::Spot03);
        world->data->SetCurrentDirection(D::South);

        // The exit of this view is a little different, x 194 to 318 and y 298 to 410, and the same
        // point lies inside it.
        EXPECT_EQ(world->TapScene(250, 350).State, S::Spot02);

        EXPECT_EQ(world->data->CurrentState(), S::Spot02);
        // The facing on arrival differs from the one the player left in, so copying the old
        // direction across, which would do for the exit of Spot02, fails here.
        EXPECT_EQ(world->model->GetState(S::Spot02).Direction(), D::East);
        EXPECT_EQ(world->data->CurrentDirection(), D::East);
        EXPECT_EQ(Names(world->data->StateHistories()), Names({S::Spot03}));
        // The history holds the South of the spot that was left, not the East of the one entered.
        EXPECT_EQ(world->data->DirectionHistories(), std::vector<Direction>{D::South});
        EXPECT_TRUE(world->sound.sounds.empty());
        world->Restart();
        // Read after the restart, so East was in the saved game.
        EXPECT_EQ(world->data->CurrentDirection(), D::East);
    }
}

// Back from the spot entered that way: the spot we left is seen as it was left.
TEST_F(SpotsTest, BackFromASpotReturnsToTheFacingItWasLeftIn) {
    StandAt(S::Spot02, D::South);
    // Goes through the real exit, so the history is filled by the move itself and not by the test.
    w.TapScene(250, 350);
    ASSERT_EQ(w.data->CurrentState(), S::Spot01);
    w.model->GoBack(false);
    EXPECT_EQ(w.data->CurrentState(), S::Spot02);
    // The node and the data must agree again after going back, as they did when the spot was left.
    EXPECT_EQ(w.model->GetState(S::Spot02).Direction(), D::South);
    EXPECT_EQ(w.data->CurrentDirection(), D::South);
    // Going back takes its entry off the history, and with none left there is nowhere further back
    // to go.
    EXPECT_TRUE(w.data->StateHistories().empty());
}

TEST(SpotTables, ASpotKeepsItsFacingAcrossACloseUpAndBack) {
    struct Case {
        State spot;
        Direction facing;
        int32_t x, y;
        State closeUp;
    };
    // The points avoid overlaps, so the tap leads to the close-up named in the row. At Spot03
    // East, x = 300 is beyond Zoom35, which ends before 205, and inside Zoom41.
    const Case cases[] = {
        {S::Spot01, D::West, 100, 300, S::Zoom01},
        {S::Spot02, D::West, 250, 300, S::Zoom33},
        {S::Spot02, D::East, 300, 300, S::Zoom26},
        {S::Spot03, D::East, 300, 200, S::Zoom41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.spot)) + " via " + std::string(EnumName(c.closeUp)));
        auto world = NewWorld({});
        // The reference stays in use across the close-up: the spot is the same node after coming
        // back, not a new one.
        auto& node = world->model->GetState(c.spot);
        node.SetDirection(c.facing);
        world->data->SetCurrentState(c.spot);
        world->data->SetCurrentDirection(c.facing);
        world->TapScene(c.x, c.y);
        // Without this stop, a tap that missed would leave the player at the spot and going back
        // would prove nothing.
        ASSERT_EQ(world->data->CurrentState(), c.closeUp);
        world->model->GoBack(false);
        EXPECT_EQ(world->data->CurrentState(), c.spot);
        EXPECT_EQ(node.Direction(), c.facing);
        // The close-up is a scene of its own with its own current direction, so the spot's facing
        // has to be put back into the data as well.
        EXPECT_EQ(world->data->CurrentDirection(), c.facing);
    }
}

TEST_F(SpotsTest, FourTurnsReturnToTheStartAndEachTurnIsSaved) {
    for (auto spot : {S::Spot01, S::Spot02, S::Spot03}) {
        for (auto start : {D::North, D::East, D::South, D::West}) {
            SCOPED_TRACE(std::string(EnumName(spot)) + " from " + std::string(EnumName(start)));
            // Sets node and data afresh, so each round starts from a known facing whatever the
            // last one left.
            auto& node = StandAt(spot, start);
            std::vector<Direction> saved;
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(node.IsRightMovable());
                node.TurnRight();
                // The test does not write the direction here: the turn itself must have passed it
                // to the data.
                saved.push_back(w.data->CurrentDirection());
                EXPECT_EQ(saved.back(), node.Direction());
            }
            EXPECT_EQ(node.Direction(), start);
            const std::vector<Direction> clockwise = {D::North, D::East, D::South, D::West};
            std::vector<Direction> expected;
            // The directions number from North = 1, so subtracting 1 gives the place in the list.
            // Starting at East: (2 - 1 + 1) % 4 = 2 is South, then come West, North and, after the
            // fourth turn, East again.
            for (int i = 1; i <= 4; ++i) expected.push_back(clockwise[(ToInt(start) - 1 + i) % 4]);
            EXPECT_EQ(saved, expected);

            // The node is back at the start after four right turns, so the left turns begin from
            // the same facing with an empty record.
            saved.clear();
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(node.IsLeftMovable());
                node.TurnLeft();
                saved.push_back(w.data->CurrentDirection());
            }
            EXPECT_EQ(node.Direction(), start);
            expected.clear();
            // Adding 4 keeps the sum from going negative, where % would give a negative index.
            // From North the first left turn is (1 - 1 + 4 - 1) % 4 = 3, West, and the fourth is
            // 0, North again.
            for (int i = 1; i <= 4; ++i) expected.push_back(clockwise[(ToInt(start) - 1 + 4 - i) % 4]);
            EXPECT_EQ(saved, expected);
        }
    }
}

TEST_F(SpotsTest, ASpotWithoutACompassFacingHasNoPicture) {
    for (auto spot : {S::Spot01, S::Spot02, S::Spot03}) {
        SCOPED_TRACE(EnumName(spot));
        auto& node = w.model->GetState(spot);
        // None is what close-ups use as their facing, but a spot has one picture per compass
        // direction and no picture to fall back on.
        node.SetDirection(D::None);
        // Written out instead of using EXPECT_THROW because the text of the error is checked too.
        try {
            (void)node.GetBaseImage();
            // Reached when nothing was thrown; without it the test would pass silently in that
            // case.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Direction not found");
        }
        // The list starts with the base picture, so the same error comes out of here rather than
        // an empty list.
        EXPECT_THROW((void)node.GetImages(), std::invalid_argument);
        // Asking for targets is no error in this state: nothing is offered, so nothing can be
        // tapped.
        EXPECT_TRUE(node.GetTransitableStates().empty());
    }
}

TEST_F(SpotsTest, SpotsAreNotDispatchedToScenesTheyDoNotLeadTo) {
    // Spot03 does not lead to Spot01, nor Spot01 to Spot02: such a target changes nothing.
    StandAt(S::Spot03, D::South);
    // Hands the handler a target directly, past the hit test, because no tap at this spot could
    // produce it. Run carries the transition through to its end before the checks.
    w.Run(w.model->GetTransitionAsync({D::South, S::Spot01, 0}));
    EXPECT_EQ(w.data->CurrentState(), S::Spot03);
    // The real exits turn the spot they enter, so an unchanged facing shows that not even this
    // first half of a move took place. North is what Spot01 has had since the new game.
    EXPECT_EQ(w.model->GetState(S::Spot01).Direction(), D::North);

    // This turns Spot01, so its untouched facing had to be checked before.
    StandAt(S::Spot01, D::South);
    w.Run(w.model->GetTransitionAsync({D::South, S::Spot02, 0}));
    EXPECT_EQ(w.data->CurrentState(), S::Spot01);
    // No test step has turned Spot02, so it still has its first facing; the exit from Spot03 would
    // have turned it East.
    EXPECT_EQ(w.model->GetState(S::Spot02).Direction(), D::North);
}

}  // namespace
}  // namespace larkspur
