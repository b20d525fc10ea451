// The settings: display language, music and sound switches with their volumes, how to play, the privacy policy, and
// the way back to the title (not offered when opened from the pages before the game). Every change
// is saved at once.
#pragma once

#include <cstdint>

#include "core/Enums.h"
#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Button;
class View;
class VolumeSlider;

class SettingsDialog : public DialogBase {
public:
    Button* englishButton = nullptr;
    Button* japanseButton = nullptr;
    // Kept hidden: the game has only Japanese and English.
    Button* chineseButton = nullptr;
    Button* koreanButton = nullptr;
    View* bgmMute = nullptr;
    View* soundMute = nullptr;
    View* backToTitleButton = nullptr;
    // Beside the mutes, which keep their meaning: a muted player stays silent at any volume.
    VolumeSlider* bgmVolume = nullptr;
    VolumeSlider* soundVolume = nullptr;

    // 0 Japanese, 1 English.
    void OnLanguageButtonClicked(int32_t language);
    void OnBGMButtonClicked();
    void OnSoundButtonClicked();
    Task<void> OnHowToPlayButtonClicked();
    void OnPlivacyPolicyButtonClicked();
    void OnBackToTitleButtonClicked();
    void OnCloseButtonClicked();

    static void Describe(ClassBuilder<SettingsDialog>& c) {
        c.Field("englishButton", &SettingsDialog::englishButton);
        c.Field("japanseButton", &SettingsDialog::japanseButton);
        c.Field("chineseButton", &SettingsDialog::chineseButton);
        c.Field("koreanButton", &SettingsDialog::koreanButton);
        c.Field("bgmMute", &SettingsDialog::bgmMute);
        c.Field("soundMute", &SettingsDialog::soundMute);
        c.Field("backToTitleButton", &SettingsDialog::backToTitleButton);
        c.Field("bgmVolume", &SettingsDialog::bgmVolume);
        c.Field("soundVolume", &SettingsDialog::soundVolume);
        c.Handler("OnLanguageButtonClicked", &SettingsDialog::OnLanguageButtonClicked);
        c.Handler("OnBGMButtonClicked", &SettingsDialog::OnBGMButtonClicked);
        c.Handler("OnSoundButtonClicked", &SettingsDialog::OnSoundButtonClicked);
        c.Handler("OnHowToPlayButtonClicked", &SettingsDialog::OnHowToPlayButtonClicked);
        c.Handler("OnPlivacyPolicyButtonClicked", &SettingsDialog::OnPlivacyPolicyButtonClicked);
        c.Handler("OnBackToTitleButtonClicked", &SettingsDialog::OnBackToTitleButtonClicked);
        c.Handler("OnCloseButtonClicked", &SettingsDialog::OnCloseButtonClicked);
    }

protected:
    void Start() override;

private:
    Button* ButtonOf(Language language) const;
    // Marks the button of `language` as the active one.
    void ApplyLanguage(Language language);
    void UpdateMutes();
};

}  // namespace larkspur
