// The close-ups from the chairs to the mouse (Zoom14 ... Zoom26): what they show and offer as the
// story moves on, where their areas overlap, which looks are noted for the hints, what the cats
// and Alice say, and the mouse: the screw, and its run on the virtual clock.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/AudioNames.h"
#include "core/async/TaskScope.h"
#include "scenes/SceneTable.h"
#include "tests/support/TestWorld.h"
#include "tests/support/TestNames.h"

namespace larkspur {
namespace {

using testing::TestWorld;
using testing::TimedEvent;
using S = State;

// Names read better than numbers when a comparison fails.
std::vector<std::string> Names(const std::vector<StateImage>& images) {
    std::vector<std::string> out;
    for (auto image : images) out.emplace_back(EnumName(image));
    return out;
}

// Builds the text the tables compare with: an optional direction, the scene, then an index when it
// is not zero. {None, Puzzle15, 0} gives "Puzzle15", and {East, Spot02, 2} would give "East
// Spot02/2". The word "none" stands for no target at all, so a miss can be written in the same
// column as a hit.
std::string Name(const DirectionalState& target) {
    if (target.IsNone()) return "none";
    std::string s(EnumName(target.State));
    if (target.Direction != Direction::None) s = std::string(EnumName(target.Direction)) + " " + s;
    return target.Index ? s + "/" + std::to_string(target.Index) : s;
}

std::vector<std::string> Names(const std::vector<DirectionalState>& targets) {
    std::vector<std::string> out;
    for (const auto& t : targets) out.push_back(Name(t));
    return out;
}

// A pair of pointers to const char* cannot turn into strings themselves, so the braces pick the
// vector's range constructor, which makes one std::string per name.
std::vector<std::string> Strings(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

// A game at `scene`, with `flags` set.
void Place(TestWorld& w, S scene, std::initializer_list<Flag> flags = {}) {
    // Writes straight to the saved data instead of moving through the model, so no way back is
    // recorded. The cat tests count on that empty history, and the failing run at the end needs it
    // to fail.
    for (Flag f : flags) w.data->Set(f, true);
    w.data->SetCurrentState(scene);
}

class Zooms14To26 : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and each parameter, so every case starts from
    // a new game and flags set in one cannot leak into the next.
    Zooms14To26() : w(RoomScenes()) { w.NewGame(); }
    // Looks the node up through w.model on each call instead of keeping a reference, so a test
    // that restarts the world asks the model held at that moment.
    StateBase& Node(S s) { return w.model->GetState(s); }
    TestWorld w;
};

// --- pictures and targets ---------------------------------------------------------------------

struct LookCase {
    // Both string lists are compared as whole vectors, so order matters as well as content. An
    // additional layer such as Zoom14A has to come after its base picture, and the targets must
    // stand in the order in which the node offers them.
    S scene;
    std::vector<Flag> flags;
    std::vector<std::string> images;
    std::vector<std::string> targets;
};

std::ostream& operator<<(std::ostream& os, const LookCase& c) {
    os << EnumName(c.scene) << (c.flags.empty() ? "" : " with");
    // The flag's numeric value is used as an index into kFlags, so the printed name is right only
    // while that table keeps the order of the enum.
    for (Flag f : c.flags) os << " " << kFlags[static_cast<size_t>(f)].name;
    return os;
}

class ZoomLooks : public Zooms14To26, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ZoomLooks, ShowAndOfferWhatTheFlagsAllow) {
    const auto& c = GetParam();
    for (Flag f : c.flags) w.data->Set(f, true);
    w.data->SetCurrentState(c.scene);
    auto& node = Node(c.scene);
    EXPECT_EQ(Names(node.GetImages()), c.images);
    // A scene that lists itself, such as Zoom18, is offering a tap that acts on the spot instead
    // of moving on. The order matters where areas overlap: Zoom22 lists Zoom23 before itself, and
    // a tap on the mouse in front of Alice does go to Zoom23.
    EXPECT_EQ(Names(node.GetTransitableStates()), c.targets);
    EXPECT_EQ(node.Direction(), Direction::None);
    EXPECT_FALSE(node.IsLeftMovable());
    EXPECT_FALSE(node.IsRightMovable());
    EXPECT_EQ(node.GetAnimation(), AnimationType::None);
}

// Several scenes appear both plain and with flags, to pin what a flag changes and what it leaves
// alone. RunMouse adds Zoom14A to Zoom14, yet Zoom15 and Zoom18 look the same with it. Solving
// Puzzle06 removes the only target of Zoom17, while solving Puzzle15 leaves Zoom14 open.
INSTANTIATE_TEST_SUITE_P(
    Story, ZoomLooks,
    ::testing::Values(
        LookCase{S::Zoom14, {}, Strings({"Zoom14"}), Strings({"Puzzle15"})},
        LookCase{S::Zoom14, {Flag::RunMouse}, Strings({"Zoom14", "Zoom14A"}), Strings({"Puzzle15"})},
        // The last board stays open after it is solved.
        LookCase{S::Zoom14, {Flag::SolvedPuzzle15}, Strings({"Zoom14"}), Strings({"Puzzle15"})},
        LookCase{S::Zoom15, {Flag::RunMouse}, Strings({"Zoom15"}), {}},
        LookCase{S::Zoom16, {}, Strings({"Zoom16"}), Strings({"Zoom19", "Zoom20"})},
        LookCase{S::Zoom17, {}, Strings({"Zoom17"}), Strings({"Puzzle06"})},
        LookCase{S::Zoom17, {Flag::SolvedPuzzle06}, Strings({"Zoom17", "Zoom17A"}), {}},
        LookCase{S::Zoom18, {Flag::RunMouse}, Strings({"Zoom18"}), Strings({"Zoom18"})},
        LookCase{S::Zoom19, {}, Strings({"Zoom19"}), Strings({"Zoom19", "Zoom15"})},
        LookCase{S::Zoom20, {}, Strings({"Zoom20"}), Strings({"Zoom20", "Zoom15"})},
        LookCase{S::Zoom21, {}, Strings({"Zoom21"}), Strings({"Zoom21"})},
        LookCase{S::Zoom22, {}, Strings({"Zoom22"}), Strings({"Zoom23", "Zoom22"})},
        LookCase{S::Zoom22, {Flag::SetScrew}, Strings({"Zoom22", "Zoom22A"}), Strings({"Zoom23", "Zoom22"})},
        LookCase{S::Zoom23, {}, Strings({"Zoom23"}), Strings({"Zoom23"})},
        LookCase{S::Zoom23, {Flag::SetScrew, Flag::RunMouse}, Strings({"Zoom23", "Zoom23A"}), Strings({"Zoom23"})},
        LookCase{S::Zoom24, {}, Strings({"Zoom24"}), Strings({"Zoom25"})},
        LookCase{S::Zoom25, {}, Strings({"Zoom25"}), {}},
        LookCase{S::Zoom26, {}, Strings({"Zoom26"}), Strings({"Zoom27", "Zoom28"})},
        // The card's layer needs the opened view under it.
        LookCase{S::Zoom26, {Flag::GetTrump}, Strings({"Zoom26"}), Strings({"Zoom27", "Zoom28"})},
        LookCase{S::Zoom26, {Flag::SolvedPuzzle08}, Strings({"Zoom26", "Zoom26A"}), Strings({"Zoom27", "Zoom28"})},
        LookCase{S::Zoom26, {Flag::SolvedPuzzle08, Flag::GetTrump}, Strings({"Zoom26", "Zoom26A", "Zoom26B"}),
                 Strings({"Zoom27", "Zoom28"})}),
                         testing::PrintedName());

// --- hit tests: edges, overlaps and priorities ---------------------------------------------------

struct HitCase {
    const char* what;
    S scene;
    std::vector<Flag> flags;
    int32_t x, y;
    // Written in the form Name() returns, so "none" means that the point hits no offered area.
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const HitCase& c) { return os << c.what; }

class ZoomHits : public Zooms14To26, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ZoomHits, FirstOfferedAreaUnderThePointWins) {
    const auto& c = GetParam();
    for (Flag f : c.flags) w.data->Set(f, true);
    w.data->SetCurrentState(c.scene);
    // Only asks which target lies under the point; no transition runs. Zoom18 answering "Zoom18"
    // here therefore makes no sound, and the effect of such a tap is tested with the cats and the
    // mouse.
    EXPECT_EQ(Name(Node(c.scene).GetNextState(c.x, c.y)), c.expected);
}

