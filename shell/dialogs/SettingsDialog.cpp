/*
 * Shows the saved settings when the dialog starts and writes each change back as it is made. For
 * sound, the saved data is written first and the mixer told afterwards, because the mixer reads
 * the mutes from there. The language change goes to the saved data and then to the resources. Most
 * click handlers hold input while they run, and the way back to the title passes its hold on to
 * the navigator.
 */
#include "shell/dialogs/SettingsDialog.h"

#include <any>
#include <string>
#include <string_view>
#include <utility>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "core/DependencyContainer.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "shell/pages/PageActions.h"
#include "shell/view/View.h"
#include "shell/widgets/VolumeSlider.h"

namespace larkspur {

namespace {

// The page name may come as any of three string types, each needing its own exact cast. An empty
// or other parameter counts as not from the title, so the way back is offered.
bool IsFromTitle(const std::any& parameter) {
    if (const auto* s = std::any_cast<std::string>(&parameter)) return *s == PrefabNames::TitlePage;
    if (const auto* s = std::any_cast<std::string_view>(&parameter)) return *s == PrefabNames::TitlePage;
    if (const auto* s = std::any_cast<const char*>(&parameter)) return *s && *s == PrefabNames::TitlePage;
    return false;
}

}  // namespace

void SettingsDialog::Start() {
    ApplyLanguage(Resources().Language());
    if (bgmMute) bgmMute->SetActive(Data().MuteBGM());
    if (soundMute) soundMute->SetActive(Data().MuteSound());
    if (bgmVolume) {
        bgmVolume->SetValue(Data().VolumeBGM());
        // Set after the starting value, so filling the slider cannot run this handler and save;
        // the sound slider below follows the same order and so plays no click.
        bgmVolume->SetChanged([this](int32_t v) {
            Data().SetVolumeBGM(v);
            UpdateMutes();
        });
    }
    if (soundVolume) {
        soundVolume->SetValue(Data().VolumeSound());
        soundVolume->SetChanged([this](int32_t v) {
            Data().SetVolumeSound(v);
            UpdateMutes();
            // The player hears the new level at once.
            Sound().PlaySound(AudioNames::Click);
        });
    }
    Sound().PlaySound(AudioNames::Knock);
    if (backToTitleButton) backToTitleButton->SetActive(!IsFromTitle(Parameter()));
}

Button* SettingsDialog::ButtonOf(Language language) const {
    return language == Language::Japanese ? japanseButton : language == Language::English ? englishButton : nullptr;
}

void SettingsDialog::ApplyLanguage(Language language) {
    // The current language's button is the one that cannot be pressed.
    for (Language l : {Language::Japanese, Language::English})
        if (Button* b = ButtonOf(l)) b->SetInteractable(l != language);
}

void SettingsDialog::OnLanguageButtonClicked(int32_t language) {
    // Checked before the cast, so a wrong number from the template never becomes a Language or
    // reaches the saved data.
    if (language != static_cast<int32_t>(Language::Japanese) && language != static_cast<int32_t>(Language::English)) {
        Logger::LogErrorFormat("settings: there is no language {0}; only 0 (Japanese) and 1 (English)", language);
        return;
    }
    const InputHold hold = Model().HoldInput();
    const auto chosen = static_cast<Language>(language);
    const Language current = Resources().Language();
    // Choosing the current language again saves and reloads nothing.
    if (chosen != current) {
        if (Button* b = ButtonOf(current)) b->SetInteractable(true);
        Data().SetLanguage(chosen);
        Resources().ChangeLanguage(chosen);
    }
    if (Button* b = ButtonOf(chosen)) b->SetInteractable(false);
}

void SettingsDialog::UpdateMutes() {
    // The mixer reads the mutes from the saved game.
    Sound().UpdateMutes();
}

void SettingsDialog::OnBGMButtonClicked() {
    const InputHold hold = Model().HoldInput();
    if (!bgmMute) return;
    // The mute view is itself the switch: its new active state is what gets saved. Without the
    // view, the handler returns before changing anything.
    bgmMute->SetActive(!bgmMute->ActiveSelf());
    Data().SetMuteBGM(bgmMute->ActiveSelf());
    UpdateMutes();
}

void SettingsDialog::OnSoundButtonClicked() {
    const InputHold hold = Model().HoldInput();
    if (!soundMute) return;
    soundMute->SetActive(!soundMute->ActiveSelf());
    Data().SetMuteSound(soundMute->ActiveSelf());
    UpdateMutes();
}

Task<void> SettingsDialog::OnHowToPlayButtonClicked() {
    co_await Navigator().OpenAsync(std::string(PrefabNames::InstructionDialog));
}

void SettingsDialog::OnPlivacyPolicyButtonClicked() {
    const InputHold hold = Model().HoldInput();
    Sound().PlaySound(AudioNames::Click);
    // Coming back from the browser shows no interstitial.
    Advertising().SetIsSkipInterstitial(true);
    PageActions::OpenPrivacyPolicy();
}

void SettingsDialog::OnBackToTitleButtonClicked() {
    // Not const, unlike the other holds, because it is moved into NavigateTo; a hold local to this
    // handler would end on return.
    InputHold hold = Model().HoldInput();
    Model().RestoreItems();
    Sound().StopMusic();
    Advertising().HideBanner();
    CloseWith(std::nullopt);
    // Held on into the page change: the game page below takes no tap on the way out.
    Navigator().NavigateTo(PrefabNames::TitlePage, {}, true, true, std::move(hold));
}

void SettingsDialog::OnCloseButtonClicked() { CloseWith(std::nullopt); }

}  // namespace larkspur
