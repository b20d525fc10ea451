// The ending page: after a moment the music stops, the clear jingle plays and the page tells how
// many hints the player needed; the last keyword's explanation, settings, store and share buttons.
#pragma once

#include "core/Color.h"
#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class LocalizeText;

class EndingPage : public NavigatableBase {
public:
    static constexpr int64_t ShowDelayMs = 1000;
    // The page transition the ending sequence replaced, given back.
    static constexpr float TransitionDuration = 0.4f;
    static Color TransitionColor() { return *Color::FromHtml("#101010FF"); }

    LocalizeText* hintCountText = nullptr;

    Task<void> OnSettingsButtonClicked();
    Task<void> OnLastPuzzleKeywordButtonClicked();
    void OnOtherAppsButtonClicked();
    Task<void> OnShareButtonClicked();
    void OnReviewButtonClicked();

    // The hint pictures unlocked plus the message hints confirmed.
    static size_t HintCount();

    static void Describe(ClassBuilder<EndingPage>& c) {
        c.Field("hintCountText", &EndingPage::hintCountText);
        c.Handler("OnSettingsButtonClicked", &EndingPage::OnSettingsButtonClicked);
        c.Handler("OnLastPuzzleKeywordButtonClicked", &EndingPage::OnLastPuzzleKeywordButtonClicked);
        c.Handler("OnOtherAppsButtonClicked", &EndingPage::OnOtherAppsButtonClicked);
        c.Handler("OnShareButtonClicked", &EndingPage::OnShareButtonClicked);
        c.Handler("OnReviewButtonClicked", &EndingPage::OnReviewButtonClicked);
    }

protected:
    void Start() override;

private:
    Task<void> ShowAsync();
};

}  // namespace larkspur