// The points sit on borders on purpose. Left and top edges belong to an area, right and bottom
// edges do not: on Zoom14 the corner (15, 52) hits the board and x = 495 misses it. Overlaps
// follow the order of the targets: on Zoom22 the point (150, 400) goes to the mouse, while (202,
// 370), just past its right edge, falls through to Alice.
INSTANTIATE_TEST_SUITE_P(
    Areas, ZoomHits,
    ::testing::Values(
        HitCase{"board top left corner", S::Zoom14, {}, 15, 52, "Puzzle15"},
        HitCase{"board right edge", S::Zoom14, {}, 495, 100, "none"},
        HitCase{"board after it is solved", S::Zoom14, {Flag::SolvedPuzzle15}, 200, 200, "Puzzle15"},
        HitCase{"nothing in Zoom15", S::Zoom15, {}, 256, 256, "none"},
        HitCase{"cakes left", S::Zoom16, {}, 30, 200, "Zoom19"},
        HitCase{"cakes right", S::Zoom16, {}, 400, 100, "Zoom20"},
        HitCase{"between the cakes", S::Zoom16, {}, 250, 250, "none"},
        HitCase{"puzzle 6 open", S::Zoom17, {}, 200, 300, "Puzzle06"},
        HitCase{"puzzle 6 solved", S::Zoom17, {Flag::SolvedPuzzle06}, 200, 300, "none"},
        HitCase{"Inteli", S::Zoom18, {}, 155, 254, "Zoom18"},
        HitCase{"Inteli bottom edge", S::Zoom18, {}, 200, 428, "none"},
        HitCase{"Vanila over the way up", S::Zoom19, {}, 240, 220, "Zoom19"},
        HitCase{"way up beside Vanila", S::Zoom19, {}, 400, 100, "Zoom15"},
        HitCase{"Vanila right edge", S::Zoom19, {}, 353, 300, "none"},
        HitCase{"Kotetsu", S::Zoom20, {}, 141, 273, "Zoom20"},
        HitCase{"way up above Kotetsu", S::Zoom20, {}, 200, 100, "Zoom15"},
        HitCase{"right edge of the way up", S::Zoom20, {}, 272, 100, "none"},
        HitCase{"Musashi", S::Zoom21, {}, 160, 200, "Zoom21"},
        HitCase{"the mouse over Alice", S::Zoom22, {}, 150, 400, "Zoom23"},
        HitCase{"Alice", S::Zoom22, {}, 300, 300, "Zoom22"},
        HitCase{"Alice past the mouse's right edge", S::Zoom22, {}, 202, 370, "Zoom22"},
        HitCase{"the mouse", S::Zoom23, {}, 192, 286, "Zoom23"},
        HitCase{"the mouse's bottom edge", S::Zoom23, {}, 200, 446, "none"},
        HitCase{"the running mouse again", S::Zoom23, {Flag::SetScrew, Flag::RunMouse}, 300, 400, "Zoom23"},
        HitCase{"the doll", S::Zoom24, {}, 100, 300, "Zoom25"},
        HitCase{"nothing in Zoom25", S::Zoom25, {}, 0, 0, "none"},
        HitCase{"left to Zoom27", S::Zoom26, {}, 10, 200, "Zoom27"},
        HitCase{"right to Zoom28", S::Zoom26, {}, 300, 200, "Zoom28"},
        HitCase{"between them", S::Zoom26, {}, 200, 200, "none"}),
                         testing::PrintedName());

