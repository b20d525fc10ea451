// The clock dial: hands dragged through the view tree, snapped to hours on release (halves to
// even), readings saved, and the solved sequence with its timings.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/names/AudioNames.h"
#include "puzzles/Puzzle04View.h"
#include "tests/puzzles/BoardTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the clock dial with simulated drags and checks where the hands come to rest, what is
// saved and how the solved sequence unfolds. DialTest looks hands up by name and reads them as
// hours, and DialSolveTest adds the route by which the dial was reached. Saved readings have to be
// written before the board opens, because the hands take their starting angles from them. A
// release then turns an angle into a whole hour, stores it and may start the timed sequence, which
// the tests follow by moving the game clock.
class DialTest : public BoardTest {
protected:
    Puzzle04View& Dial() { return BehaviourOn<Puzzle04View>(""); }
    View& Hand(const char* name) { return Find(std::string("Dial/Center/") + name); }
    // Hour, minute, second: the same order as the saved readings, so the two lists can be compared
    // by position. They differ at the top of the dial, where a hand saved as 0 reads 12.
    std::vector<int32_t> Readings() {
        return {Puzzle04View::Reading(Hand("Hour")), Puzzle04View::Reading(Hand("Minute")),
                Puzzle04View::Reading(Hand("Second"))};
    }
};

TEST_F(DialTest, TheCentreIsTheMiddleOfTheScenePictureAndHandsShowTheSavedHours) {
    // A new game without the hour hand set: the game model puts the hands at 0, 3 and 11.
    EXPECT_EQ(world.data->InputPuzzle04(), (std::vector<int32_t>{0, 3, 11}));
    Open(4);
    EXPECT_EQ(Dial().Center(), (Vec2{360, kLayerBottom + 360}));
    EXPECT_FLOAT_EQ(Hand("Hour").Rotation(), 0);
    EXPECT_FLOAT_EQ(Hand("Minute").Rotation(), 90);
    // One hour is 30 degrees, so the saved 11 gives 11 * 30 = 330.
    EXPECT_FLOAT_EQ(Hand("Second").Rotation(), 330);
    EXPECT_EQ(Readings(), (std::vector<int32_t>{12, 3, 11}));
    EXPECT_TRUE(Dial().IsInputEnabled());
    EXPECT_THAT(world.sound.sounds, IsEmpty());
}

struct SnapRow {
    float releaseDegrees;
    float rotation;
    int32_t reading;
};

TEST_F(DialTest, AReleasedHandSnapsToTheNearestHour) {
    Open(4);
    const Vec2 c = Dial().Center();
    // The rows share one board, so each drag starts where the last one left the hand. Releasing at
    // 350 gives 350 / 30 = 11.67, rounded to 12 steps, and the rotation becomes 360 rather than 0;
    // the reading is 12 for both.
    for (const SnapRow& row : {SnapRow{14, 0, 12}, SnapRow{16, 30, 1}, SnapRow{350, 360, 12}, SnapRow{100, 90, 3}}) {
        SCOPED_TRACE(row.releaseDegrees);
        // Read afresh for each row, because the drag must begin on the hand and the previous row
        // has moved it.
        const float from = Hand("Minute").Rotation();
        const size_t sounds = world.sound.sounds.size();
        // Emptied so that the check below sees only the changes made by this drag.
        interactable.clear();
        DragOnDial(c, from, row.releaseDegrees, 150);
        EXPECT_FLOAT_EQ(Hand("Minute").Rotation(), row.rotation);
        EXPECT_EQ(Puzzle04View::Reading(Hand("Minute")), row.reading);
        EXPECT_EQ(world.data->InputPuzzle04()[1], row.reading);
        EXPECT_THAT(SoundsSince(sounds), ElementsAre(AudioNames::Knock, AudioNames::Knock));
        EXPECT_THAT(interactable, ElementsAre(false, true)) << "input is blocked only while the release is handled";
    }
    EXPECT_FLOAT_EQ(Hand("Hour").Rotation(), 0) << "only the dragged hand turns";
    EXPECT_THAT(solved, IsEmpty());
    EXPECT_FALSE(world.data->SolvedPuzzle04());
}

TEST_F(DialTest, AHandFollowsThePointerWhileDragged) {
    Open(4);
    const Vec2 c = Dial().Center();
    PressAt(OnDial(c, 90, 150));
    Frame();
    for (float a : {80.f, 65.f, 52.f}) {
        MoveTo(OnDial(c, a, 150));
        Frame();
    }
    // Before the release the hand stands at the pointer's own angle, with no snapping. Letting go
    // at 52 then gives 52 / 30 = 1.73, which rounds to 2 steps, or 60 degrees.
    EXPECT_NEAR(Hand("Minute").Rotation(), 52, 0.01);
    ReleaseAt(OnDial(c, 52, 150));
    Frame();
    EXPECT_FLOAT_EQ(Hand("Minute").Rotation(), 60);
}

