// A picture bound to a localized picture key (the title lettering): it shows the current
// language's picture once the localized assets are loaded, and follows every change of language.
#pragma once

#include "core/Color.h"
#include "core/Enums.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Image;

class LocalizeImage : public ViewBase {
public:
    LocalizeResource resourceKey = LocalizeResource::Title;
    // The picture element; the view's own when the template names none.
    Image* image = nullptr;

    void Refresh();
    // Whether a picture is shown (false until the localized assets are loaded).
    bool HasPicture() const { return shown_; }

    static void Describe(ClassBuilder<LocalizeImage>& c) {
        c.Field("resourceKey", &LocalizeImage::resourceKey);
        c.Field("image", &LocalizeImage::image);
    }

protected:
    void Awake() override;

private:
    Color color_;  // the template's tint, given back once there is a picture
    bool shown_ = false;
};

}  // namespace larkspur
