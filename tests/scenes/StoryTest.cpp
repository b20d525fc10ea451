// The whole room, played as a player plays it: from a new game through all fifteen puzzles to the
// ending page. Every move is a tap at a point inside the wanted target's area (chosen so that no
// target that wins over it covers the point), the back button, a turn button or a pick in the item
// bar. Puzzles whose boards are not part of this test are reported solved the way their boards
// report them, including what a board does to the history on its own (02 and 13) and the clock
// dial's own solved sequence (04). After each stage the test looks at the scene, its layers, the
// item bar, every flag of the saved game and the free hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/TapPoint.h"
#include "core/names/AudioNames.h"
#include "core/Color.h"
#include "core/DirectionExtentions.h"
#include "core/async/Scheduler.h"
#include "core/async/Task.h"
#include "scenes/SceneTable.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using D = Direction;
using S = State;
using I = StateImage;
using F = Flag;
using L = LocalizeResource;
using H = HintImage;
using A = AudioNames;
// The line of the script a helper was called from, so a failure names the step of the story.
using Where = std::source_location;

template <typename E>
std::vector<std::string> Names(const std::vector<E>& values) {
    std::vector<std::string> out;
    for (auto v : values) out.emplace_back(EnumName(v));
    return out;
}
template <typename E>
std::vector<std::string> Names(std::initializer_list<E> values) {
    return Names(std::vector<E>(values));
}

std::vector<std::string> Paths(std::initializer_list<std::string_view> paths) {
    return {paths.begin(), paths.end()};
}

std::string Describe(S state, int32_t index) {
    return std::string(EnumName(state)) + (index ? "#" + std::to_string(index) : "");
}

std::string Describe(const std::vector<DirectionalState>& targets) {
    std::string out;
    for (const auto& t : targets) out += (out.empty() ? "" : ", ") + Describe(t.State, t.Index);
    return out.empty() ? "(nothing)" : out;
}

// A target as the script names it: the scene it leads to and, for details, its index.
struct Target {
    Target(S s, int32_t i = 0) : state(s), index(i) {}  // implicit: a bare scene reads best in the script
    S state;
    int32_t index;
};

// The clock dial's own sequence once its hands read the answer. The dial does not report through
// the game model: it notes the solution itself, rings, and walks back through the history itself.
Task<void> DialSolvedAnimationAsync(GameModel& model, DataModel& data, ISoundMixer& sound) {
    try {
        co_await Delay(1000);
        model.Shake(1900);
        sound.PlaySound(A::Bell);
        co_await Delay(2200);
        sound.PlaySound(A::Flee);
        if (!data.StateHistories().empty() && data.StateHistories().back() == S::Zoom04) model.GoBack(false);
        model.GoBack(false);
    } catch (...) {
        model.ChangeInteractable(true);
        throw;
    }
    model.ChangeInteractable(true);
}

class StoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.NewGame();
        Watch();
        Redraw();
    }

    // ------------------------------------------------------------------ the player's moves

    // Taps the target `to` (with `index` for a detail) at a point inside its area that no target
    // offered before it covers, and checks that exactly that target was hit.
    void Tap(Target to, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        StateBase& node = w.model->CurrentState();
        const auto offered = node.GetTransitableStates();
        const auto wanted = std::find_if(offered.begin(), offered.end(), [&](const DirectionalState& t) {
            return t.State == to.state && t.Index == to.index;
        });
        if (wanted == offered.end())
            StoryStops(Describe(to.state, to.index) + " is not offered in " + Here() + "; offered: " +
                       Describe(offered));
        const auto& areas = node.AllTapAreas();
        const auto area = areas.find(*wanted);
        if (area == areas.end()) StoryStops(Describe(to.state, to.index) + " has no tap area in " + Here());
        std::vector<TapArea> winners;
        for (auto it = offered.begin(); it != wanted; ++it)
            if (auto a = areas.find(*it); a != areas.end()) winners.push_back(a->second);
        const auto point = testing::FreePoint(area->second, winners);
        if (!point) StoryStops(Describe(to.state, to.index) + " is covered by earlier targets in " + Here());
        const std::string from = Here();
        const DirectionalState hit = w.TapScene(point->first, point->second);
        if (!(hit == *wanted))
            StoryStops("tap at (" + std::to_string(point->first) + ", " + std::to_string(point->second) + ") in " +
                       from + " hit " + Describe(hit.State, hit.Index) + ", not " + Describe(to.state, to.index));
        Redraw();
        EXPECT_TRUE(interactable_) << "input still blocked after tapping " << Describe(to.state, to.index)
                                   << " in " << from;
    }

    // A tap that finds nothing: the game page only plays the whiff sound.
    void TapNothingAt(int32_t x, int32_t y, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const auto hit = w.TapScene(x, y);
        EXPECT_TRUE(hit.IsNone()) << "(" << x << ", " << y << ") in " << Here() << " hit "
                                  << Describe(hit.State, hit.Index);
    }

    void Back(Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        if (!w.model->IsBackMovable()) StoryStops("the back button is disabled in " + Here());
        w.model->GoBack(false);
        Redraw();
    }

    // Presses the turn buttons, the short way round, until the spot faces `facing`.
    void Face(D facing, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        StateBase& node = w.model->CurrentState();
        for (int presses = 0; node.Direction() != facing; ++presses) {
            if (presses == 3) StoryStops("cannot turn " + Here() + " to " + std::string(EnumName(facing)));
            if (DirectionExtentions::Left(node.Direction()) == facing) {
                if (!node.IsLeftMovable()) StoryStops("the left button is disabled in " + Here());
                node.TurnLeft();
            } else {
                if (!node.IsRightMovable()) StoryStops("the right button is disabled in " + Here());
                node.TurnRight();
            }
            w.model->SetCurrentDirection(node.Direction());
            Redraw();
        }
        ExpectAt(node.State(), facing, where);
    }

    // Picks the slot of the item bar that holds `item`.
    void Select(Item item, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const auto& bar = w.data->Items();
        const int slot = bar.IndexOf(item);
        if (slot < 0) StoryStops(std::string(EnumName(item)) + " is not in the item bar");
        w.model->SetSelectedItem(bar[static_cast<size_t>(slot)]);
        EXPECT_EQ(w.model->SelectedItemIndex(), slot);
    }

    // The board reports its answer; the game page then awaits the solved sequence and redraws.
    void Report(S puzzle, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        ExpectAt(puzzle, D::None, where);
        w.model->SolvePuzzle(puzzle);
        ASSERT_FALSE(reported_.empty());
        EXPECT_EQ(EnumName(reported_.back()), EnumName(puzzle));
    }
    void AwaitSolved(Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        const S puzzle = w.data->CurrentState();
        w.Run(w.model->GetSolvedAsync());
        Redraw();
        ASSERT_FALSE(w.analytics.events.empty());
        EXPECT_EQ(w.analytics.events.back().what, EnumName(puzzle));
        EXPECT_TRUE(interactable_) << "input still blocked after solving " << EnumName(puzzle);
    }
    void Solve(S puzzle, Where where = Where::current()) {
        Report(puzzle, where);
        AwaitSolved(where);
    }

    // Closes the game and starts it again; the game page turns the scene to the saved facing.
    void RestartTheGame() {
        w.Restart();
        Watch();
        StateBase& node = w.model->CurrentState();
        node.SetDirection(w.data->CurrentDirection());
        w.data->SaveCurrentState();
        Redraw();
    }

    // ------------------------------------------------------------------ what the player sees

    void ExpectAt(S scene, D facing = D::None, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        EXPECT_EQ(EnumName(w.data->CurrentState()), EnumName(scene));
        EXPECT_EQ(EnumName(w.model->CurrentState().State()), EnumName(scene));
        EXPECT_EQ(EnumName(w.data->CurrentDirection()), EnumName(facing)) << "saved facing in " << Here();
        EXPECT_EQ(EnumName(w.model->CurrentState().Direction()), EnumName(facing)) << "facing in " << Here();
    }

    void ExpectLayers(std::initializer_list<I> layers, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        EXPECT_EQ(Names(layers_), Names(layers)) << "layers of " << Here();
    }

    void ExpectOffers(std::initializer_list<Target> targets, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        std::string expected;
        for (const auto& t : targets) expected += (expected.empty() ? "" : ", ") + Describe(t.state, t.index);
        EXPECT_EQ(Describe(w.model->CurrentState().GetTransitableStates()), expected.empty() ? "(nothing)" : expected)
            << "targets of " << Here();
    }

    // The item bar: these real items in this order, then one empty slot while there is room.
    void ExpectItems(std::initializer_list<Item> items, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        std::vector<Item> real;
        bool padded = false;
        for (Item i : w.data->Items()) {
            if (i == Item::None)
                padded = true;
            else
                real.push_back(i);
        }
        EXPECT_EQ(Names(real), Names(items)) << "item bar in " << Here();
        EXPECT_EQ(padded, items.size() < 7) << "empty slot of the item bar in " << Here();
    }

    // Notes flags the story has just set and checks that the saved game holds exactly the flags
    // set so far: none missing, none set ahead of the story.
    void Gained(std::initializer_list<F> flags, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        for (F f : flags) story_[static_cast<size_t>(f)] = true;
        std::vector<std::string> expected, actual;
        for (const auto& f : kFlags) {
            if (story_[static_cast<size_t>(f.flag)]) expected.emplace_back(f.name);
            if (w.data->Get(f.flag)) actual.emplace_back(f.name);
        }
        EXPECT_EQ(actual, expected) << "flags set in " << Here();
    }
    void ExpectFlags(Where where = Where::current()) { Gained({}, where); }

    void ExpectHint(L text, std::initializer_list<H> unveiled, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        EXPECT_EQ(EnumName(w.model->GetMessageHint()), EnumName(text)) << "free hint in " << Here();
        EXPECT_EQ(Names(w.model->GetUnveilHints().Values()), Names(unveiled)) << "hint pictures in " << Here();
    }

    // The messages shown since the last call.
    std::vector<std::string> Said() {
        std::vector<std::string> out;
        for (; said_ < w.navigator.messages.size(); ++said_) out.push_back(w.navigator.messages[said_].text);
        return out;
    }
    // The sounds played since the last call (or since Hush).
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (; heard_ < w.sound.sounds.size(); ++heard_) out.push_back(w.sound.sounds[heard_].what);
        return out;
    }
    void Hush() { heard_ = w.sound.sounds.size(); }

    std::string Here() const {
        const StateBase& node = w.model->CurrentState();
        std::string here(EnumName(node.State()));
        if (node.Direction() != D::None) here += " facing " + std::string(EnumName(node.Direction()));
        return here;
    }

    // ------------------------------------------------------------------ the chapters

    void PlayPuzzles01To04();
    void PlayPuzzles05To08();
    void RestartMidGame();
    void PlayPuzzle09();
    void PlayPuzzles10To15();

    testing::TestWorld w{RoomScenes()};
    std::vector<std::vector<I>> pictures;  // what the model drew in place of the scene (the cut-scene)
    std::vector<AnimationType> animations;
    std::vector<int32_t> shakes;

