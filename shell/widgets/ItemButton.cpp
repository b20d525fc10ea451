/*
 * Keeps a slot's picture in step with its item and opens the enlarged picture on request. Awake
 * and SetItem both go through UpdateImage, which is the one place that turns the item into a
 * texture path.
 */
#include "shell/widgets/ItemButton.h"

#include "core/names/PrefabNames.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/services/INavigator.h"
#include "shell/view/View.h"

namespace larkspur {

namespace {
constexpr std::string_view EmptyPicture = "Textures/SubImages/Empty";
}

std::string ItemButton::PicturePath(larkspur::Item value) { return "Textures/Items/" + std::string(EnumName(value)); }

void ItemButton::Awake() {
    if (!image) Logger::LogErrorFormat("ItemButton on '{0}': no image to show the item in", GetView().Path());
    UpdateImage();
}

void ItemButton::SetItem(larkspur::Item value) {
    item = value;
    UpdateImage();
}

bool ItemButton::IsSelected() const { return zoomButton && zoomButton->ActiveSelf(); }

void ItemButton::SetIsSelected(bool value) {
    // Without an enlarge button selection is ignored, and IsSelected stays false.
    if (!zoomButton || zoomButton->ActiveSelf() == value) return;
    zoomButton->SetActive(value);
}

void ItemButton::UpdateImage() {
    if (!image) return;
    const bool has = item != larkspur::Item::None;
    image->SetTexture(nullptr);
    // When the image sits on the slot's own view it stays active, so an empty slot needs a picture
    // path too.
    image->SetTexturePath(has ? PicturePath(item) : std::string(EmptyPicture));
    // The picture usually sits on a child of the slot; hiding the slot itself would hide its frame.
    if (&image->Owner() != &GetView()) image->Owner().SetActive(has);
}

Task<void> ItemButton::OnZoomButtonClicked() {
    if (item == larkspur::Item::None) co_return;
    co_await Navigator().OpenAsync(std::string(PrefabNames::ImageDialog), PicturePath(item));
    // Runs only after the awaited dialog call completes, so the selection lasts while that is
    // pending.
    Model().SetSelectedItem(larkspur::Item::None);
}

}  // namespace larkspur
