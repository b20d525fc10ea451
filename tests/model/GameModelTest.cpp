#include <gtest/gtest.h>

#include <stdexcept>

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

// Small stand-in scenes: a spot, two close-ups and two puzzles are all the model needs.
template <State S, bool Puzzle = false>
class FakeNode : public std::conditional_t<Puzzle, PuzzleBase, StateBase> {
public:
    FakeNode() {
        // The compass setup applies to the spots only; close-ups and puzzles keep the default. The
        // this-> is needed because the base class depends on a template argument.
        if (S == State::Spot01 || S == State::Spot02) this->UseCompassDirections();
    }
    // Written in full because the member function State hides the enum of the same name inside the
    // class.
    larkspur::State State() const override { return S; }
    StateImage GetBaseImage() const override { return StateImage::Empty; }
};

// A handler that moves to whatever was tapped, unless told to refuse or to fail.
class FakeHandler : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
    // Static because the model creates handlers through the scene table, so a test has no instance
    // to set. The values outlast a test, which is why the fixture resets them.
    static inline bool refuse = false;
    static inline bool fail = false;
    static inline int solvedCalls = 0;
    Task<void> TransitAsync(DirectionalState, StateBase& next) override {
        // Fails before the state is touched, so a failed transition leaves the scene as it was. A
        // refusal, by contrast, ends normally and merely skips the move.
        if (fail) throw std::runtime_error("missing asset");
        if (!refuse) Model().ChangeState(next.State());
        co_return;
    }
    Task<void> SolvedAsync() override {
        ++solvedCalls;
        co_return;
    }
};

// Builds one row of the scene table: the state, a factory for its node and a factory for the
// handler bound to that node. The lambdas capture nothing, as the state is a template argument.
template <State S, bool Puzzle = false>
SceneRegistration Fake() {
    return {S, []() -> std::unique_ptr<StateBase> { return std::make_unique<FakeNode<S, Puzzle>>(); },
            [](StateBase& n) -> std::unique_ptr<TransitionBase> { return std::make_unique<FakeHandler>(n); }};
}

SceneTable FakeRoom() {
    return {Fake<State::Spot01>(), Fake<State::Spot02>(), Fake<State::Zoom01>(), Fake<State::Zoom02>(),
            Fake<State::Puzzle14, true>(), Fake<State::Puzzle15, true>()};
}

class GameModelTest : public ::testing::Test {
protected:
    GameModelTest() {
        FakeHandler::refuse = false;
        FakeHandler::fail = false;
        FakeHandler::solvedCalls = 0;
        w.NewGame();
        // Drops what starting the game may have played, so that tests can count sounds from zero.
        w.sound.sounds.clear();
    }
    // Declared before the two references below, which are bound to objects it owns.
    testing::TestWorld w{FakeRoom()};
    GameModel& m = *w.model;
    DataModel& d = *w.data;
};

// Collects what a subject publishes.
template <typename T>
struct Recorder {
    // The callback captures this, so a recorder must stay where it was built. The vector is
    // declared before the subscription, so it exists before the first value can arrive and
    // outlives the last.
    explicit Recorder(Subject<T>& s) : sub(s.Subscribe([this](const T& v) { values.push_back(v); })) {}
    std::vector<T> values;
    Subscription sub;
};

TEST_F(GameModelTest, InitializeAppliesTheLanguageAndFindsTheLastPuzzle) {
    EXPECT_EQ(w.resources.changes.back(), d.Language());
    // The room has Puzzle14 and Puzzle15; the later one decides where the ending starts.
    EXPECT_EQ(m.LastPuzzle(), State::Puzzle15);
    EXPECT_EQ(m.SelectedItem(), Item::None);
}

TEST_F(GameModelTest, ChangeStatePublishesAndSavesOnlyARealChange) {
    Recorder<State> changes(m.StateChanged());
    // A new game already stands in Spot01, so this is no change.
    m.ChangeState(State::Spot01);
    EXPECT_TRUE(changes.values.empty());

    // Set on the node before it becomes current: the move must save the facing of the scene
    // entered, not of the one left.
    m.GetState(State::Spot02).SetDirection(Direction::West);
    m.ChangeState(State::Spot02);
    EXPECT_EQ(changes.values, std::vector<State>{State::Spot02});
    EXPECT_EQ(w.store->GetInt("state"), ToInt(State::Spot02));
    EXPECT_EQ(w.store->GetInt("direction"), ToInt(Direction::West)) << "the facing comes from the new node";
    // Compares addresses: the current state is the registered node itself, not a copy.
    EXPECT_EQ(&m.CurrentState(), &m.GetState(State::Spot02));
}

