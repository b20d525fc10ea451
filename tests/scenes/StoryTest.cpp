// The whole room, played as a player plays it: the route of tests/route/room.route, from a new
// game through all fifteen puzzles to the ending page, on the game model alone. Every move is a
// tap at a point inside the wanted target's area (chosen so that no target that wins over it
// covers the point), the back button, a turn button or a pick in the item bar. The boards are not
// part of this test: each reports its answer the way its board does, including what a board does
// to the history on its own (02 and 13) and the clock dial's own solved sequence (04). After each
// step the test looks at what the route says must hold: the scene, its layers, the item bar, every
// flag of the saved game, the free hint, the lines said and the sounds heard.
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

#include "assets/AudioNames.h"
#include "core/Color.h"
#include "core/DirectionExtentions.h"
#include "core/async/Scheduler.h"
#include "core/async/Task.h"
#include "scenes/SceneTable.h"
#include "tests/support/Route.h"
#include "tests/support/TapPoint.h"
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

using Target = testing::RouteTarget;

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

    void ExpectLayers(const std::vector<I>& layers, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        EXPECT_EQ(Names(layers_), Names(layers)) << "layers of " << Here();
    }

    void ExpectOffers(const std::vector<Target>& targets, Where where = Where::current()) {
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "at");
        std::string expected;
        for (const auto& t : targets) expected += (expected.empty() ? "" : ", ") + Describe(t.state, t.index);
        EXPECT_EQ(Describe(w.model->CurrentState().GetTransitableStates()), expected.empty() ? "(nothing)" : expected)
            << "targets of " << Here();
    }

    // The item bar: these real items in this order, then one empty slot while there is room.
    void ExpectItems(const std::vector<Item>& items, Where where = Where::current()) {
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
    void Gained(const std::vector<F>& flags, Where where = Where::current()) {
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

    void ExpectHint(L text, const std::vector<H>& unveiled, Where where = Where::current()) {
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

    // ------------------------------------------------------------------ the route

    void Play(const testing::RouteStep& step);
    void SolveOnBoard(const testing::RouteStep& step);
    void RestartMidGame();
    void Finish(const testing::RouteStep& step);
    void Check(const testing::RouteChecks& c, int64_t tookMs);

    testing::TestWorld w{RoomScenes()};
    std::vector<std::vector<I>> pictures;  // what the model drew in place of the scene (the cut-scene)
    std::vector<AnimationType> animations;
    std::vector<int32_t> shakes;
    std::vector<Item> got;  // the items whose picture the game page would show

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
        subscriptions_ += w.model->ItemGet().Subscribe([this](Item i) { got.push_back(i); });
    }

    SubscriptionBag subscriptions_;
    std::vector<I> layers_;
    std::vector<bool> story_ = std::vector<bool>(static_cast<size_t>(F::Count), false);
    std::vector<S> reported_;
    bool interactable_ = true;
    size_t said_ = 0;
    size_t heard_ = 0;
};

// One step of the route, then what the route says must hold after it.
void StoryTest::Play(const testing::RouteStep& step) {
    using K = testing::RouteStep::Kind;
    const ::testing::ScopedTrace trace(testing::RouteFile(), step.line, step.text);
    Hush();  // every step checks its own lines said; the sounds only where the route names them
    pictures.clear();
    animations.clear();
    shakes.clear();
    got.clear();
    const int64_t start = w.NowMs();
    switch (step.kind) {
        case K::NewGame: break;  // SetUp starts it
        case K::Tap: Tap(step.target); break;
        case K::TapNothing: TapNothingAt(step.x, step.y); break;
        case K::Back: Back(); break;
        case K::Face: Face(step.facing); break;
        case K::Select: Select(step.item); break;
        case K::Solve: SolveOnBoard(step); break;
        case K::Restart: RestartMidGame(); break;
        case K::Finish: Finish(step); return;
    }
    Check(step.after, w.NowMs() - start);
}

void StoryTest::Check(const testing::RouteChecks& c, int64_t tookMs) {
    if (c.at) ExpectAt(*c.at, c.facing.value_or(D::None));
    if (c.layers) ExpectLayers(*c.layers);
    if (c.offers) ExpectOffers(*c.offers);
    if (c.items) ExpectItems(*c.items);
    if (c.gained) Gained(*c.gained);
    if (c.hint) ExpectHint(c.hint->first, c.hint->second);
    EXPECT_EQ(Said(), Names(c.said)) << "lines said in " << Here();
    EXPECT_EQ(Names(got), Names(c.got)) << "pictures of items got in " << Here();
    if (c.heard) {
        std::vector<std::string> heard;
        for (const auto& path : Heard()) heard.push_back(path.substr(path.rfind('/') + 1));
        EXPECT_EQ(heard, *c.heard) << "sounds in " << Here();
    }
    if (c.selected) {
        EXPECT_EQ(EnumName(w.model->SelectedItem()), EnumName(*c.selected));
    }
    if (c.inputs) {
        const int number = std::stoi(std::string(EnumName(c.inputs->first)).substr(6));
        EXPECT_EQ(w.data->InputPuzzle(number), c.inputs->second) << "input of " << EnumName(c.inputs->first);
    }
    if (c.tookMs) {
        EXPECT_GE(tookMs, *c.tookMs);
        EXPECT_LE(tookMs, *c.tookMs + 17) << "at most one frame late";
    }
    if (c.pictures) {
        std::vector<std::string> cut;
        for (const auto& layers : pictures) cut.push_back(layers.size() == 1 ? std::string(EnumName(layers[0])) : "?");
        EXPECT_EQ(cut, Names(*c.pictures));
    }
    if (c.animations) {
        EXPECT_EQ(Names(animations), Names(*c.animations));
    }
    if (c.animation) {
        EXPECT_EQ(EnumName(w.model->CurrentState().GetAnimation()), EnumName(*c.animation));
    }
    if (c.shakes) {
        EXPECT_EQ(shakes, *c.shakes);
    }
    if (c.noBack) {
        EXPECT_FALSE(w.model->IsBackMovable());
    }
}

// A board's answer, reported the way that board reports it.
void StoryTest::SolveOnBoard(const testing::RouteStep& step) {
    using B = testing::RouteStep::Board;
    const S puzzle = step.puzzle;
    ExpectAt(puzzle);
    if (step.board == B::Dial) {
        // The last hand is let go: the dial stores its reading, notes the solution and plays its
        // own sequence, which goes back past the watch to the rabbit.
        w.model->ChangeInteractable(false);
        w.sound.PlaySound(A::Knock);
        w.data->SetInputPuzzle04(step.answer);
        w.model->ChangeInteractable(false);
        w.sound.PlaySound(A::Correct);
        w.data->SetSolvedPuzzle04(true);
        w.analytics.LogEvent("Puzzle04");
        auto dial = DialSolvedAnimationAsync(*w.model, *w.data, w.sound);
        w.model->ChangeInteractable(true);
        w.Run(std::move(dial));
        Redraw();
        return;
    }
    if (step.board == B::Weights) {
        // The board hands the weights out, takes them slot by slot, and on the right arrangement
        // reports and takes the balance off the history.
        w.model->RestoreItems();
        for (Item weight : step.weights) {
            Select(weight);
            w.sound.PlaySound(A::Knock);
            w.model->RemoveItem(weight);
        }
        Report(puzzle);
        w.data->StateHistories().pop_back();
        w.data->DirectionHistories().pop_back();
        AwaitSolved();
        return;
    }
    if (puzzle == S::Puzzle02) {
        // Its board puts the carrot's close-up on the history before reporting.
        w.data->StateHistories().push_back(S::Zoom06);
        w.data->DirectionHistories().push_back(D::None);
    }
    Solve(puzzle);
}

// The game is closed and started again: it goes on where it was, as it was.
void StoryTest::RestartMidGame() {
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

// Solving the last puzzle plays the ending and fades to white into the ending page.
void StoryTest::Finish(const testing::RouteStep& step) {
    const auto animationBefore = w.model->CurrentAnimation();
    Report(step.puzzle);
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
    EXPECT_EQ(Said(), Names<L>({}));
}

TEST_F(StoryTest, TheWholeRoomFromANewGameToTheEndingPage) {
    for (const auto& step : testing::ReadRoute()) Play(step);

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
