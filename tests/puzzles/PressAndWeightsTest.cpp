// The press-sequence boards (10, 14) and the weights board (13), pressed through the view tree.
#include <gtest/gtest.h>

#include "core/names/AudioNames.h"
#include "puzzles/Puzzle13View.h"
#include "puzzles/SequencePuzzleView.h"
#include "tests/puzzles/BoardTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays the press-sequence boards and the weights board by tapping buttons and slots through the
// view tree, then checks the input kept, the sounds made and the solves reported. PressRow gives
// the parameterised press tests an answer and a near miss for each board, while WeightsTest
// prepares its own flags and histories and fills the slots item by item. Both fixtures share
// BoardTest's world, open board and record of solves, so a test opens the board first and then
// taps or looks views up.
struct PressRow {
    int number;
    State puzzle;
    std::vector<int> answer;
    std::vector<int> wrong;  // as long as the answer, differing only in its last press
    std::string_view openingSound;
};

const PressRow kPressBoards[] = {
    {10, State::Puzzle10, {1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 1, 1}, AudioNames::OpenDrawer},
    {14, State::Puzzle14, {1, 0, 2, 1, 1, 0}, {1, 0, 2, 1, 1, 2}, AudioNames::OpenCover},
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as PressRow; failures then print the board number instead of raw bytes.
void PrintTo(const PressRow& row, std::ostream* os) { *os << "board " << row.number; }

class PressBoardTest : public BoardTest, public ::testing::WithParamInterface<PressRow> {
protected:
    void Press(int index) { Tap("Panel/Buttons/Button" + std::to_string(index)); }
    const SequencePuzzleView& Board() { return BehaviourOn<SequencePuzzleView>(""); }
};

TEST_P(PressBoardTest, AWrongSequenceResetsOnItsLastPressAndTheAnswerSolves) {
    const auto& row = GetParam();
    Open(row.number);
    // Stops one press short: of the six presses in the row five go in here, and the sixth is made
    // separately so that its sounds can be told apart from these.
    for (size_t i = 0; i + 1 < row.wrong.size(); ++i) Press(row.wrong[i]);
    EXPECT_EQ(Board().Input().size(), row.wrong.size() - 1);
    EXPECT_THAT(world.sound.SoundPaths(), ::testing::Each(std::string(AudioNames::Switch)));
    const size_t before = world.sound.sounds.size();
    Press(row.wrong.back());
    EXPECT_THAT(SoundsSince(before), ElementsAre(AudioNames::Switch, AudioNames::Reset));
    EXPECT_THAT(Board().Input(), IsEmpty());
    EXPECT_THAT(solved, IsEmpty());

    // The answer follows on the same open board, so it can succeed only if the reset really left
    // the input empty.
    for (int b : row.answer) Press(b);
    ASSERT_THAT(solved, ElementsAre(row.puzzle));
    // SoundAt gives -1 for a sound that has not been played; this has to be checked before the
    // clock moves on.
    EXPECT_EQ(SoundAt(row.openingSound), -1);
    AdvanceMs(1000);
    EXPECT_GE(SoundAt(row.openingSound) - solvedAtMs[0], 1000);

    // A press after the solve is one too many.
    const size_t after = world.sound.sounds.size();
    Press(0);
    EXPECT_THAT(SoundsSince(after), ElementsAre(AudioNames::Switch, AudioNames::Reset));
    EXPECT_THAT(Board().Input(), IsEmpty());
    EXPECT_THAT(solved, ElementsAre(row.puzzle));
}

TEST_P(PressBoardTest, PressesAreForgottenWhenTheBoardCloses) {
    const auto& row = GetParam();
    Open(row.number);
    // The first three presses and the last three below make up the whole answer, so a board that
    // remembered the first half would report a solve.
    for (size_t i = 0; i < 3; ++i) Press(row.answer[i]);
    board->Destroy();
    Frame();
    Open(row.number);
    for (size_t i = 3; i < row.answer.size(); ++i) Press(row.answer[i]);
    EXPECT_THAT(solved, IsEmpty());
    EXPECT_EQ(Board().Input().size(), row.answer.size() - 3);
}

INSTANTIATE_TEST_SUITE_P(Boards, PressBoardTest, ::testing::ValuesIn(kPressBoards),
                         [](const auto& info) { return "Puzzle" + std::to_string(info.param.number); });

// --- the weights ---

class WeightsTest : public BoardTest {
protected:
    WeightsTest() {
        for (Flag f : {Flag::GetCoin, Flag::GetSword, Flag::GetClub, Flag::GetGrail}) world.data->Set(f, true);
        // The two histories run in parallel, one direction for each state, with Zoom36 on top; the
        // solve is expected to take the top entry off both.
        world.data->StateHistories() = {State::Spot03, State::Zoom35, State::Zoom36};
        world.data->DirectionHistories() = {Direction::North, Direction::None, Direction::None};
    }
    void Put(Item item, int slot) {
        // The selection has to be made before the tap, since the tap acts on whatever is selected;
        // Item::None stands for an empty hand.
        world.model->SetSelectedItem(item);
        Tap("Panel/Slots/Slot" + std::to_string(slot));
    }
    // The pictures shown in a slot, by name.
    std::vector<std::string> Shown(int slot) {
        std::vector<std::string> names;
        View& s = Find("Panel/Slots/Slot" + std::to_string(slot));
        for (size_t i = 0; i < s.ChildCount(); ++i)
            if (s.Child(i).ActiveSelf()) names.push_back(s.Child(i).Name());
        return names;
    }
    bool Holds(Item item) const { return world.data->Items().Contains(item); }
    const Puzzle13View& Weights() { return BehaviourOn<Puzzle13View>(""); }
};

TEST_F(WeightsTest, OpeningHandsEveryFoundOrnamentBackAndEmptiesTheSlots) {
    // The bag starts without an ornament although all four found flags are set, so the ones seen
    // below can only have come from opening the board.
    world.data->SetItems(OrderedSet<Item>{Item::Carrot, Item::None});
    Open(13);
    for (Item i : Puzzle13View::Weights) EXPECT_TRUE(Holds(i)) << EnumName(i);
    for (int s = 0; s < 4; ++s) EXPECT_THAT(Shown(s), IsEmpty());
}

TEST_F(WeightsTest, AnOrnamentOnAnOccupiedSlotSwapsWithIt) {
    Open(13);
    Put(Item::Grail, 2);
    EXPECT_THAT(Shown(2), ElementsAre("Grail"));
    EXPECT_FALSE(Holds(Item::Grail));
    Put(Item::Coin, 2);
    EXPECT_THAT(Shown(2), ElementsAre("Coin"));
    EXPECT_TRUE(Holds(Item::Grail));
    EXPECT_FALSE(Holds(Item::Coin));
    EXPECT_THAT(Weights().Input(), ElementsAre(Item::None, Item::None, Item::Coin, Item::None));

    // Nothing selected: the ornament comes back; on an empty slot, or with anything but an ornament: a whiff.
    const size_t before = world.sound.sounds.size();
    Put(Item::None, 2);
    EXPECT_TRUE(Holds(Item::Coin));
    EXPECT_THAT(Shown(2), IsEmpty());
    Put(Item::None, 2);
    world.data->SetItems(OrderedSet<Item>{Item::Carrot, Item::Coin, Item::Sword, Item::Club, Item::Grail, Item::None});
    Put(Item::Carrot, 1);
    EXPECT_THAT(SoundsSince(before), ElementsAre(AudioNames::Get, AudioNames::Get, AudioNames::Whiff, AudioNames::Whiff));
    EXPECT_TRUE(Holds(Item::Carrot));
    EXPECT_THAT(Shown(1), IsEmpty());
}

TEST_F(WeightsTest, AFullWrongRowResetsAndGivesTheOrnamentsBack) {
    Open(13);
    Put(Item::Coin, 0);
    Put(Item::Sword, 1);
    Put(Item::Club, 2);
    // Counted after three placements, so the comparison covers just the fourth, which fills the
    // row and triggers the check.
    const size_t before = world.sound.sounds.size();
    Put(Item::Grail, 3);
    EXPECT_THAT(SoundsSince(before), ElementsAre(AudioNames::Knock, AudioNames::Reset));
    for (int s = 0; s < 4; ++s) EXPECT_THAT(Shown(s), IsEmpty());
    for (Item i : Puzzle13View::Weights) EXPECT_TRUE(Holds(i)) << EnumName(i);
    EXPECT_THAT(solved, IsEmpty());
    // A wrong row leaves all three history entries in place; a solve would leave two.
    EXPECT_EQ(world.data->StateHistories().size(), 3u);
}

TEST_F(WeightsTest, LightestToHeaviestSolvesAndLeavesTheBalanceCloseUpOffTheHistory) {
    Open(13);
    Put(Item::Club, 0);
    Put(Item::Grail, 1);
    Put(Item::Coin, 2);
    Put(Item::Sword, 3);
    ASSERT_THAT(solved, ElementsAre(State::Puzzle13));
    EXPECT_THAT(world.data->StateHistories(), ElementsAre(State::Spot03, State::Zoom35));
    EXPECT_EQ(world.data->DirectionHistories().size(), 2u);
    EXPECT_THAT(Shown(3), ElementsAre("Sword"));
    AdvanceMs(1000);
    EXPECT_GE(SoundAt(AudioNames::OpenDrawer) - solvedAtMs[0], 1000);
}

}  // namespace
}  // namespace larkspur::testing