TEST(DialRules, AnglesAreClockwiseFromUpAndHalvesSnapToEven) {
    const Vec2 c{360, 780};
    // Y grows upwards here: 900 lies above the centre's 780 and so counts as straight up, angle 0.
    EXPECT_NEAR(Puzzle04View::PointerAngle(c, {360, 900}, false), 0, 1e-3);
    EXPECT_NEAR(Puzzle04View::PointerAngle(c, {480, 780}, false), 90, 1e-3);
    EXPECT_NEAR(Puzzle04View::PointerAngle(c, {360, 600}, false), 180, 1e-3);
    EXPECT_NEAR(Puzzle04View::PointerAngle(c, {240, 780}, false), 270, 1e-3);
    // The last argument turns the result by half a circle: the point on the left, 270 without it,
    // becomes 90, and straight up becomes 180.
    EXPECT_NEAR(Puzzle04View::PointerAngle(c, {240, 780}, true), 90, 1e-3);
    EXPECT_NEAR(Puzzle04View::PointerAngle(c, {360, 900}, true), 180, 1e-3);

    // Exact halves show the rounding rule: 45 / 30 = 1.5 and 75 / 30 = 2.5 both give 2, while 105
    // / 30 = 3.5 and 135 / 30 = 4.5 both give 4. Near a full turn the result is 12 and is not
    // wrapped to 0.
    const std::pair<float, int32_t> snaps[] = {{14.9f, 0}, {15, 0}, {15.1f, 1},  {45, 2},   {75, 2},
                                               {105, 4},   {135, 4}, {345, 12}, {359.9f, 12}};
    for (const auto& [angle, steps] : snaps) EXPECT_EQ(Puzzle04View::SnapSteps(angle), steps) << angle;
}

struct SolveRow {
    const char* name;
    std::vector<State> history;  // the close-ups the dial was reached through
};

// Prints the row's name in failure messages; GoogleTest finds it by argument-dependent lookup, so
// it belongs in the namespace of SolveRow.
void PrintTo(const SolveRow& row, std::ostream* os) { *os << row.name; }

class DialSolveTest : public DialTest, public ::testing::WithParamInterface<SolveRow> {};

TEST_P(DialSolveTest, SixFourNineRingsTheBellAndTheRabbitFlees) {
    world.data->SetSetHourHand(true);
    // Two hands already stand at their answer and the third is one hour short, so a single drag
    // completes it. The angles follow from 30 degrees an hour: 180, 120 and 240.
    world.data->SetInputPuzzle04({6, 4, 8});
    world.data->StateHistories() = GetParam().history;
    // Keeps the direction history as long as the state history, whichever row is running.
    world.data->DirectionHistories().assign(GetParam().history.size(), Direction::North);
    world.data->SetCurrentState(State::Puzzle04);
    Open(4);
    EXPECT_FLOAT_EQ(Hand("Hour").Rotation(), 180);
    EXPECT_FLOAT_EQ(Hand("Minute").Rotation(), 120);
    EXPECT_FLOAT_EQ(Hand("Second").Rotation(), 240);

    const Vec2 c = Dial().Center();
    DragOnDial(c, 240, 271, 200);  // the second hand from 8 to 9
    // Taken straight after the solving release, as the zero point for the bell's delay.
    const int64_t t0 = world.NowMs();
    EXPECT_EQ(world.data->InputPuzzle04(), (std::vector<int32_t>{6, 4, 9}));
    EXPECT_THAT(world.sound.SoundPaths(), ElementsAre(AudioNames::Knock, AudioNames::Knock, AudioNames::Correct));
    EXPECT_TRUE(world.data->SolvedPuzzle04());
    ASSERT_EQ(world.analytics.events.size(), 1u);
    EXPECT_EQ(world.analytics.events[0].what, "Puzzle04");
    EXPECT_THAT(interactable, ElementsAre(false)) << "input stays off for the whole solved sequence";
    EXPECT_THAT(solved, IsEmpty()) << "the dial runs its own sequence, not the game model's";
    EXPECT_FALSE(Dial().IsInputEnabled());

    // While the watch rings, the dial takes nothing.
    DragOnDial(c, 180, 30, 100);
    EXPECT_FLOAT_EQ(Hand("Hour").Rotation(), 180);

    AdvanceMs(300);
    EXPECT_THAT(interactable, ElementsAre(false)) << "a back press now would cut the sequence short";
    AdvanceMs(3000);
    const int64_t bell = SoundAt(AudioNames::Bell), flee = SoundAt(AudioNames::Flee);
    EXPECT_GE(bell - t0, 1000);
    // The bell may come less than 17 ms late but not early, since game time moves on in frames and
    // the delay can end between two of them.
    EXPECT_LT(bell - t0, 1000 + 17);
    EXPECT_GE(flee - bell, 2200);
    EXPECT_LT(flee - bell, 2200 + 17);
    // The shake carries the same time stamp as the bell, so the two must start together.
    EXPECT_THAT(shakes, ElementsAre(TimedEvent{bell, "1900"}));
    EXPECT_THAT(world.sound.SoundPaths(), ElementsAre(AudioNames::Knock, AudioNames::Knock, AudioNames::Correct,
                                                      AudioNames::Bell, AudioNames::Flee));
    EXPECT_EQ(world.data->CurrentState(), State::Zoom03) << "back at the rabbit, whichever way the dial was reached";
    // Both routes end with the same history: the longer one loses Zoom03 and Zoom04, the shorter
    // one only Zoom03, because Zoom03 is now the current state.
    EXPECT_THAT(world.data->StateHistories(), ElementsAre(State::Spot01, State::Zoom01));
    EXPECT_EQ(interactable.back(), true) << "given back when the rabbit has fled";
    EXPECT_EQ(std::count(interactable.begin(), interactable.end(), true), 1) << "and not before";
    EXPECT_EQ(world.analytics.events.size(), 1u) << "logged once";
}

