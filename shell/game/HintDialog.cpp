/*
 * Shows one picture button per available hint and a button for a message hint. Start gathers the
 * hints from the model and the saved unlocks, creates a button for each, and lays them out once
 * all exist, because the cell size depends on their count. The message handler notes the hint as
 * read before it opens the message.
 */
#include "shell/game/HintDialog.h"

#include <algorithm>
#include <stdexcept>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "shell/game/GameResources.h"
#include "shell/game/HintImageButton.h"
#include "shell/view/View.h"

namespace larkspur {

void HintDialog::Describe(ClassBuilder<HintDialog>& c) {
    c.Field("container", &HintDialog::container);
    c.Handler("OnSeeMessageHintButtonClicked", &HintDialog::OnSeeMessageHintButtonClicked)
        .Handler("OnCloseButtonClicked", &HintDialog::OnCloseButtonClicked);
}

void HintDialog::Start() {
    if (!container) throw std::runtime_error("HintDialog on '" + GetView().Path() + "' has no container");
    OrderedSet<HintImage> hints = Model().GetUnveilHints();
    for (HintImage unlocked : Data().UnlockHints()) hints.Add(unlocked);
    for (HintImage hint : hints) {
        View& view = InstantiatePrefab(PrefabNames::HintImageButton, *container);
        auto* button = view.GetBehaviour<HintImageButton>();
        if (!button)
            throw std::runtime_error(std::string(PrefabNames::HintImageButton) + " has no HintImageButton on its root");
        button->SetHint(hint);
        buttons_.push_back(button);
    }
    Arrange();
    Sound().PlaySound(AudioNames::Knock);
}

// Rows from the top of the container, centred: one picture at full size, more in up to four
// columns, shrunk so that all of them fit.
void HintDialog::Arrange() {
    const size_t n = buttons_.size();
    // With no buttons rows would come out as 0 and the height would be divided by it.
    if (n == 0) return;
    const size_t columns = n == 1 ? 1 : n <= 4 ? 2 : n <= 9 ? 3 : 4;
    // Rounds up, so a part-filled row still counts: five hints in three columns need two rows.
    const size_t rows = (n + columns - 1) / columns;
    const Vec2 room = container->LocalRect().size;
    const float full = ButtonSize + ButtonGap;
    // The tightest limit wins: for three columns and two rows, a 600 by 500 container allows 200
    // across and 250 down, so the cell is 200 unless full is smaller.
    const float cell = std::min({full, room.x / static_cast<float>(columns), room.y / static_cast<float>(rows)});
    // A full cell gives exactly 1; the lower bound keeps the scale positive when the cell is
    // smaller than the gap.
    const float scale = std::clamp((cell - ButtonGap) / ButtonSize, 0.1f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        View& v = buttons_[i]->GetView();
        // Offsets are centred on zero: -1, 0, 1 for three columns, -0.5 and 0.5 for two.
        const float column = static_cast<float>(i % columns) - (static_cast<float>(columns) - 1) / 2;
        const float row = static_cast<float>(i / columns);
        v.SetAnchors({0.5f, 1}, {0.5f, 1});
        v.SetPivot({0.5f, 0.5f});
        v.SetSizeDelta({ButtonSize, ButtonSize});
        v.SetScale(scale);
        v.SetAnchoredPosition({column * cell, -(row + 0.5f) * cell});
    }
}

Task<void> HintDialog::OnSeeMessageHintButtonClicked() {
    // A local of the coroutine, so the hold lasts until the awaited message is done.
    const InputHold hold = Model().HoldInput();
    Sound().PlaySound(AudioNames::Meow2);
    const LocalizeResource hint = Model().GetMessageHint();
    // Read hints count on the ending page; "look around more" is no hint of its own.
    if (hint != LocalizeResource::HintNeedMove) {
        Data().ConfirmHints().Add(hint);
        Data().SaveConfirmHints();
    }
    co_await Navigator().OpenMessageAsync(Model().GetMessageHint());
}

void HintDialog::OnCloseButtonClicked() { CloseWith(std::nullopt); }

}  // namespace larkspur
