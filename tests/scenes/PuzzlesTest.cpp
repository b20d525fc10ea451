// The fifteen puzzle scenes: plain backgrounds without targets, and the solved path through the
// game model (analytics, the wait, the solved flag, back to the close-up without a fade), with
// the boards that rewrite the history first (02 and 13) and the last puzzle that ends the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scenes/SceneTable.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using D = Direction;
using S = State;

struct PuzzleRow {
    State puzzle;
    StateImage image;
    Flag solved;
    State closeUp;  // where it is entered from
};

// Play goes on in the close-up on top of the history: the one it was entered from, unless the
// board rewrote the history (02 and 13, tested on their own). Puzzle04 is entered from Zoom03 or
// Zoom04; in play its dial runs its own solved sequence, but the handler still follows the
// pattern when the model calls it.
const PuzzleRow kPuzzles[] = {
    {S::Puzzle01, StateImage::Puzzle01, Flag::SolvedPuzzle01, S::Zoom09},
    {S::Puzzle02, StateImage::Puzzle02, Flag::SolvedPuzzle02, S::Zoom05},
    {S::Puzzle03, StateImage::Puzzle03, Flag::SolvedPuzzle03, S::Zoom02},
    {S::Puzzle04, StateImage::Puzzle04, Flag::SolvedPuzzle04, S::Zoom04},
    {S::Puzzle05, StateImage::Puzzle05, Flag::SolvedPuzzle05, S::Zoom31},
    {S::Puzzle06, StateImage::Puzzle06, Flag::SolvedPuzzle06, S::Zoom17},
    {S::Puzzle07, StateImage::Puzzle07, Flag::SolvedPuzzle07, S::Zoom32},
    {S::Puzzle08, StateImage::Puzzle08, Flag::SolvedPuzzle08, S::Zoom28},
    {S::Puzzle09, StateImage::Puzzle09, Flag::SolvedPuzzle09, S::Zoom39},
    {S::Puzzle10, StateImage::Puzzle10, Flag::SolvedPuzzle10, S::Zoom40},
    {S::Puzzle11, StateImage::Puzzle11, Flag::SolvedPuzzle11, S::Zoom45},
    {S::Puzzle12, StateImage::Puzzle12, Flag::SolvedPuzzle12, S::Zoom46},
    {S::Puzzle13, StateImage::Puzzle13, Flag::SolvedPuzzle13, S::Zoom36},
    {S::Puzzle14, StateImage::Puzzle14, Flag::SolvedPuzzle14, S::Zoom30},
    {S::Puzzle15, StateImage::Puzzle15, Flag::SolvedPuzzle15, S::Zoom14},
};

std::vector<std::string> Names(const std::vector<State>& states) {
    std::vector<std::string> out;
    for (auto s : states) out.emplace_back(EnumName(s));
    return out;
}

std::vector<std::string> SetFlags(const DataModel& data) {
    std::vector<std::string> out;
    for (const auto& f : kFlags)
        if (data.Get(f.flag)) out.emplace_back(f.name);
    return out;
}

// What the game page sees while a puzzle is solved: input switches, scene changes (with whether
// the fade is skipped) and animations.
struct Observed {
    explicit Observed(GameModel& model) {
        subs += model.InteractableChanged().Subscribe([this](bool v) { interactable.push_back(v); });
        subs += model.StateChanged().Subscribe([this, &model](State s) { changes.push_back({s, model.SkipFade()}); });
        subs += model.PuzzleSolved().Subscribe([this](State s) { solved.push_back(s); });
        subs += model.AnimationChanged().Subscribe(
            [this](AnimationType a) { animations.push_back({testing::NowMs(), std::string(EnumName(a))}); });
    }
    std::vector<bool> interactable;
    std::vector<std::pair<State, bool>> changes;
    std::vector<State> solved;
    std::vector<testing::TimedEvent> animations;
    SubscriptionBag subs;
};

class PuzzlesTest : public ::testing::Test {
protected:
    void SetUp() override { w.NewGame(); }

    // Stands the player in `puzzle` as if it had been entered by a tap from `closeUp`, which was
    // itself entered from `spot` facing `facing`.
    void EnterPuzzle(State puzzle, State closeUp, State spot = S::Spot02, Direction facing = D::West) {
        auto& data = *w.data;
        data.StateHistories() = {spot, closeUp};
        data.DirectionHistories() = {facing, D::None};
        data.SaveHistories();
        data.SetCurrentState(puzzle);
        data.SetCurrentDirection(D::None);
    }

    testing::TestWorld w{RoomScenes()};
};