INSTANTIATE_TEST_SUITE_P(Dial, DialSolveTest,
                         ::testing::Values(SolveRow{"FromTheWatch", {State::Spot01, State::Zoom01, State::Zoom03, State::Zoom04}},
                                           SolveRow{"FromTheRabbit", {State::Spot01, State::Zoom01, State::Zoom03}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialTest, TheDialIsSolvedOnlyInTheOrderOfItsHands) {
    world.data->SetSetHourHand(true);
    world.data->SetInputPuzzle04({4, 6, 8});  // hour and minute swapped
    Open(4);
    // 270 / 30 is exactly 9, so the saved numbers are the answer's own three with the first two
    // exchanged, and only their order is wrong.
    DragOnDial(Dial().Center(), 240, 270, 200);
    EXPECT_EQ(world.data->InputPuzzle04(), (std::vector<int32_t>{4, 6, 9}));
    EXPECT_FALSE(world.data->SolvedPuzzle04());
    EXPECT_THAT(world.analytics.events, IsEmpty());
    EXPECT_TRUE(Dial().IsInputEnabled());
}

// A grip on the far side of the centre turns its hand the opposite way round.
TEST_F(BoardTest, AReversalGripPointsItsHandAwayFromThePointer) {
    // Hand A has its pivot at its lower end, on the centre, and Tail hangs from that end to the
    // other side. Tail's ClockHand names its parent as the hand to turn and sets reversal. B and C
    // have no size and only fill the other two places in the list of hands.
    library.LoadFromText("Prefabs/Test/Tailed", R"({ "name": "Dial",
        "behaviours": [ { "class": "Puzzle04View", "fields": {
            "hands": ["Center/A", "Center/B", "Center/C"], "centerGroup": "Center", "uiView": "." } } ],
        "children": [ { "name": "Center", "rect": { "anchor": [0.5, 0.5], "size": [0, 0] }, "children": [
            { "name": "A", "rect": { "anchor": [0.5, 0.5], "pivot": [0.5, 0], "size": [88, 200] },
              "image": { "catchesTouches": true }, "behaviours": [ { "class": "ClockHand" } ],
              "children": [ { "name": "Tail", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 1], "size": [88, 120] },
                "image": { "catchesTouches": true },
                "behaviours": [ { "class": "ClockHand", "fields": { "hand": "..", "reversal": true } } ] } ] },
            { "name": "B", "rect": { "anchor": [0.5, 0.5], "pivot": [0.5, 0], "size": [0, 0] } },
            { "name": "C", "rect": { "anchor": [0.5, 0.5], "pivot": [0.5, 0], "size": [0, 0] } } ] } ] })");
    board = &library.Instantiate("Prefabs/Test/Tailed", *layer);
    Frame();
    auto& dial = *board->GetBehaviour<Puzzle04View>();
    View& a = *board->Find("Center/A");
    a.SetRotation(0);
    // The radius of 80 falls within the tail's length of 120. The pointer ends at 270, reversal
    // turns that to 90, and 90 / 30 = 3 is the reading.
    DragOnDial(dial.Center(), 180, 270, 80);  // grab the tail below the centre, pull it to the left
    EXPECT_FLOAT_EQ(a.Rotation(), 90);
    EXPECT_EQ(Puzzle04View::Reading(a), 3);
}

}  // namespace
}  // namespace larkspur::testing
