// The eleven switch boards, built from their cooked templates and tapped through the view tree:
// the answer solves, a wrong input does not, input is saved and restored, and the lock opens a
// second later even when the board is gone by then.
#include <gtest/gtest.h>

#include <functional>

#include "core/names/AudioNames.h"
#include "puzzles/SwitchBoards.h"
#include "puzzles/SwitchButtons.h"
#include "tests/puzzles/BoardTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct SwitchBoardRow {
    int number;
    State puzzle;
    std::vector<int> taps;         // how often to tap each button, from its first look: the answer
    std::string_view openingSound;  // empty: none
};

// The same taps as the board table of puzzles/README.md, which the room's clues follow.
const SwitchBoardRow kSwitchBoards[] = {
    {1, State::Puzzle01, {3, 2, 1, 4}, AudioNames::OpenShelf},
    {2, State::Puzzle02, {2, 3, 4, 2, 1}, AudioNames::OpenCover},
    {3, State::Puzzle03, {2, 10, 6, 6, 12}, AudioNames::OpenCover},
    {5, State::Puzzle05, {1, 8, 6, 5}, AudioNames::OpenDrawer},
    {6, State::Puzzle06, {3, 1, 9, 6, 3}, AudioNames::OpenPlastic},
    {7, State::Puzzle07, {4, 2, 6, 1}, AudioNames::OpenDrawer},
    {8, State::Puzzle08, {3, 0, 1, 2}, AudioNames::OpenBox},
    {9, State::Puzzle09, {2, 5, 4, 3}, AudioNames::OpenDrawer},
    {11, State::Puzzle11, {7, 6}, AudioNames::OpenDrawer},
    {12, State::Puzzle12, {5, 2, 1, 5}, AudioNames::OpenDrawer},
    {15, State::Puzzle15, {1, 2, 6, 5, 2}, {}},
};

void PrintTo(const SwitchBoardRow& row, std::ostream* os) { *os << "board " << row.number; }

class SwitchBoardTest : public BoardTest, public ::testing::WithParamInterface<SwitchBoardRow> {
protected:
    std::string ButtonPath(size_t i) const { return "Panel/Buttons/Button" + std::to_string(i); }
    std::vector<int32_t> SavedInput() const { return world.data->InputPuzzle(GetParam().number); }

    // Changes what the button's target shows, in the way its own kind of look would not; returns
    // whether the change is still there.
    static std::function<bool()> MarkLook(View& button) {
        if (auto* text = button.GetBehaviour<SwitchButtonText>()) {
            text->text->SetText("as drawn");
            return [text] { return text->text->Text() == "as drawn"; };
        }
        if (auto* image = button.GetBehaviour<SwitchButtonImage>()) {
            image->image->SetTexturePath("Textures/Puzzles/Tile112");
            return [image] { return image->image->TexturePath() == "Textures/Puzzles/Tile112"; };
        }
        auto* color = button.GetBehaviour<SwitchButtonColor>();
        color->image->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
        return [color] { return color->image->GetColor() == Color{0.5f, 0.5f, 0.5f, 1}; };
    }
};

TEST_P(SwitchBoardTest, TheAnswerSolvesOnceAndAWrongInputDoesNot) {
    const auto& row = GetParam();
    Open(row.number);
    const size_t last = row.taps.size() - 1;
    for (size_t i = 0; i < last; ++i) Tap(ButtonPath(i), row.taps[i]);
    Tap(ButtonPath(last), row.taps[last] - 1);
    EXPECT_THAT(solved, IsEmpty()) << "one tap short of the answer";

    const size_t soundsBefore = world.sound.sounds.size();
    Tap(ButtonPath(last));
    ASSERT_THAT(solved, ElementsAre(row.puzzle));
    EXPECT_THAT(SoundsSince(soundsBefore), ElementsAre(std::string(AudioNames::Switch)))
        << "a solve makes no sound of its own at once";
    std::vector<int32_t> expected(row.taps.begin(), row.taps.end());
    EXPECT_EQ(SavedInput(), expected);

    // One look further is wrong again and reports nothing more.
    Tap(ButtonPath(last));
    EXPECT_THAT(solved, ElementsAre(row.puzzle));
    const auto looks = static_cast<int32_t>(Find(ButtonPath(last)).GetBehaviour<SwitchButtonBase>()->LookCount());
    expected[last] = (expected[last] + 1) % looks;
    EXPECT_EQ(SavedInput(), expected);

    // The opening sound, a second of game time after the solve.
    AdvanceMs(1100);
    const int64_t at = SoundAt(row.openingSound);
    if (row.openingSound.empty()) {
        for (const auto& s : world.sound.sounds) EXPECT_EQ(s.what, AudioNames::Switch);
    } else {
        ASSERT_GE(at, 0) << row.openingSound << " was not played";
        EXPECT_GE(at - solvedAtMs[0], 1000);
        EXPECT_LT(at - solvedAtMs[0], 1000 + 17);
    }
}

