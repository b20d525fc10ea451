/*
 * Plays a knock when the dialog starts, and closes it without a result.
 */
#include "shell/dialogs/InstructionDialog.h"

#include "core/names/AudioNames.h"
#include "core/services/ISoundMixer.h"

namespace larkspur {

void InstructionDialog::Start() { Sound().PlaySound(AudioNames::Knock); }

void InstructionDialog::OnCloseButtonClicked() { CloseWith(std::nullopt); }

}  // namespace larkspur
