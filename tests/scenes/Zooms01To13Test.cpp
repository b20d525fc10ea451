// The close-ups Zoom01 to Zoom13: what they show and offer as the story moves on, where their
// targets overlap, which "seen" flags they note and when, and the story of their handlers: the
// carrot and the rabbit, the hour hand and the watch, the way on to Spot02, the Zoom12 sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/zooms/Zoom10.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using S = State;
using I = StateImage;
using F = Flag;

// Gives each caller a world of its own, so flags, items and recorded sounds cannot leak from one
// case to the next. The scene is set directly rather than reached by a tap, so the histories start
// empty and a test can count the steps it makes itself.
std::unique_ptr<testing::TestWorld> NewWorld(S scene = S::Spot01, std::initializer_list<F> flags = {}) {
    auto w = std::make_unique<testing::TestWorld>(RoomScenes());
    w->NewGame();
    for (F f : flags) w->data->Set(f, true);
    w->data->SetCurrentState(scene);
    return w;
}

// What the game page does when it prepares the current scene's pictures.
std::vector<I> Redraw(testing::TestWorld& w) {
    auto& node = w.model->CurrentState();
    // Initialize has effects beyond the pictures: it notes the flags that count as seen on
    // looking, and in Zoom12 it starts the run of sounds. Tests that want the pictures alone call
    // GetImages directly and leave this out.
    node.Initialize();
    return node.GetImages();
}

// Writes a target compactly, leaving out a direction of None and an index of 0. Zoom03 with index
// 2 becomes "Zoom03#2", and Zoom01 facing North becomes "North:Zoom01". A facing or index that
// should not be there therefore makes the comparison fail.
std::string Name(const DirectionalState& t) {
    std::string s(EnumName(t.State));
    if (t.Direction != Direction::None) s = std::string(EnumName(t.Direction)) + ":" + s;
    if (t.Index != 0) s += "#" + std::to_string(t.Index);
    return s;
}
// Keeps the order of the targets, because that order decides which one wins where two overlap.
std::vector<std::string> Names(const std::vector<DirectionalState>& targets) {
    std::vector<std::string> out;
    for (const auto& t : targets) out.push_back(Name(t));
    return out;
}
std::vector<std::string> Names(const std::vector<I>& images) {
    std::vector<std::string> out;
    for (I i : images) out.emplace_back(EnumName(i));
    return out;
}
std::string FlagList(const std::vector<F>& flags) {
    std::string s;
    // Uses the flag's value as an index, which relies on kFlags being listed in the order of the
    // Flag enum.
    for (F f : flags) s += std::string(kFlags[static_cast<size_t>(f)].name) + " ";
    return s.empty() ? "(no flags)" : s;
}

using Strings = std::vector<std::string>;

// --- pictures -----------------------------------------------------------------------------

struct ImagesCase {
    S scene;
    std::vector<F> flags;
    // In drawing order: the scene's own picture first, then its overlays.
    Strings images;
};

TEST(Zooms01To13, OverlaysFollowTheStory) {
    // Several rows hold flags the story would not reach in that combination, such as
    // SolvedPuzzle04 alone. They pin down each overlay's own condition. In Zoom01 that row gives C
    // without D, so C asks for puzzle 4 alone while D asks for puzzle 3; with both solved, C takes
    // the place of B and D stays.
    const ImagesCase cases[] = {
        {S::Zoom01, {}, {"Zoom01"}},
        {S::Zoom01, {F::GiveCarrot}, {"Zoom01", "Zoom01A"}},
        {S::Zoom01, {F::GiveCarrot, F::SolvedPuzzle03}, {"Zoom01", "Zoom01B", "Zoom01D"}},
        {S::Zoom01, {F::GiveCarrot, F::SolvedPuzzle03, F::GetHourHand}, {"Zoom01", "Zoom01B", "Zoom01D", "Zoom01E"}},
        {S::Zoom01,
         {F::SolvedPuzzle03, F::SolvedPuzzle04, F::GetHourHand},
         {"Zoom01", "Zoom01C", "Zoom01D", "Zoom01E"}},
        {S::Zoom01, {F::SolvedPuzzle04}, {"Zoom01", "Zoom01C"}},
        {S::Zoom01, {F::GetHourHand}, {"Zoom01"}},  // the hour hand's picture needs puzzle 3
        {S::Zoom02, {}, {"Zoom02"}},
        {S::Zoom02, {F::SolvedPuzzle03}, {"Zoom02", "Zoom02A"}},
        {S::Zoom02, {F::SolvedPuzzle03, F::GetHourHand}, {"Zoom02", "Zoom02A", "Zoom02B"}},
        {S::Zoom02, {F::GetHourHand}, {"Zoom02", "Zoom02B"}},
        {S::Zoom03, {}, {"Zoom03", "Zoom03A"}},
        {S::Zoom03, {F::GiveCarrot}, {"Zoom03", "Zoom03B"}},
        {S::Zoom03, {F::GiveCarrot, F::SolvedPuzzle03}, {"Zoom03", "Zoom03C"}},
        {S::Zoom03, {F::SolvedPuzzle03}, {"Zoom03", "Zoom03C"}},
        {S::Zoom03, {F::GiveCarrot, F::SolvedPuzzle03, F::SolvedPuzzle04}, {"Zoom03", "Zoom03D"}},
        {S::Zoom03, {F::SolvedPuzzle04}, {"Zoom03", "Zoom03D"}},
        {S::Zoom04, {}, {"Zoom04"}},
        {S::Zoom04, {F::SetHourHand}, {"Zoom04", "Zoom04A"}},
        {S::Zoom04, {F::SetHourHand, F::SolvedPuzzle04}, {"Zoom04", "Zoom04B"}},
        {S::Zoom04, {F::SolvedPuzzle04}, {"Zoom04", "Zoom04B"}},
        {S::Zoom05, {}, {"Zoom05"}},
        {S::Zoom05, {F::SolvedPuzzle02}, {"Zoom05", "Zoom05A"}},
        {S::Zoom05, {F::SolvedPuzzle02, F::GetCarrot}, {"Zoom05", "Zoom05A", "Zoom05B"}},
        {S::Zoom05, {F::GetCarrot}, {"Zoom05", "Zoom05B"}},
        {S::Zoom06, {}, {"Zoom06"}},
        {S::Zoom06, {F::SolvedPuzzle02}, {"Zoom06", "Zoom06A"}},
        {S::Zoom06, {F::SolvedPuzzle02, F::GetCarrot}, {"Zoom06", "Zoom06A", "Zoom06B"}},
        {S::Zoom06, {F::GetCarrot}, {"Zoom06", "Zoom06B"}},
        {S::Zoom07, {F::SolvedPuzzle01, F::SolvedPuzzle02, F::GetCarrot}, {"Zoom07"}},
        {S::Zoom08, {}, {"Zoom08"}},
        {S::Zoom08, {F::SolvedPuzzle01}, {"Zoom08", "Zoom08A"}},
        {S::Zoom09, {}, {"Zoom09"}},
        {S::Zoom09, {F::SolvedPuzzle01}, {"Zoom09", "Zoom09A"}},
        {S::Zoom11, {}, {"Zoom11"}},
        {S::Zoom11, {F::SolvedPuzzle06}, {"Zoom11", "Zoom11A"}},
        {S::Zoom11, {F::RunMouse}, {"Zoom11", "Zoom11B"}},
        {S::Zoom11, {F::SolvedPuzzle06, F::RunMouse}, {"Zoom11", "Zoom11A", "Zoom11B"}},
        {S::Zoom12, {F::RunMouse, F::GiveTrump, F::GetTrump}, {"Zoom12"}},
        {S::Zoom13, {F::RunMouse, F::GiveTrump, F::GetTrump}, {"Zoom13"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.scene)) + " with " + FlagList(c.flags));
        auto w = NewWorld(c.scene);
        // The flags change after the scene was set and nothing initializes the node again, so
        // GetImages has to work from the data as it stands at the call.
        for (F f : c.flags) w->data->Set(f, true);
        EXPECT_EQ(Names(w->model->CurrentState().GetImages()), c.images);
    }
}