TEST_P(SwitchBoardTest, ReopeningShowsTheSavedInputWithoutSoundOrSave) {
    const auto& row = GetParam();
    std::vector<int32_t> saved(row.taps.begin(), row.taps.end());
    saved.back() = 0;  // the last button untouched: its first look must stay as the template drew it
    world.data->SetInputPuzzle(row.number, saved);

    Create(row.number);
    // Mark the last button's look before the first frame; restoring index 0 must not redraw it.
    View& lastView = Find(ButtonPath(saved.size() - 1));
    const auto isMarked = MarkLook(lastView);
    Frame();

    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(Find(ButtonPath(i)).GetBehaviour<SwitchButtonBase>()->Index(), saved[i]) << "button " << i;
    EXPECT_TRUE(isMarked()) << "the untouched button's look was drawn again";
    EXPECT_THAT(world.sound.sounds, IsEmpty());
    EXPECT_THAT(solved, IsEmpty());
    EXPECT_EQ(SavedInput(), saved);

    // The restored board goes on from there: the last button's taps finish the answer.
    Tap(ButtonPath(saved.size() - 1), row.taps.back());
    EXPECT_THAT(solved, ElementsAre(row.puzzle));
}

INSTANTIATE_TEST_SUITE_P(Boards, SwitchBoardTest, ::testing::ValuesIn(kSwitchBoards),
                         [](const auto& info) { return "Puzzle" + std::to_string(info.param.number); });

// A restored look shows what its index says: the picture, the letter or the colour.
TEST_F(BoardTest, RestoredLooksShowTheirEntries) {
    world.data->SetInputPuzzle01({3, 2, 1, 4});
    Open(1);
    EXPECT_EQ(Find("Panel/Buttons/Button0/Look").GetImage()->TexturePath(), "Textures/Puzzles/MarkSquare");
    EXPECT_EQ(Find("Panel/Buttons/Button3/Look").GetImage()->TexturePath(), "Textures/Puzzles/MarkStar");
    board->Destroy();
    Frame();

    world.data->SetInputPuzzle03({2, 10, 6, 6, 12});
    Open(3);
    std::string word;
    for (int i = 0; i < 5; ++i) word += Find("Panel/Buttons/Button" + std::to_string(i)).GetLabel()->Text();
    EXPECT_EQ(word, "BUNNY");
    board->Destroy();
    Frame();

    world.data->SetInputPuzzle08({3, 0, 1, 2});
    Open(8);
    EXPECT_EQ(Find("Panel/Buttons/Button0").GetImage()->GetColor(), Color::FromHtml("#5FAA58FF"));
    EXPECT_EQ(Find("Panel/Buttons/Button3").GetImage()->GetColor(), Color::FromHtml("#F2C53DFF"));
}

// A damaged saved value leaves that button at its first look; the others restore and the board works.
TEST_F(BoardTest, ASavedIndexOutsideTheLooksIsLoggedAndSkipped) {
    LogRecorder log;
    world.data->SetInputPuzzle11({7, 42});
    Open(11);
    EXPECT_EQ(Find("Panel/Buttons/Button0").GetLabel()->Text(), "7");
    EXPECT_EQ(Find("Panel/Buttons/Button1").GetLabel()->Text(), "0");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], ::testing::HasSubstr("index 42"));
    Tap("Panel/Buttons/Button1", 6);
    EXPECT_THAT(solved, ElementsAre(State::Puzzle11));
}