private:
    [[noreturn]] void StoryStops(const std::string& why) {
        ADD_FAILURE() << why;
        throw std::runtime_error("the story stops: " + why);
    }


    void Redraw() { layers_ = w.Redraw(); }

    void Watch() {
        subscriptions_.Dispose();
        subscriptions_ += w.model->InteractableChanged().Subscribe([this](bool v) { interactable_ = v; });
        subscriptions_ += w.model->PuzzleSolved().Subscribe([this](S s) { reported_.push_back(s); });
        subscriptions_ +=
            w.model->StateImagesChanged().Subscribe([this](const std::vector<I>& i) { pictures.push_back(i); });
        subscriptions_ += w.model->AnimationChanged().Subscribe([this](AnimationType a) { animations.push_back(a); });
        subscriptions_ += w.model->Shaked().Subscribe([this](int32_t ms) { shakes.push_back(ms); });
    }

    SubscriptionBag subscriptions_;
    std::vector<I> layers_;
    std::vector<bool> story_ = std::vector<bool>(static_cast<size_t>(F::Count), false);
    std::vector<S> reported_;
    bool interactable_ = true;
    size_t said_ = 0;
    size_t heard_ = 0;
};

// Chapter 1, the desk side: the shelf (puzzle 1), the cover and the carrot (puzzle 2), the rabbit
// and its watch (puzzle 3, the hour hand), and the clock dial (puzzle 4) that opens the way on.
void StoryTest::PlayPuzzles01To04() {
    SCOPED_TRACE("puzzles 1 to 4");
    ExpectAt(S::Spot01, D::North);
    ExpectLayers({I::Spot01_1});
    ExpectOffers({S::Zoom01, S::Zoom08, S::Zoom05});
    ExpectItems({});
    ExpectFlags();
    ExpectHint(L::HintPuzzle01, {H::HintPuzzle01});
    EXPECT_FALSE(w.model->IsBackMovable());

    // Puzzle 1 behind the small cupboard on the left.
    Tap(S::Zoom08);
    Tap(S::Zoom09);
    Tap(S::Puzzle01);
    Solve(S::Puzzle01);
    ExpectAt(S::Zoom09);
    ExpectLayers({I::Zoom09, I::Zoom09A});
    ExpectOffers({});
    Gained({F::SolvedPuzzle01});
    ExpectHint(L::HintPuzzle02, {H::HintPuzzle02});
    Back();
    ExpectLayers({I::Zoom08, I::Zoom08A});
    Back();
    ExpectAt(S::Spot01, D::North);

    // Puzzle 2 on the right; its board puts the carrot's close-up on the history before reporting.
    Tap(S::Zoom05);
    ExpectLayers({I::Zoom05});
    Gained({F::SeeHeart});
    ExpectOffers({S::Puzzle02, S::Zoom07});
    Tap(S::Puzzle02);
    w.data->StateHistories().push_back(S::Zoom06);
    w.data->DirectionHistories().push_back(D::None);
    Solve(S::Puzzle02);
    ExpectAt(S::Zoom06);
    ExpectLayers({I::Zoom06, I::Zoom06A});
    Gained({F::SolvedPuzzle02});
    ExpectHint(L::HintNeedItem, {H::HintPuzzle03});
    Hush();
    Tap({S::Zoom06, 0});  // the carrot
    EXPECT_EQ(Heard(), Paths({A::Get}));
    ExpectItems({Item::Carrot});
    ExpectLayers({I::Zoom06, I::Zoom06A, I::Zoom06B});
    ExpectOffers({});
    Gained({F::GetCarrot});
    ExpectHint(L::HintCarrot, {H::HintPuzzle03});
    Back();  // the board's extra step: back leads to the cover, not to the room
    ExpectAt(S::Zoom05);
    ExpectLayers({I::Zoom05, I::Zoom05A, I::Zoom05B});
    ExpectOffers({S::Zoom06, S::Zoom07});
    Back();
    ExpectAt(S::Spot01, D::North);
    Face(D::East);
    ExpectLayers({I::Spot01_2, I::Spot01_2A, I::Spot01_2B});
    Face(D::North);

    // The rabbit wants the carrot; then its watch can be looked at.
    Tap(S::Zoom01);
    ExpectLayers({I::Zoom01});
    Tap(S::Zoom03);
    ExpectLayers({I::Zoom03, I::Zoom03A});
    ExpectOffers({{S::Zoom03, 0}});
    Tap({S::Zoom03, 0});
    EXPECT_EQ(Said(), Names({L::RabbitMessage1}));
    Select(Item::Carrot);
    Hush();
    Tap({S::Zoom03, 0});
    EXPECT_EQ(Said(), Names<L>({}));
    EXPECT_EQ(Heard(), Paths({A::Get, A::Hint}));
    EXPECT_EQ(w.model->SelectedItem(), Item::None);
    ExpectItems({});
    ExpectLayers({I::Zoom03, I::Zoom03B});
    ExpectOffers({S::Zoom04, {S::Zoom03, 1}});
    Gained({F::GiveCarrot});
    Tap({S::Zoom03, 1});
    EXPECT_EQ(Said(), Names({L::RabbitMessage2}));
    ExpectHint(L::HintNeedMove, {H::HintPuzzle03});
    Tap(S::Zoom04);
    ExpectLayers({I::Zoom04});
    Gained({F::SeeWatch});
    ExpectHint(L::HintPuzzle03, {H::HintPuzzle03});
    Hush();
    Tap({S::Zoom04, 0});  // nothing to put on the watch yet
    EXPECT_EQ(Heard(), Paths({A::Whiff}));
    ExpectFlags();
    Back();
    Back();
    ExpectAt(S::Zoom01);
    ExpectLayers({I::Zoom01, I::Zoom01A});

    // Puzzle 3 in the lower drawer, which holds the hour hand.
    Tap(S::Zoom02);
    ExpectOffers({S::Puzzle03});
    Tap(S::Puzzle03);
    Solve(S::Puzzle03);
    ExpectAt(S::Zoom02);
    ExpectLayers({I::Zoom02, I::Zoom02A});
    Gained({F::SolvedPuzzle03});
    ExpectHint(L::HintWatchHand, {H::HintPuzzle04});
    Tap({S::Zoom02, 0});
    ExpectItems({Item::HourHand});
    ExpectLayers({I::Zoom02, I::Zoom02A, I::Zoom02B});
    ExpectOffers({});
    Gained({F::GetHourHand});
    ExpectHint(L::HintSetHand, {H::HintPuzzle04});
    Back();
    ExpectLayers({I::Zoom01, I::Zoom01B, I::Zoom01D, I::Zoom01E});
    Back();
    ExpectAt(S::Spot01, D::North);
    ExpectLayers({I::Spot01_1, I::Spot01_1A});
    Face(D::West);
    ExpectLayers({I::Spot01_4, I::Spot01_4A, I::Spot01_4B});

    // The hour hand goes on the watch, and the dial is set.
    Tap(S::Zoom01);
    Tap(S::Zoom03);
    ExpectLayers({I::Zoom03, I::Zoom03C});
    ExpectOffers({S::Zoom04, {S::Zoom03, 2}});
    Tap({S::Zoom03, 2});
    EXPECT_EQ(Said(), Names({L::RabbitMessage3}));
    Tap(S::Zoom04);
    Select(Item::HourHand);
    Hush();
    Tap({S::Zoom04, 0});
    EXPECT_EQ(Heard(), Paths({A::Tap}));
    ExpectItems({});
    ExpectLayers({I::Zoom04, I::Zoom04A});
    ExpectOffers({S::Puzzle04});
    Gained({F::SetHourHand});
    ExpectHint(L::HintPuzzle04, {H::HintPuzzle04});
    Tap(S::Puzzle04);
    ExpectAt(S::Puzzle04);
    EXPECT_EQ(w.data->InputPuzzle04(), (std::vector<int32_t>{0, 3, 11}));

    // The last hand is let go at nine: the dial stores its reading, notes the solution and plays
    // its own sequence, which goes back past the watch to the rabbit.
    Hush();
    w.model->ChangeInteractable(false);
    w.sound.PlaySound(A::Knock);
    w.data->SetInputPuzzle04({6, 4, 9});
    w.model->ChangeInteractable(false);
    w.sound.PlaySound(A::Correct);
    w.data->SetSolvedPuzzle04(true);
    w.analytics.LogEvent("Puzzle04");
    auto dial = DialSolvedAnimationAsync(*w.model, *w.data, w.sound);
    w.model->ChangeInteractable(true);
    w.Run(std::move(dial));
    Redraw();
    EXPECT_EQ(Heard(), Paths({A::Knock, A::Correct, A::Bell, A::Flee}));
    EXPECT_EQ(shakes, (std::vector<int32_t>{1900}));
    ExpectAt(S::Zoom03);
    ExpectLayers({I::Zoom03, I::Zoom03D});
    ExpectOffers({S::Zoom04, S::Spot02});
    ExpectItems({});
    Gained({F::SolvedPuzzle04});
    EXPECT_EQ(w.data->InputPuzzle04(), (std::vector<int32_t>{6, 4, 9}));  // kept now the hand is set
    ExpectHint(L::HintNeedMove, {H::HintPuzzle05});

    // Behind the rabbit the way into the middle of the room is open.
    Tap(S::Spot02);
    ExpectAt(S::Spot02, D::North);
    ExpectLayers({I::Spot02_1});
    ExpectOffers({S::Zoom14, S::Zoom22, S::Zoom11, S::Zoom24});
    EXPECT_EQ(Said(), Names<L>({}));
}

