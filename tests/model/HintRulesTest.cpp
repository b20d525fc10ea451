/*
 * Checks which picture hint and which message hint the model offers for a given set of progress
 * flags. A table of named cases drives one parameterised test: it sets the case's flags in a new
 * TestWorld, asks the model for both hints and compares them with the expected pair. The cases run
 * from no puzzle solved to all fifteen, and where a puzzle has several steps they walk through
 * them in turn. A last case solves a later puzzle while the first is still open, to pin down which
 * one decides.
 */
#include <gtest/gtest.h>

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using R = LocalizeResource;
using H = HintImage;

struct HintCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    std::vector<Flag> flags;
    std::optional<H> picture;  // nothing: no picture is offered
    // Compared in every case, including those where no picture is offered.
    R message;
};

// Solved flags 1 .. n.
std::vector<Flag> SolvedUpTo(int n, std::vector<Flag> more = {}) {
    // The extra flags come first and the solved ones after them. The order does not matter, since
    // the test sets each one to true.
    std::vector<Flag> flags = std::move(more);
    // Counts on the solved flags having consecutive values in puzzle order: i = 1 gives
    // SolvedPuzzle01 itself and i = 3 the flag two values above it. With n = 0 the loop adds
    // nothing.
    for (int i = 1; i <= n; ++i) flags.push_back(static_cast<Flag>(ToInt(Flag::SolvedPuzzle01) + i - 1));
    return flags;
}

class HintRulesTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(HintRulesTest, PictureAndMessageFollowProgress) {
    testing::TestWorld w;
    // Flags are switched on and none is cleared, so a case lists everything it needs beyond the
    // state a new TestWorld starts in.
    for (Flag f : GetParam().flags) w.data->Set(f, true);
    const auto pictures = w.model->GetUnveilHints();
    if (GetParam().picture) {
        // Compares the whole set, so a second picture beside the right one fails the test as well.
        EXPECT_EQ(pictures, OrderedSet<H>{*GetParam().picture});
    } else {
        EXPECT_TRUE(pictures.empty());
    }
    EXPECT_EQ(w.model->GetMessageHint(), GetParam().message);
}