struct Zoom10Case {
    bool giveTrump;
    std::vector<F> solved;
    Strings images;
};

TEST(Zooms01To13, Zoom10OverlayCountsThePuzzlesNineToTwelveOnceTheTrumpIsGiven) {
    // The overlay depends on how many of the four puzzles are solved, not on which: one gives A,
    // two give B, three or four give C. With 8, 13 and 12 solved the count is one, hence A.
    // Without GiveTrump even a count of four leaves the plain picture.
    const Zoom10Case cases[] = {
        {true, {}, {"Zoom10"}},
        {true, {F::SolvedPuzzle09}, {"Zoom10", "Zoom10A"}},
        {true, {F::SolvedPuzzle12}, {"Zoom10", "Zoom10A"}},
        {true, {F::SolvedPuzzle09, F::SolvedPuzzle10}, {"Zoom10", "Zoom10B"}},
        {true, {F::SolvedPuzzle11, F::SolvedPuzzle12}, {"Zoom10", "Zoom10B"}},
        {true, {F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11}, {"Zoom10", "Zoom10C"}},
        {true, {F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12}, {"Zoom10", "Zoom10C"}},
        {true, {F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12}, {"Zoom10", "Zoom10C"}},
        // Other puzzles do not count.
        {true, {F::SolvedPuzzle08, F::SolvedPuzzle13, F::SolvedPuzzle12}, {"Zoom10", "Zoom10A"}},
        {false, {F::SolvedPuzzle09}, {"Zoom10"}},
        {false, {F::SolvedPuzzle09, F::SolvedPuzzle10}, {"Zoom10"}},
        {false, {F::SolvedPuzzle09, F::SolvedPuzzle10, F::SolvedPuzzle11, F::SolvedPuzzle12}, {"Zoom10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.giveTrump ? "GiveTrump " : "") + FlagList(c.solved));
        auto w = NewWorld(S::Zoom10);
        w->data->SetGiveTrump(c.giveTrump);
        for (F f : c.solved) w->data->Set(f, true);
        EXPECT_EQ(Names(w->model->CurrentState().GetImages()), c.images);
    }
}

TEST(Zooms01To13, Zoom10CanNeverBeTapped) {
    auto w = NewWorld(S::Zoom10, {F::GiveTrump, F::SolvedPuzzle09});
    auto& node = w->model->CurrentState();
    // The scene does offer a target, its own, so the misses below come from the hit test and not
    // from an empty list.
    EXPECT_EQ(Names(node.GetTransitableStates()), Strings{"Zoom10"});
    // Samples 172 by 172 points, from 0 to 513 in steps of 3, so an area inside that range at
    // least 3 wide and 3 high could not slip between them. ASSERT stops at the first hit instead
    // of reporting thousands.
    for (int32_t y = 0; y <= 513; y += 3)
        for (int32_t x = 0; x <= 513; x += 3) ASSERT_TRUE(node.GetNextState(x, y).IsNone()) << x << "," << y;

    // Even handed the target directly, its handler dispatches nothing: no message, no change.
    w->Run(w->model->GetTransitionAsync({Direction::None, S::Zoom10, 0}));
    EXPECT_TRUE(w->navigator.messages.empty());
    EXPECT_EQ(w->data->CurrentState(), S::Zoom10);

    // The rabbit's line it would say is there, only unreachable.
    auto& handler = w->model->GetTransition(S::Zoom10);
    // Calls the step itself, past the table that would leave it unrun. It takes the concrete node
    // type, hence the cast, which throws if the scene were built from another class.
    w->Run(handler.ToZoom10Async({Direction::None, S::Zoom10, 0}, dynamic_cast<Zoom10&>(node)));
    EXPECT_EQ(w->navigator.MessageKeys(), std::vector<LocalizeResource>{LocalizeResource::RabbitMessage5});
    EXPECT_EQ(w->data->CurrentState(), S::Zoom10);
}

// --- targets and hit tests ------------------------------------------------------------------

struct TargetsCase {
    S scene;
    std::vector<F> flags;
    // In the order offered, which the hit tests further down depend on.
    Strings targets;
};

TEST(Zooms01To13, OfferedTargetsFollowTheStory) {
    // An index tells apart targets that lead to the same scene. In Zoom03 the rabbit is index 0
    // before the carrot, 1 once it is given and 2 once puzzle 3 is solved, and after puzzle 4 the
    // way to Spot02 takes its place. The other target there is Zoom04, or Puzzle04 while the hour
    // hand is on and puzzle 4 unsolved. In Zoom12 index 0 is the rabbit and index 1 is Alice.
    const TargetsCase cases[] = {
        {S::Zoom01, {}, {"Zoom02", "Zoom03"}},
        {S::Zoom01, {F::GiveCarrot, F::SolvedPuzzle03, F::SolvedPuzzle04}, {"Zoom02", "Zoom03"}},
        {S::Zoom02, {}, {"Puzzle03"}},
        {S::Zoom02, {F::GetHourHand}, {"Puzzle03"}},
        {S::Zoom02, {F::SolvedPuzzle03}, {"Zoom02"}},
        {S::Zoom02, {F::SolvedPuzzle03, F::GetHourHand}, {}},
        {S::Zoom03, {}, {"Zoom03"}},
        {S::Zoom03, {F::SetHourHand}, {"Zoom03"}},  // the watch stays shut until the carrot or puzzle 3
        {S::Zoom03, {F::GiveCarrot}, {"Zoom04", "Zoom03#1"}},
        {S::Zoom03, {F::GiveCarrot, F::SetHourHand}, {"Puzzle04", "Zoom03#1"}},
        {S::Zoom03, {F::SolvedPuzzle03}, {"Zoom04", "Zoom03#2"}},
        {S::Zoom03, {F::GiveCarrot, F::SolvedPuzzle03}, {"Zoom04", "Zoom03#2"}},
        {S::Zoom03, {F::SolvedPuzzle03, F::SetHourHand}, {"Puzzle04", "Zoom03#2"}},
        {S::Zoom03, {F::GiveCarrot, F::SolvedPuzzle03, F::SetHourHand, F::SolvedPuzzle04}, {"Zoom04", "Spot02"}},
        {S::Zoom04, {}, {"Zoom04"}},
        {S::Zoom04, {F::SetHourHand}, {"Puzzle04"}},
        {S::Zoom04, {F::SetHourHand, F::SolvedPuzzle04}, {}},
        {S::Zoom05, {}, {"Puzzle02", "Zoom07"}},
        {S::Zoom05, {F::SolvedPuzzle02}, {"Zoom06", "Zoom07"}},
        {S::Zoom06, {}, {"Zoom06"}},
        {S::Zoom06, {F::SolvedPuzzle02, F::GetCarrot}, {}},
        {S::Zoom07, {F::SolvedPuzzle02, F::GetCarrot}, {}},
        {S::Zoom08, {}, {"Zoom09"}},
        {S::Zoom08, {F::SolvedPuzzle01}, {"Zoom09"}},
        {S::Zoom09, {}, {"Puzzle01"}},
        {S::Zoom09, {F::SolvedPuzzle01}, {}},
        {S::Zoom11, {}, {"Zoom16", "Zoom14", "Zoom17", "Zoom18", "Zoom19", "Zoom20", "Zoom21", "Zoom15"}},
        {S::Zoom11, {F::RunMouse}, {"Zoom14", "Zoom17", "Zoom12", "Zoom18", "Zoom19", "Zoom20", "Zoom21", "Zoom15"}},
        {S::Zoom12, {}, {"Zoom13", "Zoom12", "Zoom12#1", "Zoom18"}},
        {S::Zoom13, {F::RunMouse}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.scene)) + " with " + FlagList(c.flags));
        auto w = NewWorld(c.scene);
        for (F f : c.flags) w->data->Set(f, true);
        // Compares the whole list, so a target offered too many fails just as a missing one does.
        EXPECT_EQ(Names(w->model->CurrentState().GetTransitableStates()), c.targets);
    }
}

