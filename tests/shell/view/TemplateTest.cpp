/*
 * Loads view templates from JSON fixtures, builds view trees from them, and checks bound fields,
 * notification order, nested overrides, button handlers and the error text of faulty input. The
 * behaviour classes are registered before the first load, because loading already checks class,
 * field and handler names. Instantiating hangs a fresh copy under the given parent, and its
 * behaviours write to one shared journal. Several tests clear that journal after their set-up, so
 * the later comparison sees only the step under test.
 */
#include <gtest/gtest.h>

#include "platform/files/FileAssetLoader.h"
#include "shell/view/TemplateLibrary.h"
#include "tests/shell/view/TemplateTestBehaviours.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class TemplateTest : public ViewTest {
protected:
    // The library is constructed before this body runs, while the registry is still empty, so it
    // must see classes that are registered later. The journal is a static that outlives each test,
    // so lines from an earlier one are dropped here.
    TemplateTest() {
        RegisterTestBehaviours(registry);
        Journal().clear();
    }
    // Corners 0 and 2 are diagonal, so their average is the centre even if the view is rotated.
    // The corners are in y-up layout units and Tap takes pixels, hence the conversion. Whatever
    // lies topmost at the centre gets the tap, so this suits views whose centre is not covered.
    void TapView(const View& v) {
        const auto c = v.WorldCorners();
        const PixelPoint p = Px((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
        Tap(p.x, p.y);
    }

    FileAssetLoader assets{FixtureFolder()};
    BehaviourRegistry registry;
    // Declared last because it is built from the two members above; members are initialised in
    // declaration order.
    TemplateLibrary library{assets, registry};
};

// The expected values differ from the defaults in TitleScreen, such as 0.25 against 0.4 for
// duration and English against Japanese, so a field left unbound fails. The journal shows six
// Awakes but only two OnEnables: Continue is hidden, and ItemSlot does not record its OnEnable.
TEST_F(TemplateTest, AGoodTemplateBindsEveryFieldBeforeAwake) {
    View& page = library.Instantiate("Prefabs/Pages/TitlePage", tree.Root());
    auto* screen = page.GetBehaviour<TitleScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->fieldsBoundBeforeAwake);
    EXPECT_EQ(screen->newGameButton, page.Find("Buttons/NewGame"));
    EXPECT_EQ(screen->title, page.Find("Title")->GetLabel());
    EXPECT_THAT(screen->slots,
                ElementsAre(page.Find("Items/Slot0"), page.Find("Items/Slot1"), page.Find("Items/Slot2")));
    ASSERT_EQ(screen->items.size(), 3u);
    // A slot's index starts at -1, so 2 here proves that the third slot's own fields were set too,
    // and that the list keeps its order.
    EXPECT_EQ(screen->items[2]->index, 2);
    EXPECT_FLOAT_EQ(screen->duration, 0.25f);
    EXPECT_EQ(screen->count, 3);
    EXPECT_EQ(screen->sound, "Audios/Common/knock");
    EXPECT_TRUE(screen->flag);
    EXPECT_EQ(screen->tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(screen->point, (Vec2{1.5f, -2}));
    EXPECT_THAT(screen->answer, ElementsAre(3, 2, 1, 4));
    EXPECT_THAT(screen->texts, ElementsAre("B", "U"));
    EXPECT_EQ(screen->language, Language::English);

    // Every Awake first, then OnEnable where active (the hidden Continue button gets none).
    EXPECT_THAT(Journal(),
                ElementsAre("TitleScreen Awake", "RoundButton Awake", "RoundButton Awake", "ItemSlot Awake",
                            "ItemSlot Awake", "ItemSlot Awake", "TitleScreen OnEnable", "RoundButton OnEnable"));

    // Components and layout came through: the title hangs 100 units below the top.
    const View& title = *page.Find("Title");
    EXPECT_EQ(title.GetLabel()->Text(), "Larkspur");
    EXPECT_EQ(title.GetLabel()->VerticalAlignment(), VerticalAlign::Top);
    // The canvas is 1280 units high with y pointing up, so a top edge 100 units down lies at 1280
    // - 100 = 1180.
    EXPECT_NEAR(title.WorldCorners()[2].y, 1180, 1e-3);
    EXPECT_EQ(page.Find("Background")->GetImage()->GetColor(), Color::FromHtml("#101010FF"));
}

// Both buttons come from one nested template, so values that differ between them, such as the
// sound, show that overrides stay with their instance.
TEST_F(TemplateTest, ANestedTemplateTakesTheOverridesOfItsInstance) {
    View& page = library.Instantiate("Prefabs/Pages/TitlePage", tree.Root());
    View& newGame = *page.Find("Buttons/NewGame");
    View& resume = *page.Find("Buttons/Continue");
    auto* a = newGame.GetBehaviour<RoundButton>();
    auto* b = resume.GetBehaviour<RoundButton>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(newGame.BehaviourCount(), 1u);  // configured, not added twice
    EXPECT_EQ(a->sound, "Audios/Common/start");
    EXPECT_EQ(b->sound, "Audios/Common/click");
    EXPECT_EQ(a->label, newGame.Find("Label")->GetLabel());  // each instance binds to its own views
    EXPECT_NE(a->label, b->label);
    EXPECT_EQ(newGame.GetImage()->TexturePath(), "Textures/Button");
    EXPECT_EQ(newGame.SizeDelta(), (Vec2{160, 80}));
    EXPECT_EQ(newGame.AnchoredPosition(), (Vec2{0, 60}));
    EXPECT_FALSE(resume.ActiveSelf());
    EXPECT_FALSE(resume.GetButton()->Interactable());
    EXPECT_EQ(newGame.GetButton()->HandlerName(), "OnNewGameButtonClicked");
}

// OnZoomButtonClicked is declared by both ItemSlot and TitleScreen, which makes the choice
// visible: the page's version would write "page zoom". Help yields "slot 1 zoom" because its
// target is the slot with index 1.
TEST_F(TemplateTest, ButtonsCallTheNearestBehaviourThatDeclaresTheirHandler) {
    View& page = library.Instantiate("Prefabs/Pages/TitlePage", tree.Root());
    Frame();
    Journal().clear();
    TapView(*page.Find("Buttons/NewGame"));
    TapView(*page.Find("Items/Slot1"));
    TapView(*page.Find("Items/Slot0/Zoom"));  // the slot's own behaviour is nearer than the page's
    TapView(*page.Find("Help"));              // bound to an explicit target
    EXPECT_THAT(Journal(), ElementsAre("new game", "item 1", "slot 0 zoom", "slot 1 zoom"));

    // A handler returning a task runs it in the behaviour's scope.
    View& resume = *page.Find("Buttons/Continue");
    // Continue starts both hidden and not interactable, so both must be lifted before a tap can
    // reach its handler.
    resume.SetActive(true);
    resume.GetButton()->SetInteractable(true);
    // Activating the button has just written "RoundButton OnEnable", so the journal is cleared
    // after that step, not before it.
    Journal().clear();
    TapView(resume);
    // The handler waits 100 ms and a frame lasts about 16.7 ms. Five frames make about 83 ms, too
    // early for the second line; three more make about 133 ms, which is past it.
    Frames(5);
    EXPECT_THAT(Journal(), ElementsAre("continue pressed"));
    Frames(3);
    EXPECT_THAT(Journal(), ElementsAre("continue pressed", "continued"));
}

TEST_F(TemplateTest, TemplatesAreLoadedOnceAndInstancesAreIndependent) {
    auto first = library.Load("Prefabs/Pages/TitlePage");
    EXPECT_EQ(library.Load("Prefabs/Pages/TitlePage"), first);
    EXPECT_EQ(first->File(), "Prefabs/Pages/TitlePage.json");

    View& a = first->Instantiate(tree.Root());
    View& b = first->Instantiate(tree.Root());
    // Destroy only marks the first copy, and the next frame frees it. The tap on the second copy
    // then works only if its button is bound to its own page.
    a.Destroy();
    Frame();
    Journal().clear();
    TapView(*b.Find("Items/Slot2"));
    EXPECT_THAT(Journal(), ElementsAre("item 2"));
}

// One faulty fixture and what its error must say. The name becomes part of the test's name, so it
// has to be unique and made of letters, digits or underscores; the path is given without ".json".
struct BrokenCase {
    const char* name;
    const char* path;
    std::vector<std::string> mentions;  // the file, the node and what is wrong
};

class BrokenTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BrokenCase> {};

// Only Load is called, so each fault must be found before any view is built. FAIL returns from the
// test if nothing was thrown, and an exception of another type is not caught here and fails the
// test too.
TEST_P(BrokenTemplateTest, LoadingNamesTheFileTheNodeAndTheFault) {
    const auto& c = GetParam();
    try {
        library.Load(c.path);
        FAIL() << c.path << " loaded";
    } catch (const TemplateError& e) {
        const std::string message = e.what();
        EXPECT_THAT(message, HasSubstr(std::string(c.path) + ".json")) << message;
        // Each fragment is searched for on its own, so their order in the message does not matter.
        for (const auto& m : c.mentions) EXPECT_THAT(message, HasSubstr(m)) << message;
    }
}

// Some cases list a correct name beside the misspelt one. "newGameButton" is not contained in
// "newGameButon", nor "color" in "colour", so those entries match only if the message also gives
// the valid name. NestedBroken must name the inner file as well as the outer one.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"UnknownClass",
                   "Prefabs/Broken/UnknownClass",
                   {"node 'Broken/Panel'", "unknown behaviour class 'NoSuchPage'"}},
        BrokenCase{"UnknownHandler",
                   "Prefabs/Broken/UnknownHandler",
                   {"node 'Broken/Buttons/Start'", "unknown handler 'OnNoSuchButtonClicked'"}},
        BrokenCase{"UnknownField",
                   "Prefabs/Broken/UnknownField",
                   {"node 'Broken/Page'", "unknown field 'newGameButon' of TitleScreen", "newGameButton"}},
        BrokenCase{"BadPath",
                   "Prefabs/Broken/BadPath",
                   {"node 'Broken/Page'", "field 'newGameButton'", "'Buttons/Missing' does not resolve",
                    "no child 'Missing'"}},
        BrokenCase{"Malformed", "Prefabs/Broken/Malformed", {"malformed JSON at line 4, column 18"}},
        // A number past a double's range is refused like a syntax error, not thrown past the loader.
        BrokenCase{"NumberOverflow", "Prefabs/Broken/NumberOverflow", {"malformed JSON", "1111e11111"}},
        BrokenCase{"UnknownProperty",
                   "Prefabs/Broken/UnknownProperty",
                   {"node 'Broken/Picture'", "unknown image property 'colour'", "color"}},
        BrokenCase{"MissingTexture",
                   "Prefabs/Broken/MissingTexture",
                   {"node 'Broken/Picture'", "texture 'Textures/Nope' not found"}},
        BrokenCase{"ArgumentMissing",
                   "Prefabs/Broken/ArgumentMissing",
                   {"node 'Broken/Slot'", "'OnItemButtonClicked' of TitleScreen takes an integer \"argument\""}},
        BrokenCase{"WrongFieldType",
                   "Prefabs/Broken/WrongFieldType",
                   {"node 'Broken'", "field 'duration' of TitleScreen: expected a number, got a string"}},
        BrokenCase{"MissingBehaviour",
                   "Prefabs/Broken/MissingBehaviour",
                   {"node 'Broken'", "field 'items'", "view 'Plain' has no behaviour ItemSlot"}},
        BrokenCase{
            "Ambiguous", "Prefabs/Broken/Ambiguous", {"node 'Broken'", "ambiguous", "2 children named 'Button'"}},
        BrokenCase{
            "AbovePath", "Prefabs/Broken/AbovePath", {"node 'Broken'", "'../Outside' goes above the template's root"}},
        BrokenCase{"NestedBroken",
                   "Prefabs/Broken/NestedBroken",
                   {"node 'Broken/Holder/Inner'", "Prefabs/Broken/UnknownClass.json", "NoSuchPage"}},
        BrokenCase{"Loop",
                   "Prefabs/Broken/LoopA",
                   {"loop", "Prefabs/Broken/LoopA -> Prefabs/Broken/LoopB -> Prefabs/Broken/LoopA"}},
        BrokenCase{"NoName", "Prefabs/Broken/NoName", {"node 'Broken/children[0]'", "needs a 'name'"}},
        BrokenCase{"BothRectForms", "Prefabs/Broken/BothRectForms", {"node 'Broken/Box'", "not both"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An absent file is reported as an AssetError, and the message must hold both the requested path
// and the folder the loader was given.
TEST_F(TemplateTest, AMissingTemplateNamesItsPathAndTheFolder) {
    try {
        library.Load("Prefabs/Pages/NoSuchPage");
        FAIL();
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Prefabs/Pages/NoSuchPage"));
        EXPECT_THAT(e.what(), HasSubstr(FixtureFolder().string()));
    }
}

// The second attempt must throw again; a library that cached the failed entry could return it
// instead.
TEST_F(TemplateTest, AFailedLoadIsNotKeptAndTheLibraryGoesOn) {
    EXPECT_THROW(library.Load("Prefabs/Broken/UnknownClass"), TemplateError);
    EXPECT_THROW(library.Load("Prefabs/Broken/UnknownClass"), TemplateError);  // still checked, still wrong
    EXPECT_NO_THROW(library.Load("Prefabs/Pages/TitlePage"));
}

// The button and TitleScreen sit on the same view, so the handler is found there and gets 7. The
// second text has a valid argument but no behaviour to declare the handler, and is refused at
// load.
TEST_F(TemplateTest, ATemplateWrittenInCodeIsCheckedTheSameWay) {
    auto t = library.LoadFromText("Prefabs/Test/Inline",
                                  R"({"name": "Inline", "button": {"handler": "OnItemButtonClicked", "argument": 7},
        "behaviours": [{"class": "TitleScreen"}]})");
    View& v = t->Instantiate(tree.Root());
    v.SetAnchors({0, 0}, {0, 0});
    v.SetOffsets({0, 0}, {10, 10});
    // The view covers 10 x 10 units at the bottom left. Pixel y runs downwards, so 1275 is 1280 -
    // 5, five units above the bottom edge.
    Tap(5, 1275);
    EXPECT_THAT(Journal(), ElementsAre("TitleScreen Awake", "TitleScreen OnEnable", "item 7"));
    EXPECT_THROW(
        library.LoadFromText("Prefabs/Test/Bad", R"({"name": "Bad", "button": {"handler": "OnItemButtonClicked",
        "argument": 1}})"),
        TemplateError);
}

}  // namespace
}  // namespace larkspur::testing
