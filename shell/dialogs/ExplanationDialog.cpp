/*
 * Plays the hint sound when the dialog starts, and closes it without a result.
 */
#include "shell/dialogs/ExplanationDialog.h"

#include "core/names/AudioNames.h"
#include "core/services/ISoundMixer.h"

namespace larkspur {

void ExplanationDialog::Start() { Sound().PlaySound(AudioNames::Hint); }

void ExplanationDialog::OnCloseButtonClicked() { CloseWith(std::nullopt); }

}  // namespace larkspur