// --- dispatch lists -----------------------------------------------------------------------------

// Every handler moves on to exactly the other scenes its close-up can offer, and ignores the rest.
TEST_F(Zooms14To26, HandlersMoveOnlyToTheScenesTheirCloseUpsOffer) {
    // Each list has to be in rising enum order, because the loop below collects the scenes in that
    // order and the vectors are compared whole. A scene's offer of itself is left out here, since
    // the loop skips it.
    const std::vector<std::pair<S, std::vector<S>>> expected = {
        {S::Zoom14, {S::Puzzle15}},         {S::Zoom15, {}},
        {S::Zoom16, {S::Zoom19, S::Zoom20}}, {S::Zoom17, {S::Puzzle06}},
        {S::Zoom18, {}},                    {S::Zoom19, {S::Zoom15}},
        {S::Zoom20, {S::Zoom15}},           {S::Zoom21, {}},
        {S::Zoom22, {S::Zoom23}},           {S::Zoom23, {}},
        {S::Zoom24, {S::Zoom25}},           {S::Zoom25, {}},
        {S::Zoom26, {S::Zoom27, S::Zoom28}},
    };
    for (const auto& [from, targets] : expected) {
        std::vector<S> moved;
        for (int32_t i = ToInt(S::Spot01); i <= ToInt(S::Puzzle15); ++i) {
            const S to = static_cast<S>(i);
            // A tap on the scene itself is where cats meow and the mouse whiffs or runs. Including
            // it would fill the sound and message logs that must still be empty at the end of the
            // test.
            if (to == from) continue;
            // Reset on every pass, because a move that succeeded leaves the game in the other
            // scene and the next target would then be tried from the wrong place.
            w.data->SetCurrentState(from);
            // Calls the handler directly with a made-up target and so goes round the hit test.
            // That is how a handler can be given scenes which its close-up would never offer.
            w.Run(w.model->GetTransition(from).TransitAsync({Direction::None, to, 0}, Node(to)));
            // There are only two valid outcomes: the game is at the requested scene, or it has not
            // left the old one. The else branch catches a handler that answers an unknown target
            // by going to some third scene.
            if (w.data->CurrentState() == to) moved.push_back(to);
            else EXPECT_EQ(w.data->CurrentState(), from) << EnumName(from) << " to " << EnumName(to);
        }
        EXPECT_EQ(moved, targets) << EnumName(from);
    }
    EXPECT_TRUE(w.sound.sounds.empty());
    EXPECT_TRUE(w.navigator.messages.empty());
}

struct MoveCase {
    S from;
    int32_t x, y;
    S to;
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
    return os << EnumName(c.from) << " to " << EnumName(c.to);
}

