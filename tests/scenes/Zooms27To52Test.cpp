// The close-ups of the second half: which target wins where areas overlap, what each scene shows
// as the story flags change, which flags a look sets and which a tap sets, the counting taps of
// Zoom31 and Zoom38, the weights laid in Zoom36, the rabbit's trump card and the items picked up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/AudioNames.h"
#include "scenes/SceneTable.h"
#include "scenes/zooms/Zoom31.h"
#include "scenes/zooms/Zoom36.h"
#include "scenes/zooms/Zoom38.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TestNames.h"

namespace larkspur {
namespace {

using D = Direction;
using S = State;
using I = StateImage;
using F = Flag;

// Kept as std::string so that a braced vector of them compares directly with the paths
// SoundPaths() returns.
const std::string kGet(AudioNames::Get);
const std::string kWhiff(AudioNames::Whiff);
const std::string kOpenBox(AudioNames::OpenBox);

std::string Name(S s) { return std::string(EnumName(s)); }

// Compares pictures by name so that a failed check prints readable text. The order is kept, so
// comparing two lists also checks the drawing order.
std::vector<std::string> Names(const std::vector<StateImage>& images) {
    std::vector<std::string> out;
    for (auto i : images) out.emplace_back(EnumName(i));
    return out;
}

// The table is indexed by the flag's numeric value, so the names are right only while kFlags keeps
// the order of the enum.
std::string FlagNames(const std::vector<Flag>& flags) {
    std::string out;
    for (auto f : flags) out += std::string(kFlags[static_cast<size_t>(f)].name) + " ";
    return out.empty() ? "(no flags)" : out;
}

// The See… flags, which only looking (or laying a weight) may set.
std::vector<Flag> SeeFlags() {
    // Collected by name prefix instead of being listed by hand, so a newly added See… flag is
    // covered by the look test without a change here.
    std::vector<Flag> out;
    for (const auto& f : kFlags)
        if (f.name.starts_with("See")) out.push_back(f.flag);
    return out;
}

// gtest builds a new fixture object for each test, so flags, items, histories and the nodes'
// counters never carry over from one test to the next.
class Zooms27To52Test : public ::testing::Test {
protected:
    void SetUp() override { w.NewGame(); }

    // Writes the flags straight into the game data. No puzzle is played and no tap is made, so
    // neither sounds nor items come with them.
    void SetFlags(const std::vector<Flag>& flags) {
        for (auto f : flags) w.data->Set(f, true);
    }
    // Moves to the scene without a handler running and without adding to the histories. Tests that
    // depend on what happens on entry tap their way in from the neighbouring scene instead.
    void Enter(S scene) { w.data->SetCurrentState(scene); }
    // Puts `item` in the item bar without leaving its pick-up sound in the record.
    void Hold(Item item) {
        // Clears the whole sound record, not just the last entry. A Hold in the middle of a test
        // therefore also drops the sounds of earlier taps, so check those before calling it.
        w.model->AddItem(item);
        w.sound.sounds.clear();
    }
    // Item::None stands for an empty hand.
    void Select(Item item) { w.model->SetSelectedItem(item); }
    // The held items in bar order with the empty slots left out. Comparing the result as a list
    // also checks where an item ended up, not only that it is there.
    std::vector<Item> Inventory() const {
        std::vector<Item> out;
        for (auto i : w.data->Items().Values())
            if (i != Item::None) out.push_back(i);
        return out;
    }
    // Not a plain read: GetImages counts as looking at the scene and can set See… flags. Check
    // that such a flag is still unset before calling this.
    std::vector<std::string> ImagesOf(S scene) { return Names(w.model->GetState(scene).GetImages()); }
    S Current() const { return w.data->CurrentState(); }
    template <typename Node>
    Node& NodeOf() {
        // Casting to a reference makes a wrong scene class throw std::bad_cast, so a mismatch
        // between table and type fails at once instead of giving a null pointer.
        return dynamic_cast<Node&>(w.model->GetState(TransitionSlot<Node>::kState));
    }

