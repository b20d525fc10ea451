/*
 * Lays out one page with each sort of element that can take or block a press, then compares the
 * query's list with it: order, kind, handler, state and place in window pixels. The canvas scale
 * of 1.5 and one turned view make mistakes in unit conversion visible.
 */
#include <gtest/gtest.h>

#include "shell/view/InputElements.h"
#include "shell/view/InputHandlers.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

// The empty handler is enough: having the drag interface is what makes a view below it count as a
// drag element.
class Hands final : public Behaviour, public IDragHandler {
public:
    void OnDrag(const PointerEventData&) override {}
};

TEST_F(ViewTest, TheElementQueryListsWhatTakesInputTopmostFirst) {
    tree.SetCanvas({720, 1280}, 1.5f);
    View& page = tree.Root().CreateChild("Page");
    View& backdrop = page.CreateChild("Backdrop");
    backdrop.AddOpacityGroup().SetBlocksTouches(true);

    View& start = ButtonBox(page, "Start", 100, 100, 200, 80);
    // The caption takes no input and gets no entry of its own; its text becomes the button's
    // label.
    Box(start, "Caption", 0, 0, 200, 80).AddLabel().SetText("New game");
    View& item = Box(page, "Slot3", 400, 100, 100, 100);
    item.AddButton().SetHandler(
        "OnItemButtonClicked", [] {}, 3);
    ButtonBox(page, "Left", 0, 600, 80, 80).GetButton()->SetInteractable(false);
    ButtonBox(page, "Hidden", 0, 800, 80, 80).SetActive(false);

    View& dial = page.CreateChild("Dial");
    // The dial handles the drag but has nothing to touch, so the entry is the hand, whose picture
    // catches touches.
    dial.AddBehaviour<Hands>();
    View& hand = Box(dial, "Hour", 350, 640, 20, 200);
    hand.SetPivot({0.5f, 0});
    hand.SetRotation(30);
    hand.AddImage().SetCatchesTouches(true);

    const auto elements = QueryInputElements(tree);
    // Later siblings come first, so the backdrop, made first, is last. The disabled button is
    // listed, the inactive one is not.
    ASSERT_EQ(elements.size(), 5u);
    EXPECT_EQ(elements[0].path, "Root/Page/Dial/Hour");
    EXPECT_EQ(elements[1].path, "Root/Page/Left");
    EXPECT_EQ(elements[2].path, "Root/Page/Slot3");
    EXPECT_EQ(elements[3].path, "Root/Page/Start");
    EXPECT_EQ(elements[4].path, "Root/Page/Backdrop");

    const InputElement& s = elements[3];
    EXPECT_EQ(s.kind, InputElement::Kind::Button);
    EXPECT_EQ(s.handler, "OnStart");
    EXPECT_FALSE(s.argument.has_value());
    EXPECT_TRUE(s.interactable);
    EXPECT_EQ(s.label, "New game");
    // Layout y runs up and pixel y down: the button's top edge is at 100 + 80 = 180, so its pixel
    // top is (1280 - 180) * 1.5 = 1650.
    EXPECT_EQ(s.rect, (PixelRect{150, (1280 - 180) * 1.5f, 300, 120}));
    EXPECT_FLOAT_EQ(s.rotation, 0);

    EXPECT_EQ(elements[2].handler, "OnItemButtonClicked");
    EXPECT_EQ(elements[2].argument, 3);
    EXPECT_FALSE(elements[1].interactable);
    EXPECT_EQ(elements[4].kind, InputElement::Kind::Blocker);

    // The hour hand: a drag element turned 30 degrees clockwise about its foot.
    const InputElement& h = elements[0];
    EXPECT_EQ(h.kind, InputElement::Kind::Drag);
    EXPECT_EQ(h.handler, "behaviour");  // Hands is not registered by name
    EXPECT_NEAR(h.rotation, 30, 1e-3);
    EXPECT_NEAR(h.pivot.x, 360 * 1.5f, 1e-3);
    EXPECT_NEAR(h.pivot.y, (1280 - 640) * 1.5f, 1e-3);
    // Size is that of the unturned hand, 20 x 200 times 1.5; `rect` is the box around the turned
    // one.
    EXPECT_NEAR(h.size.x, 30, 1e-3);
    EXPECT_NEAR(h.size.y, 300, 1e-3);
    // The box around it reaches out to the right, where the turned tip is.
    EXPECT_NEAR(h.rect.x + h.rect.width, (360 + 10 * std::cos(0.5236f) + 200 * std::sin(0.5236f)) * 1.5f, 1e-2);

    // Switching a whole group off shows in every element below it.
    page.AddOpacityGroup().SetInteractable(false);
    for (const auto& e : QueryInputElements(tree)) EXPECT_FALSE(e.interactable) << e.path;
}

}  // namespace
}  // namespace larkspur::testing
