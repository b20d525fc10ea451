// The switch buttons and the floating arrows: stepping with wrap-around, sounds before the look
// changes and publication after it, the quiet index write, and what each kind of button alters.
#include <gtest/gtest.h>

#include "core/names/AudioNames.h"
#include "puzzles/FloatingSpinButton.h"
#include "puzzles/SwitchButtons.h"
#include "tests/puzzles/BoardTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds small panels from templates written in the tests, then steps their switch buttons by call
// and by tap to check index, look, sounds and publication. SwitchButtonTest makes one button at a
// time and reaches it through the common base class, so the same steps serve text, image, colour,
// angle and size buttons. SpinArrowsTest uses a real digit board to show how the floating arrows
// move between buttons, and the last tests cover arrows that stay put. A template has to be loaded
// under its path before it is instantiated.
class SwitchButtonTest : public BoardTest {
protected:
    // One switch button of `cls` with `fields`, alone on a panel, from a template written here.
    View& Button(const std::string& cls, const std::string& fields, const std::string& extra = "") {
        // The counter gives each template a path of its own, so one test can build several
        // buttons, even of the same class.
        const std::string path = "Prefabs/Test/" + cls + std::to_string(counter_++);
        library.LoadFromText(path, R"({ "name": "Panel", "children": [ {
            "name": "Button", "rect": { "anchor": [0.5, 0.5], "size": [140, 140] },
            "image": { "texture": "Textures/Puzzles/Tile140" }, "text": { "text": "?" },
            "button": { "handler": "OnClicked" },
            "behaviours": [ { "class": ")" + cls + R"(", "fields": { )" + fields + R"( } } ] )" + extra + R"( } ] })");
        // From here board means the newest panel; panels built earlier in the same test are not
        // destroyed.
        board = &library.Instantiate(path, *layer);
        // Runs one frame first, so a test receives a button that has already been through it.
        Frame();
        return *board->Find("Button");
    }
    static SwitchButtonBase& Switch(View& v) { return *v.GetBehaviour<SwitchButtonBase>(); }

    // How many sounds had been recorded at the moment of each publication, which shows the order
    // of sound and publication within a step.
    std::vector<size_t> soundsWhenPublished;

private:
    int counter_ = 0;
};

TEST_F(SwitchButtonTest, StepsWrapRoundPlayingFirstAndPublishingTheNewLook) {
    // Three different sound names, so the recorded paths tell which of the three ways of stepping
    // was taken.
    View& v = Button("SwitchButtonText", R"("texts": ["0","1","2","3","4","5","6","7","8","9"],
        "clickSoundName": "Audios/Common/click", "nextSoundName": "Audios/Common/knock",
        "prevSoundName": "Audios/Common/tap")");
    auto& b = *v.GetBehaviour<SwitchButtonText>();
    std::vector<std::string> texts;
    subscriptions += b.Clicked().Subscribe([&](ISwitchButton* const&) {
        texts.push_back(b.Text());
        soundsWhenPublished.push_back(world.sound.sounds.size());
    });

    b.Prev();  // 0 -> 9
    b.Next();  // 9 -> 0
    Tap(v);    // a tap on the button itself: 0 -> 1
    EXPECT_THAT(texts, ElementsAre("9", "0", "1"));
    // Each step's own sound is already counted when its publication arrives; publishing first
    // would give 0, 1, 2.
    EXPECT_THAT(soundsWhenPublished, ElementsAre(1u, 2u, 3u));
    EXPECT_THAT(world.sound.SoundPaths(), ElementsAre("Audios/Common/tap", "Audios/Common/knock", "Audios/Common/click"));
    EXPECT_EQ(v.GetLabel()->Text(), "1");
}

