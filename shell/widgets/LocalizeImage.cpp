#include "shell/widgets/LocalizeImage.h"

#include <string>

#include "core/Logger.h"
#include "core/services/IResourceProvider.h"
#include "shell/view/View.h"

namespace larkspur {

void LocalizeImage::Awake() {
    if (!image) image = GetView().GetImage();
    if (!image) {
        Logger::LogErrorFormat("LocalizeImage on '{0}': the view has no picture to localize", GetView().Path());
        return;
    }
    color_ = image->GetColor();
    Refresh();
    Subscriptions() += Resources().LanguageChanged().Subscribe([this](const Language&) { Refresh(); });
}

void LocalizeImage::Refresh() {
    if (!image) return;
    // The provider has no path for a language until its localized assets are loaded.
    std::string path = Resources().LocalizedTexturePath(resourceKey);
    shown_ = !path.empty();
    image->SetTexture(nullptr);
    image->SetTexturePath(std::move(path));
    // Without a texture an image fills its rectangle; a clear colour keeps it empty instead.
    image->SetColor(shown_ ? color_ : Color{color_.r, color_.g, color_.b, 0});
}

}  // namespace larkspur