class ZoomMoves : public Zooms14To26, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ZoomMoves, ATapMovesOnQuietlyAndRemembersTheWayBack) {
    const auto& c = GetParam();
    w.data->SetCurrentState(c.from);
    EXPECT_EQ(w.TapScene(c.x, c.y).State, c.to);
    EXPECT_EQ(w.data->CurrentState(), c.to);
    // Calling back() on an empty vector is undefined, so a missing history entry has to end the
    // test here.
    ASSERT_FALSE(w.data->StateHistories().empty());
    EXPECT_EQ(w.data->StateHistories().back(), c.from);
    EXPECT_TRUE(w.sound.sounds.empty());
    EXPECT_TRUE(w.navigator.messages.empty());
    // Goes back for real, which shows that the recorded entry is usable and not merely present.
    w.model->GoBack(false);
    EXPECT_EQ(w.data->CurrentState(), c.from);
}

INSTANTIATE_TEST_SUITE_P(Targets, ZoomMoves,
                         ::testing::Values(MoveCase{S::Zoom14, 200, 200, S::Puzzle15},
                                           MoveCase{S::Zoom16, 30, 200, S::Zoom19},
                                           MoveCase{S::Zoom16, 400, 100, S::Zoom20},
                                           MoveCase{S::Zoom17, 200, 300, S::Puzzle06},
                                           MoveCase{S::Zoom19, 400, 100, S::Zoom15},
                                           MoveCase{S::Zoom20, 200, 100, S::Zoom15},
                                           MoveCase{S::Zoom22, 150, 400, S::Zoom23},
                                           MoveCase{S::Zoom24, 100, 300, S::Zoom25},
                                           MoveCase{S::Zoom26, 10, 200, S::Zoom27},
                                           MoveCase{S::Zoom26, 300, 200, S::Zoom28}),
                         testing::PrintedName());

// --- looking versus tapping ------------------------------------------------------------------

TEST_F(Zooms14To26, CakesAndAliceAreNotedOnArrivalNotByATap) {
    // The order of the calls is the test: GetNextState comes first and must leave the flag unset,
    // then GetImages sets it. The other way round, the flag would already be on before the hit
    // test had its turn. Zoom16 is asked at a point between the cakes, Zoom22 at a point on Alice,
    // so both a miss and a hit are shown to note nothing.
    Place(w, S::Zoom16);
    Node(S::Zoom16).GetNextState(250, 250);
    EXPECT_FALSE(w.data->SeeCakes());
    Node(S::Zoom16).GetImages();
    EXPECT_TRUE(w.data->SeeCakes());

    Place(w, S::Zoom22);
    Node(S::Zoom22).GetNextState(300, 300);
    EXPECT_FALSE(w.data->SeeAlice());
    Node(S::Zoom22).GetImages();
    EXPECT_TRUE(w.data->SeeAlice());

    // Noted in the saved game at once, not only in memory.
    w.Restart();
    EXPECT_TRUE(w.data->SeeCakes());
    EXPECT_TRUE(w.data->SeeAlice());
}

// This scene works the opposite way from the cakes and Alice: fetching its pictures leaves the
// flag alone, and the hit test sets it. The point (5, 5) lies outside the doll, so the tap returns
// no target and the scene stays, but the flag is set and survives a restart.
TEST_F(Zooms14To26, TheDollIsNotedByTheFirstTapEvenAMiss) {
    Place(w, S::Zoom24);
    Node(S::Zoom24).GetImages();
    EXPECT_FALSE(w.data->SeeDollA());
    EXPECT_TRUE(w.TapScene(5, 5).IsNone());
    EXPECT_TRUE(w.data->SeeDollA());
    EXPECT_EQ(w.data->CurrentState(), S::Zoom24);
    w.Restart();
    EXPECT_TRUE(w.data->SeeDollA());
}

TEST_F(Zooms14To26, OtherCloseUpsNoteNothing) {
    // Zoom16, Zoom22 and Zoom24 are left out because they do note a look.
    for (S s : {S::Zoom14, S::Zoom15, S::Zoom17, S::Zoom18, S::Zoom19, S::Zoom20, S::Zoom21, S::Zoom23, S::Zoom25,
                S::Zoom26}) {
        w.data->SetCurrentState(s);
        Node(s).GetImages();
        Node(s).GetNextState(256, 256);
    }
    // Goes through the whole flag table once, after all the scenes have been looked at in the same
    // game, so a stray flag is caught whichever it is. The failure names the flag but not the
    // scene that set it.
    for (const auto& info : kFlags)
        EXPECT_FALSE(w.data->Get(info.flag)) << info.name;
}

// --- the cats and Alice -----------------------------------------------------------------------

struct LineCase {
    S cat;
    int32_t x, y;
    bool mouseRan;
    // A view of one of the AudioNames constants, not a copy, so it must refer to text that
    // outlives the test cases.
    std::string_view sound;
    LocalizeResource message;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) {
    return os << EnumName(c.cat) << (c.mouseRan ? " after the run" : " before the run");
}