TEST_F(SwitchButtonTest, WritingTheIndexIsQuietAndTheSameIndexKeepsTheAuthoredLook) {
    View& v = Button("SwitchButtonText", R"("texts": ["A", "B", "C"])");
    auto& b = Switch(v);
    int published = 0;
    subscriptions += b.Clicked().Subscribe([&](ISwitchButton* const&) { ++published; });

    b.SetIndex(0);
    EXPECT_EQ(v.GetLabel()->Text(), "?") << "index 0 again must not draw entry 0 over the template's look";
    b.SetIndex(2);
    EXPECT_EQ(v.GetLabel()->Text(), "C");
    // Writing the current index again is allowed and changes nothing.
    b.SetIndex(2);
    EXPECT_EQ(b.Index(), 2);
    EXPECT_EQ(published, 0);
    EXPECT_THAT(world.sound.sounds, IsEmpty());

    try {
        // With three looks the valid indices are 0 to 2, so 3 is the first one outside.
        b.SetIndex(3);
        // FAIL returns from the test instead of throwing, so the handler below sees only what
        // SetIndex threw.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("Panel/Button"));
        EXPECT_THAT(e.what(), HasSubstr("index 3 is outside its 3 looks"));
    }
    // The refused write must leave the earlier index standing, so the range has to be checked
    // before anything is stored.
    EXPECT_EQ(b.Index(), 2);
}

TEST_F(SwitchButtonTest, ADisabledButtonIgnoresTapsAndArrows) {
    View& v = Button("SwitchButtonText", R"("texts": ["A", "B"])");
    auto& b = Switch(v);
    int published = 0;
    subscriptions += b.Clicked().Subscribe([&](ISwitchButton* const&) { ++published; });
    b.SetIsEnabled(false);
    Tap(v);
    b.Next();
    b.Prev();
    // The handler is also called directly, since a tap on a disabled button might be stopped
    // before it gets here; the handler has to refuse by itself.
    b.OnClicked();
    EXPECT_EQ(b.Index(), 0);
    EXPECT_EQ(v.GetLabel()->Text(), "?");
    EXPECT_EQ(published, 0);
    EXPECT_THAT(world.sound.sounds, IsEmpty());

    b.SetIsEnabled(true);
    Tap(v);
    // One tap leads from 0 to 1, so the four ignored calls were dropped and not saved up for
    // later.
    EXPECT_EQ(b.Index(), 1);
    EXPECT_EQ(published, 1);
}

TEST_F(SwitchButtonTest, ASingleLookStaysButStillSoundsAndPublishes) {
    // With one look, a step in either direction wraps back to index 0, yet it still counts as a
    // step. The template names no sounds, so this also shows that Switch is the default for all
    // three ways of stepping.
    auto& b = Switch(Button("SwitchButtonText", R"("texts": ["only"])"));
    int published = 0;
    subscriptions += b.Clicked().Subscribe([&](ISwitchButton* const&) { ++published; });
    b.Next();
    b.Prev();
    b.OnClicked();
    EXPECT_EQ(b.Index(), 0);
    EXPECT_EQ(published, 3);
    EXPECT_THAT(world.sound.SoundPaths(), ElementsAre(AudioNames::Switch, AudioNames::Switch, AudioNames::Switch));
}

// What showing entry 1 alters, per kind of button.
TEST_F(SwitchButtonTest, EachKindAltersItsOwnTarget) {
    // The image field points at the child Look, so the step must change the child's picture and
    // leave the button's own tile alone.
    View& image = Button("SwitchButtonImage",
                         R"("image": "Look", "images": ["Textures/SubImages/Empty", "Textures/Puzzles/MarkStar"])",
                         R"(, "children": [ { "name": "Look", "image": { "texture": "Textures/SubImages/Empty" } } ])");
    Switch(image).Next();
    EXPECT_EQ(image.Find("Look")->GetImage()->TexturePath(), "Textures/Puzzles/MarkStar");
    EXPECT_EQ(image.GetImage()->TexturePath(), "Textures/Puzzles/Tile140");

    // No target is named here, and the step colours the image on the button's own view.
    View& color = Button("SwitchButtonColor", R"("colors": ["#FFFFFFFF", "#E0594AFF"])");
    Switch(color).Next();
    EXPECT_EQ(color.GetImage()->GetColor(), Color::FromHtml("#E0594AFF"));

    View& angle = Button("SwitchButtonAngle", R"("angles": [0, 90, 180])");
    Switch(angle).Next();
    EXPECT_FLOAT_EQ(angle.Rotation(), 90);

    View& size = Button("SwitchButtonSize", R"("sizes": [[140, 140], [200, 100]])");
    Switch(size).Next();
    EXPECT_EQ(size.SizeDelta(), (Vec2{200, 100}));

    View& text = Button("SwitchButtonText", R"("texts": ["", "B"])");
    Switch(text).Next();
    EXPECT_EQ(text.GetLabel()->Text(), "B");
}

TEST_F(SwitchButtonTest, AButtonWithoutLooksOrTargetIsAClearError) {
    // The colors field is left out while the image is present, so the empty list is the only thing
    // to complain about. The error has to come out of Instantiate itself, before a frame runs.
    library.LoadFromText("Prefabs/Test/NoLooks", R"({ "name": "Panel", "children": [
        { "name": "Button", "image": {}, "behaviours": [ { "class": "SwitchButtonColor" } ] } ] })");
    try {
        library.Instantiate("Prefabs/Test/NoLooks", *layer);
        FAIL();
    } catch (const std::exception& e) {
        // The message gives the class and the full path from the root, which is what someone needs
        // to find the faulty view in a template.
        EXPECT_THAT(e.what(), HasSubstr("SwitchButtonColor on 'Root/PuzzleLayer/Panel/Button'"));
        EXPECT_THAT(e.what(), HasSubstr("list of looks is empty"));
    }
    // The reverse case: there is a look to show, but the view has no text to show it on.
    library.LoadFromText("Prefabs/Test/NoLabel", R"({ "name": "Panel", "children": [
        { "name": "Button", "behaviours": [ { "class": "SwitchButtonText", "fields": { "texts": ["A"] } } ] } ] })");
    try {
        library.Instantiate("Prefabs/Test/NoLabel", *layer);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_THAT(e.what(), HasSubstr("SwitchButtonText on 'Root/PuzzleLayer/Panel/Button'"));
        EXPECT_THAT(e.what(), HasSubstr("no text"));
    }
}