struct HitCase {
    S scene;
    std::vector<F> flags;
    int32_t x, y;
    std::string expected;  // "None" for a miss
};

TEST(Zooms01To13, OverlapsAreWonByTheTargetOfferedFirst) {
    // These three sets are successive stages of Zoom03. The point (200, 400) is tried in each of
    // them and gives Zoom04, then Puzzle04, then Zoom04 again, as the watch changes where it
    // leads.
    const std::vector<F> watchOpen{F::GiveCarrot};
    const std::vector<F> watchPuzzle{F::GiveCarrot, F::SolvedPuzzle03, F::SetHourHand};
    const std::vector<F> wayOut{F::GiveCarrot, F::SolvedPuzzle03, F::SetHourHand, F::SolvedPuzzle04};
    // Areas include their left and top edges but not the right one: in Zoom03 x = 183 still hits
    // the watch, while x = 302 goes to the rabbit behind it. For an overlap, take (250, 250) in
    // Zoom11: Zoom16 is offered first and wins; once RunMouse withdraws it, the point falls to
    // Zoom19, which stands before Zoom15 in the list.
    const HitCase cases[] = {
        {S::Zoom01, {}, 200, 386, "Zoom02"},  // inside both rectangles
        {S::Zoom01, {}, 200, 300, "Zoom03"},
        {S::Zoom02, {}, 210, 250, "Puzzle03"},  // inside both; the hour hand is not offered yet
        {S::Zoom02, {F::SolvedPuzzle03}, 210, 250, "Zoom02"},
        {S::Zoom02, {F::SolvedPuzzle03}, 100, 250, "None"},  // the puzzle is gone
        {S::Zoom02, {F::SolvedPuzzle03, F::GetHourHand}, 250, 250, "None"},
        // The rabbit before the carrot covers the closed watch.
        {S::Zoom03, {}, 200, 400, "Zoom03"},
        {S::Zoom03, {}, 200, 480, "Zoom03"},
        {S::Zoom03, watchOpen, 200, 400, "Zoom04"},
        {S::Zoom03, watchOpen, 183, 364, "Zoom04"},     // top-left corner belongs to the watch
        {S::Zoom03, watchOpen, 302, 400, "Zoom03#1"},   // right edge does not
        {S::Zoom03, watchOpen, 200, 441, "None"},       // below the watch and the second rabbit
        {S::Zoom03, watchOpen, 200, 20, "Zoom03#1"},
        {S::Zoom03, {F::SolvedPuzzle03}, 100, 300, "Zoom03#2"},
        {S::Zoom03, {F::SolvedPuzzle03}, 200, 400, "Zoom04"},
        {S::Zoom03, {F::SolvedPuzzle03}, 200, 20, "None"},
        {S::Zoom03, watchPuzzle, 200, 400, "Puzzle04"},
        {S::Zoom03, wayOut, 200, 400, "Zoom04"},        // the watch wins over the way out as well
        {S::Zoom03, wayOut, 200, 300, "Spot02"},
        {S::Zoom03, wayOut, 100, 300, "None"},          // no rabbit any more
        {S::Zoom04, {}, 100, 100, "Zoom04"},
        {S::Zoom04, {F::SetHourHand}, 100, 100, "Puzzle04"},
        {S::Zoom04, {F::SetHourHand, F::SolvedPuzzle04}, 100, 100, "None"},
        {S::Zoom05, {}, 100, 350, "Puzzle02"},
        {S::Zoom05, {F::SolvedPuzzle02}, 100, 350, "Zoom06"},
        {S::Zoom05, {}, 300, 100, "Zoom07"},
        {S::Zoom06, {}, 100, 300, "Zoom06"},
        {S::Zoom06, {F::GetCarrot}, 100, 300, "None"},
        {S::Zoom08, {}, 100, 150, "Zoom09"},
        {S::Zoom09, {}, 200, 400, "Puzzle01"},
        {S::Zoom09, {F::SolvedPuzzle01}, 200, 400, "None"},
        {S::Zoom11, {F::RunMouse}, 50, 300, "Zoom12"},  // inside Zoom12 and Zoom18
        {S::Zoom11, {}, 50, 300, "Zoom18"},
        {S::Zoom11, {}, 250, 250, "Zoom16"},            // inside Zoom16, Zoom19 and Zoom15
        {S::Zoom11, {F::RunMouse}, 250, 250, "Zoom19"},
        {S::Zoom11, {F::RunMouse}, 270, 250, "Zoom20"}, // the cat wins over Zoom15
        {S::Zoom11, {}, 250, 150, "Zoom15"},
        {S::Zoom11, {F::RunMouse}, 40, 350, "Zoom14"},  // inside Zoom14, Zoom12 and Zoom18
        {S::Zoom11, {}, 450, 360, "Zoom17"},            // inside Zoom17 and Zoom21
        {S::Zoom11, {}, 450, 300, "Zoom21"},
        {S::Zoom12, {}, 150, 400, "Zoom13"},            // inside Zoom13 and the rabbit
        {S::Zoom12, {}, 250, 390, "Zoom13"},            // inside Zoom13 and Zoom18
        {S::Zoom12, {}, 50, 300, "Zoom12"},
        {S::Zoom12, {}, 320, 300, "Zoom12#1"},          // inside Alice and Zoom18
        {S::Zoom12, {}, 250, 300, "Zoom18"},
        {S::Zoom12, {}, 250, 100, "None"},
        {S::Zoom07, {}, 256, 256, "None"},
        {S::Zoom13, {}, 256, 256, "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.scene)) + " with " + FlagList(c.flags) + "at " + std::to_string(c.x) +
                     "," + std::to_string(c.y));
        // A fresh world for each point matters here, since a hit test can itself write to the
        // data: in Zoom11 it notes SeeChairs.
        auto w = NewWorld(c.scene);
        for (F f : c.flags) w->data->Set(f, true);
        EXPECT_EQ(Name(w->model->CurrentState().GetNextState(c.x, c.y)), c.expected);
    }
}