    testing::TestWorld w{RoomScenes()};
};

// --- hit tests: overlaps, priorities and targets switched by progress --------------------------

struct HitCase {
    S scene;
    std::vector<Flag> flags;
    int32_t x, y;
    S expected;  // None: the tap finds nothing
};

// gtest prints the parameter through this operator when a case fails, so the message names the
// scene, the flags and the point.
std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << Name(c.scene) << " with " << FlagNames(c.flags) << "at (" << c.x << ", " << c.y << ")";
}

class Zooms27To52HitTest : public ::testing::TestWithParam<HitCase> {};

// Only asks for the target and runs no transition, so a case says where a tap would lead and
// nothing about what it would do.
TEST_P(Zooms27To52HitTest, TapFindsTheExpectedTarget) {
    const auto& c = GetParam();
    // Each case gets its own world, because the flags it sets would change the targets of later
    // cases.
    testing::TestWorld w(RoomScenes());
    w.NewGame();
    for (auto f : c.flags) w.data->Set(f, true);
    const auto target = w.model->GetState(c.scene).GetNextState(c.x, c.y);
    if (c.expected == S::None) {
        EXPECT_TRUE(target.IsNone()) << "hit " << Name(target.State);
    } else {
        // The whole value is compared, so a target that names the right scene but carries a
        // direction or another third value fails too.
        EXPECT_EQ(target, DirectionalState(D::None, c.expected, 0)) << "hit " << Name(target.State);
    }
}

// Many cases come in pairs around an edge or a flag. In Zoom29, y 233 still gives Zoom30 and y 234
// gives Zoom31; x 257 gives Zoom31 and x 258 gives Zoom32. In Zoom36, the point (200, 450) gives
// the puzzle while it is unsolved and the scene itself afterwards, but at y 490 nothing is left
// once it is solved. A target equal to the scene means that the tap is handled on the spot.
INSTANTIATE_TEST_SUITE_P(
    OverlapsAndPriorities, Zooms27To52HitTest,
    ::testing::Values(
        // Zoom29: Zoom30 wins the four-pixel strip it shares with Zoom31; x 258 is Zoom32's.
        HitCase{S::Zoom29, {}, 200, 230, S::Zoom30}, HitCase{S::Zoom29, {}, 200, 233, S::Zoom30},
        HitCase{S::Zoom29, {}, 200, 234, S::Zoom31}, HitCase{S::Zoom29, {}, 257, 300, S::Zoom31},
        HitCase{S::Zoom29, {}, 258, 300, S::Zoom32}, HitCase{S::Zoom29, {}, 300, 469, S::None},
        // Zoom30 and Zoom32: the puzzle only until it is solved.
        HitCase{S::Zoom30, {}, 100, 200, S::Puzzle14}, HitCase{S::Zoom30, {F::SolvedPuzzle14}, 100, 200, S::None},
        HitCase{S::Zoom32, {}, 200, 200, S::Puzzle07}, HitCase{S::Zoom32, {F::SolvedPuzzle07}, 200, 200, S::None},
        // The rectangles leading back to Zoom30 / Zoom38 are never live.
        HitCase{S::Zoom31, {F::SolvedPuzzle05}, 300, 60, S::None},
        HitCase{S::Zoom32, {F::SolvedPuzzle07}, 50, 80, S::None},
        HitCase{S::Zoom39, {F::SolvedPuzzle09, F::GetCoin}, 300, 50, S::None},
        HitCase{S::Zoom40, {F::SolvedPuzzle10, F::GetSword}, 100, 50, S::None},
        // Zoom31: the puzzle alone, then the whole scene.
        HitCase{S::Zoom31, {}, 200, 200, S::Puzzle05}, HitCase{S::Zoom31, {}, 120, 130, S::None},
        HitCase{S::Zoom31, {F::SolvedPuzzle05}, 200, 200, S::Zoom31},
        HitCase{S::Zoom31, {F::SolvedPuzzle05}, 120, 130, S::Zoom31},
        // Zoom33: exactly one target; the way to Spot03 lies inside the rabbit.
        HitCase{S::Zoom33, {}, 300, 300, S::Zoom33}, HitCase{S::Zoom33, {}, 180, 240, S::Zoom33},
        HitCase{S::Zoom33, {F::GiveTrump}, 300, 300, S::Spot03}, HitCase{S::Zoom33, {F::GiveTrump}, 180, 240, S::None},
        HitCase{S::Zoom33, {F::GiveTrump}, 300, 450, S::None},
        // Zoom34.
        HitCase{S::Zoom34, {}, 200, 300, S::Zoom35}, HitCase{S::Zoom34, {}, 200, 100, S::Zoom37},
        // Zoom35: the way to Zoom36 closes with puzzle 13; the drawer is always live (shut, it whiffs).
        HitCase{S::Zoom35, {}, 200, 100, S::Zoom36}, HitCase{S::Zoom35, {F::SolvedPuzzle13}, 200, 100, S::None},
        HitCase{S::Zoom35, {}, 250, 400, S::Zoom35},
        HitCase{S::Zoom35, {F::SolvedPuzzle13, F::GetScrew}, 250, 400, S::Zoom35},
        // Zoom36: the puzzle wins the overlapping band while it is unsolved.
        HitCase{S::Zoom36, {}, 200, 450, S::Puzzle13}, HitCase{S::Zoom36, {F::SolvedPuzzle13}, 200, 450, S::Zoom36},
        HitCase{S::Zoom36, {}, 200, 490, S::Puzzle13}, HitCase{S::Zoom36, {F::SolvedPuzzle13}, 200, 490, S::None},
        HitCase{S::Zoom36, {}, 200, 100, S::Zoom36},
        // Zoom37: where the rectangles touch, the earlier target wins.
        HitCase{S::Zoom37, {}, 200, 308, S::Zoom38}, HitCase{S::Zoom37, {}, 257, 400, S::Zoom39},
        HitCase{S::Zoom37, {}, 258, 400, S::Zoom40}, HitCase{S::Zoom37, {}, 300, 309, S::Zoom38},
        // Zoom38: right and bottom edges are outside.
        HitCase{S::Zoom38, {}, 484, 511, S::Zoom38}, HitCase{S::Zoom38, {}, 485, 100, S::None},
        HitCase{S::Zoom38, {}, 100, 512, S::None}, HitCase{S::Zoom38, {}, 27, 100, S::None},
        // Zoom41: the five parts; Zoom45 and Zoom46 meet at x 256.
        HitCase{S::Zoom41, {}, 255, 400, S::Zoom45}, HitCase{S::Zoom41, {}, 256, 400, S::Zoom46},
        HitCase{S::Zoom41, {}, 100, 100, S::Zoom42}, HitCase{S::Zoom41, {}, 250, 250, S::Zoom43},
        HitCase{S::Zoom41, {}, 400, 100, S::Zoom44}, HitCase{S::Zoom41, {}, 190, 30, S::None},
        // Scenes without targets.
        HitCase{S::Zoom27, {}, 256, 256, S::None}, HitCase{S::Zoom42, {}, 256, 256, S::None},
        HitCase{S::Zoom43, {}, 256, 256, S::None}, HitCase{S::Zoom44, {}, 256, 256, S::None},
        HitCase{S::Zoom47, {}, 256, 256, S::None}, HitCase{S::Zoom48, {}, 256, 256, S::None},
        HitCase{S::Zoom52, {}, 256, 256, S::None}),
    testing::PrintedName());

// --- the five puzzles that reveal an item ---------------------------------------------------------

struct ItemSceneCase {
    S scene;
    S puzzle;
    // The two flags are the stages of the scene: with neither set only the puzzle answers, with
    // `solved` only the item, and with both nothing.
    Flag solved;
    Item item;
    Flag taken;
    // overlayA appears once the puzzle is solved. overlayB is drawn on top of it once the item has
    // been taken, and does not replace it.
    I overlayA, overlayB;
    // The point has to stay clear of the item: the test taps it again after solving and expects
    // nothing there, which would fail if the item's rectangle covered it.
    int32_t puzzleX, puzzleY;  // inside the puzzle's rectangle, outside the item's
    int32_t itemX, itemY;      // inside the item's rectangle
};

std::ostream& operator<<(std::ostream& os, const ItemSceneCase& c) { return os << Name(c.scene); }

class Zooms27To52ItemTest : public ::testing::TestWithParam<ItemSceneCase> {
protected:
    void SetUp() override { w.NewGame(); }
    // A hit test only. The scene does not change and nothing is picked up, so it can be called
    // between other checks.
    DirectionalState Hit(int32_t x, int32_t y) { return w.model->GetState(GetParam().scene).GetNextState(x, y); }
    testing::TestWorld w{RoomScenes()};
};

TEST_P(Zooms27To52ItemTest, BeforeThePuzzleIsSolvedOnlyThePuzzleIsLive) {
    const auto& c = GetParam();
    EXPECT_EQ(Hit(c.puzzleX, c.puzzleY), DirectionalState(D::None, c.puzzle, 0));
    // The item's point may lie inside the puzzle's rectangle, so both no target and the puzzle are
    // accepted. The scene's own state is what must not come back, because that is the target that
    // takes the item.
    const auto onItem = Hit(c.itemX, c.itemY);
    EXPECT_TRUE(onItem.IsNone() || onItem.State == c.puzzle) << "the item is live before its puzzle is solved";
    auto& node = w.model->GetState(c.scene);
    EXPECT_EQ(Names(node.GetImages()), Names({node.GetBaseImage()}));
}

// Follows one scene through its life: solved with the item showing, the tap that takes it, and the
// spent scene. The order matters, since each block checks the state left by the one before it.
TEST_P(Zooms27To52ItemTest, TheItemIsTakenOnceWithItsFlagAndThenTheSceneIsSpent) {
    const auto& c = GetParam();
    const I base = w.model->GetState(c.scene).GetBaseImage();
    w.data->Set(c.solved, true);
    w.data->SetCurrentState(c.scene);
    EXPECT_EQ(Names(w.model->GetState(c.scene).GetImages()), Names({base, c.overlayA}));
    EXPECT_TRUE(Hit(c.puzzleX, c.puzzleY).IsNone()) << "the solved puzzle is still live";

    std::vector<Item> got;
    // Records every announcement of an item. Comparing the whole list with one entry also catches
    // an item that is announced twice.
    auto sub = w.model->ItemGet().Subscribe([&](Item i) { got.push_back(i); });
    // The item's target is the scene itself, so the tap is handled in place: the current state
    // stays and nothing is added to the histories.
    EXPECT_EQ(w.TapScene(c.itemX, c.itemY), DirectionalState(D::None, c.scene, 0));
    EXPECT_TRUE(w.data->Get(c.taken));
    EXPECT_TRUE(w.data->Items().Contains(c.item));
    EXPECT_EQ(got, std::vector<Item>{c.item});
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kGet});
    EXPECT_EQ(w.data->CurrentState(), c.scene);
    EXPECT_TRUE(w.data->StateHistories().empty()) << "a tap on a detail pushed history";
    EXPECT_EQ(Names(w.model->GetState(c.scene).GetImages()), Names({base, c.overlayA, c.overlayB}));

    // Spent: no point of the scene finds a target any more.
    EXPECT_TRUE(Hit(c.itemX, c.itemY).IsNone());
    EXPECT_TRUE(Hit(c.puzzleX, c.puzzleY).IsNone());
    // The two points above are samples. An empty target list shows that no other rectangle is left
    // either.
    EXPECT_TRUE(w.model->GetState(c.scene).GetTransitableStates().empty());
}