// --- the floating arrows, on a real digit board ---

class SpinArrowsTest : public BoardTest {
protected:
    void SetUp() override { Open(5); }
    View& Digit(int i) { return Find("Panel/Buttons/Button" + std::to_string(i)); }
    // Shown and hidden both need the two arrows to agree, so they are not opposites: with a single
    // arrow visible, both return false and either expectation fails.
    bool ArrowsShown(int i) { return Digit(i).Find("Spin/Up")->ActiveSelf() && Digit(i).Find("Spin/Down")->ActiveSelf(); }
    bool ArrowsHidden(int i) { return !Digit(i).Find("Spin/Up")->ActiveSelf() && !Digit(i).Find("Spin/Down")->ActiveSelf(); }
};

TEST_F(SpinArrowsTest, ArrowsFloatOverTheTappedButtonAndStepIt) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(ArrowsHidden(i));
    Tap(Digit(1));
    EXPECT_TRUE(ArrowsShown(1));
    // Index 3 is the last of the four buttons, so the tapped one has been moved to the end of its
    // siblings. Digit finds buttons by name, which is why this reordering does not disturb later
    // lookups.
    EXPECT_EQ(Digit(1).SiblingIndex(), 3u) << "in front of its neighbours";
    EXPECT_EQ(Digit(1).GetLabel()->Text(), "1");

    Tap(*Digit(1).Find("Spin/Up"), 2);
    EXPECT_EQ(Digit(1).GetLabel()->Text(), "3");
    // Four steps down from 3 pass 2, 1 and 0 and end at 9.
    Tap(*Digit(1).Find("Spin/Down"), 4);
    EXPECT_EQ(Digit(1).GetLabel()->Text(), "9") << "down from 0 wraps to 9";
    EXPECT_TRUE(ArrowsShown(1)) << "taps on the arrows keep them";

    // Another button takes the arrows; a tap on the panel hides them.
    Tap(Digit(2));
    EXPECT_TRUE(ArrowsHidden(1));
    EXPECT_TRUE(ArrowsShown(2));
    // Aims at the panel itself and not at a button, so the arrows should go without any digit
    // changing.
    TapAt(CenterOf(Find("Panel")) + Vec2{0, 200});
    EXPECT_TRUE(ArrowsHidden(2));
    // Button 1 keeps the 9 reached with the arrows and button 2 the 1 from its own tap, so both
    // kinds of step are saved.
    EXPECT_EQ(world.data->InputPuzzle05(), (std::vector<int32_t>{0, 9, 1, 0}));
}