TEST_F(PuzzlesTest, PuzzleScenesArePlainBackgroundsWithoutTargets) {
    EXPECT_EQ(w.model->LastPuzzle(), S::Puzzle15);
    for (const auto& row : kPuzzles) {
        SCOPED_TRACE(EnumName(row.puzzle));
        auto& node = w.model->GetState(row.puzzle);
        EXPECT_NE(dynamic_cast<PuzzleBase*>(&node), nullptr);
        EXPECT_EQ(node.State(), row.puzzle);
        EXPECT_EQ(node.Direction(), D::None);
        EXPECT_TRUE(node.Directions().empty());
        EXPECT_FALSE(node.IsLeftMovable());
        EXPECT_FALSE(node.IsRightMovable());
        EXPECT_EQ(node.GetBaseImage(), row.image);
        EXPECT_EQ(node.GetImages(), std::vector<StateImage>{row.image});
        EXPECT_TRUE(node.GetTransitableStates().empty());
        EXPECT_TRUE(node.AllTapAreas().empty());
        EXPECT_TRUE(node.GetTapAreas().empty());
        EXPECT_EQ(node.GetAnimation(), AnimationType::None);
        EXPECT_EQ(EnumName(row.image), EnumName(row.puzzle));
    }
}

// A tap beside the board finds nothing: the whiff sound, no scene change, no history.
TEST_F(PuzzlesTest, TapsOnAPuzzleSceneFindNoTarget) {
    for (const auto& row : kPuzzles) {
        SCOPED_TRACE(EnumName(row.puzzle));
        EnterPuzzle(row.puzzle, row.closeUp);
        w.sound.sounds.clear();
        for (auto [x, y] : {std::pair{0, 0}, std::pair{256, 256}, std::pair{511, 511}, std::pair{100, 400}}) {
            EXPECT_TRUE(w.TapScene(x, y).IsNone());
        }
        EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>(4, "Audios/Common/whiff"));
        EXPECT_EQ(w.data->CurrentState(), row.puzzle);
        EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot02, row.closeUp}));
    }
}

// Puzzle handlers dispatch nothing, whatever target they are handed.
TEST_F(PuzzlesTest, PuzzleHandlersDispatchNoTarget) {
    for (const auto& row : kPuzzles) {
        SCOPED_TRACE(EnumName(row.puzzle));
        EnterPuzzle(row.puzzle, row.closeUp);
        auto& handler = w.model->GetTransition(row.puzzle);
        for (auto target : {row.closeUp, S::Spot01, row.puzzle}) {
            w.Run(handler.TransitAsync({D::None, target, 0}, w.model->GetState(target)));
            EXPECT_EQ(w.data->CurrentState(), row.puzzle);
        }
        EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot02, row.closeUp}));
        EXPECT_TRUE(SetFlags(*w.data).empty());
    }
}

// Every puzzle but the last: one analytics event named after the scene, 1000 ms, then exactly its
// own flag, and back to the close-up it came from without a fade, one history entry fewer.
TEST(PuzzleSolved, EachPuzzleSetsItsOwnFlagAndReturnsToItsCloseUpWithoutAFade) {
    for (const auto& row : kPuzzles) {
        if (row.puzzle == S::Puzzle15) continue;  // the ending, below
        SCOPED_TRACE(EnumName(row.puzzle));
        testing::TestWorld w(RoomScenes());
        w.NewGame();
        w.data->StateHistories() = {S::Spot03, S::Zoom41, row.closeUp};
        w.data->DirectionHistories() = {D::East, D::None, D::None};
        w.data->SaveHistories();
        w.data->SetCurrentState(row.puzzle);
        w.data->SetCurrentDirection(D::None);
        Observed seen(*w.model);
        const int64_t start = w.NowMs();

        w.model->SolvePuzzle(row.puzzle);
        const int64_t took = w.Run(w.model->GetSolvedAsync());

        EXPECT_EQ(seen.solved, std::vector<State>{row.puzzle});
        ASSERT_EQ(w.analytics.events.size(), 1u);
        EXPECT_EQ(w.analytics.events[0].what, EnumName(row.puzzle));
        EXPECT_EQ(w.analytics.events[0].atMs, start);
        EXPECT_GE(took, 1000);
        EXPECT_LE(took, 1000 + 17);  // within one frame

        const std::string own(kFlags[static_cast<size_t>(row.solved)].name);
        EXPECT_EQ(SetFlags(*w.data), std::vector<std::string>{own});
        EXPECT_EQ(w.data->CurrentState(), row.closeUp);
        EXPECT_EQ(w.data->CurrentDirection(), D::None);
        EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot03, S::Zoom41}));
        EXPECT_EQ(w.data->DirectionHistories(), (std::vector<Direction>{D::East, D::None}));
        ASSERT_EQ(seen.changes.size(), 1u);
        EXPECT_EQ(seen.changes[0], std::make_pair(row.closeUp, true));
        EXPECT_FALSE(w.model->SkipFade());
        EXPECT_EQ(seen.interactable, (std::vector<bool>{false, true}));
        EXPECT_TRUE(w.navigator.navigations.empty());
        EXPECT_TRUE(w.sound.sounds.empty());

        // All of it is in the saved game at once.
        w.Restart();
        EXPECT_TRUE(w.data->Get(row.solved));
        EXPECT_EQ(w.data->CurrentState(), row.closeUp);
        EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot03, S::Zoom41}));
    }
}

