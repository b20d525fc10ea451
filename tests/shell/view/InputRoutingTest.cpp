#include <gtest/gtest.h>

#include <stdexcept>

#include "shell/view/InputHandlers.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Screen pixels equal layout units here except that y runs down: (x, y) in these tests is a
// layout point, turned into pixels by Px().
class InputRoutingTest : public ViewTest {
protected:
    void TapAt(float x, float y) {
        const PixelPoint p = Px(x, y);
        Tap(p.x, p.y);
    }
};

TEST_F(InputRoutingTest, TheTopmostElementUnderThePointGetsTheClick) {
    ButtonBox(tree.Root(), "Lower", 100, 100, 200, 200);
    ButtonBox(tree.Root(), "Upper", 200, 200, 200, 200);  // a later sibling draws above
    View& parent = ButtonBox(tree.Root(), "Parent", 500, 100, 200, 200);
    ButtonBox(parent, "Child", 10, 10, 50, 50);  // children draw above their parent

    TapAt(250, 250);  // where both overlap
    TapAt(150, 150);  // only the lower one
    TapAt(520, 120);
    TapAt(650, 250);
    TapAt(450, 450);  // nothing there
    EXPECT_THAT(clicks, ElementsAre("Upper", "Lower", "Child", "Parent"));
}

TEST_F(InputRoutingTest, BackdropsAndBlockingGroupsHideWhatLiesBelow) {
    ButtonBox(tree.Root(), "Page", 0, 0, 720, 1280);
    View& dialog = Box(tree.Root(), "Dialog", 0, 0, 720, 1280);
    dialog.AddOpacityGroup().SetBlocksTouches(true);
    ButtonBox(dialog, "Ok", 300, 600, 120, 80);

    TapAt(100, 100);  // on the dialog's empty area: swallowed
    TapAt(350, 630);
    EXPECT_THAT(clicks, ElementsAre("Ok"));

    // A picture that catches touches blocks too; one that does not lets them through.
    dialog.Destroy();
    Frame();
    View& picture = Box(tree.Root(), "Picture", 0, 0, 360, 1280);
    picture.AddImage();
    clicks.clear();
    TapAt(100, 100);
    picture.GetImage()->SetCatchesTouches(true);
    TapAt(100, 100);
    TapAt(500, 100);
    EXPECT_THAT(clicks, ElementsAre("Page", "Page"));
}

TEST_F(InputRoutingTest, NonInteractableButtonsAndGroupsTakeNothingButStillCover) {
    ButtonBox(tree.Root(), "Scene", 0, 0, 720, 1280);
    View& arrow = ButtonBox(tree.Root(), "Arrow", 0, 500, 100, 100);
    arrow.GetButton()->SetInteractable(false);
    View& bar = Box(tree.Root(), "Bar", 0, 0, 720, 200);
    bar.AddOpacityGroup().SetInteractable(false);
    ButtonBox(bar, "Item", 10, 10, 100, 100);

    TapAt(50, 550);  // the disabled arrow must not let the tap reach the scene under it
    TapAt(50, 50);   // nor the item in the switched-off bar
    EXPECT_THAT(clicks, IsEmpty());

    arrow.GetButton()->SetInteractable(true);
    bar.GetOpacityGroup()->SetInteractable(true);
    TapAt(50, 550);
    TapAt(50, 50);
    TapAt(400, 900);
    EXPECT_THAT(clicks, ElementsAre("Arrow", "Item", "Scene"));
}

TEST_F(InputRoutingTest, AGroupThatIgnoresItsParentsKeepsItsInputWhenTheyGoOff) {
    View& ui = Box(tree.Root(), "UI", 0, 0, 720, 1280);
    ui.AddOpacityGroup().SetInteractable(false);  // the game holds input during a story step
    ButtonBox(ui, "Page", 0, 0, 720, 1280);
    View& dialog = Box(ui, "Dialog", 100, 400, 500, 400);
    OpacityGroup& own = dialog.AddOpacityGroup();
    own.SetIgnoreParentGroups(true);
    ButtonBox(dialog, "Ok", 50, 50, 200, 100);  // at 150..350 x 450..550 on the canvas

    TapAt(200, 500);  // the dialog's button
    TapAt(50, 50);    // the page below stays off
    EXPECT_THAT(clicks, ElementsAre("Ok"));

    own.SetInteractable(false);  // its own switch still counts
    TapAt(200, 500);
    EXPECT_THAT(clicks, ElementsAre("Ok"));
}

TEST_F(InputRoutingTest, AClickNeedsTheReleaseOnThePressedButton) {
    View& a = ButtonBox(tree.Root(), "A", 100, 100, 100, 100);
    ButtonBox(tree.Root(), "B", 300, 100, 100, 100);
    const PixelPoint onA = Px(150, 150), onB = Px(350, 150), away = Px(600, 600);

    Press(onA.x, onA.y);
    Frame();
    EXPECT_TRUE(a.GetButton()->IsPressed());
    MoveTo(away.x, away.y);
    Frame();
    EXPECT_FALSE(a.GetButton()->IsPressed());  // the pressed look follows the pointer
    Release(onB.x, onB.y);
    Frame();
    EXPECT_THAT(clicks, IsEmpty());  // pressed on A, released on B: nobody clicks

    Press(onA.x, onA.y);
    MoveTo(away.x, away.y);
    MoveTo(onA.x, onA.y);
    Release(onA.x, onA.y);
    Frame();
    EXPECT_THAT(clicks, ElementsAre("A"));
    EXPECT_FALSE(a.GetButton()->IsPressed());

    // Switched off between press and release: no click.
    Press(onA.x, onA.y);
    Frame();
    a.GetButton()->SetInteractable(false);
    Release(onA.x, onA.y);
    Frame();
    EXPECT_THAT(clicks, ElementsAre("A"));
}