TEST_F(GameModelTest, SelectedItemPublishesOnlyChanges) {
    Recorder<Item> items(m.ItemsChanged());
    m.SetSelectedItem(Item::None);
    EXPECT_TRUE(items.values.empty());
    m.AddItem(Item::Coin);
    // Adding the coin publishes too; clearing leaves only what selecting it does.
    items.values.clear();
    m.SetSelectedItem(Item::Coin);
    m.SetSelectedItem(Item::Coin);
    EXPECT_EQ(items.values, std::vector<Item>{Item::Coin});
    EXPECT_EQ(m.SelectedItemIndex(), 0);
    // Had the selection stayed on the coin, the index would still be 0.
    m.SetSelectedItem(Item::Grail);
    EXPECT_EQ(m.SelectedItemIndex(), -1) << "an item that is not held has no position";
}

TEST_F(GameModelTest, AddItemRules) {
    Recorder<Item> got(m.ItemGet());
    Recorder<Item> changed(m.ItemsChanged());

    m.AddItem(Item::Carrot);
    // The empty slot stays behind the real items, and the list is saved as enum numbers in that
    // order: Carrot is 1, None is 0.
    EXPECT_EQ(d.Items(), (OrderedSet<Item>{Item::Carrot, Item::None}));
    EXPECT_EQ(w.store->GetString("items"), "1,0");
    EXPECT_TRUE(d.GetCarrot());
    // Two subjects are told apart here: one announces an item acquired for the first time, the
    // other any change in the bar.
    EXPECT_EQ(got.values, std::vector<Item>{Item::Carrot});
    EXPECT_EQ(w.sound.SoundPaths(), std::vector<std::string>{"Audios/Common/get"});

    // Held already: nothing at all.
    m.AddItem(Item::Carrot);
    // Still the one sound and the one change from the first time: adding a held item neither plays
    // nor publishes.
    EXPECT_EQ(w.sound.sounds.size(), 1u);
    EXPECT_EQ(changed.values.size(), 1u);

    // Acquired before but not held: announced in the bar, not shown enlarged again.
    d.SetGetTrump(true);
    m.AddItem(Item::Trump);
    EXPECT_EQ(got.values.size(), 1u);
    EXPECT_EQ(changed.values.back(), Item::Trump);
}

TEST_F(GameModelTest, InventoryIsCutToSevenSlots) {
    for (Item i : {Item::Carrot, Item::HourHand, Item::Trump, Item::Coin, Item::Sword, Item::Club})
        m.AddItem(i);
    // Six items and the empty slot fill the seven places.
    EXPECT_EQ(d.Items().size(), 7u);
    EXPECT_TRUE(d.Items().Contains(Item::None)) << "fewer than seven items leave one empty slot";
    // The seventh item makes eight entries with the empty slot at the end, and cutting to seven
    // drops that slot. The next item then lands in eighth place and is itself cut.
    m.AddItem(Item::Grail);
    EXPECT_FALSE(d.Items().Contains(Item::None));
    m.AddItem(Item::Screw);
    EXPECT_FALSE(d.Items().Contains(Item::Screw)) << "an eighth item is cut off";
}

TEST_F(GameModelTest, RemoveItemRules) {
    m.AddItem(Item::Coin);
    m.AddItem(Item::Sword);
    Recorder<Item> changed(m.ItemsChanged());
    m.RemoveItem(Item::Grail);
    EXPECT_TRUE(changed.values.empty());

    m.SetSelectedItem(Item::Coin);
    // Forgets the publication from selecting the coin, so the single None below comes from the
    // removal.
    changed.values.clear();
    m.RemoveItem(Item::Coin);
    EXPECT_EQ(d.Items(), (OrderedSet<Item>{Item::Sword, Item::None}));
    // Removing the selected item must clear the selection as well, or the model would go on
    // offering an item that is not held.
    EXPECT_EQ(m.SelectedItem(), Item::None);
    EXPECT_EQ(changed.values, std::vector<Item>{Item::None});
}