// Board 02 puts Zoom06 (facing None) on the history before it reports, so play goes on in Zoom06
// and the back button then leads to Zoom05 and on to the spot.
TEST_F(PuzzlesTest, Puzzle02ContinuesInZoom06AndBackLeadsToZoom05) {
    EnterPuzzle(S::Puzzle02, S::Zoom05, S::Spot01, D::East);
    Observed seen(*w.model);

    w.data->StateHistories().push_back(S::Zoom06);
    w.data->DirectionHistories().push_back(D::None);
    w.model->SolvePuzzle(S::Puzzle02);
    w.Run(w.model->GetSolvedAsync());

    EXPECT_EQ(w.analytics.events.size(), 1u);
    EXPECT_TRUE(w.data->SolvedPuzzle02());
    EXPECT_EQ(w.data->CurrentState(), S::Zoom06);
    EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot01, S::Zoom05}));
    EXPECT_EQ(w.data->DirectionHistories(), (std::vector<Direction>{D::East, D::None}));
    ASSERT_EQ(seen.changes.size(), 1u);
    EXPECT_EQ(seen.changes[0], std::make_pair(S::Zoom06, true));

    // The rewritten history is what was saved.
    w.Restart();
    EXPECT_EQ(w.data->CurrentState(), S::Zoom06);
    EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot01, S::Zoom05}));
    EXPECT_EQ(w.data->DirectionHistories(), (std::vector<Direction>{D::East, D::None}));

    w.model->GoBack(false);
    EXPECT_EQ(w.data->CurrentState(), S::Zoom05);
    EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot01}));
    w.model->GoBack(false);
    EXPECT_EQ(w.data->CurrentState(), S::Spot01);
    EXPECT_EQ(w.model->GetState(S::Spot01).Direction(), D::East);
    EXPECT_EQ(w.data->CurrentDirection(), D::East);
    EXPECT_TRUE(w.data->StateHistories().empty());
    EXPECT_TRUE(w.data->DirectionHistories().empty());
}

// Board 13 takes Zoom36 off the history when it reports, so play goes on in Zoom35. The flag is
// set before going back, so the weights on the scales do not come back to the item bar.
TEST_F(PuzzlesTest, Puzzle13ContinuesInZoom35AndKeepsTheWeights) {
    auto& data = *w.data;
    data.StateHistories() = {S::Spot03, S::Zoom35, S::Zoom36};
    data.DirectionHistories() = {D::East, D::None, D::None};
    data.SaveHistories();
    data.SetCurrentState(S::Puzzle13);
    data.SetCurrentDirection(D::None);
    for (auto f : {Flag::GetCoin, Flag::GetSword, Flag::GetClub, Flag::GetGrail, Flag::GetScrew}) data.Set(f, true);
    w.model->RestoreItems();
    // The board placed all four weights.
    for (auto item : {Item::Club, Item::Grail, Item::Coin, Item::Sword}) w.model->RemoveItem(item);
    Observed seen(*w.model);

    w.model->SolvePuzzle(S::Puzzle13);
    data.StateHistories().pop_back();
    data.DirectionHistories().pop_back();
    w.Run(w.model->GetSolvedAsync());

    EXPECT_EQ(w.analytics.events.size(), 1u);
    EXPECT_EQ(w.analytics.events[0].what, "Puzzle13");
    EXPECT_TRUE(data.SolvedPuzzle13());
    EXPECT_EQ(data.CurrentState(), S::Zoom35);
    EXPECT_EQ(Names(data.StateHistories()), Names({S::Spot03}));
    EXPECT_EQ(data.DirectionHistories(), std::vector<Direction>{D::East});
    ASSERT_EQ(seen.changes.size(), 1u);
    EXPECT_EQ(seen.changes[0], std::make_pair(S::Zoom35, true));
    EXPECT_EQ(data.Items().Values(), (std::vector<Item>{Item::Screw, Item::None}));

    w.Restart();
    EXPECT_EQ(w.data->CurrentState(), S::Zoom35);
    EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot03}));
    EXPECT_EQ(w.data->Items().Values(), (std::vector<Item>{Item::Screw, Item::None}));
}