// Chapter 2, the middle of the room: the cakes and the cats, the drawer counter (puzzle 5), the
// plastic box (puzzle 6), the picture drawer (puzzle 7), the dolls and the box (puzzle 8) with the
// trump card in it.
void StoryTest::PlayPuzzles05To08() {
    SCOPED_TRACE("puzzles 5 to 8");

    // The table with the four cats; the chairs count once the table is tapped.
    Tap(S::Zoom11);
    ExpectLayers({I::Zoom11});
    Gained({F::SeeClover});
    EXPECT_FALSE(w.data->SeeChairs());
    Tap(S::Zoom16);
    ExpectLayers({I::Zoom16});
    Gained({F::SeeChairs, F::SeeCakes});
    ExpectHint(L::HintPuzzle05, {H::HintPuzzle05});
    Tap(S::Zoom19);
    Hush();
    Tap({S::Zoom19, 0});
    EXPECT_EQ(Heard(), Paths({A::Meow}));
    EXPECT_EQ(Said(), Names({L::VanilaMessage1}));
    Back();
    Back();
    Back();
    ExpectAt(S::Spot02, D::North);

    // Puzzle 5 in the chest of drawers, then the cats behind its drawer, one tap at a time.
    Face(D::West);
    ExpectLayers({I::Spot02_4});
    ExpectOffers({S::Zoom29, S::Zoom33});
    Tap(S::Zoom29);
    Tap(S::Zoom31);
    ExpectOffers({S::Puzzle05});
    Tap(S::Puzzle05);
    Solve(S::Puzzle05);
    ExpectAt(S::Zoom31);
    ExpectLayers({I::Zoom31, I::Zoom31A});
    Gained({F::SolvedPuzzle05});
    Hush();
    Tap(S::Zoom31);
    ExpectLayers({I::Zoom31, I::Zoom31A, I::Zoom31B});
    Tap(S::Zoom31);
    ExpectLayers({I::Zoom31, I::Zoom31A, I::Zoom31C});
    Tap(S::Zoom31);
    ExpectLayers({I::Zoom31, I::Zoom31A, I::Zoom31D});
    ExpectFlags();
    Tap(S::Zoom31);
    ExpectLayers({I::Zoom31, I::Zoom31A, I::Zoom31E});
    EXPECT_EQ(Heard(), Paths({A::Get, A::Get, A::Get, A::Get}));
    ExpectOffers({});
    Gained({F::SeeCats});
    ExpectHint(L::HintNeedMove, {H::HintPuzzle06});  // Alice is still to be met
    Back();
    ExpectLayers({I::Zoom29, I::Zoom29A});
    Back();
    ExpectAt(S::Spot02, D::West);
    ExpectLayers({I::Spot02_4, I::Spot02_4A});

    // Alice, by the wall.
    Face(D::North);
    Tap(S::Zoom22);
    ExpectLayers({I::Zoom22});
    Gained({F::SeeAlice});
    Hush();
    Tap({S::Zoom22, 0});
    EXPECT_EQ(Heard(), Paths({A::Meow3}));
    EXPECT_EQ(Said(), Names({L::AliceMessage1}));
    ExpectHint(L::HintPuzzle06, {H::HintPuzzle06});
    Back();

    // Puzzle 6 at the end of the table.
    Tap(S::Zoom11);
    Tap(S::Zoom17);
    Tap(S::Puzzle06);
    Solve(S::Puzzle06);
    ExpectAt(S::Zoom17);
    ExpectLayers({I::Zoom17, I::Zoom17A});
    ExpectOffers({});
    Gained({F::SolvedPuzzle06});
    ExpectHint(L::HintPuzzle07, {H::HintPuzzle07});
    Back();
    ExpectLayers({I::Zoom11, I::Zoom11A});
    Back();
    ExpectAt(S::Spot02, D::North);
    ExpectLayers({I::Spot02_1, I::Spot02_1A});

    // Puzzle 7 in the right half of the chest.
    Face(D::West);
    Tap(S::Zoom29);
    Tap(S::Zoom32);
    Tap(S::Puzzle07);
    Solve(S::Puzzle07);
    ExpectAt(S::Zoom32);
    ExpectLayers({I::Zoom32, I::Zoom32A});
    ExpectOffers({});
    Gained({F::SolvedPuzzle07});
    ExpectHint(L::HintDoll, {H::HintPuzzle08});
    Back();
    ExpectLayers({I::Zoom29, I::Zoom29C});
    Back();
    ExpectLayers({I::Spot02_4, I::Spot02_4C});

    // The two dolls: the first counts once its shelf is tapped, the second once it is seen.
    Face(D::North);
    Tap(S::Zoom24);
    EXPECT_FALSE(w.data->SeeDollA());
    Tap(S::Zoom25);
    Gained({F::SeeDollA});
    ExpectHint(L::HintDoll, {H::HintPuzzle08});
    Back();
    Back();
    Face(D::East);
    ExpectLayers({I::Spot02_2});
    Tap(S::Zoom26);
    Tap(S::Zoom27);
    Gained({F::SeeDollB});
    ExpectHint(L::HintPuzzle08, {H::HintPuzzle08});
    Back();

    // Puzzle 8, the box with the trump card.
    Tap(S::Zoom28);
    ExpectOffers({S::Puzzle08});
    Tap(S::Puzzle08);
    Solve(S::Puzzle08);
    ExpectAt(S::Zoom28);
    ExpectLayers({I::Zoom28, I::Zoom28A});
    ExpectOffers({S::Zoom28});
    Gained({F::SolvedPuzzle08});
    ExpectHint(L::HintNeedItem, {});
    Tap(S::Zoom28);
    ExpectItems({Item::Trump});
    ExpectLayers({I::Zoom28, I::Zoom28A, I::Zoom28B});
    ExpectOffers({});
    Gained({F::GetTrump});
    ExpectHint(L::HintTrump, {});
    Back();
    ExpectLayers({I::Zoom26, I::Zoom26A, I::Zoom26B});
    Back();
    ExpectAt(S::Spot02, D::East);
    ExpectLayers({I::Spot02_2, I::Spot02_2A});
    EXPECT_EQ(Said(), Names<L>({}));
}