TEST_F(GameModelTest, RestoreItemsPutsBackWhatWasGotAndNotUsedUp) {
    d.SetGetCarrot(true);
    d.SetGetHourHand(true);
    // Got and already placed, so the hour hand is used up and must not come back, though its get
    // flag is set.
    d.SetSetHourHand(true);
    d.SetGetCoin(true);
    d.SetGetSword(true);
    d.SetGetScrew(true);
    d.SetInputPuzzle04({5, 5, 5});
    m.RestoreItems();
    EXPECT_EQ(d.Items(), (OrderedSet<Item>{Item::Carrot, Item::Coin, Item::Sword, Item::Screw, Item::None}));
    EXPECT_EQ(d.InputPuzzle04(), (std::vector<int32_t>{5, 5, 5})) << "the hand is set: its dial stays";

    // Solving Puzzle13 uses up the coin and the sword, so both stay out this time although their
    // get flags remain.
    d.SetSolvedPuzzle13(true);
    // With the hand no longer placed it returns to the inventory, and the dial that needs it goes
    // back to 0, 3, 11.
    d.SetSetHourHand(false);
    d.SetItems({Item::None});
    m.RestoreItems();
    EXPECT_EQ(d.Items(), (OrderedSet<Item>{Item::Carrot, Item::HourHand, Item::Screw, Item::None}));
    EXPECT_EQ(d.InputPuzzle04(), (std::vector<int32_t>{0, 3, 11}));
}

