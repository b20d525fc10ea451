/*
 * Pins down the small value types the rest of the program shares: tap rectangles, directions,
 * scene keys, enum numbers, text formatting and colours. The tests are independent of one another
 * and need no fixture, since these calls depend only on their arguments. Much of it guards exact
 * numbers and edge cases that other code or stored data relies on.
 */
#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/Comparers.h"
#include "core/DirectionExtentions.h"
#include "core/DirectionalState.h"
#include "core/Enums.h"
#include "core/StringFormat.h"
#include "core/TapArea.h"

namespace larkspur {
namespace {

TEST(TapAreaTest, LeftAndTopEdgesAreInsideRightAndBottomAreNot) {
    // Position, then size: x runs from 10 to 39 (10 + 30 is already outside) and y from 20 to 59.
    // Half-open edges keep two adjoining areas from both claiming a tap.
    const TapArea a(10, 20, 30, 40);
    EXPECT_TRUE(a.Contain(10, 20));
    EXPECT_TRUE(a.Contain(39, 59));
    EXPECT_FALSE(a.Contain(40, 30));
    EXPECT_FALSE(a.Contain(20, 60));
    EXPECT_FALSE(a.Contain(9, 30));
    EXPECT_FALSE(TapArea(5, 5, 0, 10).Contain(5, 5)) << "an empty area contains nothing";
}

TEST(DirectionExtentionsTest, QuarterTurnsAndNoneForAnythingElse) {
    struct Row {
        Direction in, left, right;
    };
    // The last row casts a number that names no direction; it must give None instead of reading
    // past a table.
    for (const Row& r : {Row{Direction::North, Direction::West, Direction::East},
                         Row{Direction::East, Direction::North, Direction::South},
                         Row{Direction::South, Direction::East, Direction::West},
                         Row{Direction::West, Direction::South, Direction::North},
                         Row{Direction::None, Direction::None, Direction::None},
                         Row{static_cast<Direction>(9), Direction::None, Direction::None}}) {
        EXPECT_EQ(DirectionExtentions::Left(r.in), r.left) << ToInt(r.in);
        EXPECT_EQ(DirectionExtentions::Right(r.in), r.right) << ToInt(r.in);
    }
}

TEST(DirectionalStateTest, BothConstructorsMakeEqualValuesWithTheXorHash) {
    const DirectionalState a(Direction::East, State::Zoom02, 3);
    const DirectionalState b(State::Zoom02, Direction::East, 3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    // East is 2 and Zoom02 is 5: 2 ^ 5 is 7, and 7 ^ 3 is 4.
    EXPECT_EQ(a.GetHashCode(), 2 ^ 5 ^ 3);
    EXPECT_TRUE(DirectionalState().IsNone());
    // One part that is set is enough: a key with no direction but a state is a real key.
    EXPECT_FALSE(DirectionalState(Direction::None, State::Zoom02, 0).IsNone());
    EXPECT_NE(a, DirectionalState(Direction::East, State::Zoom02, 4));
}

// The numbers are stored in saved games; these spot checks catch a shifted table.
TEST(EnumsTest, NumbersAndNamesNeverChange) {
    // First and last of each run are checked together: 52 zooms from 4 end at 55, and 15 puzzles
    // from 56 end at 70. An entry added or lost in between moves the end.
    EXPECT_EQ(ToInt(State::Zoom01), 4);
    EXPECT_EQ(ToInt(State::Zoom52), 55);
    EXPECT_EQ(ToInt(State::Puzzle01), 56);
    EXPECT_EQ(ToInt(State::Puzzle15), 70);
    EXPECT_EQ(ToInt(StateImage::Spot02_4F), 26);
    EXPECT_EQ(ToInt(StateImage::Zoom01), 33);
    EXPECT_EQ(ToInt(StateImage::Zoom31E), 107);
    EXPECT_EQ(ToInt(StateImage::Zoom52), 156);
    EXPECT_EQ(ToInt(StateImage::Puzzle15), 171);
    // Numbering starts at 0, so the count is one more than the last number, 171.
    EXPECT_EQ(EnumCount<StateImage>(), 172);
    EXPECT_EQ(ToInt(LocalizeResource::PrivactPolicyUri), 35);
    EXPECT_EQ(ToInt(LocalizeResource::HintNeedItem), 63);
    EXPECT_EQ(ToInt(LocalizeResource::HintPuzzle15), 87);
    EXPECT_EQ(ToInt(Item::Screw), 8);
    EXPECT_EQ(ToInt(Puzzle::Puzzle15), 14);
    EXPECT_EQ(ToInt(AnimationType::Ending), 7);
    EXPECT_EQ(EnumName(StateImage::Spot01_2B), "Spot01_2B");
    EXPECT_EQ(EnumName(LocalizeResource::ConsentConfirmination), "ConsentConfirmination");
    // An unknown number gives an empty name and an unknown name an empty optional; neither throws.
    EXPECT_EQ(EnumName(static_cast<State>(99)), "");
    EXPECT_EQ(EnumFromName<State>("Zoom23"), State::Zoom23);
    EXPECT_FALSE(EnumFromName<State>("Zoom99").has_value());
    // The hash is the enum's own number: Zoom01 is 4, so Zoom03 is 6.
    EXPECT_EQ(StateComparer::Instance().GetHashCode(State::Zoom03), 6);
    EXPECT_TRUE(StateImageComparer::Instance().Equals(StateImage::Empty, static_cast<StateImage>(0)));
}

TEST(StringFormatTest, IndexedAndSequentialFields) {
    EXPECT_EQ(Format("クイルメア{0}", 13), "クイルメア13");
    EXPECT_EQ(Format("{1} and {0}", "a", "b"), "b and a");
    EXPECT_EQ(Format("{} + {} = {}", 1, 2, 3), "1 + 2 = 3");
    // Doubled braces print one brace and do not open a field.
    EXPECT_EQ(Format("{{literal}} {0}", "x"), "{literal} x");
    // With one argument, index 5 is out of range and prints nothing, while {name} is no index and
    // is copied as it stands. The space between them remains.
    EXPECT_EQ(Format("{5} {name}", "x"), " {name}") << "a missing argument is empty, a non-field stays";
}

TEST(ColorTest, ParsesHtmlColours) {
    EXPECT_EQ(Color::FromHtml("#FFFFFFFF"), (Color{1, 1, 1, 1}));
    auto dark = Color::FromHtml("#101010FF");
    ASSERT_TRUE(dark);
    EXPECT_NEAR(dark->r, 16.0f / 255.0f, 1e-6);
    // Six digits carry no alpha, so the colour is opaque.
    EXPECT_EQ(Color::FromHtml("#00FF00")->a, 1.0f);
    // In turn: empty, no leading #, too few digits, digits that are not hexadecimal, and seven
    // digits, which is neither six nor eight.
    for (const char* bad : {"", "FFFFFF", "#FFF", "#GG0000", "#1234567"}) EXPECT_FALSE(Color::FromHtml(bad)) << bad;
}

}  // namespace
}  // namespace larkspur
