// A picture shown large: an item from the item bar, a hint picture. The parameter is the picture,
// as a texture (std::shared_ptr<ITexture>) or as its resource path (std::string).
#pragma once

#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Image;

class ImageDialog : public DialogBase {
public:
    Image* preview = nullptr;

    void OnCloseButtonClicked();

    static void Describe(ClassBuilder<ImageDialog>& c) {
        c.Field("preview", &ImageDialog::preview);
        c.Handler("OnCloseButtonClicked", &ImageDialog::OnCloseButtonClicked);
    }

protected:
    void Start() override;
};

}  // namespace larkspur
