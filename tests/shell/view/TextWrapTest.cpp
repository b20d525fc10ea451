#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/view/LineBreaker.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Size 10 in the headless metrics: a Latin character is 5 wide, a kana or kanji 10.
MeasureText Measure() {
    static HeadlessTextMeasurer m;
    return [](std::string_view s) { return m.Width("", 10, s); };
}

struct WrapCase {
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksWhereTheLanguageAllows) {
    const auto& c = GetParam();
    EXPECT_THAT(BreakLines(c.text, c.width, Measure()), ElementsAreArray(c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(WrapCase{"EnglishAtSpaces",
                               "The quick brown fox jumps over the lazy dog",
                               100,
                               {"The quick brown fox", "jumps over the lazy", "dog"}},
                      WrapCase{"AWordLongerThanTheLineIsCut", "Supercalifragilistic", 50, {"Supercalif", "ragilistic"}},
                      WrapCase{"NewlinesAlwaysBreak", "One\n\nTwo three", 1000, {"One", "", "Two three"}},
                      // 。 may not start a line, so "る。" and "い。" move down together.
                      WrapCase{"JapaneseBetweenAnyCharacters",
                               "吾輩は猫である。名前はまだ無い。",
                               50,
                               {"吾輩は猫で", "ある。名前", "はまだ無", "い。"}},
                      // 「 may not end a line; small kana and 」 may not start one.
                      WrapCase{
                          "JapaneseBrackets", "猫は「にゃあ」と鳴いた", 30, {"猫は", "「にゃ", "あ」と", "鳴いた"}},
                      WrapCase{"MixedLatinAndKana", "Tapしてください。", 40, {"Tapして", "くださ", "い。"}}),
    [](const auto& info) { return std::string(info.param.name); });

bool StartsWithAny(const std::string& line, std::initializer_list<const char*> marks) {
    for (const char* m : marks)
        if (line.rfind(m, 0) == 0) return true;
    return false;
}
bool EndsWithAny(const std::string& line, std::initializer_list<const char*> marks) {
    for (std::string m : marks)
        if (line.size() >= m.size() && line.compare(line.size() - m.size(), m.size(), m) == 0) return true;
    return false;
}

// For every box width: nothing overflows, nothing is lost, and the kinsoku rule holds.
TEST(LineBreakerTest, NoLineOverflowsAtAnyWidth) {
    const std::string japanese =
        "どこかで「ニャー」と声がした。"
        "ねこは、しずかに部屋を見まわした。"
        "つくえの上に、ちいさな鍵がある。";
    const std::string english = "Somewhere a cat meowed. The cat looked quietly around the room and found a small key.";
    for (float width = 50; width <= 300; width += 10) {  // from the widest unit up
        SCOPED_TRACE("width " + std::to_string(width));
        std::string joined;
        for (const auto& line : BreakLines(japanese, width, Measure())) {
            EXPECT_LE(Measure()(line), width) << line;
            EXPECT_FALSE(StartsWithAny(line, {"。", "、", "」", "ー", "ャ"})) << line;
            EXPECT_FALSE(EndsWithAny(line, {"「"})) << line;
            joined += line;
        }
        EXPECT_EQ(joined, japanese);

        std::string words;
        for (const auto& line : BreakLines(english, width, Measure())) {
            EXPECT_LE(Measure()(line), width) << line;
            EXPECT_NE(line.front(), ' ');
            EXPECT_NE(line.back(), ' ');
            words += (words.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(words, english);
    }
}

TEST(LineBreakerTest, BrokenUtf8IsNotACrash) {
    const std::string broken =
        "ab\xE3\x81"
        "cd\xFF";
    const auto lines = BreakLines(broken, 10, Measure());
    std::string joined;
    for (const auto& l : lines) joined += l;
    EXPECT_EQ(joined, broken);
}

class LabelDrawTest : public ViewTest {
protected:
    Label& MakeLabel(std::string text, TextAlign align, VerticalAlign valign) {
        View& box = Box(tree.Root(), "Box", 100, 500, 200, 300);
        Label& label = box.AddLabel();
        label.SetText(std::move(text));
        label.SetSize(20);  // Latin 10 units a character, lines 25 apart
        label.SetAlignment(align);
        label.SetVerticalAlignment(valign);
        return label;
    }
    std::vector<DrawCall> Texts() {
        tree.Draw(renderer);
        std::vector<DrawCall> out;
        for (const auto& c : renderer.LastFrame())
            if (c.kind == DrawCall::Kind::Text) out.push_back(c);
        return out;
    }
};

TEST_F(LabelDrawTest, LinesStayInsideTheBoxAndFollowTheAlignment) {
    tree.SetCanvas({720, 1280}, 2);
    MakeLabel("The cat found a small key under the old desk", TextAlign::Right, VerticalAlign::Top);
    const auto lines = Texts();
    ASSERT_EQ(lines.size(), 3u);  // 20 characters fit in 200 units
    EXPECT_EQ(lines[0].text, "The cat found a");
    for (const auto& l : lines) {
        EXPECT_GE(l.quad.rect.x, 200 - 1e-3);
        EXPECT_NEAR(l.quad.rect.x + l.quad.rect.width, 600, 1e-3);  // right-aligned to the box's right edge
        EXPECT_FLOAT_EQ(l.fontSize, 40);                            // size 20 on a 2x canvas
    }
    EXPECT_NEAR(lines[0].quad.rect.y, (1280 - 800) * 2, 1e-3);  // the box's top
    EXPECT_NEAR(lines[1].quad.rect.y - lines[0].quad.rect.y, 50, 1e-3);
}

TEST_F(LabelDrawTest, VerticalAlignmentAndTruncation) {
    Label& label = MakeLabel("ねこは、しずかに部屋を見まわした。", TextAlign::Left, VerticalAlign::Bottom);
    auto lines = Texts();  // ten kana a line
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "ねこは、しずかに部屋");
    EXPECT_EQ(lines[1].text, "を見まわした。");
    EXPECT_NEAR(lines[1].quad.rect.y + lines[1].quad.rect.height, 1280 - 500, 1e-3);  // on the box's bottom
    EXPECT_NEAR(lines[0].quad.rect.x, 100, 1e-3);

    label.SetVerticalAlignment(VerticalAlign::Middle);
    lines = Texts();
    EXPECT_NEAR(lines[0].quad.rect.y, 1280 - 650 - 25, 1e-3);  // a 50-unit block around the box's middle

    label.SetLineSpacing(8);  // 200 units a line: only one fits in the 300-unit box
    label.SetOverflow(VerticalOverflow::Truncate);
    EXPECT_EQ(Texts().size(), 1u);
    label.SetOverflow(VerticalOverflow::Overflow);
    EXPECT_EQ(Texts().size(), 2u);
}

// A real face at a small pixel size is wider than the large one scaled down: advances are rounded
// up to whole pixels. This one rounds every character up to a whole pixel and adds one.
class RoundedFaceMeasurer final : public ITextMeasurer {
public:
    float Width(std::string_view, float size, std::string_view utf8) const override {
        return static_cast<float>(utf8.size()) * size * 0.5f;
    }
    float LineHeight(std::string_view, float size) const override { return size * 1.25f; }
    float PixelWidth(std::string_view, int pixelSize, std::string_view utf8) const override {
        return static_cast<float>(utf8.size()) * (std::ceil(static_cast<float>(pixelSize) * 0.5f) + 1);
    }
};

// The consent note ran past its box at 450 x 800: its lines were measured at one size and drawn at
// another. Measured at the drawn size, every line fits its box in pixels, on every screen.
TEST_F(LabelDrawTest, LinesAreMeasuredAtThePixelSizeTheyAreDrawnAt) {
    static const RoundedFaceMeasurer face;  // outlives the fixture's tree, which keeps the pointer
    tree.SetTextMeasurer(&face);
    for (float scale : {0.625f, 1.0f, 1.5f}) {  // 450 x 800, 720 x 1280, 1080 x 1920
        SCOPED_TRACE(scale);
        tree.SetCanvas({720, 1280}, scale);
        Label& label = MakeLabel("Our partners will collect data and use a unique identifier on your device",
                                 TextAlign::Left, VerticalAlign::Top);
        label.SetSize(23);  // 14.375 pixels at 450 x 800: drawn at 14
        const auto lines = Texts();
        ASSERT_GE(lines.size(), 2u);
        const float boxPixels = 200 * scale;
        for (const auto& l : lines) {
            EXPECT_EQ(l.fontSize, std::round(l.fontSize)) << "drawn at a whole pixel size";
            const float drawn = face.PixelWidth("", static_cast<int>(l.fontSize), l.text);
            EXPECT_LE(drawn, boxPixels + 1e-3) << l.text;
            EXPECT_NEAR(l.quad.rect.width, drawn, 1e-2) << "the box the text is placed in is the drawn width";
        }
        label.Owner().Destroy();
        tree.RunFrame();
    }
}

}  // namespace
}  // namespace larkspur::testing
