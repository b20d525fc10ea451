/*
 * Fills the preview from the dialog's parameter, plays a knock, and closes without a result.
 */
#include "shell/dialogs/ImageDialog.h"

#include <memory>
#include <string>
#include <string_view>

#include "core/names/AudioNames.h"
#include "core/services/ISoundMixer.h"
#include "platform/IRenderer.h"
#include "shell/view/Image.h"

namespace larkspur {

void ImageDialog::Start() {
    const std::any& p = Parameter();
    if (preview) {
        // A cast matches only the exact type stored, so each accepted form needs its own branch; a
        // parameter of another type leaves the template's picture in place.
        if (const auto* texture = std::any_cast<std::shared_ptr<ITexture>>(&p)) {
            preview->SetTexture(*texture);
        } else if (const auto* path = std::any_cast<std::string>(&p)) {
            preview->SetTexture(nullptr);
            preview->SetTexturePath(*path);
        } else if (const auto* view = std::any_cast<std::string_view>(&p)) {
            preview->SetTexture(nullptr);
            preview->SetTexturePath(std::string(*view));
        }
    }
    Sound().PlaySound(AudioNames::Knock);
}

void ImageDialog::OnCloseButtonClicked() { CloseWith(std::nullopt); }

}  // namespace larkspur