// The game is closed and started again halfway: it goes on where it was, as it was.
void StoryTest::RestartMidGame() {
    SCOPED_TRACE("restart");
    const S scene = w.data->CurrentState();
    const D facing = w.data->CurrentDirection();
    const auto items = Names(w.data->Items().Values());
    const auto states = Names(w.data->StateHistories());
    const auto directions = Names(w.data->DirectionHistories());
    const auto layers = w.model->CurrentState().GetImages();
    const auto hint = w.model->GetMessageHint();

    RestartTheGame();

    ExpectAt(scene, facing);
    EXPECT_EQ(Names(w.data->Items().Values()), items);
    EXPECT_EQ(Names(w.data->StateHistories()), states);
    EXPECT_EQ(Names(w.data->DirectionHistories()), directions);
    EXPECT_EQ(Names(w.model->CurrentState().GetImages()), Names(layers));
    EXPECT_EQ(EnumName(w.model->GetMessageHint()), EnumName(hint));
    EXPECT_EQ(w.model->SelectedItem(), Item::None);
    ExpectFlags();
}

// Chapter 3: the trump card for the rabbit opens the way to the window side, where the hats are
// counted for puzzle 9 and the coin lies behind it.
void StoryTest::PlayPuzzle09() {
    SCOPED_TRACE("puzzle 9");
    Face(D::West);
    Tap(S::Zoom33);
    ExpectLayers({I::Zoom33, I::Zoom33A});
    ExpectOffers({S::Zoom33});
    Tap(S::Zoom33);
    EXPECT_EQ(Said(), Names({L::RabbitMessage4}));
    ExpectFlags();
    Select(Item::Trump);
    Hush();
    Tap(S::Zoom33);
    EXPECT_EQ(Said(), Names<L>({}));
    EXPECT_EQ(Heard(), Paths({A::Get}));
    ExpectItems({});
    ExpectLayers({I::Zoom33, I::Zoom33B});
    ExpectOffers({S::Spot03});
    Gained({F::GiveTrump});
    ExpectHint(L::HintHat, {H::HintPuzzle09});
    Tap(S::Spot03);
    ExpectAt(S::Spot03, D::North);
    ExpectLayers({I::Spot03_1});

    // The hats on the upper shelf, counted one tap at a time.
    Tap(S::Zoom34);
    Tap(S::Zoom37);
    Tap(S::Zoom38);
    ExpectLayers({I::Zoom38});
    Tap(S::Zoom38);
    ExpectLayers({I::Zoom38, I::Zoom38A});
    Tap(S::Zoom38);
    ExpectLayers({I::Zoom38, I::Zoom38B});
    Tap(S::Zoom38);
    ExpectLayers({I::Zoom38, I::Zoom38C});
    ExpectOffers({});
    Gained({F::SeeHats});
    ExpectHint(L::HintPuzzle09, {H::HintPuzzle09});
    Back();

    // Puzzle 9 in the left box, with the coin.
    Tap(S::Zoom39);
    ExpectOffers({S::Puzzle09});
    Tap(S::Puzzle09);
    Solve(S::Puzzle09);
    ExpectAt(S::Zoom39);
    ExpectLayers({I::Zoom39, I::Zoom39A});
    Gained({F::SolvedPuzzle09});
    Tap(S::Zoom39);
    ExpectItems({Item::Coin});
    ExpectLayers({I::Zoom39, I::Zoom39A, I::Zoom39B});
    ExpectOffers({});
    Gained({F::GetCoin});
    Back();
    ExpectLayers({I::Zoom37, I::Zoom37A});
    Back();
    ExpectLayers({I::Zoom34, I::Zoom34A});
    Back();
    ExpectAt(S::Spot03, D::North);
    ExpectHint(L::HintNeedMove, {H::HintPuzzle10});
    EXPECT_EQ(Said(), Names<L>({}));
}

