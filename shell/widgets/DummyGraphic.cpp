/*
 * Gives a view an image that serves as a plain coloured surface, created on first use by Awake or
 * by an earlier SetColor.
 */
#include "shell/widgets/DummyGraphic.h"

#include "shell/view/View.h"

namespace larkspur {

void DummyGraphic::Awake() { Graphic(); }

Image& DummyGraphic::Graphic() {
    if (!graphic_) {
        // Must be read before AddImage, or a template's own colour would be replaced by the clear
        // default.
        const bool hadImage = GetView().GetImage() != nullptr;
        graphic_ = &GetView().AddImage();
        if (!hadImage) graphic_->SetColor(Color{1, 1, 1, 0});
        // Only the colour is drawn.
        graphic_->SetTexture(nullptr);
        graphic_->SetTexturePath({});
        graphic_->SetCatchesTouches(raycastTarget);
    }
    return *graphic_;
}

Color DummyGraphic::GetColor() const { return graphic_ ? graphic_->GetColor() : Color{1, 1, 1, 0}; }

void DummyGraphic::SetColor(const Color& color) { Graphic().SetColor(color); }

}  // namespace larkspur
