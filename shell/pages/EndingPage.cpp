/*
 * Runs the ending screen. Start spawns one delayed sequence that swaps the music for a sound,
 * fills in the hint count and sets the navigator's shared transition. The button handlers do not
 * depend on that sequence; they open dialogs or pass on to PageActions.
 */
#include "shell/pages/EndingPage.h"

#include <string>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "core/async/Scheduler.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "core/services/TransitionViewBase.h"
#include "save/DataModel.h"
#include "shell/pages/PageActions.h"
#include "shell/widgets/LocalizeText.h"

namespace larkspur {

size_t EndingPage::HintCount() { return Data().UnlockHints().size() + Data().ConfirmHints().size(); }

void EndingPage::Start() { Spawn(ShowAsync(), "ending"); }

Task<void> EndingPage::ShowAsync() {
    co_await Delay(ShowDelayMs);
    Sound().StopMusic();
    Sound().PlaySound(AudioNames::Dora);
    if (hintCountText) {
        const size_t n = HintCount();
        // Zero has its own text and clears the parameters; 3 unlocked and 2 confirmed hints would
        // pass "5" to the format.
        if (n == 0) {
            hintCountText->SetResourceKey(LocalizeResource::ClearWithoutHints);
            hintCountText->SetParameters({});
        } else {
            hintCountText->SetResourceKey(LocalizeResource::ClearWithHintsFormat);
            hintCountText->SetParameters({std::to_string(n)});
        }
        hintCountText->Refresh();
    }
    // The transition belongs to the navigator, so these values outlast this page and apply to
    // later page changes until something sets them again.
    auto& transition = Navigator().Transition();
    transition.SetColor(TransitionColor());
    transition.SetDuration(TransitionDuration);
}

Task<void> EndingPage::OnSettingsButtonClicked() {
    // No parameter: the dialog offers the way back to the title.
    co_await Navigator().OpenAsync(std::string(PrefabNames::SettingsDialog));
}

Task<void> EndingPage::OnLastPuzzleKeywordButtonClicked() {
    co_await Navigator().OpenAsync(std::string(PrefabNames::ExplanationDialog));
}

void EndingPage::OnOtherAppsButtonClicked() { PageActions::OpenOtherApps(); }

Task<void> EndingPage::OnShareButtonClicked() { co_await PageActions::ShareAsync(true); }

void EndingPage::OnReviewButtonClicked() { PageActions::OpenReview(); }

}  // namespace larkspur