// Chapter 4: the pictures (puzzles 10 to 12, the sword, the club, the grail), the balance
// (puzzle 13) with the screw behind it, the mouse, the spade, and the last puzzle.
void StoryTest::PlayPuzzles10To15() {
    SCOPED_TRACE("puzzles 10 to 15");

    // The wall of pictures.
    Face(D::East);
    ExpectLayers({I::Spot03_2});
    ExpectOffers({S::Zoom35, S::Zoom41});
    Tap(S::Zoom41);
    ExpectLayers({I::Zoom41});
    Gained({F::SeePictures, F::SeeRose});
    ExpectHint(L::HintPuzzle10, {H::HintPuzzle10});
    Tap(S::Zoom43);
    Back();
    Back();

    // Puzzle 10 in the right box upstairs, with the sword.
    Face(D::North);
    Tap(S::Zoom34);
    Tap(S::Zoom37);
    Tap(S::Zoom40);
    ExpectOffers({S::Puzzle10});
    Tap(S::Puzzle10);
    Solve(S::Puzzle10);
    ExpectAt(S::Zoom40);
    ExpectLayers({I::Zoom40, I::Zoom40A});
    Gained({F::SolvedPuzzle10});
    Tap(S::Zoom40);
    ExpectItems({Item::Coin, Item::Sword});
    ExpectLayers({I::Zoom40, I::Zoom40A, I::Zoom40B});
    Gained({F::GetSword});
    ExpectHint(L::HintPuzzle11, {H::HintPuzzle11});
    Back();
    ExpectLayers({I::Zoom37, I::Zoom37A, I::Zoom37B});
    Back();
    ExpectLayers({I::Zoom34, I::Zoom34A, I::Zoom34B});
    Back();

    // Puzzles 11 and 12 under the pictures, with the club and the grail.
    Face(D::East);
    Tap(S::Zoom41);
    Tap(S::Zoom45);
    Tap(S::Puzzle11);
    Solve(S::Puzzle11);
    ExpectAt(S::Zoom45);
    ExpectLayers({I::Zoom45, I::Zoom45A});
    Gained({F::SolvedPuzzle11});
    Tap(S::Zoom45);
    ExpectLayers({I::Zoom45, I::Zoom45A, I::Zoom45B});
    Gained({F::GetClub});
    ExpectHint(L::HintPuzzle12, {H::HintPuzzle12});
    Back();
    ExpectLayers({I::Zoom41, I::Zoom41A});
    Tap(S::Zoom46);
    Tap(S::Puzzle12);
    Solve(S::Puzzle12);
    ExpectAt(S::Zoom46);
    ExpectLayers({I::Zoom46, I::Zoom46A});
    Gained({F::SolvedPuzzle12});
    Tap(S::Zoom46);
    ExpectLayers({I::Zoom46, I::Zoom46A, I::Zoom46B});
    ExpectItems({Item::Coin, Item::Sword, Item::Club, Item::Grail});
    Gained({F::GetGrail});
    ExpectHint(L::HintBalance, {H::HintPuzzle13});
    Back();
    ExpectLayers({I::Zoom41, I::Zoom41A, I::Zoom41B});
    Back();
    ExpectAt(S::Spot03, D::East);

    // The balance: each weight laid on it once to see it there; laying one takes back the last.
    Tap(S::Zoom35);
    ExpectOffers({S::Zoom36, S::Zoom35});
    Tap(S::Zoom36);
    ExpectLayers({I::Zoom36});
    ExpectOffers({S::Puzzle13, S::Zoom36});
    Select(Item::Club);
    Tap(S::Zoom36);
    ExpectLayers({I::Zoom36, I::Zoom36A});
    ExpectItems({Item::Coin, Item::Sword, Item::Grail});
    Select(Item::Grail);
    Tap(S::Zoom36);
    ExpectLayers({I::Zoom36, I::Zoom36B});
    ExpectItems({Item::Coin, Item::Sword, Item::Club});
    Select(Item::Coin);
    Tap(S::Zoom36);
    ExpectLayers({I::Zoom36, I::Zoom36C});
    ExpectItems({Item::Sword, Item::Club, Item::Grail});
    Select(Item::Sword);
    Tap(S::Zoom36);
    ExpectLayers({I::Zoom36, I::Zoom36D});
    ExpectItems({Item::Club, Item::Grail, Item::Coin});
    Gained({F::SeeClub, F::SeeGrail, F::SeeCoin, F::SeeSword});
    Hush();
    Tap(S::Zoom36);  // nothing selected: the sword is picked up again
    EXPECT_EQ(Heard(), Paths({A::Get}));
    ExpectLayers({I::Zoom36});
    ExpectItems({Item::Club, Item::Grail, Item::Coin, Item::Sword});
    ExpectHint(L::HintPuzzle13, {H::HintPuzzle13});

    // Puzzle 13: the board hands the weights out, takes them slot by slot, and on the right
    // arrangement reports and takes the balance off the history, so play goes on in front of it.
    Tap(S::Puzzle13);
    ExpectAt(S::Puzzle13);
    w.model->RestoreItems();
    for (Item weight : {Item::Club, Item::Grail, Item::Coin, Item::Sword}) {
        Select(weight);
        w.sound.PlaySound(A::Knock);
        w.model->RemoveItem(weight);
    }
    ExpectItems({});
    Report(S::Puzzle13);
    w.data->StateHistories().pop_back();
    w.data->DirectionHistories().pop_back();
    AwaitSolved();
    ExpectAt(S::Zoom35);
    ExpectLayers({I::Zoom35, I::Zoom35A});
    ExpectOffers({S::Zoom35});
    ExpectItems({});  // the weights stay on the scale
    Gained({F::SolvedPuzzle13});
    ExpectHint(L::HintNeedItem, {});
    Tap(S::Zoom35);
    ExpectItems({Item::Screw});
    ExpectLayers({I::Zoom35, I::Zoom35A, I::Zoom35B});
    Gained({F::GetScrew});
    ExpectHint(L::HintScrew, {});
    Hush();
    Tap(S::Zoom35);
    EXPECT_EQ(Heard(), Paths({A::Whiff}));
    ExpectItems({Item::Screw});
    Back();
    ExpectAt(S::Spot03, D::East);
    ExpectLayers({I::Spot03_2, I::Spot03_2A});

    // Back in the middle of the room, the rabbit's panel counts the four opened boxes.
    Face(D::South);
    Tap(S::Spot02);
    ExpectAt(S::Spot02, D::East);
    Face(D::North);
    ExpectLayers({I::Spot02_1, I::Spot02_1A, I::Spot02_1D});
    ExpectOffers({S::Zoom14, S::Zoom10, S::Zoom22, S::Zoom11, S::Zoom24});
    Tap(S::Zoom10);
    ExpectLayers({I::Zoom10, I::Zoom10C});
    TapNothingAt(256, 256);
    Back();

    // The screw goes into the mouse, and the mouse runs.
    Tap(S::Zoom22);
    Tap(S::Zoom23);
    ExpectLayers({I::Zoom23});
    Hush();
    Tap(S::Zoom23);
    EXPECT_EQ(Heard(), Paths({A::Whiff}));
    Select(Item::Screw);
    Tap(S::Zoom23);
    EXPECT_EQ(Heard(), Paths({A::Knock}));
    ExpectItems({});
    ExpectLayers({I::Zoom23, I::Zoom23A});
    Gained({F::SetScrew});
    ExpectHint(L::HintScrew, {});
    pictures.clear();
    animations.clear();
    const int64_t start = w.NowMs();
    Tap(S::Zoom23);
    const int64_t took = w.NowMs() - start;
    EXPECT_GE(took, 10300);
    EXPECT_LE(took, 10300 + 17);
    EXPECT_EQ(Heard(), Paths({A::Screw, A::Screw, A::Screw, A::Mouse, A::Dash, A::Stand, A::Dash, A::Crash,
                              A::Trump, A::Hint}));
    std::vector<std::string> cut;
    for (const auto& layers : pictures) cut.push_back(layers.size() == 1 ? std::string(EnumName(layers[0])) : "?");
    EXPECT_EQ(cut, Names({I::Zoom48, I::Zoom49, I::Zoom50, I::Zoom51, I::Zoom52}));
    EXPECT_EQ(Names(animations), Names({AnimationType::MouseRun1, AnimationType::MouseRun2,
                                        AnimationType::MouseRun3, AnimationType::MouseRun4,
                                        AnimationType::MouseRun5}));
    ExpectAt(S::Spot02, D::North);
    ExpectLayers({I::Spot02_1, I::Spot02_1A, I::Spot02_1E});
    ExpectOffers({S::Zoom14, S::Zoom12, S::Zoom11, S::Zoom24});
    Gained({F::RunMouse});
    ExpectHint(L::HintNeedMove, {H::HintPuzzle14});

    // Where the mouse crashed: the rabbit and Alice, and the trump on the floor.
    Tap(S::Zoom12);
    ExpectLayers({I::Zoom12});
    EXPECT_EQ(w.model->CurrentState().GetAnimation(), AnimationType::Spark);
    Gained({F::SeeVS});
    ExpectHint(L::HintPuzzle14, {H::HintPuzzle14});
    Tap({S::Zoom12, 0});
    EXPECT_EQ(Said(), Names({L::RabbitMessage6}));
    Tap({S::Zoom12, 1});
    EXPECT_EQ(Said(), Names({L::AliceMessage2}));
    Tap(S::Zoom13);
    Gained({F::SeeTrump});
    Back();
    Back();

    // The cats have something new to say.
    Tap(S::Zoom11);
    ExpectLayers({I::Zoom11, I::Zoom11A, I::Zoom11B});
    ExpectOffers({S::Zoom14, S::Zoom17, S::Zoom12, S::Zoom18, S::Zoom19, S::Zoom20, S::Zoom21, S::Zoom15});
    Tap(S::Zoom18);  // the middle of its picture now leads to the crash site instead
    Hush();
    Tap(S::Zoom18);
    EXPECT_EQ(Heard(), Paths({A::Meow}));
    EXPECT_EQ(Said(), Names({L::Inteli1Message2}));
    Back();
    Tap(S::Zoom19);
    Hush();
    Tap(S::Zoom19);
    EXPECT_EQ(Heard(), Paths({A::Meow}));
    EXPECT_EQ(Said(), Names({L::VanilaMessage2}));
    Back();
    Back();

    // Puzzle 14 on top of the chest.
    Face(D::West);
    ExpectLayers({I::Spot02_4, I::Spot02_4C, I::Spot02_4D, I::Spot02_4F});
    ExpectOffers({S::Zoom29, S::Zoom12, S::Zoom33});
    Tap(S::Zoom29);
    Tap(S::Zoom30);
    ExpectLayers({I::Zoom30, I::Zoom30A, I::Zoom30B});
    Tap(S::Puzzle14);
    Solve(S::Puzzle14);
    ExpectAt(S::Zoom30);
    ExpectLayers({I::Zoom30, I::Zoom30C, I::Zoom30A, I::Zoom30B});
    ExpectOffers({});
    Gained({F::SolvedPuzzle14});
    ExpectHint(L::HintNeedMove, {H::HintPuzzle15});  // the spade is still to be seen
    Back();
    ExpectLayers({I::Zoom29, I::Zoom29C, I::Zoom29D});
    Back();
    ExpectLayers({I::Spot02_4, I::Spot02_4C, I::Spot02_4D, I::Spot02_4E, I::Spot02_4F});

    // The spade, by the window.
    Tap(S::Zoom33);
    Tap(S::Spot03);
    ExpectAt(S::Spot03, D::North);
    Face(D::West);
    ExpectLayers({I::Spot03_4, I::Spot03_4A});
    Tap(S::Zoom47);
    Gained({F::SeeSpade});
    ExpectHint(L::HintPuzzle15, {H::HintPuzzle15});
    Back();
    Face(D::South);
    Tap(S::Spot02);
    ExpectAt(S::Spot02, D::East);
    ExpectLayers({I::Spot02_2, I::Spot02_2A, I::Spot02_2B});
    ExpectOffers({S::Zoom26});

    // The last puzzle, in the frame on the wall.
    Face(D::North);
    Tap(S::Zoom14);
    ExpectLayers({I::Zoom14, I::Zoom14A});
    Tap(S::Puzzle15);
    EXPECT_EQ(Said(), Names<L>({}));
}