TEST_F(GameModelTest, ATapIntoAnotherSceneIsRememberedEvenWhenTheHandlerRefuses) {
    Recorder<bool> input(m.InteractableChanged());
    FakeHandler::refuse = true;
    w.Run(m.GetTransitionAsync({Direction::None, State::Zoom01, 0}));
    EXPECT_EQ(d.CurrentState(), State::Spot01);
    // The scene left is recorded before the handler decides, so a refusal still leaves an entry
    // behind.
    EXPECT_EQ(d.StateHistories(), std::vector<State>{State::Spot01});
    EXPECT_EQ(input.values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(m.IsBackMovable());

    // A tap on the scene itself is not remembered.
    w.Run(m.GetTransitionAsync({Direction::North, State::Spot01, 1}));
    // The target equals the current scene, so the history keeps its one entry.
    EXPECT_EQ(d.StateHistories().size(), 1u);

    m.GoBack(false);
    // The entry popped is the scene already shown, so going back moves nowhere but does use up the
    // history.
    EXPECT_EQ(d.CurrentState(), State::Spot01);
    EXPECT_FALSE(m.IsBackMovable());
}

TEST_F(GameModelTest, GoingBackRestoresTheFacingAndSkipsTheFadeOnlyDuringTheRedraw) {
    m.GetState(State::Spot01).SetDirection(Direction::East);
    // The facing is kept twice, in the node and in the saved data, and both are set so that the
    // tap starts from a consistent East.
    d.SetCurrentDirection(Direction::East);
    w.Run(m.GetTransitionAsync({Direction::East, State::Zoom01, 0}));
    EXPECT_EQ(d.CurrentState(), State::Zoom01);
    EXPECT_EQ(d.DirectionHistories(), std::vector<Direction>{Direction::East});

    m.GetState(State::Spot01).SetDirection(Direction::South);  // turned meanwhile somehow
    std::vector<bool> skipSeen;
    // Reads the flag at the moment the change is published, since by the time GoBack returns it
    // has been cleared again.
    auto sub = m.StateChanged().Subscribe([&](const State&) { skipSeen.push_back(m.SkipFade()); });
    m.GoBack(true);
    EXPECT_EQ(skipSeen, std::vector<bool>{true});
    EXPECT_FALSE(m.SkipFade());
    // The facing comes from the history entry, so the turn to South made in between is overwritten
    // in the node as well as in the store.
    EXPECT_EQ(m.GetState(State::Spot01).Direction(), Direction::East);
    EXPECT_EQ(w.store->GetInt("direction"), ToInt(Direction::East));
    // An emptied history removes its key instead of saving an empty value.
    EXPECT_FALSE(w.store->HasKey("stateHistory"));
}

TEST_F(GameModelTest, AFailingHandlerReachesTheCallerAndGivesInputBack) {
    Recorder<bool> input(m.InteractableChanged());
    FakeHandler::fail = true;
    EXPECT_THROW(w.Run(m.GetTransitionAsync({Direction::None, State::Zoom02, 0})), std::runtime_error);
    // Input is turned off and on once although the handler threw: the hold taken for the
    // transition ends with the coroutine.
    EXPECT_EQ(input.values, (std::vector<bool>{false, true}));
    EXPECT_TRUE(m.IsInputOn());
}

TEST_F(GameModelTest, LockedModelKeepsInputBlocked) {
    Recorder<bool> input(m.InteractableChanged());
    m.SetIsLocked(true);
    w.Run(m.GetTransitionAsync({Direction::None, State::Zoom01, 0}));
    // The lock counts as a hold of its own. The transition's hold overlaps it, so nothing is
    // published when that one begins or ends, and input returns only with the unlock.
    EXPECT_EQ(input.values, std::vector<bool>{false}) << "the transition's own hold changes nothing";
    EXPECT_FALSE(m.IsInputOn());
    m.SetIsLocked(false);
    EXPECT_EQ(input.values, (std::vector<bool>{false, true}));
}

TEST_F(GameModelTest, SolvedPuzzleRunsItsHandlerAfterOneSecond) {
    // Written straight to the data to stand in the puzzle without a transition and its side
    // effects.
    d.SetCurrentState(State::Puzzle14);
    Recorder<bool> input(m.InteractableChanged());
    Recorder<State> solved(m.PuzzleSolved());
    // Only announces the solution; the handler runs later, from GetSolvedAsync.
    m.SolvePuzzle(State::Puzzle14);
    EXPECT_EQ(solved.values, std::vector<State>{State::Puzzle14});

    const int64_t start = w.NowMs();
    const int64_t took = w.Run(m.GetSolvedAsync());
    EXPECT_EQ(FakeHandler::solvedCalls, 1);
    EXPECT_GE(took, 1000);
    // The wait ends on the first frame at or after 1000 ms, so it may be late by less than one
    // frame, rounded up to 17 ms.
    EXPECT_LT(took, 1000 + 17);
    ASSERT_EQ(w.analytics.events.size(), 1u);
    // The event carries the start time, so it is reported before the one-second wait, not after
    // it.
    EXPECT_EQ(w.analytics.events[0], (testing::TimedEvent{start, "Puzzle14"}));
    EXPECT_EQ(input.values, (std::vector<bool>{false, true}));
    // Puzzle14 is not the last puzzle, so no ending page is opened.
    EXPECT_TRUE(w.navigator.navigations.empty());
}

TEST_F(GameModelTest, TheLastPuzzleRunsTheEndingWithItsTimings) {
    d.SetCurrentState(State::Puzzle15);
    Recorder<AnimationType> animations(m.AnimationChanged());
    Recorder<bool> input(m.InteractableChanged());
    const int64_t t0 = w.NowMs();
    w.Run(m.GetSolvedAsync());

    // The ending replaces the usual path, so the steps after it check that the saved game still
    // stands unsolved in Puzzle15.
    EXPECT_EQ(FakeHandler::solvedCalls, 0) << "the last puzzle's handler is not run";
    EXPECT_FALSE(d.SolvedPuzzle15());
    EXPECT_EQ(d.CurrentState(), State::Puzzle15);
    // Stops the test if a sound is missing, since the lines below index all three.
    ASSERT_EQ(w.sound.sounds.size(), 3u);
    // Waits of 1000, 850, 2500, 100 and 2300 ms; each resumes on the first frame at or after it.
    auto near = [](int64_t actual, int64_t expected) { return actual >= expected && actual < expected + 17 * 3; };
    EXPECT_EQ(w.sound.music.front().what, "stop");
    EXPECT_TRUE(near(w.sound.music.front().atMs - t0, 1000));
    EXPECT_EQ(w.sound.sounds[0].what, "Audios/Common/clear");
    EXPECT_TRUE(near(w.sound.sounds[0].atMs - t0, 1000));
    EXPECT_EQ(w.sound.sounds[1].what, "Audios/Common/bingo");
    EXPECT_TRUE(near(w.sound.sounds[1].atMs - t0, 1850));
    EXPECT_EQ(w.sound.sounds[2].what, "Audios/Common/roll");
    EXPECT_TRUE(near(w.sound.sounds[2].atMs - t0, 4350));
    EXPECT_EQ(animations.values, std::vector<AnimationType>{AnimationType::Ending});
    // The animation is published but the current one stays None, so a later change is not compared
    // with Ending.
    EXPECT_EQ(m.CurrentAnimation(), AnimationType::None) << "the ending animation is not remembered";
    ASSERT_EQ(w.navigator.navigations.size(), 1u);
    EXPECT_EQ(w.navigator.navigations[0].what, "Prefabs/Pages/EndingPage fade");
    EXPECT_TRUE(near(w.navigator.navigations[0].atMs - t0, 6750));
    EXPECT_EQ(w.navigator.transition.color, (Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(w.navigator.transition.duration, 1.0f);
    EXPECT_EQ(input.values, std::vector<bool>{false}) << "the navigator gives input back with the ending page";
}

TEST_F(GameModelTest, ChangeAnimationPublishesOnlyChangesAndShakeCarriesItsLength) {
    Recorder<AnimationType> animations(m.AnimationChanged());
    Recorder<int32_t> shakes(m.Shaked());
    m.ChangeAnimation(AnimationType::Spark);
    m.ChangeAnimation(AnimationType::Spark);
    // Going back to None counts as a change, so it is published; the repeated Spark above is not.
    m.ChangeAnimation(AnimationType::None);
    m.Shake(500);
    EXPECT_EQ(animations.values, (std::vector<AnimationType>{AnimationType::Spark, AnimationType::None}));
    EXPECT_EQ(shakes.values, std::vector<int32_t>{500});
}

TEST_F(GameModelTest, UnregisteredScenesAreKeyErrors) {
    // Zoom40 is a valid state but has no row in this room's table. Looking it up throws instead of
    // creating a node.
    EXPECT_THROW(m.GetState(State::Zoom40), std::out_of_range);
    EXPECT_THROW(m.GetState(State::None), std::out_of_range);
}

TEST(GameModelRegistryTest, LastPuzzleIsTheLastRegisteredPuzzleWhateverTheTableOrder) {
    // Puzzle15 is listed first and Puzzle14 after it, so the result has to come from the enum
    // order and not from the position in the table.
    testing::TestWorld w({Fake<State::Puzzle15, true>(), Fake<State::Spot01>(), Fake<State::Puzzle14, true>(),
                          Fake<State::Zoom52>()});
    EXPECT_EQ(w.model->LastPuzzle(), State::Puzzle15);
    // A table without puzzles gives None, so no scene can start the ending.
    testing::TestWorld none({Fake<State::Spot01>()});
    EXPECT_EQ(none.model->LastPuzzle(), State::None);
}

TEST(DependencyContainerTest, ResolveReplaceAndCachedAccessors) {
    // The container is shared by the whole process; this test starts from an empty one whatever
    // ran before.
    DependencyContainer::Instance().Reset();
    EXPECT_EQ(DependencyContainer::Instance().Resolve<ProjectSettings>(), nullptr);
    // Two ways to ask for what is not registered: Resolve gives null, the accessor throws. The
    // failed lookup is not remembered, as the same accessor works after the registration below.
    EXPECT_THROW(DependencyObject::Settings(), std::logic_error);

    ProjectSettings first, second;
    first.Version = "first";
    second.Version = "second";
    DependencyContainer::Instance().Register<ProjectSettings>(first);
    EXPECT_EQ(DependencyObject::Settings().Version, "first");
    DependencyContainer::Instance().Register<ProjectSettings>(second);
    // The container keeps the address of the registered object, not a copy, and a second
    // registration replaces the first.
    EXPECT_EQ(DependencyContainer::Instance().Resolve<ProjectSettings>(), &second);
    // An accessor that has been used once does not see a later replacement, so services must be
    // registered before the objects that use them run.
    EXPECT_EQ(DependencyObject::Settings().Version, "first") << "an accessor keeps what it cached";
    EXPECT_EQ(first.ShortName, "クイルメア13");
    EXPECT_EQ(first.ShortNameEnglish, "Quillmere13");
    // Both settings are local to this test, so the container must let go of them before they are
    // destroyed.
    DependencyContainer::Instance().Reset();
}

}  // namespace
}  // namespace larkspur