// The last puzzle ends the game: its handler does not run, so its flag stays unset and the saved
// scene stays the puzzle; the ending's sounds come 1000, 850, 2500, 100 and 2300 ms apart.
TEST_F(PuzzlesTest, Puzzle15RunsTheEndingInsteadOfItsHandler) {
    EnterPuzzle(S::Puzzle15, S::Zoom14, S::Spot02, D::North);
    Observed seen(*w.model);
    const int64_t start = w.NowMs();

    w.model->SolvePuzzle(S::Puzzle15);
    w.Run(w.model->GetSolvedAsync());

    ASSERT_EQ(w.analytics.events.size(), 1u);
    EXPECT_EQ(w.analytics.events[0], (testing::TimedEvent{start, "Puzzle15"}));
    ASSERT_EQ(w.sound.SoundPaths(),
              (std::vector<std::string>{"Audios/Common/clear", "Audios/Common/bingo", "Audios/Common/roll"}));
    ASSERT_EQ(w.sound.music.size(), 1u);
    EXPECT_EQ(w.sound.music[0].what, "stop");
    ASSERT_EQ(seen.animations.size(), 1u);
    EXPECT_EQ(seen.animations[0].what, "Ending");
    EXPECT_EQ(w.model->CurrentAnimation(), AnimationType::None);
    ASSERT_EQ(w.navigator.navigations.size(), 1u);
    // Faded, no interstitial.
    EXPECT_EQ(w.navigator.navigations[0].what, "Prefabs/Pages/EndingPage fade");
    EXPECT_FLOAT_EQ(w.navigator.transition.duration, 1.0f);
    EXPECT_EQ(w.navigator.transition.color, *Color::FromHtml("#FFFFFFFF"));

    // Each wait lasts its length, rounded up to the next frame.
    const std::vector<std::pair<const char*, int64_t>> steps = {
        {"music stops and clear plays", w.sound.music[0].atMs},
        {"clear", w.sound.sounds[0].atMs},
        {"bingo", w.sound.sounds[1].atMs},
        {"roll", w.sound.sounds[2].atMs},
        {"ending animation", seen.animations[0].atMs},
        {"ending page", w.navigator.navigations[0].atMs},
    };
    const int64_t waits[] = {1000, 0, 850, 2500, 100, 2300};
    int64_t previous = start;
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].first);
        EXPECT_GE(steps[i].second - previous, waits[i]);
        EXPECT_LE(steps[i].second - previous, waits[i] + 17);
        if (waits[i] == 0) {
            EXPECT_EQ(steps[i].second, previous);
        }
        previous = steps[i].second;
    }

    EXPECT_FALSE(w.data->SolvedPuzzle15());
    EXPECT_TRUE(SetFlags(*w.data).empty());
    EXPECT_EQ(w.data->CurrentState(), S::Puzzle15);
    EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot02, S::Zoom14}));
    EXPECT_TRUE(seen.changes.empty());
    // The navigator gives input back once the ending page is up.
    EXPECT_EQ(seen.interactable, std::vector<bool>{false});
}

// Back without solving: the fade is kept, the flag stays unset; also after continuing a saved
// game that was left inside the puzzle.
TEST_F(PuzzlesTest, LeavingAPuzzleWithBackLeavesItUnsolved) {
    EnterPuzzle(S::Puzzle09, S::Zoom39, S::Spot03, D::North);
    w.Restart();
    ASSERT_EQ(w.data->CurrentState(), S::Puzzle09);
    ASSERT_TRUE(w.model->IsBackMovable());
    Observed seen(*w.model);

    w.model->GoBack(false);

    EXPECT_EQ(w.data->CurrentState(), S::Zoom39);
    ASSERT_EQ(seen.changes.size(), 1u);
    EXPECT_EQ(seen.changes[0], std::make_pair(S::Zoom39, false));
    EXPECT_FALSE(w.data->SolvedPuzzle09());
    EXPECT_TRUE(w.analytics.events.empty());
    EXPECT_EQ(Names(w.data->StateHistories()), Names({S::Spot03}));
}

}  // namespace
}  // namespace larkspur