TEST_P(Zooms27To52ItemTest, AnItemAlreadyTakenAndUsedUpIsNotHandedOutAgain) {
    const auto& c = GetParam();
    w.data->Set(c.solved, true);
    w.data->Set(c.taken, true);  // taken earlier and no longer held (given away or laid down)
    w.data->SetCurrentState(c.scene);
    // The handler is called directly because a spent scene offers no target, so a tap would never
    // reach it. This checks that the handler looks at the taken flag itself and does not rely on
    // the hit test to keep the item from being given twice.
    auto& handler = w.model->GetTransition(c.scene);
    w.Run(handler.TransitAsync(DirectionalState(D::None, c.scene, 0), w.model->GetState(c.scene)));
    EXPECT_FALSE(w.data->Items().Contains(c.item));
    EXPECT_TRUE(w.sound.sounds.empty());
}

TEST_P(Zooms27To52ItemTest, ThePuzzleTargetEntersThePuzzle) {
    const auto& c = GetParam();
    w.data->SetCurrentState(c.scene);
    EXPECT_EQ(w.TapScene(c.puzzleX, c.puzzleY).State, c.puzzle);
    EXPECT_EQ(w.data->CurrentState(), c.puzzle);
    // Unlike taking the item, entering the puzzle records the scene left behind, so that going
    // back can return to it.
    EXPECT_EQ(w.data->StateHistories(), std::vector<State>{c.scene});
}

// The generator names each test after its scene. gtest needs these names to be unique, so a scene
// can appear in this list only once.
INSTANTIATE_TEST_SUITE_P(
    PuzzleRevealsItem, Zooms27To52ItemTest,
    ::testing::Values(
        ItemSceneCase{S::Zoom28, S::Puzzle08, F::SolvedPuzzle08, Item::Trump, F::GetTrump, I::Zoom28A, I::Zoom28B,
                      250, 400, 250, 200},
        ItemSceneCase{S::Zoom39, S::Puzzle09, F::SolvedPuzzle09, Item::Coin, F::GetCoin, I::Zoom39A, I::Zoom39B,
                      190, 190, 250, 250},
        ItemSceneCase{S::Zoom40, S::Puzzle10, F::SolvedPuzzle10, Item::Sword, F::GetSword, I::Zoom40A, I::Zoom40B,
                      170, 190, 250, 322},
        ItemSceneCase{S::Zoom45, S::Puzzle11, F::SolvedPuzzle11, Item::Club, F::GetClub, I::Zoom45A, I::Zoom45B,
                      210, 190, 250, 328},
        ItemSceneCase{S::Zoom46, S::Puzzle12, F::SolvedPuzzle12, Item::Grail, F::GetGrail, I::Zoom46A, I::Zoom46B,
                      180, 190, 250, 335}),
    [](const auto& info) { return Name(info.param.scene); });

// --- pictures by flags -----------------------------------------------------------------------------

struct ImagesCase {
    S scene;
    std::vector<Flag> flags;
    std::vector<StateImage> expected;
};