TEST_F(InputRoutingTest, InactiveAndDestroyedViewsAreNotHit) {
    View& top = ButtonBox(tree.Root(), "Top", 0, 0, 200, 200);
    ButtonBox(tree.Root(), "Under", 0, 0, 100, 100).SetAsFirstSibling();
    top.SetActive(false);
    TapAt(50, 50);
    top.SetActive(true);
    top.Destroy();  // gone from input at once, though it is freed only at the end of the frame
    EXPECT_EQ(tree.HitTest(Px(50, 50))->Name(), "Under");
    TapAt(50, 50);
    EXPECT_THAT(clicks, ElementsAre("Under", "Under"));
}

TEST_F(InputRoutingTest, ARotatedElementIsHitInItsOwnFrame) {
    View& hand = ButtonBox(tree.Root(), "Hand", 260, 630, 200, 20);  // centred on (360, 640)
    hand.SetRotation(90);
    TapAt(440, 640);  // where the hand lay before it was turned
    EXPECT_THAT(clicks, IsEmpty());
    TapAt(360, 730);  // near its far end, now straight up
    TapAt(363, 550);
    EXPECT_THAT(clicks, ElementsAre("Hand", "Hand"));
}

// A dial that records what the router tells it.
class Dial final : public Behaviour, public IDragHandler, public IPointerHandler {
public:
    void OnPointerDown(const PointerEventData& d) override { events.push_back("down " + d.pressed->Name()); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(const PointerEventData& d) override {
        events.push_back("drag");
        last = d.worldPosition;
    }
    void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
    std::vector<std::string> events;
    Vec2 last;
};

TEST_F(InputRoutingTest, DragsGoToTheNearestDragHandlerAboveTheHitElement) {
    View& board = Box(tree.Root(), "Board", 0, 0, 720, 1280);
    auto& dial = board.AddBehaviour<Dial>();
    View& hand = ButtonBox(board, "Hand", 350, 640, 20, 200);
    hand.SetPivot({0.5f, 0});
    hand.GetButton()->SetHandler("OnHand", [this] { clicks.push_back("Hand"); });

    // A press on the board itself catches nothing, so the dial hears nothing.
    const PixelPoint empty = Px(100, 100);
    Tap(empty.x, empty.y);
    EXPECT_THAT(dial.events, IsEmpty());

    // A small wobble is still a click.
    const PixelPoint grip = Px(360, 800);
    Press(grip.x, grip.y);
    MoveTo(grip.x + 4, grip.y);
    Release(grip.x + 4, grip.y);
    Frame();
    EXPECT_THAT(dial.events, ElementsAre("down Hand", "up"));
    EXPECT_THAT(clicks, ElementsAre("Hand"));

    dial.events.clear();
    Press(grip.x, grip.y);
    MoveTo(grip.x + 40, grip.y);
    MoveTo(grip.x + 80, grip.y + 30);
    Release(grip.x + 80, grip.y + 30);
    Frame();
    EXPECT_THAT(dial.events, ElementsAre("down Hand", "begin", "drag", "drag", "end", "up"));
    EXPECT_EQ(dial.last, tree.PixelToWorld({grip.x + 80, grip.y + 30}));
    EXPECT_THAT(clicks, ElementsAre("Hand"));  // a drag is no click

    // With the board's group switched off, the dial hears nothing at all.
    dial.events.clear();
    board.AddOpacityGroup().SetInteractable(false);
    Press(grip.x, grip.y);
    MoveTo(grip.x + 40, grip.y);
    Release(grip.x + 40, grip.y);
    Frame();
    EXPECT_THAT(dial.events, IsEmpty());
}

TEST_F(InputRoutingTest, AFailingHandlerIsLoggedAndInputGoesOn) {
    LogCapture log;
    View& bad = Box(tree.Root(), "Bad", 0, 0, 100, 100);
    bad.AddButton().SetHandler("OnBad", [] { throw std::runtime_error("boom"); });
    ButtonBox(tree.Root(), "Good", 200, 0, 100, 100);
    TapAt(50, 50);
    TapAt(250, 50);
    EXPECT_THAT(clicks, ElementsAre("Good"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("OnBad"), std::string::npos);
    EXPECT_NE(log.errors[0].find("Root/Bad"), std::string::npos);
    EXPECT_NE(log.errors[0].find("boom"), std::string::npos);
}

TEST_F(InputRoutingTest, EveryPressIsPublishedWhereverItLands) {
    ButtonBox(tree.Root(), "A", 0, 0, 100, 100);
    std::vector<std::string> seen;
    auto sub = tree.Input().Pressed().Subscribe(
        [&](const PointerEventData& d) { seen.push_back(d.pressed ? d.pressed->Name() : "nothing"); });
    TapAt(50, 50);
    TapAt(500, 500);
    EXPECT_THAT(seen, ElementsAre("A", "nothing"));
    EXPECT_EQ(tree.PointerPosition(), Px(500, 500));
}

}  // namespace
}  // namespace larkspur::testing