TEST_F(StoryTest, TheWholeRoomFromANewGameToTheEndingPage) {
    PlayPuzzles01To04();
    PlayPuzzles05To08();
    RestartMidGame();
    PlayPuzzle09();
    PlayPuzzles10To15();

    // Solving the last puzzle plays the ending and fades to white into the ending page.
    SCOPED_TRACE("the ending");
    Hush();
    animations.clear();
    const auto animationBefore = w.model->CurrentAnimation();
    Report(S::Puzzle15);
    const int64_t took = w.Run(w.model->GetSolvedAsync());
    EXPECT_GE(took, 1000 + 850 + 2500 + 100 + 2300);
    EXPECT_LE(took, 1000 + 850 + 2500 + 100 + 2300 + 5 * 17);
    EXPECT_EQ(Heard(), Paths({A::Clear, A::Bingo, A::Roll}));
    ASSERT_FALSE(w.sound.music.empty());
    EXPECT_EQ(w.sound.music.back().what, "stop");
    EXPECT_EQ(Names(animations), Names({AnimationType::Ending}));
    EXPECT_EQ(w.model->CurrentAnimation(), animationBefore);
    ASSERT_EQ(w.navigator.navigations.size(), 1u);
    EXPECT_EQ(w.navigator.navigations[0].what, "Prefabs/Pages/EndingPage fade");
    EXPECT_FLOAT_EQ(w.navigator.transition.duration, 1.0f);
    EXPECT_EQ(w.navigator.transition.color, *Color::FromHtml("#FFFFFFFF"));

    // The game ends in the last puzzle, unsolved in the saved game; every other flag is set.
    ExpectAt(S::Puzzle15);
    ExpectItems({});
    ExpectFlags();
    for (const auto& f : kFlags) EXPECT_EQ(w.data->Get(f.flag), f.flag != F::SolvedPuzzle15) << f.name;
    // Nothing in the room asks a question: every dialog was a plain message, closed by the player.
    for (const auto& m : w.navigator.messages) EXPECT_TRUE(m.options.empty()) << m.text;
    EXPECT_EQ(w.navigator.dialogs.size(), 0u);
    std::vector<std::string> logged;
    for (const auto& e : w.analytics.events) logged.push_back(e.what);
    EXPECT_EQ(logged, Names({S::Puzzle01, S::Puzzle02, S::Puzzle03, S::Puzzle04, S::Puzzle05, S::Puzzle06,
                             S::Puzzle07, S::Puzzle08, S::Puzzle09, S::Puzzle10, S::Puzzle11, S::Puzzle12,
                             S::Puzzle13, S::Puzzle14, S::Puzzle15}));
}

}  // namespace
}  // namespace larkspur