TEST(Zooms27To52ImagesTest, OverlaysFollowTheFlagsInDrawingOrder) {
    // The base picture comes first and the overlays follow in drawing order. Flags do not simply
    // add one overlay each: with puzzles 5 and 7 both solved, Zoom29 shows C alone and not A and
    // B. Zoom30 draws C before A and B. An overlay for a taken item needs the solved puzzle as
    // well, so GetTrump alone leaves Zoom28 bare and GetScrew alone leaves Zoom34 and Zoom35 bare.
    const std::vector<ImagesCase> cases = {
        {S::Zoom29, {}, {I::Zoom29}},
        {S::Zoom29, {F::SolvedPuzzle05}, {I::Zoom29, I::Zoom29A}},
        {S::Zoom29, {F::SolvedPuzzle07}, {I::Zoom29, I::Zoom29B}},
        {S::Zoom29, {F::SolvedPuzzle05, F::SolvedPuzzle07}, {I::Zoom29, I::Zoom29C}},
        {S::Zoom29, {F::SolvedPuzzle05, F::SolvedPuzzle07, F::SolvedPuzzle14}, {I::Zoom29, I::Zoom29C, I::Zoom29D}},
        {S::Zoom29, {F::SolvedPuzzle14}, {I::Zoom29, I::Zoom29D}},
        {S::Zoom30, {F::SolvedPuzzle05, F::SolvedPuzzle07, F::SolvedPuzzle14},
         {I::Zoom30, I::Zoom30C, I::Zoom30A, I::Zoom30B}},
        {S::Zoom30, {F::SolvedPuzzle07}, {I::Zoom30, I::Zoom30B}},
        {S::Zoom31, {F::SolvedPuzzle05}, {I::Zoom31, I::Zoom31A}},
        {S::Zoom32, {F::SolvedPuzzle07}, {I::Zoom32, I::Zoom32A}},
        {S::Zoom33, {}, {I::Zoom33, I::Zoom33A}},
        {S::Zoom33, {F::GiveTrump}, {I::Zoom33, I::Zoom33B}},
        {S::Zoom34, {F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle13, F::GetScrew},
         {I::Zoom34, I::Zoom34A, I::Zoom34B, I::Zoom34C, I::Zoom34D}},
        {S::Zoom34, {F::SolvedPuzzle10, F::SolvedPuzzle13}, {I::Zoom34, I::Zoom34B, I::Zoom34C}},
        {S::Zoom34, {F::GetScrew}, {I::Zoom34}},
        {S::Zoom35, {F::SolvedPuzzle13}, {I::Zoom35, I::Zoom35A}},
        {S::Zoom35, {F::SolvedPuzzle13, F::GetScrew}, {I::Zoom35, I::Zoom35A, I::Zoom35B}},
        {S::Zoom35, {F::GetScrew}, {I::Zoom35}},
        {S::Zoom36, {F::SolvedPuzzle13}, {I::Zoom36}},
        {S::Zoom37, {F::SolvedPuzzle09, F::SolvedPuzzle10}, {I::Zoom37, I::Zoom37A, I::Zoom37B}},
        {S::Zoom37, {F::SolvedPuzzle10}, {I::Zoom37, I::Zoom37B}},
        {S::Zoom41, {F::SolvedPuzzle11, F::SolvedPuzzle12}, {I::Zoom41, I::Zoom41A, I::Zoom41B}},
        {S::Zoom41, {F::SolvedPuzzle12}, {I::Zoom41, I::Zoom41B}},
        {S::Zoom28, {F::GetTrump}, {I::Zoom28}},
        {S::Zoom48, {}, {I::Zoom48}},
        {S::Zoom52, {}, {I::Zoom52}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.scene) + " with " + FlagNames(c.flags));
        // A new world for each row, because flags are only ever switched on here and would pile up
        // from row to row.
        testing::TestWorld w(RoomScenes());
        w.NewGame();
        for (auto f : c.flags) w.data->Set(f, true);
        EXPECT_EQ(Names(w.model->GetState(c.scene).GetImages()), Names(c.expected));
    }
}

// Sets the counters by hand to reach values that play does not, and checks that at most one
// counting overlay is drawn at a time.
TEST_F(Zooms27To52Test, TheCountersPickOneOverlayByIndex) {
    // Accounts for Zoom31A, which is in every Zoom31 row below whatever the counter says.
    SetFlags({F::SolvedPuzzle05});
    auto& zoom31 = NodeOf<Zoom31>();
    auto& zoom36 = NodeOf<Zoom36>();
    auto& zoom38 = NodeOf<Zoom38>();
    // The position in the list is the index. Overlays B to E belong to 1 to 4, while 0 and the
    // value 5 past the end add none.
    const std::vector<std::vector<std::string>> z31 = {
        Names({I::Zoom31, I::Zoom31A}),           Names({I::Zoom31, I::Zoom31A, I::Zoom31B}),
        Names({I::Zoom31, I::Zoom31A, I::Zoom31C}), Names({I::Zoom31, I::Zoom31A, I::Zoom31D}),
        Names({I::Zoom31, I::Zoom31A, I::Zoom31E}), Names({I::Zoom31, I::Zoom31A})};
    const std::vector<std::vector<std::string>> z36 = {Names({I::Zoom36}),           Names({I::Zoom36, I::Zoom36A}),
                                                       Names({I::Zoom36, I::Zoom36B}), Names({I::Zoom36, I::Zoom36C}),
                                                       Names({I::Zoom36, I::Zoom36D}), Names({I::Zoom36})};
    // Zoom38 has one picture fewer than the other two, so its overlays end at 3 and index 4
    // already falls back to the bare base picture.
    const std::vector<std::vector<std::string>> z38 = {Names({I::Zoom38}), Names({I::Zoom38, I::Zoom38A}),
                                                       Names({I::Zoom38, I::Zoom38B}), Names({I::Zoom38, I::Zoom38C}),
                                                       Names({I::Zoom38}), Names({I::Zoom38})};
    for (int32_t index = 0; index <= 5; ++index) {
        SCOPED_TRACE("Index " + std::to_string(index));
        zoom31.SetIndex(index);
        zoom36.SetIndex(index);
        zoom38.SetIndex(index);
        EXPECT_EQ(ImagesOf(S::Zoom31), z31[static_cast<size_t>(index)]);
        EXPECT_EQ(ImagesOf(S::Zoom36), z36[static_cast<size_t>(index)]);
        EXPECT_EQ(ImagesOf(S::Zoom38), z38[static_cast<size_t>(index)]);
    }
    // An index below the range is treated like one above it: no overlay and no failed lookup.
    zoom36.SetIndex(-1);
    EXPECT_EQ(ImagesOf(S::Zoom36), Names({I::Zoom36}));
}