// Words must be complete: a letter button left at its first look stops the check, even if its
// text matched. Puzzle 15 has no such rule and compares the texts only.
TEST_F(BoardTest, ABlankLetterStopsTheWordCheckOnlyWhereTheWordMustBeComplete) {
    Open(3);
    Find("Panel/Buttons/Button4").GetLabel()->SetText("Y");  // as if its first look were the right letter
    Tap("Panel/Buttons/Button0", 2);
    Tap("Panel/Buttons/Button1", 10);
    Tap("Panel/Buttons/Button2", 6);
    Tap("Panel/Buttons/Button3", 6);
    EXPECT_EQ(BehaviourOn<SwitchButtonText>("Panel/Buttons/Button4").Text(), "Y");
    EXPECT_THAT(solved, IsEmpty());
    board->Destroy();
    Frame();

    Open(15);
    Find("Panel/Buttons/Button4").GetLabel()->SetText("E");
    Tap("Panel/Buttons/Button0", 1);
    Tap("Panel/Buttons/Button1", 2);
    Tap("Panel/Buttons/Button2", 6);
    Tap("Panel/Buttons/Button3", 5);
    EXPECT_THAT(solved, ElementsAre(State::Puzzle15));
}

TEST_F(BoardTest, Board02PutsTheBoxInsideOnTheHistoryBeforeReporting) {
    world.data->StateHistories() = {State::Spot01, State::Zoom05};
    world.data->DirectionHistories() = {Direction::North, Direction::None};
    std::vector<State> topWhenReported;
    subscriptions += world.model->PuzzleSolved().Subscribe(
        [&](const State&) { topWhenReported.push_back(world.data->StateHistories().back()); });
    Open(2);
    const int taps[] = {2, 3, 4, 2, 1};
    for (int i = 0; i < 5; ++i) Tap("Panel/Buttons/Button" + std::to_string(i), taps[i]);
    ASSERT_THAT(solved, ElementsAre(State::Puzzle02));
    EXPECT_THAT(topWhenReported, ElementsAre(State::Zoom06));
    EXPECT_THAT(world.data->StateHistories(), ElementsAre(State::Spot01, State::Zoom05, State::Zoom06));
    EXPECT_THAT(world.data->DirectionHistories(), ElementsAre(Direction::North, Direction::None, Direction::None));
}

TEST_F(BoardTest, TheOpeningSoundStillPlaysAfterTheBoardIsGone) {
    Open(1);
    const int taps[] = {3, 2, 1, 4};
    for (int i = 0; i < 4; ++i) Tap("Panel/Buttons/Button" + std::to_string(i), taps[i]);
    ASSERT_THAT(solved, ElementsAre(State::Puzzle01));
    // The solved sequence leaves the puzzle scene, and the redraw destroys the board.
    const Ref<View> gone = board->GetRef();
    board->Destroy();
    Frame();
    EXPECT_FALSE(gone);
    EXPECT_EQ(layer->ChildCount(), 0u);
    AdvanceMs(1000);
    EXPECT_GE(SoundAt(AudioNames::OpenShelf), solvedAtMs[0] + 1000);
}

TEST_F(BoardTest, ATemplateWithTheWrongNumberOfButtonsIsRefusedByName) {
    library.LoadFromText("Prefabs/Puzzles/Short", R"({
        "name": "Short",
        "behaviours": [ { "class": "Puzzle11View", "fields": { "buttons": ["A"] } } ],
        "children": [ { "name": "A", "text": { "text": "0" }, "behaviours": [
            { "class": "SwitchButtonText", "fields": { "texts": ["0", "1"] } } ] } ]
    })");
    try {
        library.Instantiate("Prefabs/Puzzles/Short", *layer);
        FAIL() << "a board with too few buttons was created";
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Puzzle11View"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("1 buttons, the puzzle keeps 2 entries"));
    }
}

}  // namespace
}  // namespace larkspur::testing
