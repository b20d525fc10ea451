/*
 * Runs the game page in a shell world with a fake room whose scenes, tap targets and story the
 * tests write themselves. Taps enter as window pixels, scene points or views; the tests then read
 * the six picture slots, the fade cover, the saved data, the sounds and the dialogs. Time moves
 * only by explicit frames or milliseconds, which lets fades, shakes and delays be checked step by
 * step. The room is static state shared by all tests, so the fixture resets and refills it before
 * a page is opened.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/names/PrefabNames.h"
#include "shell/game/GamePage.h"
#include "shell/game/SceneLayers.h"
#include "shell/game/TapAreaOverlay.h"
#include "shell/view/Button.h"
#include "shell/view/Image.h"
#include "shell/view/Label.h"
#include "shell/widgets/DummyGraphic.h"
#include "shell/widgets/ItemButton.h"
#include "tests/shell/game/GameShellWorld.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing::game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A stand-in puzzle board: one button that reports the answer right.
class TestBoard final : public ViewBase {
public:
    // Registers the handler under the name that the button in the prefab text below asks for.
    static void Describe(ClassBuilder<TestBoard>& c) { c.Handler("OnSolveClicked", &TestBoard::OnSolveClicked); }
    void OnSolveClicked() { Model().SolvePuzzle(State::Puzzle01); }
};

// The class name has to match the one the fixture registers, and the handler name the one
// TestBoard describes. The button is 200 by 200 in the middle of the board.
constexpr std::string_view kBoard = R"({
  "name": "Board01",
  "behaviours": [{"class": "TestBoard"}],
  "children": [{"name": "Solve", "rect": {"anchor": [0.5, 0.5], "size": [200, 200]},
                "image": {"texture": "Textures/UI/ButtonPrimary"}, "button": {"handler": "OnSolveClicked"}}]
})";

const DirectionalState kToZoom01{Direction::North, State::Zoom01, 0};
// A target inside the scene that is already showing: the state stays Spot01 and the index tells it
// apart, so a tap runs the story without leading elsewhere.
const DirectionalState kInSpot01{Direction::North, State::Spot01, 1};
const DirectionalState kToPuzzle01{Direction::None, State::Puzzle01, 0};

class GamePageTest : public ::testing::Test {
protected:
    GamePageTest() {
        // Scenes, story, recorded questions and counters outlive a test, so they are cleared
        // before anything is filled in.
        FakeRoom::Reset();
        // Pictures without a facing come first, then pictures for each facing, then the tap
        // targets. A target is x, y, width and height in scene points on a 512 grid, so the one to
        // Zoom01 covers 100 to 300 both ways and a tap at 150, 150 hits it.
        FakeRoom::scenes[State::Spot01] = {
            {},
            {{Direction::North, {StateImage::Spot01_1, StateImage::Spot01_1A}},
             {Direction::East, {StateImage::Spot01_2, StateImage::Spot01_2A, StateImage::Spot01_2B}},
             {Direction::South, {StateImage::Spot01_3}},
             {Direction::West, {StateImage::Spot01_4}}},
            {{kToZoom01, {100, 100, 200, 200}}, {kInSpot01, {300, 300, 100, 100}}},
        };
        // The close-up has the same pictures whichever way the player faced, and its target fills
        // the upper left quarter, so a tap at 100, 100 leads to the puzzle.
        FakeRoom::scenes[State::Zoom01] = {{StateImage::Zoom01, StateImage::Zoom01A}, {}, {{kToPuzzle01, {0, 0, 256, 256}}}};
        FakeRoom::scenes[State::Puzzle01] = {{StateImage::Puzzle01}, {}, {}};
        shell.registry.Register<TestBoard>("TestBoard");
        shell.provider.AddPrefab("Prefabs/Puzzles/Puzzle01", shell.library.LoadFromText("Prefabs/Puzzles/Puzzle01", kBoard));
        data.SetConfirmStartMessage(true);  // the start message has a test of its own
    }

    // The scene pictures the six slots show, by the provider's path rule.
    std::vector<std::string> Layers() const {
        std::vector<std::string> out;
        // The back material carries slots 1 to 3 and the front one slots 4 to 6, so the list runs
        // from the bottom picture to the top one.
        for (View* material : {page().backMaterial, page().frontMaterial})
            for (size_t i = 0; i < 3; ++i) out.push_back(SceneLayers::Slot(*material, i).TexturePath());
        return out;
    }
    static std::vector<std::string> Paths(std::vector<StateImage> images) {
        std::vector<std::string> out;
        for (auto image : images) out.push_back(ResourceProvider::StateImagePath(image));
        return out;
    }
    // There is a page only after OpenPage; the helpers that use it must not be called earlier.
    GamePage& page() const { return *shell.page; }
    // Turns the alpha from 0 to 1 into the 0 to 255 scale the fade is checked in.
    int FadeAlpha() const { return static_cast<int>(std::lround(page().fade->GetColor().a * 255)); }
    bool FadeShown() const { return page().fade->GetView().ActiveSelf(); }
    View& Button(std::string_view path) const { return *page().GetView().Find(path); }
    size_t LiveChildren(const View& v) const {
        size_t n = 0;
        // A destroyed child can still be in the list, so it is skipped and only views that remain
        // are counted.
        for (size_t i = 0; i < v.ChildCount(); ++i) n += v.Child(i).IsDestroyed() ? 0 : 1;
        return n;
    }

    // The two references below point into this world, so it has to be declared first.
    GameShellWorld shell;
    DataModel& data = *shell.world.data;
    GameModel& model = *shell.world.model;
};

// --- taps -----------------------------------------------------------------------------------

TEST_F(GamePageTest, PagePointsBecomeScenePointsWithTheGamesRounding) {
    struct Case {
        Vec2 local;
        float viewportHeight;
        GamePage::ScenePoint expected;
    };
    // x is (local x + 360) * 0.711 and y is (half the viewport height - 140 - local y) * 0.711.
    // The bottom-right corner gives 720 * 0.711 = 511.92, so 512. With 1180 the half height is
    // 590, and 590 - 140 - 450 is again 0. The last point gives -0.711, which goes to -1 and so
    // stays outside the picture.
    const Case cases[] = {
        {{-360, 500}, 1280, {0, 0}},      // the picture's top-left corner
        {{360, -220}, 1280, {512, 512}},  // its bottom-right: 511.92 rounds up
        {{0, 140}, 1280, {256, 256}},     // the middle: 255.96
        {{-360, 450}, 1180, {0, 0}},      // a viewport 100 shorter (the banner): the top stays put
        {{-361, 501}, 1280, {-1, -1}},    // just outside the corner
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.local.x, c.local.y, c.viewportHeight}));
        EXPECT_EQ(GamePage::ToScenePoint(c.local, c.viewportHeight), c.expected);
    }

    // Points whose coordinates come out exactly at a half in 32-bit floats: halves go away from
    // zero (2.5 -> 3, -2.5 -> -3), not to the even neighbour.
    auto pageXFor = [](float half) { return (half / GamePage::TapRate) - GamePage::GapX; };
    // The inverse of the formula for y: a half of 2.5 lies about 3.516 units below the top edge,
    // near local y 496.484.
    auto pageYFor = [](float half) { return 1280 * 0.5f - GamePage::PictureTop - half / GamePage::TapRate; };
    const struct {
        float half;
        bool alongX;
        int32_t expected;
    } halves[] = {{2.5f, true, 3}, {-2.5f, true, -3}, {2.5f, false, 3}};
    for (const auto& h : halves) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{h.half, h.alongX ? 1.0f : 0.0f}));
        const float guess = h.alongX ? pageXFor(h.half) : pageYFor(h.half);
        // The inverse is rounded, so its result may miss the half by a few float steps. The search
        // starts there and moves one representable float at a time in both directions until the
        // forward formula gives the half exactly.
        std::optional<Vec2> exact;
        float up = guess, down = guess;
        for (int i = 0; i < 1000 && !exact; ++i) {
            for (const float probe : {up, down}) {
                // The coordinate not under test stays on the picture's edge, where it comes out as
                // 0.
                const Vec2 local = h.alongX ? Vec2{probe, 500} : Vec2{-360, probe};
                const float raw = h.alongX ? (local.x + GamePage::GapX) * GamePage::TapRate
                                           : (1280 * 0.5f - GamePage::PictureTop - local.y) * GamePage::TapRate;
                if (raw == h.half) exact = local;
            }
            up = std::nextafter(up, 1e9f);
            down = std::nextafter(down, -1e9f);
        }
        // Giving up after 1000 steps is a failure, as the rounding of an exact half would
        // otherwise go untested.
        ASSERT_TRUE(exact) << "no page point lands on the half";
        const auto point = GamePage::ToScenePoint(*exact, 1280);
        EXPECT_EQ(h.alongX ? point.x : point.y, h.expected);
    }
}

TEST_F(GamePageTest, ATapTravelsFromTheWindowThroughTheTreeIntoTheScene) {
    // A viewport that gives up 40 units at the top (a notch) and 100 at the bottom (the banner).
    shell.viewport.SetOffsets({0, 100}, {0, -40});
    shell.OpenPage();
    // The page reads its targets from the room when tapped, so emptying them after opening is
    // enough to turn each tap into a miss.
    FakeRoom::scenes[State::Spot01].targets.clear();  // every tap misses, so the page stays
    shell.Settle();

    // Pixels count from the top: 40 for the notch and 140 for the top bar put the picture's upper
    // edge at 180. It is 720 high, so it ends at 900 and its middle is at 540.
    shell.TapPixel({0, 180});      // the top-left corner of the picture
    shell.TapPixel({720, 900});    // its bottom-right corner
    shell.TapPixel({360, 540});    // its middle
    shell.TapPixel({360, 179});    // just above it: the top bar has no picture to tap
    // Four taps but three questions: the one at 179 does not reach the scene, and it makes no
    // sound either.
    EXPECT_THAT(FakeRoom::asked, ElementsAre(GamePage::ScenePoint{0, 0}, GamePage::ScenePoint{512, 512},
                                             GamePage::ScenePoint{256, 256}));
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/whiff", "Audios/Common/whiff", "Audios/Common/whiff"));
    EXPECT_EQ(data.CurrentState(), State::Spot01);
    // A miss adds nothing to the way back.
    EXPECT_TRUE(data.StateHistories().empty());
    EXPECT_TRUE(page().IsInteractable());
}

TEST_F(GamePageTest, ATargetInAnotherSceneFadesOutAndInFrameByFrame) {
    shell.OpenPage();
    shell.Settle();
    EXPECT_EQ(Layers(), Paths({StateImage::Spot01_1, StateImage::Spot01_1A, StateImage::Empty, StateImage::Empty,
                               StateImage::Empty, StateImage::Empty}));

    shell.TapScene(150, 150);
    // The first sample is taken right after the tap, before any frame, when the cover is up but
    // still clear.
    std::vector<int> alphas{FadeAlpha()};
    std::vector<bool> swapped{Layers()[0] == ResourceProvider::StateImagePath(StateImage::Zoom01)};
    bool coveredThroughout = !page().IsInteractable();
    // The limit of 40 frames keeps a fade that does not end from hanging the test.
    for (int frame = 0; frame < 40 && FadeShown(); ++frame) {
        shell.Frame();
        // The frame in which the cover goes away is not recorded, so the list ends with the last
        // visible level.
        if (!FadeShown()) break;
        alphas.push_back(FadeAlpha());
        swapped.push_back(Layers()[0] == ResourceProvider::StateImagePath(StateImage::Zoom01));
        coveredThroughout = coveredThroughout && !page().IsInteractable();
    }
    // The level moves by 32 a frame: 224 + 32 is held at 255, then 223, 191 and so on down to 31,
    // after which the next step ends the fade.
    EXPECT_THAT(alphas, ElementsAre(0, 32, 64, 96, 128, 160, 192, 224, 255, 223, 191, 159, 127, 95, 63, 31));
    // The pictures change once the cover is whole, not a frame earlier.
    EXPECT_THAT(swapped, ElementsAreArray({false, false, false, false, false, false, false, false, true, true, true,
                                           true, true, true, true, true}));
    EXPECT_TRUE(coveredThroughout);

    EXPECT_EQ(FadeAlpha(), 0);
    EXPECT_TRUE(page().IsInteractable());
    EXPECT_EQ(data.CurrentState(), State::Zoom01);
    // The scene just left is remembered, and that is what makes the back button usable.
    EXPECT_THAT(data.StateHistories(), ElementsAre(State::Spot01));
    EXPECT_TRUE(page().backButton->Interactable());
    EXPECT_FALSE(page().leftButton->Interactable());  // a close-up does not turn
    EXPECT_FALSE(page().rightButton->Interactable());
}

TEST_F(GamePageTest, TurningAndGoingBackWithoutFadeRedrawAtOnce) {
    shell.OpenPage();
    shell.Settle();
    EXPECT_TRUE(page().leftButton->Interactable());
    EXPECT_TRUE(page().rightButton->Interactable());
    EXPECT_FALSE(page().backButton->Interactable());

    shell.TapView(Button("TurnRow/Right"));
    EXPECT_FALSE(FadeShown());
    // East is the one facing with three pictures, so the third slot proves that the whole set was
    // redrawn.
    EXPECT_EQ(Layers()[2], ResourceProvider::StateImagePath(StateImage::Spot01_2B));
    EXPECT_EQ(data.CurrentDirection(), Direction::East);

    // Two turns to the left lead from East over North to West.
    shell.TapView(Button("TurnRow/Left"));
    shell.TapView(Button("TurnRow/Left"));
    EXPECT_EQ(Layers()[0], ResourceProvider::StateImagePath(StateImage::Spot01_4));
    EXPECT_EQ(data.CurrentDirection(), Direction::West);
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/click", "Audios/Common/click", "Audios/Common/click"));

    // The way back from a solved puzzle skips the fade too.
    shell.TapView(Button("TurnRow/Right"));
    shell.TapScene(150, 150);
    shell.Settle();
    // The flag asks for the way back without a fade, so the old picture is there before any frame
    // has run.
    model.GoBack(true);
    EXPECT_FALSE(FadeShown());
    EXPECT_EQ(Layers()[0], ResourceProvider::StateImagePath(StateImage::Spot01_1));
    // The picture returns at once, but the player's input is checked after one more frame.
    shell.Frame();
    EXPECT_TRUE(page().IsInteractable());
}

// --- layers ---------------------------------------------------------------------------------

TEST_F(GamePageTest, SixLayersAreDrawnAndTheRestAreTransparent) {
    const std::vector<StateImage> eight{StateImage::Spot02_4,  StateImage::Spot02_4A, StateImage::Spot02_4B,
                                        StateImage::Spot02_4C, StateImage::Spot02_4D, StateImage::Spot02_4E,
                                        StateImage::Spot02_4F, StateImage::Spot01_1A};
    // Replaced before the page opens, so that its first drawing already has more pictures than
    // slots.
    FakeRoom::scenes[State::Spot01].facing[Direction::North] = eight;
    shell.OpenPage();
    shell.Settle();
    // Eight pictures meet six slots: the first six are drawn and the last two are left out.
    EXPECT_EQ(Layers(), Paths({eight.begin(), eight.begin() + 6}));

    // The model may replace the drawn layers without a change of scene.
    model.ChangeStateImages({StateImage::Zoom03, StateImage::Zoom03B});
    // Two pictures leave four slots, which must be cleared; otherwise parts of the old scene would
    // still lie on top.
    EXPECT_EQ(Layers(), Paths({StateImage::Zoom03, StateImage::Zoom03B, StateImage::Empty, StateImage::Empty,
                               StateImage::Empty, StateImage::Empty}));

    // Slot 1 lies at the bottom: the back material is drawn before the front one, both under the
    // layer that shakes.
    View& back = *page().backMaterial;
    View& front = *page().frontMaterial;
    EXPECT_EQ(back.Parent(), page().contnetLayer);
    EXPECT_EQ(front.Parent(), page().contnetLayer);
    // Siblings are drawn in index order, so the lower index lies underneath.
    EXPECT_LT(back.SiblingIndex(), front.SiblingIndex());
}

// --- shake ----------------------------------------------------------------------------------

TEST_F(GamePageTest, AShakeMovesThePictureInWholeCyclesAndLeavesItCentred) {
    shell.OpenPage();
    shell.Settle();
    View& content = *page().contnetLayer;
    // Kept to show that a shake moves the picture sideways and leaves its upper and lower edges
    // alone.
    const float top = content.OffsetMax().y, bottom = content.OffsetMin().y;
    struct Case {
        int32_t duration;
        int cycles;
    };
    // A cycle lasts 200 ms and a started one is completed: 201 makes two and 500 makes three. Zero
    // and negative durations do not move the picture.
    for (const Case c : {Case{0, 0}, Case{-100, 0}, Case{200, 1}, Case{201, 2}, Case{500, 3}}) {
        SCOPED_TRACE(c.duration);
        std::vector<float> moves;
        model.Shake(c.duration);
        const int64_t start = shell.NowMs();
        float last = 0;
        int64_t end = start;
        for (int frame = 0; frame < 120; ++frame) {
            const float x = content.OffsetMin().x;
            EXPECT_EQ(content.OffsetMax().x, x);  // both edges move together
            // Only changes are noted, so a position held over many frames counts once, and the
            // time of the last change is the moment the shake ended.
            if (x != last) {
                moves.push_back(x);
                last = x;
                end = shell.NowMs();
            }
            shell.Frame();
        }
        std::vector<float> expected;
        // Each cycle goes 48 right and then 48 left, and the picture returns to 0 once at the end.
        // Three cycles therefore give seven entries.
        for (int i = 0; i < c.cycles; ++i) expected.insert(expected.end(), {48.0f, -48.0f});
        if (c.cycles > 0) expected.push_back(0);
        EXPECT_EQ(moves, expected);
        if (c.cycles > 0) {
            // Measured over whole cycles, so a shake of 201 takes about 400 ms, give or take a
            // frame.
            EXPECT_NEAR(static_cast<double>(end - start), 200.0 * c.cycles, 17);
        }
        EXPECT_EQ(content.OffsetMin(), (Vec2{0, bottom}));
        EXPECT_EQ(content.OffsetMax(), (Vec2{0, top}));
    }
}

// --- the start message ----------------------------------------------------------------------

TEST_F(GamePageTest, TheStartMessageComesOnceANewGameOneSecondAfterThePicture) {
    // Undoes the fixture's setting, which keeps the message out of the other tests.
    data.SetConfirmStartMessage(false);
    // The message stays open until the test closes it, which makes the moment between showing and
    // closing visible.
    shell.navigator.holdStandIns = true;
    const int64_t opened = shell.NowMs();
    shell.OpenPage();
    // Turning meanwhile redraws again, but the player is greeted once.
    shell.TapView(Button("TurnRow/Right"));
    // Runs a little past the second, so a second greeting caused by the turn would be in the list
    // as well.
    shell.AdvanceMs(1100);
    ASSERT_THAT(shell.navigator.MessageKeys(), ElementsAre(LocalizeResource::StartGame));
    EXPECT_NEAR(static_cast<double>(shell.navigator.messages[0].atMs - opened), 1000.0, 34);
    EXPECT_FALSE(data.ConfirmStartMessage());  // not until it is closed

    shell.navigator.CloseStandIn();
    // Gives the page a frame to go on from the closed message and save the flag.
    shell.Frame();
    EXPECT_TRUE(data.ConfirmStartMessage());
    shell.TapView(Button("TurnRow/Right"));
    shell.AdvanceMs(1500);
    EXPECT_EQ(shell.navigator.messages.size(), 1u);

    // A page opened again later, after a restart of the app, says nothing; a new game does.
    page().GetView().Destroy();
    // Lets the destroyed page go before the next one is opened.
    shell.Frame();
    shell.OpenPage();
    shell.AdvanceMs(1500);
    EXPECT_EQ(shell.navigator.messages.size(), 1u);

    page().GetView().Destroy();
    shell.Frame();
    // A new game clears the saved flag, so the greeting comes a second time.
    shell.world.NewGame();
    shell.OpenPage();
    shell.AdvanceMs(1100);
    EXPECT_THAT(shell.navigator.MessageKeys(), ElementsAre(LocalizeResource::StartGame, LocalizeResource::StartGame));
}

// --- puzzles --------------------------------------------------------------------------------

TEST_F(GamePageTest, APuzzleSceneShowsItsBoardAndTheNextSceneRemovesIt) {
    shell.OpenPage();
    shell.TapScene(150, 150);
    shell.Settle();
    EXPECT_TRUE(page().cameraButton->Interactable());
    EXPECT_EQ(LiveChildren(*page().puzzleLayer), 0u);

    // Puzzle01 is reached from the close-up and not from the room, hence the two taps with a full
    // fade after each.
    shell.TapScene(100, 100);
    shell.Settle();
    ASSERT_EQ(data.CurrentState(), State::Puzzle01);
    // Checked before the child is read by index below.
    ASSERT_EQ(LiveChildren(*page().puzzleLayer), 1u);
    EXPECT_EQ(page().puzzleLayer->Child(0).Name(), "Board01");
    // The camera is off for as long as a board is showing, and comes back with the close-up.
    EXPECT_FALSE(page().cameraButton->Interactable());

    shell.TapView(Button("TurnRow/Back"));
    shell.Settle();
    EXPECT_EQ(data.CurrentState(), State::Zoom01);
    EXPECT_EQ(LiveChildren(*page().puzzleLayer), 0u);
    EXPECT_TRUE(page().cameraButton->Interactable());
}

TEST_F(GamePageTest, ASolvedPuzzleSoundsCorrectThenRunsTheSolvedSequence) {
    shell.OpenPage();
    shell.TapScene(150, 150);
    shell.Settle();
    shell.TapScene(100, 100);
    shell.Settle();
    shell.ClearSounds();

    // The time of the tap, against which the analytics event is compared further down.
    const int64_t solved = shell.NowMs();
    shell.TapView(*page().puzzleLayer->Child(0).Find("Solve"));
    // The sound and the event come with the tap, while the solved sequence has to wait.
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/correct"));
    ASSERT_EQ(shell.world.analytics.events.size(), 1u);
    EXPECT_EQ(shell.world.analytics.events[0].what, "Puzzle01");
    EXPECT_FALSE(page().IsInteractable());

    // 950 ms is still too early and 1050 ms is enough, which places the wait of about a second
    // between the two checks. Input stays blocked throughout.
    shell.AdvanceMs(950);
    EXPECT_EQ(FakeRoom::solvedCalls, 0);
    EXPECT_FALSE(page().IsInteractable());
    shell.AdvanceMs(100);
    EXPECT_EQ(FakeRoom::solvedCalls, 1);
    // The event carries the time of the tap to within a frame, so it was not sent after the wait.
    EXPECT_NEAR(static_cast<double>(shell.world.analytics.events[0].atMs - solved), 0, 17);
    // Back to the close-up at once, the board gone, the player's turn again.
    EXPECT_EQ(data.CurrentState(), State::Zoom01);
    EXPECT_FALSE(FadeShown());
    EXPECT_EQ(LiveChildren(*page().puzzleLayer), 0u);
    EXPECT_TRUE(page().IsInteractable());
}

// --- items ----------------------------------------------------------------------------------

TEST_F(GamePageTest, AnItemFoundIsShownLargeThenSitsInTheBarToBeSelected) {
    // The story hook runs when a target is tapped. This one adds the carrot and finishes without
    // waiting for anything.
    FakeRoom::story = [](DirectionalState, StateBase&) -> Task<void> {
        DependencyObject::Model().AddItem(Item::Carrot);
        co_return;
    };
    shell.OpenPage();
    shell.Settle();
    shell.TapScene(350, 350);  // something inside the scene
    shell.Settle();
    ASSERT_EQ(shell.navigator.dialogs.size(), 1u);
    EXPECT_EQ(shell.navigator.dialogs[0].path, "Prefabs/Dialogs/ImageDialog");
    // The dialog gets a texture path; the cast throws if the parameter holds any other type.
    EXPECT_EQ(std::any_cast<std::string>(shell.navigator.dialogs[0].parameter), "Textures/Items/Carrot");

    ItemButton& first = *page().itemButtons[0];
    ItemButton& second = *page().itemButtons[1];
    EXPECT_EQ(page().itemButtons.size(), 7u);
    EXPECT_EQ(first.Item(), Item::Carrot);
    EXPECT_EQ(second.Item(), Item::None);
    EXPECT_FALSE(first.IsSelected());

    shell.ClearSounds();
    shell.TapView(first.GetView());
    EXPECT_EQ(model.SelectedItem(), Item::Carrot);
    EXPECT_TRUE(first.IsSelected());
    // A slot that is already selected keeps its selection but still clicks, hence two sounds.
    shell.TapView(first.GetView());  // again: nothing changes
    EXPECT_EQ(model.SelectedItem(), Item::Carrot);
    EXPECT_TRUE(first.IsSelected());
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/click", "Audios/Common/click"));

    // The enlarge button of the selected slot shows it large and then lets go of it.
    shell.TapView(*first.zoomButton->Find("Zoom"));
    // One frame for the steps after the dialog, which clear the selection.
    shell.Frame();
    ASSERT_EQ(shell.navigator.dialogs.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(shell.navigator.dialogs[1].parameter), "Textures/Items/Carrot");
    EXPECT_EQ(model.SelectedItem(), Item::None);
    EXPECT_FALSE(first.IsSelected());

    // An empty slot selects nothing.
    shell.TapView(first.GetView());
    // The carrot is selected again first, so the check shows that an empty slot also takes the
    // selection away from the full one.
    shell.TapView(second.GetView());
    EXPECT_EQ(model.SelectedItem(), Item::None);
    EXPECT_FALSE(first.IsSelected());
}

// --- failures and debugging -----------------------------------------------------------------

TEST_F(GamePageTest, AFailedTransitionIsLoggedAndTheGameGoesOn) {
    FakeRoom::story = [](DirectionalState, StateBase&) -> Task<void> {
        throw std::runtime_error("no such picture");
        // Not reached, yet it makes the lambda a coroutine. Without it the exception would be
        // thrown by the call itself and not stored in the task that the page awaits.
        co_return;
    };
    shell.OpenPage();
    shell.Settle();
    // Starts capturing after the page has settled, so the one expected error belongs to this tap.
    LogCapture log;
    shell.TapScene(150, 150);
    shell.Settle();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("transition failed: no such picture"));
    EXPECT_TRUE(page().IsInteractable());

    // With no story the same target leads to the close-up as usual, which shows that the failure
    // left nothing blocked.
    FakeRoom::story = nullptr;
    shell.TapScene(150, 150);
    shell.Settle();
    EXPECT_EQ(data.CurrentState(), State::Zoom01);
}

TEST_F(GamePageTest, ASceneThatCannotBeDrawnLiftsTheCoverAndLetsThePlayerBack) {
    // A puzzle whose board did not load: its redraw stops where the board should come.
    shell.provider.AddPrefab("Prefabs/Puzzles/Puzzle15", nullptr);
    // The new target takes the lower right quarter, clear of the one to Puzzle01, so a tap at 300,
    // 300 can only mean this one.
    FakeRoom::scenes[State::Zoom01].targets.push_back({{Direction::None, State::Puzzle15, 0}, {256, 256, 256, 256}});
    shell.OpenPage();
    shell.TapScene(150, 150);
    shell.Settle();
    LogCapture log;
    shell.TapScene(300, 300);
    shell.Settle();
    // The state has already moved on when the drawing fails, so the player really is in the puzzle
    // scene and needs a way out.
    ASSERT_EQ(data.CurrentState(), State::Puzzle15);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("redraw of Puzzle15 failed"));
    EXPECT_THAT(log.errors[0], HasSubstr("Prefabs/Puzzles/Puzzle15"));
    EXPECT_FALSE(FadeShown());
    EXPECT_TRUE(page().IsInteractable());
    // The tap below depends on the button, so the test stops here if the failed redraw left it
    // disabled.
    ASSERT_TRUE(page().backButton->Interactable());

    shell.TapView(Button("TurnRow/Back"));
    shell.Settle();
    EXPECT_EQ(data.CurrentState(), State::Zoom01);
}

TEST_F(GamePageTest, TheDebugOverlayOutlinesTheOfferedAreasAndGoesAwayAgain) {
    shell.OpenPage();
    shell.Settle();
    View& areas = *page().tapArea;
    EXPECT_EQ(LiveChildren(areas), 0u);

    // The switch is static and acts on the open page at once, without a frame.
    GamePage::SetDebugShowTapAreas(true);
    ASSERT_EQ(LiveChildren(areas), 2u);
    const View& outline = areas.Child(0);
    const auto corners = outline.WorldCorners();
    const auto picture = areas.WorldCorners();
    // Corner 3 is the top left and corner 2 the top right. The target's offset of 100 scene points
    // becomes 100 / 0.711, about 140.6 page units, and its width of 200 about 281.3.
    EXPECT_NEAR(corners[3].x - picture[3].x, 100 / GamePage::TapRate, 1e-3);  // top-left, from the picture's
    EXPECT_NEAR(picture[3].y - corners[3].y, 100 / GamePage::TapRate, 1e-3);
    EXPECT_NEAR(corners[2].x - corners[3].x, 200 / GamePage::TapRate, 1e-3);
    EXPECT_EQ(outline.GetBehaviour<TapAreaOverlay>()->label->Text(), "Zoom01");
    // An index other than 0 is added to the state's name, so targets of the same scene can be told
    // apart.
    EXPECT_EQ(areas.Child(1).GetBehaviour<TapAreaOverlay>()->label->Text(), "Spot01 #1");
    // Outlines take no taps: the scene below still gets them.
    shell.TapScene(150, 150);
    shell.Settle();
    EXPECT_EQ(data.CurrentState(), State::Zoom01);
    EXPECT_EQ(LiveChildren(areas), 1u);  // the close-up's one target

    // Static, so leaving it on would carry the outlines over into later tests.
    GamePage::SetDebugShowTapAreas(false);
    EXPECT_EQ(LiveChildren(areas), 0u);
}

// --- the page on screen ---------------------------------------------------------------------

TEST_F(GamePageTest, StartingShowsTheBannerPlaysTheMusicAndRestoresTheFacing) {
    // Stands for a saved game: the facing is set before the page opens and must win over the
    // default of North.
    data.SetCurrentDirection(Direction::South);
    shell.OpenPage();
    shell.Settle();
    EXPECT_TRUE(shell.advertising.IsShowBanner());
    ASSERT_FALSE(shell.sounds.empty());
    // Searches the whole list, as the music need not be the first sound.
    EXPECT_TRUE(std::any_of(shell.sounds.begin(), shell.sounds.end(),
                            [](const TimedSound& s) { return s.music && s.path == "Audios/Bgm"; }));
    EXPECT_EQ(model.CurrentState().Direction(), Direction::South);
    EXPECT_EQ(Layers()[0], ResourceProvider::StateImagePath(StateImage::Spot01_3));
    EXPECT_FALSE(page().memoButton->Interactable());  // no memo yet
}

// Where the page puts things on a 720 x 1280 screen, as drawn: every button on the part of the
// background that was painted for it.
TEST_F(GamePageTest, EveryButtonSitsOnThePartOfTheBackgroundMadeForIt) {
    shell.OpenPage();
    shell.Settle();
    // Drawn once, so the renderer's last frame holds every box the checks below look for.
    shell.tree.Draw(shell.renderer);
    auto boxOf = [&](std::string_view texture) {
        std::vector<PixelRect> boxes;
        // Collects all boxes with the texture, so a picture drawn twice shows up as a wrong count.
        for (const auto& call : shell.renderer.LastFrame())
            if (call.kind == DrawCall::Kind::Texture && call.texture == texture) boxes.push_back(call.quad.rect);
        return boxes;
    };
    // Pixels count downwards, so the box must start at or below the upper limit and end at or
    // above the lower one.
    auto within = [](const PixelRect& r, float top, float bottom) { return r.y >= top && r.y + r.height <= bottom; };
    for (auto name : {"Textures/UI/ButtonHint", "Textures/UI/ButtonCamera", "Textures/UI/ButtonMemo",
                      "Textures/UI/ButtonSettings"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(boxOf(name).size(), 1u);
        EXPECT_TRUE(within(boxOf(name)[0], 0, 140));
    }
    for (auto name : {"Textures/UI/ButtonTurnLeft", "Textures/UI/ButtonBack", "Textures/UI/ButtonTurnRight"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(boxOf(name).size(), 1u);
        EXPECT_TRUE(within(boxOf(name)[0], 870, 1000));
    }
    const auto slots = boxOf("Textures/UI/ItemSlot");
    ASSERT_EQ(slots.size(), 7u);
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_TRUE(within(slots[i], 1010, 1146));
        // Slots start 102 apart, 96 for the slot and 6 for the gap: the last starts at 618, ends
        // at 714 and leaves the same 6 on the right.
        EXPECT_FLOAT_EQ(slots[i].x, 6 + 102.0f * static_cast<float>(i));  // seven slots, 6 apart, fill 720
    }
    // One box in the list means that the background is drawn a single time and fills the screen.
    EXPECT_EQ(boxOf("Textures/UI/GameBackground"), (std::vector<PixelRect>{{0, 0, 720, 1280}}));
}

}  // namespace
}  // namespace larkspur::testing::game