// --- flags set on looking ----------------------------------------------------------------------------

TEST(Zooms27To52LookTest, LookingSetsItsFlagsAndNothingElseAndTheyOutlastARestart) {
    struct LookCase {
        S scene;
        std::vector<Flag> sets;
    };
    // An empty list is a check too: looking at such a scene must set no See… flag at all. SeeRose
    // is listed for two scenes, since either of them is enough to set it.
    const std::vector<LookCase> cases = {
        {S::Zoom27, {F::SeeDollB}}, {S::Zoom41, {F::SeePictures, F::SeeRose}}, {S::Zoom43, {F::SeeRose}},
        {S::Zoom47, {F::SeeSpade}}, {S::Zoom42, {}},                            {S::Zoom44, {}},
        {S::Zoom48, {}},            {S::Zoom52, {}},                            {S::Zoom33, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.scene));
        testing::TestWorld w(RoomScenes());
        w.NewGame();
        // Only the reference is fetched here. The flags are checked twice, before and after
        // GetImages, to pin down that drawing is the step that sets them.
        auto& node = w.model->GetState(c.scene);
        // Offering targets and hit testing is not looking.
        (void)node.GetTransitableStates();
        (void)node.GetNextState(256, 256);
        for (auto f : SeeFlags()) EXPECT_FALSE(w.data->Get(f)) << kFlags[static_cast<size_t>(f)].name;

        (void)node.GetImages();
        // Goes through all See… flags and not just the expected ones, so a scene that sets one too
        // many fails as well.
        for (auto f : SeeFlags()) {
            const bool expected = std::find(c.sets.begin(), c.sets.end(), f) != c.sets.end();
            EXPECT_EQ(w.data->Get(f), expected) << kFlags[static_cast<size_t>(f)].name;
        }
        // Once is enough for the rest of the game: the flags were saved.
        w.Restart();
        for (auto f : c.sets) EXPECT_TRUE(w.data->Get(f)) << kFlags[static_cast<size_t>(f)].name << " after restart";
    }
}

// --- Zoom31 and Zoom38: the counting taps ------------------------------------------------------

TEST_F(Zooms27To52Test, Zoom31CountsFourTapsAndSeeCatsComesFromLookingAtTheLast) {
    // Until puzzle 5 is solved the scene offers the puzzle alone and no tap would be counted.
    SetFlags({F::SolvedPuzzle05});
    Enter(S::Zoom29);
    // Entered by a tap in Zoom29, since coming in this way is what starts the count at 0. The
    // checks are fatal because nothing below makes sense in another scene.
    ASSERT_EQ(w.TapScene(100, 300).State, S::Zoom31);
    ASSERT_EQ(Current(), S::Zoom31);
    auto& node = NodeOf<Zoom31>();
    EXPECT_EQ(node.Index(), 0);

    // Starts at the first tap, so tap n shows entry n - 1: after tap 1 that is Zoom31B, after tap
    // 4 Zoom31E.
    const I overlays[] = {I::Zoom31B, I::Zoom31C, I::Zoom31D, I::Zoom31E};
    for (int tap = 1; tap <= 4; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        // Emptied each round so that the check below sees the sound of this one tap.
        w.sound.sounds.clear();
        EXPECT_EQ(w.TapScene(150, 150), DirectionalState(D::None, S::Zoom31, 0));
        EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kGet});
        EXPECT_EQ(node.Index(), tap);
        EXPECT_EQ(Current(), S::Zoom31);
        // The tap itself does not note the cats: only seeing the last picture does.
        EXPECT_FALSE(w.data->SeeCats());
        // Has to come after the SeeCats check. In round 4 this call draws the last picture and
        // sets the flag, so with the two swapped the last round would fail.
        EXPECT_EQ(ImagesOf(S::Zoom31), Names({I::Zoom31, I::Zoom31A, overlays[tap - 1]}));
    }
    EXPECT_TRUE(w.data->SeeCats());
    EXPECT_TRUE(node.GetTransitableStates().empty());
    // With the last picture reached the scene has no target, so a fifth tap finds nothing and the
    // count stays at 4 instead of running past the overlays.
    EXPECT_TRUE(w.TapScene(150, 150).IsNone());
    EXPECT_EQ(node.Index(), 4);
}

TEST_F(Zooms27To52Test, Zoom31StartsCountingAgainOnEveryVisitFromZoom29) {
    SetFlags({F::SolvedPuzzle05});
    Enter(S::Zoom29);
    auto& node = NodeOf<Zoom31>();
    // The second round is the real check: it enters with the node still at 4 from the first visit
    // and expects 0 again.
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_EQ(w.TapScene(100, 300).State, S::Zoom31);
        EXPECT_EQ(node.Index(), 0);
        EXPECT_EQ(ImagesOf(S::Zoom31), Names({I::Zoom31, I::Zoom31A}));
        for (int tap = 0; tap < 4; ++tap) w.TapScene(300, 300);
        EXPECT_EQ(node.Index(), 4);
        (void)node.GetImages();
        // Returns to Zoom29 so that the next round can enter by the same tap.
        w.model->GoBack(false);
        ASSERT_EQ(Current(), S::Zoom29);
    }
    EXPECT_TRUE(w.data->SeeCats()) << "the flag stays set";
    // Not saved: a restart starts from 0 as well.
    w.Restart();
    // The node is looked up again instead of using the reference taken before the restart, so the
    // check does not depend on that object still being the one in use.
    EXPECT_EQ(NodeOf<Zoom31>().Index(), 0);
}