// Every handler dispatches exactly the scenes its targets lead to; any other scene is ignored.
TEST(Zooms01To13, HandlersChangeSceneOnlyForTheirOwnTargets) {
    struct Row {
        S scene;
        // Targets that lead back to the scene itself run a step that leaves the current scene as
        // it is, so this test could not tell them from ignored ones. They have tests of their own.
        std::vector<S> handled;  // other scenes than itself
    };
    const Row rows[] = {
        {S::Zoom01, {S::Zoom02, S::Zoom03}},
        {S::Zoom02, {S::Puzzle03}},
        {S::Zoom03, {S::Spot02, S::Zoom04, S::Puzzle04}},
        {S::Zoom04, {S::Puzzle04}},
        {S::Zoom05, {S::Zoom06, S::Zoom07, S::Puzzle02}},
        {S::Zoom06, {}},
        {S::Zoom07, {}},
        {S::Zoom08, {S::Zoom09}},
        {S::Zoom09, {S::Puzzle01}},
        {S::Zoom10, {}},
        {S::Zoom11,
         {S::Zoom12, S::Zoom14, S::Zoom15, S::Zoom16, S::Zoom17, S::Zoom18, S::Zoom19, S::Zoom20, S::Zoom21}},
        {S::Zoom12, {S::Zoom13, S::Zoom18}},
        {S::Zoom13, {}},
    };
    auto w = NewWorld();
    for (const auto& row : rows) {
        auto& handler = w->model->GetTransition(row.scene);
        // Walks the scenes by number, so it counts on the values from Spot01 to Puzzle15 having no
        // gaps and on a node being registered for each of them.
        for (int32_t v = ToInt(S::Spot01); v <= ToInt(S::Puzzle15); ++v) {
            const S target = static_cast<S>(v);
            if (target == row.scene) continue;
            SCOPED_TRACE(std::string(EnumName(row.scene)) + " -> " + std::string(EnumName(target)));
            // The world is shared by all pairs, and a handled target has just moved it elsewhere,
            // so the starting scene is put back before each one.
            w->data->SetCurrentState(row.scene);
            // No story flag is set, yet Zoom03 must still lead to Spot02. The handler does not ask
            // again whether a target is offered; that is settled before, when the tap is matched
            // to a target.
            w->Run(handler.TransitAsync({Direction::None, target, 0}, w->model->GetState(target)));
            const bool handled = std::find(row.handled.begin(), row.handled.end(), target) != row.handled.end();
            EXPECT_EQ(w->data->CurrentState(), handled ? target : row.scene);
        }
    }
    // Covers all the pairs at once: the rabbit and Alice speak on targets within their own scene,
    // and those were skipped.
    EXPECT_TRUE(w->navigator.messages.empty());
}

// --- flags noted on looking and on tapping ------------------------------------------------