class CatLines : public Zooms14To26, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CatLines, MeowWithTheLineOfTheMoment) {
    const auto& c = GetParam();
    Place(w, c.cat);
    // Sets the flag directly instead of playing the run, since the lines depend on the flag and
    // the run would end in another scene.
    if (c.mouseRan) w.data->SetRunMouse(true);
    w.model->SetSelectedItem(Item::Carrot);  // an item in hand changes nothing
    // Moves the clock off the moment of setup, so the exact time compared below can only come from
    // the tap itself.
    w.Advance(100);
    const int64_t at = w.NowMs();

    // The target is the cat's own scene. Such a tap goes through the transition like any other but
    // leaves no history entry, which the empty history below confirms.
    EXPECT_EQ(w.TapScene(c.x, c.y), DirectionalState(Direction::None, c.cat, 0));

    ASSERT_EQ(w.sound.sounds.size(), 1u);
    EXPECT_EQ(w.sound.sounds[0], (TimedEvent{at, std::string(c.sound)}));
    ASSERT_EQ(w.navigator.messages.size(), 1u);
    EXPECT_EQ(w.navigator.messages[0].key, c.message);
    EXPECT_EQ(w.navigator.messages[0].atMs, at);  // the meow plays while the dialog opens
    EXPECT_TRUE(w.navigator.messages[0].options.empty());
    EXPECT_TRUE(w.navigator.messages[0].subMessage.empty());
    EXPECT_EQ(w.data->CurrentState(), c.cat);
    EXPECT_TRUE(w.data->StateHistories().empty());
    EXPECT_EQ(w.model->SelectedItem(), Item::Carrot);
}

// Each scene has a row before and a row after the run with the same point, so only the flag
// differs. The sound need not follow the message: Inteli changes from Meow3 to Meow, while the
// other cats get a new line with the same meow.
INSTANTIATE_TEST_SUITE_P(
    BeforeAndAfterTheRun, CatLines,
    ::testing::Values(LineCase{S::Zoom18, 200, 300, false, AudioNames::Meow3, LocalizeResource::Inteli1Message1},
                      LineCase{S::Zoom18, 200, 300, true, AudioNames::Meow, LocalizeResource::Inteli1Message2},
                      LineCase{S::Zoom19, 240, 220, false, AudioNames::Meow, LocalizeResource::VanilaMessage1},
                      LineCase{S::Zoom19, 240, 220, true, AudioNames::Meow, LocalizeResource::VanilaMessage2},
                      LineCase{S::Zoom20, 200, 300, false, AudioNames::Meow3, LocalizeResource::KotetsuMessage1},
                      LineCase{S::Zoom20, 200, 300, true, AudioNames::Meow3, LocalizeResource::KotetsuMessage2},
                      LineCase{S::Zoom21, 200, 300, false, AudioNames::Meow2, LocalizeResource::MusashiMessage1},
                      LineCase{S::Zoom21, 200, 300, true, AudioNames::Meow2, LocalizeResource::MusashiMessage2},
                      // Alice has one line, whatever the mouse did.
                      LineCase{S::Zoom22, 300, 300, false, AudioNames::Meow3, LocalizeResource::AliceMessage1},
                      LineCase{S::Zoom22, 300, 300, true, AudioNames::Meow3, LocalizeResource::AliceMessage1}),
                         testing::PrintedName());

// --- the mouse: the screw -----------------------------------------------------------------------

// The way a player reaches the mouse: Spot02 facing `facing`, then Zoom22, then a tap on the mouse.
// The step out of Spot02 is recorded as the game model records it, so Spot02's own handler is
// not part of these tests.
void WalkToTheMouse(TestWorld& w, Direction facing) {
    // The facing is kept both in the node and in the saved data, and the tests check both after
    // the run, so both have to be set the same way here.
    w.model->GetState(S::Spot02).SetDirection(facing);
    w.data->SetCurrentState(S::Spot02);
    w.data->SetCurrentDirection(facing);
    // The scene and its direction are pushed as a pair, so the two histories stay the same length.
    // Saving them lets the restart in the interrupted run find the way back.
    w.data->StateHistories().push_back(S::Spot02);
    w.data->DirectionHistories().push_back(facing);
    w.data->SaveHistories();
    w.model->ChangeState(S::Zoom22);
    // This tap leaves Zoom22 through its real handler, which records it. The history then reads
    // Spot02, Zoom22 with Zoom23 current, and those are the two steps the run takes back. A fatal
    // check ends only this helper, not the test that called it.
    ASSERT_EQ(w.TapScene(150, 400).State, S::Zoom23);
    ASSERT_EQ(w.data->CurrentState(), S::Zoom23);
}