TEST_F(Zooms27To52Test, Zoom38CountsThreeTapsAndSeeHatsComesFromLookingAtTheLast) {
    Enter(S::Zoom37);
    auto& node = NodeOf<Zoom38>();
    // At 3 the scene would have no target left. If entering did not reset the counter, the first
    // counting tap below would find nothing.
    node.SetIndex(3);  // left over from an earlier visit
    ASSERT_EQ(w.TapScene(200, 200).State, S::Zoom38);
    ASSERT_EQ(Current(), S::Zoom38);
    EXPECT_EQ(node.Index(), 0);
    EXPECT_EQ(ImagesOf(S::Zoom38), Names({I::Zoom38}));

    const I overlays[] = {I::Zoom38A, I::Zoom38B, I::Zoom38C};
    for (int tap = 1; tap <= 3; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        w.sound.sounds.clear();
        EXPECT_EQ(w.TapScene(256, 256), DirectionalState(D::None, S::Zoom38, 0));
        EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kGet});
        EXPECT_EQ(node.Index(), tap);
        // Checked before the picture is drawn, because drawing the third overlay is what sets the
        // flag.
        EXPECT_FALSE(w.data->SeeHats());
        EXPECT_EQ(ImagesOf(S::Zoom38), Names({I::Zoom38, overlays[tap - 1]}));
    }
    EXPECT_TRUE(w.data->SeeHats());
    EXPECT_TRUE(w.TapScene(256, 256).IsNone());

    w.model->GoBack(false);
    ASSERT_EQ(Current(), S::Zoom37);
    ASSERT_EQ(w.TapScene(200, 200).State, S::Zoom38);
    EXPECT_EQ(node.Index(), 0);
    // SeeHats stays set from the first visit, yet the scene counts again: its targets follow the
    // counter and not the flag.
    EXPECT_EQ(w.TapScene(256, 256).State, S::Zoom38) << "the taps can be repeated on a new visit";
    EXPECT_TRUE(w.data->SeeHats());
}

// --- Zoom33: the rabbit and the trump card ---------------------------------------------------------

TEST_F(Zooms27To52Test, TheRabbitAnswersAnythingButTheTrumpWithItsMessage) {
    // The trump is in the bar during the whole test but is never selected. What counts for the
    // rabbit is the selected item, not what is held.
    Hold(Item::Trump);
    Hold(Item::Coin);
    Enter(S::Zoom33);
    for (Item selected : {Item::None, Item::Coin}) {
        SCOPED_TRACE(std::string(EnumName(selected)));
        Select(selected);
        // Cleared for each item so that exactly one message per tap can be checked.
        w.navigator.messages.clear();
        EXPECT_EQ(w.TapScene(260, 300).State, S::Zoom33);
        ASSERT_EQ(w.navigator.messages.size(), 1u);
        EXPECT_EQ(w.navigator.messages[0].key, LocalizeResource::RabbitMessage4);
        EXPECT_TRUE(w.navigator.messages[0].options.empty());
        EXPECT_TRUE(w.navigator.messages[0].subMessage.empty());
        EXPECT_FALSE(w.data->GiveTrump());
        EXPECT_EQ(Inventory(), (std::vector<Item>{Item::Trump, Item::Coin}));
        EXPECT_EQ(Current(), S::Zoom33);
        EXPECT_TRUE(w.sound.sounds.empty());
    }
}

TEST_F(Zooms27To52Test, GivingTheTrumpOpensTheWayToSpot03) {
    // The coin is there to show that only the trump leaves the bar.
    Hold(Item::Coin);
    Hold(Item::Trump);
    Enter(S::Zoom33);
    Select(Item::Trump);
    EXPECT_EQ(w.TapScene(260, 300).State, S::Zoom33);
    EXPECT_TRUE(w.navigator.messages.empty());
    EXPECT_TRUE(w.data->GiveTrump());
    EXPECT_EQ(Inventory(), std::vector<Item>{Item::Coin});
    EXPECT_EQ(w.model->SelectedItem(), Item::None);
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kGet});
    EXPECT_EQ(Current(), S::Zoom33);
    EXPECT_EQ(ImagesOf(S::Zoom33), Names({I::Zoom33, I::Zoom33B}));
    // Once the trump is given, the scene's own target is gone and the way to Spot03 is the only
    // one left, so the rabbit cannot be tapped a second time.
    EXPECT_EQ(w.model->GetState(S::Zoom33).GetTransitableStates(),
              std::vector<DirectionalState>{DirectionalState(D::None, S::Spot03, 0)});
    // Given away for good: going back does not return it to the item bar.
    w.data->StateHistories().push_back(S::Spot02);
    // Enter leaves the histories empty, so one step is added by hand, a state together with its
    // direction, to give GoBack somewhere to go. Going back returns a weight laid in Zoom36, and
    // the trump must not be treated like that.
    w.data->DirectionHistories().push_back(D::North);
    w.model->GoBack(false);
    EXPECT_EQ(Inventory(), std::vector<Item>{Item::Coin});
}

TEST_F(Zooms27To52Test, LeavingTheRabbitForSpot03AlwaysFacesNorth) {
    SetFlags({F::GiveTrump});
    // A spot keeps a direction of its own, so each one is tried as the leftover value. North is
    // among them to show that the result is the same when nothing has to change.
    for (D before : {D::East, D::South, D::West, D::North}) {
        SCOPED_TRACE(std::string(EnumName(before)));
        auto& spot = w.model->GetState(S::Spot03);
        spot.SetDirection(before);
        Enter(S::Zoom33);
        // Resets what the previous round left behind. Without clearing the histories, the check
        // for exactly one entry would fail from the second round on.
        w.data->SetCurrentDirection(D::None);
        w.data->StateHistories().clear();
        w.data->DirectionHistories().clear();

        EXPECT_EQ(w.TapScene(250, 300).State, S::Spot03);
        EXPECT_EQ(Current(), S::Spot03);
        EXPECT_EQ(spot.Direction(), D::North);
        EXPECT_EQ(w.data->CurrentDirection(), D::North);
        EXPECT_EQ(w.data->StateHistories(), std::vector<State>{S::Zoom33});
    }
    // The arrival in Spot03 and the direction are saved as well, so a restarted game resumes
    // there.
    w.Restart();
    EXPECT_EQ(w.data->CurrentState(), S::Spot03);
    EXPECT_EQ(w.data->CurrentDirection(), D::North);
}

// --- Zoom35: the screw -------------------------------------------------------------------------------

TEST_F(Zooms27To52Test, TheShutDrawerKeepsTheScrewUntilTheWeightsAreSolved) {
    Enter(S::Zoom35);
    // The shut drawer still has a live target, so the refusal comes from the handler: the tap
    // succeeds as a hit but only gives the whiff.
    EXPECT_EQ(w.TapScene(250, 400).State, S::Zoom35);
    EXPECT_FALSE(w.data->GetScrew());
    EXPECT_TRUE(Inventory().empty());
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kWhiff});
    EXPECT_EQ(ImagesOf(S::Zoom35), Names({I::Zoom35}));
}