TEST(Zooms01To13, SeenFlagsAreNotedOnLookingOrOnTheFirstTap) {
    // Looking means the node's Initialize, as a redraw calls it; Tapping means its hit test,
    // whether or not the tap hits something.
    enum class When { Looking, Tapping };
    struct Row {
        S scene;
        F flag;
        When when;
    };
    // Zoom11 stands here twice, with one flag of each kind, so it shows that the two moments are
    // kept apart within one scene.
    const Row rows[] = {
        {S::Zoom04, F::SeeWatch, When::Looking}, {S::Zoom05, F::SeeHeart, When::Looking},
        {S::Zoom11, F::SeeClover, When::Looking}, {S::Zoom11, F::SeeChairs, When::Tapping},
        {S::Zoom12, F::SeeVS, When::Looking},    {S::Zoom13, F::SeeTrump, When::Looking},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(EnumName(row.scene)) + " " + std::string(kFlags[static_cast<size_t>(row.flag)].name));
        {
            // First world: a tap with no redraw before it. A flag noted on looking must still be
            // unset afterwards.
            auto w = NewWorld(row.scene);
            ASSERT_FALSE(w->data->Get(row.flag));
            // (0, 0) hits nothing in any of these scenes: the tap runs the hit test only.
            EXPECT_TRUE(w->TapScene(0, 0).IsNone());
            EXPECT_EQ(w->data->Get(row.flag), row.when == When::Tapping);
        }
        {
            // Second world: the redraw comes first and the tap after it, the order of real play.
            // By the end the flag is set whichever kind it is.
            auto w = NewWorld(row.scene);
            Redraw(*w);
            EXPECT_EQ(w->data->Get(row.flag), row.when == When::Looking);
            w->TapScene(0, 0);
            EXPECT_TRUE(w->data->Get(row.flag));
            // Only the scene's own flags, noted in the saved game at once.
            w->Restart();
            for (const auto& info : kFlags) {
                // Searches all the rows instead of comparing with this row's flag alone, because
                // Zoom11 ends up with both SeeClover and SeeChairs. Any other flag found set after
                // the restart is a failure.
                const bool own = std::any_of(std::begin(rows), std::end(rows),
                                             [&](const Row& r) { return r.scene == row.scene && r.flag == info.flag; });
                EXPECT_EQ(w->data->Get(info.flag), own) << info.name;
            }
        }
    }
}

// --- the rabbit in Zoom03 -------------------------------------------------------------------

TEST(Zooms01To13, GivingTheCarrotOpensTheWatch) {
    auto w = NewWorld(S::Zoom03);
    // A second item the rabbit does not want. It has to be still held afterwards, which shows that
    // the carrot alone is used up.
    w->model->AddItem(Item::HourHand);
    w->model->AddItem(Item::Carrot);
    // Drops whatever adding the items has recorded, so the comparison below sees the sounds of the
    // tap alone.
    w->sound.sounds.clear();
    w->model->SetSelectedItem(Item::Carrot);
    const int64_t start = w->NowMs();

    // The result is the target as it was when hit, so it is still the first rabbit, "Zoom03",
    // although by the time the call returns the scene offers "Zoom03#1" instead.
    const auto hit = w->TapScene(200, 300);

    EXPECT_EQ(Name(hit), "Zoom03");
    EXPECT_TRUE(w->data->GiveCarrot());
    EXPECT_FALSE(w->data->Items().Contains(Item::Carrot));
    EXPECT_TRUE(w->data->Items().Contains(Item::HourHand));
    EXPECT_EQ(w->model->SelectedItem(), Item::None);
    // The second sound comes 800 ms after the first and is already recorded here, so TapScene
    // carries the game's clock on until the rabbit's step is done.
    EXPECT_EQ(w->sound.sounds, (std::vector<testing::TimedEvent>{{start, std::string(AudioNames::Get)},
                                                                 {start + 800, std::string(AudioNames::Hint)}}));
    EXPECT_TRUE(w->navigator.messages.empty());
    EXPECT_EQ(w->data->CurrentState(), S::Zoom03);
    EXPECT_TRUE(w->data->StateHistories().empty());  // a detail inside the scene is no step
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom03", "Zoom03B"}));
    // The point that hit the rabbit while the watch was shut now opens the watch; the rabbit has
    // to be tapped higher up.
    EXPECT_EQ(Name(w->model->CurrentState().GetNextState(200, 400)), "Zoom04");
    EXPECT_EQ(Name(w->model->CurrentState().GetNextState(200, 100)), "Zoom03#1");

    // Killed right here: the carrot stays given and used up.
    w->Restart();
    EXPECT_TRUE(w->data->GiveCarrot());
    EXPECT_FALSE(w->data->Items().Contains(Item::Carrot));
}