TEST_F(Zooms14To26, TheScrewGoesInWithAKnockAndTheMouseWaits) {
    w.model->AddItem(Item::Screw);
    w.model->AddItem(Item::Carrot);
    WalkToTheMouse(w, Direction::East);
    w.model->SetSelectedItem(Item::Screw);
    // Drops what was logged on the way here, so the single knock expected below can only come from
    // the next tap.
    w.sound.sounds.clear();
    int images = 0, animations = 0;
    std::vector<bool> interactable;
    // Declared after the counters its handlers write to, so it is destroyed before them.
    SubscriptionBag bag;
    bag += w.model->StateImagesChanged().Subscribe([&](const std::vector<StateImage>&) { ++images; });
    bag += w.model->AnimationChanged().Subscribe([&](AnimationType) { ++animations; });
    bag += w.model->InteractableChanged().Subscribe([&](bool on) { interactable.push_back(on); });

    w.TapScene(250, 350);

    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{std::string(AudioNames::Knock)});
    EXPECT_TRUE(w.data->SetScrew());
    EXPECT_FALSE(w.data->RunMouse());
    EXPECT_FALSE(w.data->Items().Contains(Item::Screw));
    EXPECT_TRUE(w.data->Items().Contains(Item::Carrot));
    EXPECT_EQ(w.model->SelectedItem(), Item::None);
    EXPECT_EQ(w.data->CurrentState(), S::Zoom23);
    // The tap itself announces no new picture or animation. The added layer shows up only when the
    // pictures are asked for again, as the next checks do for both close-ups that show the mouse.
    EXPECT_EQ(images + animations, 0);
    EXPECT_EQ(interactable, (std::vector<bool>{false, true}));  // only the tap's own blocking
    EXPECT_EQ(Names(Node(S::Zoom23).GetImages()), Strings({"Zoom23", "Zoom23A"}));
    EXPECT_EQ(Names(Node(S::Zoom22).GetImages()), Strings({"Zoom22", "Zoom22A"}));

    // The screw stays in the mouse after a restart: it does not come back to the item bar.
    w.Restart();
    EXPECT_TRUE(w.data->SetScrew());
    EXPECT_EQ(w.data->CurrentState(), S::Zoom23);
    EXPECT_FALSE(w.data->Items().Contains(Item::Screw));
    EXPECT_TRUE(w.data->Items().Contains(Item::Carrot));
}

TEST_F(Zooms14To26, WithoutTheScrewInHandTheMouseOnlyWhiffs) {
    for (Item held : {Item::None, Item::Carrot, Item::Trump}) {
        SCOPED_TRACE(std::string(EnumName(held)));
        w.NewGame();
        // The screw is owned in every round but never selected. What counts is the item in hand,
        // not the contents of the item bar.
        w.model->AddItem(Item::Screw);
        if (held != Item::None) w.model->AddItem(held);
        Place(w, S::Zoom23);
        w.model->SetSelectedItem(held);
        w.sound.sounds.clear();
        const auto itemsBefore = w.data->Items().Values();

        EXPECT_EQ(w.TapScene(250, 350).State, S::Zoom23);

        EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{std::string(AudioNames::Whiff)});
        EXPECT_FALSE(w.data->SetScrew());
        EXPECT_FALSE(w.data->RunMouse());
        EXPECT_EQ(w.data->Items().Values(), itemsBefore);
        EXPECT_EQ(w.model->SelectedItem(), held);
        EXPECT_EQ(Names(Node(S::Zoom23).GetImages()), Strings({"Zoom23"}));
    }
}

// --- the mouse's run ----------------------------------------------------------------------------

// Everything the run shows, sounds and changes, in one order, with its time from the tap.
class Timeline {
public:
    // Notes the time and the length of the sound log at this moment, so it has to be built right
    // before the tap being measured. Earlier sounds, such as the knock of the screw, stay out of
    // the result. The handlers capture this, so the object must not be copied or moved.
    explicit Timeline(TestWorld& w) : w_(w), startMs_(w.NowMs()), firstSound_(w.sound.sounds.size()) {
        auto& m = *w.model;
        bag_ += m.StateImagesChanged().Subscribe([this](const std::vector<StateImage>& images) {
            std::string s = "images";
            for (const auto& n : Names(images)) s += " " + n;
            Note(s);
        });
        bag_ += m.AnimationChanged().Subscribe(
            [this](AnimationType a) { Note("animation " + std::string(EnumName(a))); });
        bag_ += m.InteractableChanged().Subscribe([this](bool on) { Note(on ? "input on" : "input off"); });
        // The run is expected not to shake, and no row of its timeline says so; the subscription
        // is here so that a shake would add an event and fail the comparison.
        bag_ += m.Shaked().Subscribe([this](int32_t ms) { Note("shake " + std::to_string(ms)); });
        bag_ += m.StateChanged().Subscribe([this](State s) {
            // SkipFade is read while the scene is changing, because it is off again once the run
            // is over and could not be checked afterwards.
            Note("scene " + std::string(EnumName(s)) + (w_.model->SkipFade() ? " without fade" : " with fade"));
        });
    }