TEST_F(Zooms27To52Test, TheScrewIsTakenOnceAndThenAnswersWithAWhiff) {
    SetFlags({F::SolvedPuzzle13});
    Enter(S::Zoom35);
    EXPECT_EQ(w.TapScene(250, 400).State, S::Zoom35);
    EXPECT_TRUE(w.data->GetScrew());
    EXPECT_EQ(Inventory(), std::vector<Item>{Item::Screw});
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kGet});
    EXPECT_EQ(ImagesOf(S::Zoom35), Names({I::Zoom35, I::Zoom35A, I::Zoom35B}));

    w.sound.sounds.clear();
    // The second tap finds GetScrew already set, so the handler answers with the whiff and the bar
    // keeps a single screw.
    EXPECT_EQ(w.TapScene(250, 400).State, S::Zoom35);
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kWhiff});
    EXPECT_EQ(Inventory(), std::vector<Item>{Item::Screw});

    // Used up elsewhere: still only a whiff, nothing comes back.
    Select(Item::None);
    // Recreates the time after the screw was used: it is out of the bar while GetScrew stays set.
    // Deciding by the bar instead of the flag would hand out a second one here.
    w.model->RemoveItem(Item::Screw);
    w.data->SetSetScrew(true);
    w.sound.sounds.clear();
    w.TapScene(250, 400);
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kWhiff});
    EXPECT_TRUE(Inventory().empty());
    EXPECT_EQ(Current(), S::Zoom35);
}

// --- Zoom36: laying the weights -------------------------------------------------------------------------

class Zooms27To52WeightsTest : public Zooms27To52Test {
protected:
    // All four weights are in hand and Zoom36 was entered by a tap. The base SetUp has to run
    // first, because it starts the new game that everything here is added to.
    void SetUp() override {
        Zooms27To52Test::SetUp();
        // The order coin, sword, club, grail is the order in the bar, and the inventory checks of
        // the tests below rely on it.
        for (Item i : {Item::Coin, Item::Sword, Item::Club, Item::Grail}) Hold(i);
        Enter(S::Zoom35);
        // Coming from Zoom35 by a tap starts the counter at 0 and records Zoom35, which GoBack
        // needs later. If this fails, gtest skips the body of the test.
        ASSERT_EQ(w.TapScene(200, 100).State, S::Zoom36);
        w.sound.sounds.clear();
    }
    Zoom36& Scene() { return NodeOf<Zoom36>(); }
    // A failed ASSERT leaves only this helper and marks the test as failed; the calling test still
    // runs on.
    void Lay(Item item) {
        Select(item);
        ASSERT_EQ(w.TapScene(256, 200).State, S::Zoom36);
    }
};

TEST_F(Zooms27To52WeightsTest, EachWeightShowsItsPictureAndNotesThatItWasSeen) {
    struct Row {
        Item item;
        Flag seen;
        int32_t index;
        I overlay;
    };
    // The index belongs to the weight and follows neither the bar nor the order of laying: the
    // club is 1, the grail 2, the coin 3 and the sword 4.
    const Row rows[] = {{Item::Club, F::SeeClub, 1, I::Zoom36A},
                        {Item::Grail, F::SeeGrail, 2, I::Zoom36B},
                        {Item::Coin, F::SeeCoin, 3, I::Zoom36C},
                        {Item::Sword, F::SeeSword, 4, I::Zoom36D}};
    // The rows build on each other, since a weight is never picked up in between. From the second
    // row on, each tap also has to give back the one before.
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(EnumName(row.item)));
        w.sound.sounds.clear();
        EXPECT_FALSE(w.data->Get(row.seen));
        Lay(row.item);
        // Set by the tap, before anything is drawn.
        EXPECT_TRUE(w.data->Get(row.seen));
        // The tap sets the index as well as the seen flag, so both hold before the scene is drawn.
        EXPECT_EQ(Scene().Index(), row.index);
        EXPECT_FALSE(w.data->Items().Contains(row.item));
        EXPECT_EQ(Inventory().size(), 3u) << "the weight laid before went back to the item bar";
        EXPECT_EQ(w.model->SelectedItem(), Item::None);
        EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kOpenBox});
        EXPECT_EQ(ImagesOf(S::Zoom36), Names({I::Zoom36, row.overlay}));
        EXPECT_EQ(Current(), S::Zoom36);
    }
}

TEST_F(Zooms27To52WeightsTest, LayingTheSwordAfterTheCoinSwapsThem) {
    Lay(Item::Coin);
    // The bar held coin, sword, club and grail; taking out the coin leaves the others in their
    // order.
    EXPECT_EQ(Inventory(), (std::vector<Item>{Item::Sword, Item::Club, Item::Grail}));
    Lay(Item::Sword);
    // The coin returns to the end of the bar and not to its old place in front, while the sword
    // leaves. The count stays at three.
    EXPECT_EQ(Inventory(), (std::vector<Item>{Item::Club, Item::Grail, Item::Coin}));
    EXPECT_EQ(Scene().Index(), 4);
    // One sound for each weight laid and no extra one for the coin coming back.
    EXPECT_EQ(w.sound.SoundPaths(), (std::vector<std::string>{kOpenBox, kOpenBox}));
}

TEST_F(Zooms27To52WeightsTest, AnEmptyHandPicksTheWeightUpOrWhiffs) {
    Lay(Item::Grail);
    w.sound.sounds.clear();
    // Laying the grail already emptied the hand; this states the condition again so the test does
    // not depend on it.
    Select(Item::None);
    w.TapScene(256, 200);
    // Picking up uses the same sound as getting an item, while laying a weight uses the box sound.
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kGet});
    EXPECT_EQ(Scene().Index(), 0);
    EXPECT_EQ(ImagesOf(S::Zoom36), Names({I::Zoom36}));
    EXPECT_EQ(Inventory().size(), 4u);
    EXPECT_TRUE(w.data->Items().Contains(Item::Grail));

    w.sound.sounds.clear();
    // The same tap with the same empty hand now has nothing to pick up. The index decides which
    // answer is given.
    w.TapScene(256, 200);
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kWhiff});
    EXPECT_EQ(Scene().Index(), 0);
    EXPECT_EQ(Inventory().size(), 4u);
}