TEST_F(BoardTest, ReversedArrowsStepTheOtherWayWithTheirOwnSounds) {
    // The arrows lie outside the button's edges, Up above and Down below, so a tap on an arrow's
    // centre does not land on the button. The two sound names differ so that the direction taken
    // can be heard.
    library.LoadFromText("Prefabs/Test/Reversed", R"({ "name": "Panel", "children": [ {
        "name": "Button", "rect": { "anchor": [0.5, 0.5], "size": [140, 140] },
        "image": { "texture": "Textures/Puzzles/Tile140" }, "text": { "text": "A" },
        "button": { "handler": "OnClicked" },
        "behaviours": [ { "class": "SwitchButtonText", "fields": { "texts": ["A", "B", "C"], "isReversal": true,
            "nextSoundName": "Audios/Common/knock", "prevSoundName": "Audios/Common/tap" } } ],
        "children": [ { "name": "Spin", "behaviours": [ { "class": "FloatingSpinButton",
            "fields": { "mainButton": "..", "upButton": "Up", "downButton": "Down", "isFloating": false } } ],
          "children": [
            { "name": "Up", "rect": { "anchor": [0.5, 1], "pivot": [0.5, 0], "size": [104, 88] },
              "image": { "texture": "Textures/Puzzles/ArrowUp" }, "button": { "handler": "OnUpClicked" } },
            { "name": "Down", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 1], "size": [104, 88] },
              "image": { "texture": "Textures/Puzzles/ArrowDown" }, "button": { "handler": "OnDownClicked" } } ] } ] } ] })");
    board = &library.Instantiate("Prefabs/Test/Reversed", *layer);
    Frame();
    View& button = *board->Find("Button");
    EXPECT_TRUE(button.Find("Spin/Up")->ActiveSelf()) << "arrows that do not float stay as drawn";

    Tap(*button.Find("Spin/Up"));  // reversed: backward
    EXPECT_EQ(button.GetLabel()->Text(), "C");
    Tap(*button.Find("Spin/Down"));  // reversed: forward
    EXPECT_EQ(button.GetLabel()->Text(), "A");
    // The sound follows the step and not the arrow: Up goes backward with the previous sound, and
    // Down goes forward with the next one.
    EXPECT_THAT(world.sound.SoundPaths(), ElementsAre("Audios/Common/tap", "Audios/Common/knock"));
    TapAt({20, 20});  // elsewhere: non-floating arrows stay
    EXPECT_TRUE(button.Find("Spin/Down")->ActiveSelf());
}

TEST_F(BoardTest, ArrowsWithoutASwitchButtonDoNothing) {
    // The arrows' main button is a view with a picture but no switch button on it, so the lookup
    // finds nothing to step.
    library.LoadFromText("Prefabs/Test/Lonely", R"({ "name": "Panel", "children": [ {
        "name": "Plain", "rect": { "anchor": [0.5, 0.5], "size": [140, 140] },
        "image": { "texture": "Textures/Puzzles/Tile140" },
        "children": [ { "name": "Spin", "behaviours": [ { "class": "FloatingSpinButton",
            "fields": { "mainButton": "..", "upButton": "Up", "downButton": "Down", "isFloating": false } } ],
          "children": [
            { "name": "Up", "rect": { "anchor": [0.5, 1], "pivot": [0.5, 0], "size": [104, 88] },
              "image": { "texture": "Textures/Puzzles/ArrowUp" }, "button": { "handler": "OnUpClicked" } },
            { "name": "Down", "rect": { "anchor": [0.5, 0], "pivot": [0.5, 1], "size": [104, 88] },
              "image": { "texture": "Textures/Puzzles/ArrowDown" }, "button": { "handler": "OnDownClicked" } } ] } ] } ] })");
    // Created before the template is instantiated, so errors logged while the panel is being built
    // are caught as well.
    LogRecorder log;
    board = &library.Instantiate("Prefabs/Test/Lonely", *layer);
    Frame();
    EXPECT_EQ(board->Find("Plain/Spin")->GetBehaviour<FloatingSpinButton>()->Button(), nullptr);
    // Both handlers run with a null Button() and have to return without a sound or a logged error.
    Tap(*board->Find("Plain/Spin/Up"));
    Tap(*board->Find("Plain/Spin/Down"));
    EXPECT_THAT(world.sound.sounds, IsEmpty());
    EXPECT_THAT(log.errors, IsEmpty());
}

}  // namespace
}  // namespace larkspur::testing