TEST(Zooms01To13, TheRabbitSpeaksAtEachStage) {
    struct Row {
        std::vector<F> flags;
        Item selected;
        int32_t x, y;
        std::string hit;
        LocalizeResource message;
    };
    // The taps move because the rabbit's area differs at each stage: (200, 300), then (200, 100),
    // then (100, 300). Holding the hour hand selected changes nothing, and puzzle 3 brings the
    // third message with or without the carrot given. The selected carrot is left out because it
    // leads to the gift and not to a message.
    const Row rows[] = {
        {{}, Item::None, 200, 300, "Zoom03", LocalizeResource::RabbitMessage1},
        {{}, Item::HourHand, 200, 300, "Zoom03", LocalizeResource::RabbitMessage1},
        {{F::GiveCarrot}, Item::None, 200, 100, "Zoom03#1", LocalizeResource::RabbitMessage2},
        {{F::GiveCarrot}, Item::HourHand, 200, 100, "Zoom03#1", LocalizeResource::RabbitMessage2},
        {{F::GiveCarrot, F::SolvedPuzzle03}, Item::None, 100, 300, "Zoom03#2", LocalizeResource::RabbitMessage3},
        {{F::SolvedPuzzle03}, Item::None, 100, 300, "Zoom03#2", LocalizeResource::RabbitMessage3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(FlagList(row.flags) + "selected " + std::string(EnumName(row.selected)));
        // GetHourHand is set as well so that RestoreItems, which works from the flags, has an item
        // to bring back. Selecting the hour hand in two of the rows depends on it.
        auto w = NewWorld(S::Zoom03, {F::GetHourHand});
        for (F f : row.flags) w->data->Set(f, true);
        w->model->RestoreItems();  // the hour hand is held
        w->model->SetSelectedItem(row.selected);
        // Taken before the tap, because the starting values differ from row to row. Speaking must
        // leave both as they were.
        const bool gaveCarrot = w->data->GiveCarrot();
        const auto items = w->data->Items().Values();

        EXPECT_EQ(Name(w->TapScene(row.x, row.y)), row.hit);

        EXPECT_EQ(w->navigator.MessageKeys(), std::vector<LocalizeResource>{row.message});
        EXPECT_TRUE(w->sound.sounds.empty());
        EXPECT_EQ(w->data->GiveCarrot(), gaveCarrot);
        EXPECT_EQ(w->data->Items().Values(), items);
        EXPECT_EQ(w->data->CurrentState(), S::Zoom03);
    }
}

TEST(Zooms01To13, ARabbitIndexThatDoesNotExistDoesNothing) {
    auto w = NewWorld(S::Zoom03);
    w->model->AddItem(Item::Carrot);
    w->sound.sounds.clear();
    // With the carrot selected, index 0 would give it away. An unknown index treated as the first
    // rabbit would therefore show at once in the flag, the sounds and the selection.
    w->model->SetSelectedItem(Item::Carrot);
    auto& node = w->model->GetState(S::Zoom03);
    // The rabbit has the indexes 0 to 2, so 3 is the first one past the end. A tap could not
    // produce it, so the handler is called directly.
    EXPECT_EQ(w->Run(w->model->GetTransition(S::Zoom03).TransitAsync({Direction::None, S::Zoom03, 3}, node)), 0);
    EXPECT_TRUE(w->navigator.messages.empty());
    EXPECT_TRUE(w->sound.sounds.empty());
    EXPECT_FALSE(w->data->GiveCarrot());
    EXPECT_EQ(w->model->SelectedItem(), Item::Carrot);
}

// --- the way on to Spot02 -----------------------------------------------------------------

TEST(Zooms01To13, LeavingZoom03ForSpot02AlwaysFacesNorth) {
    // North is among the four to show that a facing already right is left alone and not turned
    // further.
    for (auto before : {Direction::North, Direction::East, Direction::South, Direction::West}) {
        SCOPED_TRACE(std::string(EnumName(before)));
        auto w = NewWorld(S::Zoom03, {F::GiveCarrot, F::SolvedPuzzle03, F::SetHourHand, F::SolvedPuzzle04});
        // Turns the spot before the player arrives, as an earlier visit might have left it; the
        // way out has to overrule this.
        w->model->GetState(S::Spot02).SetDirection(before);

        EXPECT_EQ(Name(w->TapScene(200, 300)), "Spot02");

        EXPECT_EQ(w->data->CurrentState(), S::Spot02);
        EXPECT_EQ(w->model->GetState(S::Spot02).Direction(), Direction::North);
        EXPECT_EQ(w->data->CurrentDirection(), Direction::North);
        // The move adds a single step to each of the two histories: the scene left, and None
        // beside it, since a close-up has no facing.
        ASSERT_EQ(w->data->StateHistories(), std::vector<S>{S::Zoom03});
        EXPECT_EQ(w->data->DirectionHistories(), std::vector<Direction>{Direction::None});
        w->Restart();
        EXPECT_EQ(w->data->CurrentState(), S::Spot02);
        EXPECT_EQ(w->data->CurrentDirection(), Direction::North);
    }
}

// --- the carrot and the hour hand ---------------------------------------------------------

TEST(Zooms01To13, TheCarrotAndTheHourHandArePickedUpOnce) {
    struct Row {
        S scene;
        std::vector<F> flags;
        int32_t x, y;
        Item item;
        F got;
        Strings imagesAfter;
    };
    // Both pickups follow one pattern: the scene's target leads to the scene itself, a tap takes
    // the item, and the flag that then gets set both withdraws the target and adds the last
    // overlay.
    const Row rows[] = {
        {S::Zoom06, {F::SolvedPuzzle02}, 100, 300, Item::Carrot, F::GetCarrot, {"Zoom06", "Zoom06A", "Zoom06B"}},
        {S::Zoom02, {F::SolvedPuzzle03}, 250, 250, Item::HourHand, F::GetHourHand, {"Zoom02", "Zoom02A", "Zoom02B"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(EnumName(row.scene)));
        auto w = NewWorld(row.scene, {});
        for (F f : row.flags) w->data->Set(f, true);
        std::vector<Item> got;
        // Counts the announcements separately from the item list, so an item announced twice but
        // stored once would still be noticed.
        auto subscription = w->model->ItemGet().Subscribe([&](const Item& i) { got.push_back(i); });

        EXPECT_EQ(Name(w->TapScene(row.x, row.y)), std::string(EnumName(row.scene)));

        EXPECT_EQ(got, std::vector<Item>{row.item});
        EXPECT_TRUE(w->data->Get(row.got));
        // The list ends with an Item::None after the items held; with nothing held it is that None
        // alone, as at the end of the story test.
        EXPECT_EQ(w->data->Items().Values(), (std::vector<Item>{row.item, Item::None}));
        EXPECT_EQ(w->sound.SoundPaths(), Strings{std::string(AudioNames::Get)});
        EXPECT_EQ(w->data->CurrentState(), row.scene);
        EXPECT_EQ(Names(Redraw(*w)), row.imagesAfter);

        // Gone from the picture: the same spot now misses.
        EXPECT_TRUE(w->TapScene(row.x, row.y).IsNone());
        // The second tap hit nothing, so no step ran: nothing more was announced and the list did
        // not grow.
        EXPECT_EQ(got.size(), 1u);
        EXPECT_EQ(w->data->Items().Values(), (std::vector<Item>{row.item, Item::None}));
    }
}

TEST(Zooms01To13, TheHourHandGoesOnTheWatchOnlyWhenSelected) {
    struct Row {
        Item selected;
        std::string_view sound;
        bool sets;
    };
    // The hour hand is held in all three rows and only the selection differs. Holding it is not
    // enough, and a wrong item selected counts the same as none.
    const Row rows[] = {
        {Item::None, AudioNames::Whiff, false},
        {Item::Carrot, AudioNames::Whiff, false},
        {Item::HourHand, AudioNames::Tap, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(EnumName(row.selected)));
        auto w = NewWorld(S::Zoom04);
        w->model->AddItem(Item::Carrot);
        w->model->AddItem(Item::HourHand);
        w->sound.sounds.clear();
        w->model->SetSelectedItem(row.selected);

        EXPECT_EQ(Name(w->TapScene(100, 100)), "Zoom04");

        EXPECT_EQ(w->sound.SoundPaths(), Strings{std::string(row.sound)});
        EXPECT_EQ(w->data->SetHourHand(), row.sets);
        EXPECT_EQ(w->data->Items().Contains(Item::HourHand), !row.sets);
        EXPECT_TRUE(w->data->Items().Contains(Item::Carrot));
        // An item that is used up is also deselected. After a miss the player's selection stays,
        // so the carrot remains selected in the second row.
        EXPECT_EQ(w->model->SelectedItem(), row.sets ? Item::None : row.selected);
        EXPECT_EQ(w->data->CurrentState(), S::Zoom04);
        // Once the hour hand is on, the same area leads to the puzzle and no longer to the step
        // that puts the hand on.
        EXPECT_EQ(Names(w->model->CurrentState().GetTransitableStates()),
                  row.sets ? Strings{"Puzzle04"} : Strings{"Zoom04"});
        EXPECT_EQ(Names(Redraw(*w)), row.sets ? (Strings{"Zoom04", "Zoom04A"}) : Strings{"Zoom04"});
        // Killed right here: the saved game agrees with itself.
        w->Restart();
        EXPECT_EQ(w->data->SetHourHand(), row.sets);
        EXPECT_EQ(w->data->Items().Contains(Item::HourHand), !row.sets);
    }
}

TEST(Zooms01To13, AWatchWithItsHourHandAlreadyOnOnlyWhiffs) {
    auto w = NewWorld(S::Zoom04, {F::GetHourHand, F::SetHourHand});
    w->model->AddItem(Item::HourHand);  // held again by some other path
    w->sound.sounds.clear();
    w->model->SetSelectedItem(Item::HourHand);
    auto& node = w->model->GetState(S::Zoom04);
    // Goes past the hit test on purpose. With SetHourHand set the scene offers Puzzle04 instead,
    // so a tap would never reach this step, which checks the flag for itself.
    w->Run(w->model->GetTransition(S::Zoom04).TransitAsync({Direction::None, S::Zoom04, 0}, node));
    EXPECT_EQ(w->sound.SoundPaths(), Strings{std::string(AudioNames::Whiff)});
    // The hand must not be used up a second time, even though it is held and selected.
    EXPECT_TRUE(w->data->Items().Contains(Item::HourHand));
}

// The first half of the story, tap by tap: the carrot from behind puzzle 2, to the rabbit; the
// hour hand from behind puzzle 3, onto the watch; puzzle 4; and out to Spot02.
TEST(Zooms01To13, TheCarrotAndHourHandStoryEndsAtSpot02) {
    auto w = NewWorld(S::Zoom05, {F::SolvedPuzzle02});
    // Starts Spot02 off facing West, so that North at the end can only come from the way out of
    // Zoom03.
    w->model->GetState(S::Spot02).SetDirection(Direction::West);
    auto current = [&] { return w->data->CurrentState(); };

    EXPECT_EQ(Name(w->TapScene(100, 350)), "Zoom06");
    EXPECT_EQ(Name(w->TapScene(100, 300)), "Zoom06");
    EXPECT_TRUE(w->data->Items().Contains(Item::Carrot));
    w->model->GoBack(false);
    EXPECT_EQ(current(), S::Zoom05);
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom05", "Zoom05A", "Zoom05B"}));

    // Jumps straight to the other branch of the room instead of walking there; the flags and the
    // carrot collected so far stay in the data.
    w->data->SetCurrentState(S::Zoom01);
    EXPECT_EQ(Name(w->TapScene(200, 300)), "Zoom03");
    EXPECT_EQ(current(), S::Zoom03);
    w->model->SetSelectedItem(Item::Carrot);
    w->TapScene(200, 300);
    EXPECT_TRUE(w->data->GiveCarrot());
    w->model->GoBack(false);
    EXPECT_EQ(current(), S::Zoom01);
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom01", "Zoom01A"}));

    // Stands in for playing the puzzle, since just the flag matters to these scenes. It brings the
    // hour hand into Zoom02, where a tap would otherwise have led to Puzzle03.
    w->data->SetSolvedPuzzle03(true);  // solved on its board
    EXPECT_EQ(Name(w->TapScene(200, 450)), "Zoom02");
    EXPECT_EQ(Name(w->TapScene(250, 250)), "Zoom02");
    EXPECT_TRUE(w->data->Items().Contains(Item::HourHand));
    w->model->GoBack(false);
    // All three overlays hang on puzzle 3 here: B replaces the A seen before, D comes with it, and
    // E joins because the hour hand has been taken.
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom01", "Zoom01B", "Zoom01D", "Zoom01E"}));

    EXPECT_EQ(Name(w->TapScene(200, 300)), "Zoom03");
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom03", "Zoom03C"}));
    EXPECT_EQ(Name(w->TapScene(200, 400)), "Zoom04");
    EXPECT_EQ(current(), S::Zoom04);
    w->model->SetSelectedItem(Item::HourHand);
    w->TapScene(100, 100);
    EXPECT_TRUE(w->data->SetHourHand());
    EXPECT_FALSE(w->data->Items().Contains(Item::HourHand));
    // The same point as the tap before. The first put the hour hand on, and that is what makes
    // this one lead to the puzzle.
    EXPECT_EQ(Name(w->TapScene(100, 100)), "Puzzle04");
    EXPECT_EQ(current(), S::Puzzle04);

    w->data->SetSolvedPuzzle04(true);  // solved on its board, which then goes back
    w->model->GoBack(true);
    EXPECT_EQ(current(), S::Zoom04);
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom04", "Zoom04B"}));
    // With puzzle 4 solved the watch has nothing left to offer, so going back is the way out of
    // this close-up.
    EXPECT_TRUE(w->TapScene(100, 100).IsNone());
    w->model->GoBack(false);
    EXPECT_EQ(current(), S::Zoom03);
    EXPECT_EQ(Names(Redraw(*w)), (Strings{"Zoom03", "Zoom03D"}));
    // The point where the rabbit stood earlier in this test now leads out of the room.
    EXPECT_EQ(Name(w->TapScene(200, 300)), "Spot02");
    EXPECT_EQ(current(), S::Spot02);
    EXPECT_EQ(w->data->CurrentDirection(), Direction::North);
    // Every item was used up on the way.
    EXPECT_EQ(w->data->Items().Values(), std::vector<Item>{Item::None});
    // The rabbit was tapped once, with the carrot selected, and that is answered by sounds and not
    // by a message.
    EXPECT_TRUE(w->navigator.messages.empty());
}

// --- Zoom12 ------------------------------------------------------------------------------

std::vector<testing::TimedEvent> At(int64_t start, std::initializer_list<std::pair<int64_t, std::string_view>> es) {
    std::vector<testing::TimedEvent> out;
    // The times given are offsets from the start: with a start of 2000, an entry at 1000 is
    // expected at 3000 on the game's clock.
    for (const auto& [ms, sound] : es) out.push_back({start + ms, std::string(sound)});
    return out;
}

// Enters Zoom12 from Zoom11 and draws it, as the game page would.
void EnterZoom12(testing::TestWorld& w) {
    w.data->SetCurrentState(S::Zoom11);
    // Without this flag Zoom11 does not offer Zoom12, and the tap at (50, 300) would go to Zoom18
    // beneath it.
    w.data->SetRunMouse(true);
    // A failing ASSERT leaves this helper but not the test that called it, so the caller would
    // carry on in the wrong scene.
    ASSERT_EQ(Name(w.TapScene(50, 300)), "Zoom12");
    ASSERT_EQ(w.data->CurrentState(), S::Zoom12);
    // The redraw starts the sounds; the change of scene alone does not. Without it the Zoom12
    // tests would hear nothing.
    Redraw(w);
}

TEST(Zooms01To13, Zoom12PlaysItsSixSoundsAtTheirTimes) {
    auto w = NewWorld();
    w->Advance(2000);  // any moment of the game, not only its start
    // Read before entering, while the test on leaving reads it afterwards. Both expect the same
    // offsets, so the tap that enters Zoom12 takes no game time.
    const int64_t entered = w->NowMs();
    EnterZoom12(*w);
    EXPECT_EQ(w->model->CurrentState().GetAnimation(), AnimationType::Spark);
    EXPECT_TRUE(w->data->SeeVS());

    // Stops 20 ms short of the first sound, due at 1000, so that the single frame after it has to
    // bring the sound.
    w->Advance(980);
    EXPECT_TRUE(w->sound.sounds.empty());  // not a frame early
    w->Frame();
    EXPECT_EQ(w->sound.sounds.size(), 1u);  // nor late
    // Runs far past the last sound at 9000, long enough for a second round to be heard if the
    // sequence started over.
    w->Advance(15'000);

    EXPECT_EQ(w->sound.sounds, At(entered, {{1000, AudioNames::Spark},
                                            {3000, AudioNames::Angry},
                                            {4000, AudioNames::Angry},
                                            {5000, AudioNames::Spark},
                                            {7000, AudioNames::Spark},
                                            {9000, AudioNames::Angry}}));
    // Checks that the run itself has ended and is not left waiting silently in the background.
    EXPECT_EQ(w->scheduler.Detached().RunningCount(), 0u);  // it does not repeat
}

TEST(Zooms01To13, Zoom12FallsSilentWhenThePlayerLeaves) {
    struct Row {
        const char* how;
        // A plain function pointer, so the ways of leaving capture nothing and get the world
        // passed in.
        void (*leave)(testing::TestWorld&);
    };
    const Row rows[] = {
        {"to Zoom13", [](testing::TestWorld& w) { ASSERT_EQ(Name(w.TapScene(150, 400)), "Zoom13"); }},
        {"to Zoom18", [](testing::TestWorld& w) { ASSERT_EQ(Name(w.TapScene(250, 300)), "Zoom18"); }},
        {"back", [](testing::TestWorld& w) { w.model->GoBack(false); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.how);
        auto w = NewWorld();
        EnterZoom12(*w);
        const int64_t entered = w->NowMs();
        // Nobody waits for the sounds, so they do not keep the game busy.
        EXPECT_FALSE(w->scheduler.HasForegroundWork());

        // Leaves between the first sound at 1000 and the second at 3000, so one sound has been
        // heard and five are still to come.
        w->Advance(2000);
        row.leave(*w);
        EXPECT_NE(w->data->CurrentState(), S::Zoom12);
        // Waits past the time of the last sound, so any of the remaining five that still played
        // would be in the record.
        w->Advance(15'000);

        EXPECT_EQ(w->sound.sounds, At(entered, {{1000, AudioNames::Spark}}));
        // The run has to finish once the player is gone; merely staying quiet would leave it
        // counted here.
        EXPECT_EQ(w->scheduler.Detached().RunningCount(), 0u);
    }
}

TEST(Zooms01To13, ARedrawOfZoom12StartsASecondRunBesideTheFirst) {
    auto w = NewWorld();
    EnterZoom12(*w);
    const int64_t entered = w->NowMs();
    // Halfway between the sounds at 1000 and 3000, so the second run falls between the sounds of
    // the first and no two share a time.
    w->Advance(1500);
    const int64_t tapped = w->NowMs();
    ASSERT_EQ(Name(w->TapScene(50, 300)), "Zoom12");  // the rabbit speaks; the scene stays
    // Draws the scene again, which starts another run with its own clock. The first goes on,
    // because the player has not left Zoom12.
    Redraw(*w);
    w->Advance(15'000);

    auto expected = At(entered, {{1000, AudioNames::Spark}, {3000, AudioNames::Angry}, {4000, AudioNames::Angry},
                                 {5000, AudioNames::Spark}, {7000, AudioNames::Spark}, {9000, AudioNames::Angry}});
    for (auto& e : At(tapped, {{1000, AudioNames::Spark}, {3000, AudioNames::Angry}, {4000, AudioNames::Angry},
                               {5000, AudioNames::Spark}, {7000, AudioNames::Spark}, {9000, AudioNames::Angry}}))
        expected.push_back(e);
    // Merges both runs by time into twelve sounds. The first run keeps 1000, 3000, 4000, 5000,
    // 7000 and 9000 after entering; the second adds 2500, 4500, 5500, 6500, 8500 and 10500.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.atMs < b.atMs; });
    EXPECT_EQ(w->sound.sounds, expected);
    EXPECT_EQ(w->navigator.MessageKeys(), std::vector<LocalizeResource>{LocalizeResource::RabbitMessage6});
}

TEST(Zooms01To13, TheRabbitAndAliceSpeakInZoom12) {
    struct Row {
        int32_t x, y;
        Strings sounds;
        LocalizeResource message;
    };
    // The rabbit speaks without a sound, while Alice meows as well. Both targets lead to Zoom12
    // itself, so their index is what tells the handler who was tapped.
    const Row rows[] = {
        {50, 300, {}, LocalizeResource::RabbitMessage6},
        {400, 200, {std::string(AudioNames::Meow2)}, LocalizeResource::AliceMessage2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.x) + "," + std::to_string(row.y));
        auto w = NewWorld(S::Zoom12);
        w->model->AddItem(Item::Carrot);
        w->sound.sounds.clear();
        w->model->SetSelectedItem(Item::Carrot);  // items play no part here

        w->TapScene(row.x, row.y);

        EXPECT_EQ(w->sound.SoundPaths(), row.sounds);
        EXPECT_EQ(w->navigator.MessageKeys(), std::vector<LocalizeResource>{row.message});
        // The rabbit's row records no sound, so there is no first entry to read. For Alice, the
        // meow must not come later than her message.
        if (!row.sounds.empty()) {
            EXPECT_LE(w->sound.sounds[0].atMs, w->navigator.messages[0].atMs);
        }
        EXPECT_EQ(w->data->CurrentState(), S::Zoom12);
        // Talking stays within the scene and adds no step, so going back afterwards does not pass
        // through Zoom12 again.
        EXPECT_TRUE(w->data->StateHistories().empty());
        EXPECT_TRUE(w->data->Items().Contains(Item::Carrot));
    }
}

}  // namespace
}  // namespace larkspur
