#include "shell/game/HintImageButton.h"

#include <string>
#include <vector>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "assets/ResourceProvider.h"
#include "core/async/Scheduler.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "platform/native/INetworkReachability.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "shell/game/GameResources.h"
#include "shell/view/Image.h"
#include "shell/view/View.h"

namespace larkspur {

namespace {

// The music is silent while a video plays, and afterwards the saved mutes apply again, whatever
// the video's end.
class MusicMutedWhileVideo {
public:
    MusicMutedWhileVideo() : mixer_(&DependencyObject::Sound()) { mixer_->SetMusicMute(true); }
    ~MusicMutedWhileVideo() {
        try {
            if (CachedService<DataModel>()) mixer_->UpdateMutes();
        } catch (...) {
            // never out of a destructor
        }
    }
    MusicMutedWhileVideo(const MusicMutedWhileVideo&) = delete;
    MusicMutedWhileVideo& operator=(const MusicMutedWhileVideo&) = delete;

private:
    ISoundMixer* mixer_;
};

bool IsNetworkReachable() {
    return RequiredService<INetworkReachability>("INetworkReachability").IsNetworkReachable();
}

}  // namespace

void HintImageButton::Describe(ClassBuilder<HintImageButton>& c) {
    c.Field("unlocked", &HintImageButton::unlocked).Field("image", &HintImageButton::image).Field("hint", &HintImageButton::hint);
    c.Handler("OnClicked", &HintImageButton::OnClicked);
}

void HintImageButton::SetHint(HintImage value) {
    hint = value;
    UpdateImage();
}

void HintImageButton::UpdateImage() {
    isUnlocked_ = hint != HintImage::None && Data().UnlockHints().Contains(hint);
    // A locked button shows the transparent scene picture, so the padlock below shows through.
    if (image) image->SetTexturePath(isUnlocked_ ? HintImagePath(hint) : ResourceProvider::StateImagePath(StateImage::Empty));
    if (unlocked) unlocked->SetActive(isUnlocked_);
}

Task<void> HintImageButton::OnClicked() {
    InputHold hold = Model().HoldInput();
    if (hint == HintImage::None) co_return;
    DataModel& data = Data();

    // The first time ever, the player is told that a picture costs a video; input is on while
    // they answer, and off again for the unlocking.
    if (data.UnlockHints().empty()) {
        hold.Release();
        std::vector<LocalizeResource> options{LocalizeResource::Yes, LocalizeResource::No};
        const auto answer = co_await Navigator().OpenMessageAsync(LocalizeResource::MovieAdInstruction, options);
        if (answer != 0) co_return;
        hold = Model().HoldInput();
    }

    if (!data.UnlockHints().Contains(hint)) {
        if (!co_await UnlockAsync()) co_return;
        data.UnlockHints().Add(hint);
        data.SaveUnlockHints();
        Sound().PlaySound(AudioNames::Hint);
    }

    co_await Navigator().OpenAsync(std::string(PrefabNames::ImageDialog), HintImagePath(hint));
    UpdateImage();
}

Task<bool> HintImageButton::UnlockAsync() {
    AdvertisingService& ads = Advertising();
    if (ads.IsMovieRewardLoaded()) {
        MusicMutedWhileVideo muted;
        const bool rewarded = co_await ads.ShowMovieAsync(true);
        co_return rewarded;  // closed before the reward: nothing unlocked, nothing said
    }
    if (IsNetworkReachable()) {
        co_await Navigator().OpenMessageAsync(LocalizeResource::MovieNotFound);
        co_await Delay(FreeHintPauseMs);
        co_return true;
    }
    co_await Navigator().OpenMessageAsync(LocalizeResource::CanNotPlayMovieOffline);
    co_return false;
}

}  // namespace larkspur
