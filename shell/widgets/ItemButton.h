// One slot of the item bar: the picture of the item it holds, and a small enlarge button shown
// while the slot is selected. The game page fills the slots and selects them.
#pragma once

#include <string>

#include "core/Enums.h"
#include "core/async/Task.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Image;
class View;

class ItemButton : public ViewBase {
public:
    View* zoomButton = nullptr;
    Image* image = nullptr;
    larkspur::Item item = larkspur::Item::None;

    larkspur::Item Item() const { return item; }
    // Stores the item and shows its picture.
    void SetItem(larkspur::Item value);
    // Whether the enlarge button shows.
    bool IsSelected() const;
    void SetIsSelected(bool value);

    // Shows the item's picture, or hides the picture of an empty slot.
    void UpdateImage();
    // Opens the item's picture enlarged; once it is closed nothing is selected any more.
    Task<void> OnZoomButtonClicked();

    // Where an item's picture is: "Textures/Items/" and the item's name.
    static std::string PicturePath(larkspur::Item value);

    static void Describe(ClassBuilder<ItemButton>& c) {
        c.Field("zoomButton", &ItemButton::zoomButton);
        c.Field("image", &ItemButton::image);
        c.Field("item", &ItemButton::item);
        c.Handler("OnZoomButtonClicked", &ItemButton::OnZoomButtonClicked);
    }

protected:
    void Awake() override;
};

}  // namespace larkspur