// Neighbouring cases often differ by a single flag, which shows the step that changes the answer.
// With two puzzles solved, the message goes from HintNeedItem to HintCarrot once GetCarrot is set,
// to HintNeedMove with GiveCarrot and to HintPuzzle03 with SeeWatch, while the picture stays
// HintPuzzle03. After puzzles 8 and 13 the picture itself is held back until the item steps are
// done. Flags of finished chapters are not repeated: SolvedUpTo(3) leaves out GetCarrot, so an
// open chapter must not depend on them.
INSTANTIATE_TEST_SUITE_P(
    Progress, HintRulesTest,
    ::testing::Values(
        HintCase{"NewGame", {}, H::HintPuzzle01, R::HintPuzzle01},
        HintCase{"AfterPuzzle1", SolvedUpTo(1), H::HintPuzzle02, R::HintPuzzle02},
        HintCase{"NoCarrotYet", SolvedUpTo(2), H::HintPuzzle03, R::HintNeedItem},
        HintCase{"CarrotInHand", SolvedUpTo(2, {Flag::GetCarrot}), H::HintPuzzle03, R::HintCarrot},
        HintCase{"WatchUnseen", SolvedUpTo(2, {Flag::GetCarrot, Flag::GiveCarrot}), H::HintPuzzle03, R::HintNeedMove},
        HintCase{"Puzzle3", SolvedUpTo(2, {Flag::GetCarrot, Flag::GiveCarrot, Flag::SeeWatch}), H::HintPuzzle03,
                 R::HintPuzzle03},
        HintCase{"HourHandMissing", SolvedUpTo(3), H::HintPuzzle04, R::HintWatchHand},
        HintCase{"HourHandNotSet", SolvedUpTo(3, {Flag::GetHourHand}), H::HintPuzzle04, R::HintSetHand},
        HintCase{"Puzzle4", SolvedUpTo(3, {Flag::GetHourHand, Flag::SetHourHand}), H::HintPuzzle04, R::HintPuzzle04},
        HintCase{"CakesUnseen", SolvedUpTo(4), H::HintPuzzle05, R::HintNeedMove},
        HintCase{"Puzzle5", SolvedUpTo(4, {Flag::SeeCakes}), H::HintPuzzle05, R::HintPuzzle05},
        HintCase{"Puzzle6NeedsChairsToo", SolvedUpTo(5, {Flag::SeeCats, Flag::SeeAlice}), H::HintPuzzle06,
                 R::HintNeedMove},
        HintCase{"Puzzle6", SolvedUpTo(5, {Flag::SeeCats, Flag::SeeAlice, Flag::SeeChairs}), H::HintPuzzle06,
                 R::HintPuzzle06},
        HintCase{"Puzzle7", SolvedUpTo(6), H::HintPuzzle07, R::HintPuzzle07},
        HintCase{"DollsUnseen", SolvedUpTo(7, {Flag::SeeDollA}), H::HintPuzzle08, R::HintDoll},
        HintCase{"Puzzle8", SolvedUpTo(7, {Flag::SeeDollA, Flag::SeeDollB}), H::HintPuzzle08, R::HintPuzzle08},
        HintCase{"TrumpMissing", SolvedUpTo(8), std::nullopt, R::HintNeedItem},
        HintCase{"TrumpNotGiven", SolvedUpTo(8, {Flag::GetTrump}), std::nullopt, R::HintTrump},
        HintCase{"HatsUnseen", SolvedUpTo(8, {Flag::GetTrump, Flag::GiveTrump}), H::HintPuzzle09, R::HintHat},
        HintCase{"Puzzle9", SolvedUpTo(8, {Flag::GetTrump, Flag::GiveTrump, Flag::SeeHats}), H::HintPuzzle09,
                 R::HintPuzzle09},
        HintCase{"PicturesUnseen", SolvedUpTo(9), H::HintPuzzle10, R::HintNeedMove},
        HintCase{"Puzzle10", SolvedUpTo(9, {Flag::SeePictures}), H::HintPuzzle10, R::HintPuzzle10},
        HintCase{"Puzzle11", SolvedUpTo(10, {Flag::SeeRose}), H::HintPuzzle11, R::HintPuzzle11},
        HintCase{"Puzzle12NeedsChairs", SolvedUpTo(11), H::HintPuzzle12, R::HintNeedMove},
        HintCase{"Puzzle12", SolvedUpTo(11, {Flag::SeeChairs}), H::HintPuzzle12, R::HintPuzzle12},
        HintCase{"WeightsMissing", SolvedUpTo(12, {Flag::GetClub, Flag::GetCoin, Flag::GetGrail}), H::HintPuzzle13,
                 R::HintNeedItem},
        HintCase{"Balance", SolvedUpTo(12, {Flag::GetClub, Flag::GetCoin, Flag::GetGrail, Flag::GetSword}),
                 H::HintPuzzle13, R::HintBalance},
        HintCase{"Puzzle13",
                 SolvedUpTo(12, {Flag::GetClub, Flag::GetCoin, Flag::GetGrail, Flag::GetSword, Flag::SeeClub,
                                 Flag::SeeGrail, Flag::SeeCoin, Flag::SeeSword}),
                 H::HintPuzzle13, R::HintPuzzle13},
        HintCase{"ScrewMissing", SolvedUpTo(13), std::nullopt, R::HintNeedItem},
        HintCase{"ScrewInHand", SolvedUpTo(13, {Flag::GetScrew}), std::nullopt, R::HintScrew},
        HintCase{"MouseNotRun", SolvedUpTo(13, {Flag::GetScrew, Flag::SetScrew}), std::nullopt, R::HintScrew},
        HintCase{"VSUnseen", SolvedUpTo(13, {Flag::GetScrew, Flag::SetScrew, Flag::RunMouse}), H::HintPuzzle14,
                 R::HintNeedMove},
        HintCase{"Puzzle14", SolvedUpTo(13, {Flag::GetScrew, Flag::SetScrew, Flag::RunMouse, Flag::SeeVS}),
                 H::HintPuzzle14, R::HintPuzzle14},
        HintCase{"SuitsUnseen", SolvedUpTo(14, {Flag::SeeHeart, Flag::SeeClover, Flag::SeeSpade}), H::HintPuzzle15,
                 R::HintNeedMove},
        HintCase{"Puzzle15", SolvedUpTo(14, {Flag::SeeHeart, Flag::SeeClover, Flag::SeeSpade, Flag::SeeTrump}),
                 H::HintPuzzle15, R::HintPuzzle15},
        HintCase{"AllSolved",
                 SolvedUpTo(15, {Flag::SeeHeart, Flag::SeeClover, Flag::SeeSpade, Flag::SeeTrump}), std::nullopt,
                 R::HintNeedMove},
        // Not reachable in play: the first chapter that is open decides.
        HintCase{"LaterChapterSolvedEarlierOpen", {Flag::SolvedPuzzle08}, H::HintPuzzle01, R::HintPuzzle01}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace larkspur