TEST_F(Zooms27To52WeightsTest, AnItemThatIsNoWeightWhiffsAndLeavesThePictureAsItWas) {
    Lay(Item::Coin);
    // This also clears the box sound from laying the coin, which is why the whiff is the only
    // sound expected below.
    Hold(Item::Screw);
    Select(Item::Screw);
    w.TapScene(256, 200);
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{kWhiff});
    EXPECT_EQ(Scene().Index(), 3);
    EXPECT_TRUE(w.data->Items().Contains(Item::Screw));
    // The tap restored the items first, so the coin is back in the bar.
    EXPECT_TRUE(w.data->Items().Contains(Item::Coin));
}

TEST_F(Zooms27To52WeightsTest, EnteringThePuzzleClearsTheSceneAndBackRestoresTheItemBar) {
    Lay(Item::Club);
    ASSERT_EQ(Scene().Index(), 1);
    w.sound.sounds.clear();
    // The point (200, 450) lies in the band shared with the laying area. Puzzle 13 is unsolved, so
    // the puzzle wins and the club is not picked up.
    EXPECT_EQ(w.TapScene(200, 450).State, S::Puzzle13);
    EXPECT_EQ(Current(), S::Puzzle13);
    // The index is cleared when leaving for the puzzle, not on the way back, so the scene shows
    // nothing laid when it is seen again.
    EXPECT_EQ(Scene().Index(), 0);
    EXPECT_TRUE(w.sound.sounds.empty());

    w.model->GoBack(false);
    EXPECT_EQ(Current(), S::Zoom36);
    EXPECT_EQ(ImagesOf(S::Zoom36), Names({I::Zoom36}));
    // Three items were left after laying the club. Going back returned it, so the item and the
    // picture agree again: four in the bar and nothing on show.
    EXPECT_EQ(Inventory().size(), 4u);
    EXPECT_TRUE(w.data->Items().Contains(Item::Club));
}

TEST_F(Zooms27To52WeightsTest, EveryVisitFromZoom35StartsWithNothingLaid) {
    Lay(Item::Sword);
    w.model->GoBack(false);
    ASSERT_EQ(Current(), S::Zoom35);
    EXPECT_EQ(Inventory().size(), 4u) << "going back restored the sword";
    EXPECT_EQ(Scene().Index(), 4) << "the node keeps its index until the scene is entered again";
    // Entering from Zoom35 is what clears the old index of 4. Without it the scene would show the
    // sword while the sword is in the bar.
    ASSERT_EQ(w.TapScene(200, 100).State, S::Zoom36);
    EXPECT_EQ(Scene().Index(), 0);
    EXPECT_EQ(ImagesOf(S::Zoom36), Names({I::Zoom36}));
}

// --- dispatch lists ----------------------------------------------------------------------------------

TEST(Zooms27To52DispatchTest, HandlersMoveToTheirListedScenesAndIgnoreOthers) {
    struct Row {
        S from;
        std::vector<S> targets;  // scenes other than `from` that its handler handles
    };
    // The counterpart to the hit tests: these are the moves a handler carries out when asked,
    // whether or not the scene would offer them at that point in the story. An empty list means
    // that it moves to no other scene.
    const std::vector<Row> rows = {
        {S::Zoom28, {S::Puzzle08}},
        {S::Zoom29, {S::Zoom30, S::Zoom31, S::Zoom32}},
        {S::Zoom30, {S::Puzzle14}},
        {S::Zoom31, {S::Puzzle05}},
        {S::Zoom32, {S::Puzzle07}},
        {S::Zoom33, {S::Spot03}},
        {S::Zoom34, {S::Zoom35, S::Zoom37}},
        {S::Zoom35, {S::Zoom36}},
        {S::Zoom36, {S::Puzzle13}},
        {S::Zoom37, {S::Zoom38, S::Zoom39, S::Zoom40}},
        {S::Zoom38, {}},
        {S::Zoom39, {S::Puzzle09}},
        {S::Zoom40, {S::Puzzle10}},
        {S::Zoom41, {S::Zoom42, S::Zoom43, S::Zoom44, S::Zoom45, S::Zoom46}},
        {S::Zoom45, {S::Puzzle11}},
        {S::Zoom46, {S::Puzzle12}},
        {S::Zoom27, {}},
        {S::Zoom42, {}},
        {S::Zoom47, {}},
        {S::Zoom52, {}},
    };
    // Scenes no handler of these lists: the links laid out but never offered, and a far scene.
    const std::vector<S> foreign = {S::Zoom30, S::Zoom38, S::Spot01, S::Puzzle15};
    testing::TestWorld w(RoomScenes());
    w.NewGame();
    // Calls the handler directly, so no flags have to be set to make a target live. The current
    // state is set anew each time, since the previous call may have moved away, and the state
    // afterwards tells whether the move was handled.
    auto run = [&](S from, S to) {
        w.data->SetCurrentState(from);
        w.Run(w.model->GetTransition(from).TransitAsync(DirectionalState(D::None, to, 0), w.model->GetState(to)));
        return w.data->CurrentState();
    };
    // One world serves all rows. The histories grow along the way, which does no harm because only
    // the current state is compared.
    for (const auto& row : rows) {
        for (S to : row.targets) EXPECT_EQ(Name(run(row.from, to)), Name(to)) << "from " << Name(row.from);
        for (S to : foreign) {
            // Zoom30 is a real target of Zoom29, and Zoom38 of Zoom37, so these pairs are left
            // out. In the rows of Zoom30 and Zoom38 themselves the entry equals the starting
            // scene, and the check holds either way.
            if (std::find(row.targets.begin(), row.targets.end(), to) != row.targets.end()) continue;
            EXPECT_EQ(Name(run(row.from, to)), Name(row.from)) << Name(to) << " is not handled by " << Name(row.from);
        }
    }
    // An unhandled target is dropped silently. Zoom33 is only asked for other scenes here, so the
    // rabbit has no reason to speak.
    EXPECT_TRUE(w.navigator.messages.empty());
}

}  // namespace
}  // namespace larkspur
