/*
 * Ties name strings to the classes behind them, so that templates can refer to widgets, pages and
 * dialogs by name. It is one flat run of calls on the caller's registry and keeps nothing itself.
 * The page classes list their fields and handlers in their own Describe.
 */
#include "shell/pages/PageBehaviours.h"

#include "shell/dialogs/ExplanationDialog.h"
#include "shell/dialogs/ImageDialog.h"
#include "shell/dialogs/InstructionDialog.h"
#include "shell/dialogs/MessageDialog.h"
#include "shell/dialogs/SettingsDialog.h"
#include "shell/pages/EndingPage.h"
#include "shell/pages/OpeningPage.h"
#include "shell/pages/OptoutPage.h"
#include "shell/pages/TitlePage.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/widgets/DummyGraphic.h"
#include "shell/widgets/ItemButton.h"
#include "shell/widgets/LocalizeImage.h"
#include "shell/widgets/LocalizeText.h"
#include "shell/widgets/VolumeSlider.h"

namespace larkspur {

void RegisterPageBehaviours(BehaviourRegistry& registry) {
    // The string is what templates refer to, so changing it means changing them too, while the
    // class can be renamed freely as long as the string stays.
    registry.Register<LocalizeText>("LocalizeText");
    registry.Register<LocalizeImage>("LocalizeImage");
    registry.Register<DummyGraphic>("DummyGraphic");
    registry.Register<ItemButton>("ItemButton");
    registry.Register<VolumeSlider>("VolumeSlider");

    registry.Register<TitlePage>("TitlePage");
    registry.Register<OpeningPage>("OpeningPage");
    registry.Register<OptoutPage>("OptoutPage");
    registry.Register<EndingPage>("EndingPage");

    registry.Register<MessageDialog>("MessageDialog");
    registry.Register<SettingsDialog>("SettingsDialog");
    registry.Register<ImageDialog>("ImageDialog");
    registry.Register<InstructionDialog>("InstructionDialog");
    registry.Register<ExplanationDialog>("ExplanationDialog");
}

}  // namespace larkspur