    // The events with sounds merged in where they were played.
    std::vector<TimedEvent> Events() const {
        std::vector<TimedEvent> out;
        size_t sound = firstSound_;
        auto soundsUpTo = [&](size_t end) {
            for (; sound < end; ++sound) {
                const auto& s = w_.sound.sounds[sound];
                out.push_back({s.atMs - startMs_, "sound " + s.what});
            }
        };
        for (const auto& e : events_) {
            soundsUpTo(e.soundsBefore);
            out.push_back(e.event);
        }
        // Sounds played after the last noted event have no event to pull them in, so they are
        // added here.
        soundsUpTo(w_.sound.sounds.size());
        return out;
    }

private:
    struct Entry {
        TimedEvent event;
        // A count over the whole sound log, not from the start of this timeline. Clearing the log
        // while a Timeline is alive would make these counts point at the wrong sounds.
        size_t soundsBefore;
    };
    void Note(std::string what) {
        events_.push_back({{w_.NowMs() - startMs_, std::move(what)}, w_.sound.sounds.size()});
    }

    TestWorld& w_;
    int64_t startMs_;
    size_t firstSound_;
    std::vector<Entry> events_;
    // Declared last so that it is destroyed first, before the list its handlers append to.
    SubscriptionBag bag_;
};

std::string Describe(const std::vector<TimedEvent>& events) {
    std::ostringstream os;
    for (const auto& e : events) os << "\n  " << e.atMs << " ms: " << e.what;
    return os.str();
}

// The waits are counted in 60 Hz frames of the virtual clock, so a moment may read one
// millisecond late; it must never read early, and never a frame late.
::testing::AssertionResult SameTimeline(const std::vector<TimedEvent>& actual,
                                        const std::vector<TimedEvent>& expected) {
    // Comparing the sizes first keeps the loop from reading past the shorter list. A step expected
    // at 3500 passes at 3500 or 3501 ms and fails at 3499 or 3517. Returning an AssertionResult
    // lets a failure print both timelines in full.
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = actual[i].what == expected[i].what && actual[i].atMs >= expected[i].atMs &&
               actual[i].atMs <= expected[i].atMs + 1;
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "timeline was:" << Describe(actual) << "\nexpected:" << Describe(expected);
}

std::string Sound(std::string_view path) { return "sound " + std::string(path); }

// Times count from the second tap, the one that starts the run. Pictures Zoom48 to Zoom52 change
// together with animations MouseRun1 to MouseRun5 at 0, 3500, 4500, 5500 and 7700 ms. Rows with
// equal times are still in a fixed order: most parts show the picture before the sound, but at
// 7700 the Trump sound comes first. Input is locked twice and released twice, because the run's
// lock lies inside the tap's.
const std::vector<TimedEvent>& MouseRunTimeline() {
    static const std::vector<TimedEvent> run = {
        {0, "input off"},  // the tap
        {0, "input off"},  // the run's own lock
        {0, "images Zoom48"},
        {0, "animation MouseRun1"},
        {0, Sound(AudioNames::Screw)},
        {1200, Sound(AudioNames::Screw)},
        {2400, Sound(AudioNames::Screw)},
        {3500, "images Zoom49"},
        {3500, "animation MouseRun2"},
        {3500, Sound(AudioNames::Mouse)},
        {4500, "images Zoom50"},
        {4500, "animation MouseRun3"},
        {4500, Sound(AudioNames::Dash)},
        {5250, Sound(AudioNames::Stand)},
        {5500, "images Zoom51"},
        {5500, "animation MouseRun4"},
        {5500, Sound(AudioNames::Dash)},
        {6900, Sound(AudioNames::Crash)},
        {7700, Sound(AudioNames::Trump)},
        {7700, "images Zoom52"},
        {7700, "animation MouseRun5"},
        {10300, Sound(AudioNames::Hint)},
        {10300, "scene Zoom22 without fade"},
        {10300, "scene Spot02 without fade"},
        {10300, "input on"},  // the run lets go
        {10300, "input on"},  // the tap ends
    };
    return run;
}

class TheMouseRuns : public Zooms14To26, public ::testing::WithParamInterface<Item> {};

