/*
 * Builds small prefabs from JSON text and checks the item slot and DummyGraphic through what a
 * player would notice: active views, texture paths, draw calls and the effect of taps. The
 * ItemButton tests share a fixture whose slot starts empty and has been through one frame. The
 * enlarge test follows a tap from the slot to the navigator's dialog and, after closing, back to
 * the model's selection. The DummyGraphic tests each build their own world and place the cover
 * after the view it should lie over.
 */
#include <gtest/gtest.h>

#include "core/names/PrefabNames.h"
#include "model/GameModel.h"
#include "shell/view/Image.h"
#include "shell/widgets/DummyGraphic.h"
#include "shell/widgets/ItemButton.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

// One slot as the item bar lays it out: the frame, the item's picture, the enlarge button.
constexpr const char* kSlot = R"({
  "name": "Slot", "rect": {"anchor": [0.5, 0.5], "size": [96, 96]},
  "image": {"texture": "Textures/UI/ItemSlot"},
  "behaviours": [{"class": "ItemButton", "fields": {"zoomButton": "Zoom", "image": "Picture", "item": "None"}}],
  "children": [
    {"name": "Picture", "rect": {"offsetMin": [11, 12], "offsetMax": [-11, -10]}, "image": {}},
    {"name": "Zoom", "active": false, "rect": {"anchor": [1, 1], "size": [48, 48]},
     "image": {"texture": "Textures/UI/ButtonZoom"}, "button": {"handler": "OnZoomButtonClicked"}}
  ]})";

class ItemButtonTest : public ::testing::Test {
protected:
    // The prefab text has to be loaded under its path before Instantiate can find it. The frame at
    // the end lets the new slot settle before a test looks at it.
    ItemButtonTest() {
        w.library.LoadFromText("Prefabs/Test/Slot", kSlot);
        slot = &w.library.Instantiate("Prefabs/Test/Slot", w.tree.Root());
        button = slot->GetBehaviour<ItemButton>();
        w.Frame();
    }
    // Looked up by name below the slot, which also finds a view that is inactive, as the picture
    // of an empty slot is.
    View& Picture() { return PageWorld::Find(*slot, "Picture"); }
    View& Zoom() { return PageWorld::Find(*slot, "Zoom"); }

    PageWorld w;
    // Neither pointer owns anything: the view and its behaviour live in the tree inside w.
    View* slot = nullptr;
    ItemButton* button = nullptr;
};

TEST_F(ItemButtonTest, AnEmptySlotShowsNoPictureAndNoEnlargeButton) {
    EXPECT_EQ(button->Item(), Item::None);
    EXPECT_FALSE(Picture().ActiveSelf());
    // The prefab gives the picture no texture, so this path was set by the widget. The picture is
    // both hidden and blanked.
    EXPECT_EQ(Picture().GetImage()->TexturePath(), "Textures/SubImages/Empty");
    EXPECT_FALSE(button->IsSelected());
    EXPECT_FALSE(Zoom().ActiveSelf());
}

TEST_F(ItemButtonTest, AnItemShowsItsPictureUntilTheSlotIsEmptiedAgain) {
    button->SetItem(Item::Carrot);
    EXPECT_TRUE(Picture().ActiveSelf());
    EXPECT_EQ(Picture().GetImage()->TexturePath(), "Textures/Items/Carrot");
    // One item replaces another directly, without passing through None.
    button->SetItem(Item::HourHand);
    EXPECT_EQ(Picture().GetImage()->TexturePath(), "Textures/Items/HourHand");
    button->SetItem(Item::None);
    EXPECT_FALSE(Picture().ActiveSelf());
    EXPECT_EQ(ItemButton::PicturePath(Item::Grail), "Textures/Items/Grail");
}

TEST_F(ItemButtonTest, SelectingShowsTheEnlargeButton) {
    button->SetIsSelected(true);
    EXPECT_TRUE(button->IsSelected());
    EXPECT_TRUE(Zoom().ActiveSelf());
    // Selecting a selected slot again must keep the button shown; a toggle would hide it here.
    button->SetIsSelected(true);
    EXPECT_TRUE(Zoom().ActiveSelf());
    button->SetIsSelected(false);
    EXPECT_FALSE(Zoom().ActiveSelf());
}