TEST_P(TheMouseRuns, OnItsTimelineBackToSpot02WithInputOn) {
    w.model->AddItem(Item::Screw);
    w.model->AddItem(Item::Carrot);
    WalkToTheMouse(w, Direction::East);
    w.model->SetSelectedItem(Item::Screw);
    w.TapScene(250, 350);
    ASSERT_TRUE(w.data->SetScrew());
    // Separates the two taps, so times counted from the first one would not match the table.
    w.Advance(500);
    w.model->SetSelectedItem(GetParam());  // the second tap works with anything in hand

    Timeline timeline(w);
    const int64_t start = w.NowMs();
    // The call returns only when the whole run has played on the virtual clock, so the difference
    // in time around it is the length of the run. The returned target is still the mouse, although
    // the game has moved to Spot02 by then.
    EXPECT_EQ(w.TapScene(300, 400), DirectionalState(Direction::None, S::Zoom23, 0));
    const int64_t took = w.NowMs() - start;

    EXPECT_TRUE(SameTimeline(timeline.Events(), MouseRunTimeline()));
    EXPECT_GE(took, 10300);
    // One 60 Hz frame lasts about 16.7 ms, so 17 allows the tap to end up to one frame late.
    EXPECT_LE(took, 10300 + 17);
    EXPECT_EQ(w.data->CurrentState(), S::Spot02);
    EXPECT_EQ(w.data->CurrentDirection(), Direction::East);
    EXPECT_EQ(w.model->GetState(S::Spot02).Direction(), Direction::East);
    EXPECT_TRUE(w.data->RunMouse());
    // Both recorded steps have been used up by going back through Zoom22 to Spot02.
    EXPECT_TRUE(w.data->StateHistories().empty());
    EXPECT_FALSE(w.model->SkipFade());
    EXPECT_TRUE(w.navigator.messages.empty());
    EXPECT_TRUE(w.data->Items().Contains(Item::Carrot));
    EXPECT_FALSE(w.data->Items().Contains(Item::Screw));
    // What the run changed in the close-ups.
    EXPECT_EQ(Names(Node(S::Zoom14).GetImages()), Strings({"Zoom14", "Zoom14A"}));
}

INSTANTIATE_TEST_SUITE_P(SecondTap, TheMouseRuns, ::testing::Values(Item::None, Item::Carrot),
                         [](const auto& info) { return std::string(EnumName(info.param)); });

TEST_F(Zooms14To26, AGameClosedDuringTheRunResumesAtTheMouseAndRunsItAgain) {
    w.model->AddItem(Item::Screw);
    WalkToTheMouse(w, Direction::North);
    w.model->SetSelectedItem(Item::Screw);
    w.TapScene(250, 350);
    {
        TaskScope running;
        // Does the two halves of a tap by hand, the hit test and then the transition, because
        // TapScene would not return before the run had ended.
        const auto target = Node(S::Zoom23).GetNextState(250, 350);
        running.Spawn(w.model->GetTransitionAsync(target));
        // After 5000 ms the run is in its third part, between 4500 and 5500, well before it goes
        // back at 10300. The flag for the run is already set at this point, but scene and history
        // are still those of the mouse.
        w.Advance(5000);
        ASSERT_EQ(running.RunningCount(), 1u);
        EXPECT_TRUE(w.data->RunMouse());
    }  // the game is closed mid-run

    w.Restart();
    EXPECT_EQ(w.data->CurrentState(), S::Zoom23);
    EXPECT_TRUE(w.data->SetScrew());
    EXPECT_TRUE(w.data->RunMouse());
    EXPECT_EQ(w.data->StateHistories(), (std::vector<S>{S::Spot02, S::Zoom22}));
    EXPECT_EQ(Names(Node(S::Zoom23).GetImages()), Strings({"Zoom23", "Zoom23A"}));

    // Has to come before the Timeline is built, since that remembers the length of the log.
    w.sound.sounds.clear();
    Timeline timeline(w);
    // Nothing is selected and RunMouse is already set, yet the complete timeline plays again. The
    // set screw is what makes the tap start a run, so an interrupted game cannot get stuck at the
    // mouse.
    w.TapScene(250, 350);
    EXPECT_TRUE(SameTimeline(timeline.Events(), MouseRunTimeline()));
    EXPECT_EQ(w.data->CurrentState(), S::Spot02);
    EXPECT_EQ(w.data->CurrentDirection(), Direction::North);
    EXPECT_EQ(w.model->GetState(S::Spot02).Direction(), Direction::North);
}

// A run that fails on its way still gives input back; what it changed before stays changed.
TEST_F(Zooms14To26, InputComesBackWhenTheRunFails) {
    Place(w, S::Zoom23, {Flag::SetScrew});  // no way back recorded: going back fails
    std::vector<bool> interactable;
    SubscriptionBag bag;
    bag += w.model->InteractableChanged().Subscribe([&](bool on) { interactable.push_back(on); });

    // The error passes out of the transition and through TapScene to the caller; nothing on the
    // way swallows it.
    EXPECT_THROW(w.TapScene(250, 350), std::logic_error);

    // The tap's own release is skipped on failure; the run's is not.
    EXPECT_EQ(interactable, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(w.data->RunMouse());
    EXPECT_EQ(w.data->CurrentState(), S::Zoom23);
    // Hint is the last sound before the steps back, so hearing it shows that the run got through
    // its pictures and failed only on going back.
    EXPECT_EQ(w.sound.SoundPaths().back(), AudioNames::Hint);
}

}  // namespace
}  // namespace larkspur