TEST_F(ItemButtonTest, EnlargingOpensThePictureAndLeavesNothingSelectedOnceItIsClosed) {
    w.world.NewGame();
    w.world.model->AddItem(Item::Carrot);
    // The slot stands alone without an item bar, so the test puts the model and the widget into
    // the same state by hand.
    w.world.model->SetSelectedItem(Item::Carrot);
    button->SetItem(Item::Carrot);
    button->SetIsSelected(true);

    // The tap can land because selecting the slot has made the enlarge button active; in the
    // prefab it starts inactive.
    w.Tap(Zoom());
    ASSERT_EQ(w.navigator.dialogs.size(), 1u);
    EXPECT_EQ(w.navigator.dialogs[0].path, PrefabNames::ImageDialog);
    // The any_cast needs the exact type: a parameter passed as a const char* or string_view would
    // throw here.
    EXPECT_EQ(std::any_cast<std::string>(w.navigator.dialogs[0].parameter), "Textures/Items/Carrot");
    w.Frame();
    View& dialog = *w.navigator.OpenDialogs().at(0);
    EXPECT_EQ(PageWorld::Find(dialog, "Panel/Preview").GetImage()->TexturePath(), "Textures/Items/Carrot");
    EXPECT_EQ(w.world.model->SelectedItem(), Item::Carrot) << "still selected while the picture is open";

    w.Tap(PageWorld::Find(dialog, "Panel/Close"));
    // Closing the dialog and resuming the code that waits for it take time, so the selection is
    // checked two frames later.
    w.Frames(2);
    EXPECT_EQ(w.world.model->SelectedItem(), Item::None);
}

TEST(DummyGraphicTest, IsInvisibleButStopsTouchesFromReachingWhatLiesBelow) {
    PageWorld w;
    int clicks = 0;
    w.library.LoadFromText("Prefabs/Test/Cover", R"({"name": "Cover",
        "behaviours": [{"class": "DummyGraphic"}]})");
    View& below = w.tree.Root().CreateChild("Below");
    below.AddImage().SetCatchesTouches(true);
    below.GetImage()->SetColor({1, 1, 1, 0});  // so whatever is drawn is the cover
    below.AddButton().SetHandler("OnBelow", [&] { ++clicks; });
    // Added to the root after Below, so it lies on top and is the first to meet a touch.
    View& cover = w.library.Instantiate("Prefabs/Test/Cover", w.tree.Root());
    w.Frame();
    // A fill with zero alpha is accepted, since it shows nothing; one visible fill fails the test.
    for (const auto& call : w.Draw())
        if (call.kind == DrawCall::Kind::Fill && call.color.a > 0) ADD_FAILURE() << "the cover was drawn";
    w.TapAt({360, 640});
    EXPECT_EQ(clicks, 0);

    cover.Destroy();
    // The destroyed cover has to be gone before the next touch is routed.
    w.Frame();
    w.TapAt({360, 640});
    // The same point now reaches the button, which proves that the cover had stopped the first tap
    // and not a badly placed view.
    EXPECT_EQ(clicks, 1);
}

TEST(DummyGraphicTest, DrawsItsColourWhichCodeCanChange) {
    PageWorld w;
    w.library.LoadFromText("Prefabs/Test/Fade", R"({"name": "Fade", "image": {"color": "#000000FF"},
        "behaviours": [{"class": "DummyGraphic"}]})");
    View& fade = w.library.Instantiate("Prefabs/Test/Fade", w.tree.Root());
    auto& graphic = *fade.GetBehaviour<DummyGraphic>();
    w.Frame();
    auto calls = w.Draw();
    // The prefab has both an image and a DummyGraphic, yet the box must be painted once. Painted
    // twice, a half transparent colour would come out too dark.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, DrawCall::Kind::Fill);
    EXPECT_EQ(calls[0].color, (Color{0, 0, 0, 1}));

    // The test runs no frame between this call and the draw, so the new colour must take effect at
    // the next draw.
    graphic.SetColor({0, 0, 0, 0.5f});
    EXPECT_EQ(graphic.GetColor(), (Color{0, 0, 0, 0.5f}));
    calls = w.Draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].color.a, 0.5f);
}

TEST(DummyGraphicTest, WithoutRaycastTargetTouchesPassThrough) {
    PageWorld w;
    int clicks = 0;
    View& below = w.tree.Root().CreateChild("Below");
    below.AddImage().SetCatchesTouches(true);
    below.AddButton().SetHandler("OnBelow", [&] { ++clicks; });
    // Compare the Cover prefab above, which leaves raycastTarget out and blocks the touch.
    w.library.LoadFromText("Prefabs/Test/Glass", R"({"name": "Glass",
        "behaviours": [{"class": "DummyGraphic", "fields": {"raycastTarget": false}}]})");
    w.library.Instantiate("Prefabs/Test/Glass", w.tree.Root());
    w.Frame();
    w.TapAt({360, 640});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace larkspur::testing
