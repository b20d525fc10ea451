/*
 * Shows the stored memos as a row of buttons and draws the chosen one. Button i stands for memo i,
 * so one index runs through items, the stored list and selectedIndex_. Start reveals the buttons
 * that have a memo and picks the first to show, OnSelectButtonClicked moves the highlight, and
 * both end in Preview, which hands the memo's pictures to SceneLayers.
 */
#include "shell/game/MemoDialog.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/names/AudioNames.h"
#include "assets/ResourceProvider.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "shell/game/SceneLayers.h"
#include "shell/view/Image.h"
#include "shell/view/View.h"

namespace larkspur {

// --- MemoItem ---

void MemoItem::Describe(ClassBuilder<MemoItem>& c) {
    c.Field("selected", &MemoItem::selected).Field("button", &MemoItem::button).Field("thumbnail", &MemoItem::thumbnail);
}

bool MemoItem::IsSelected() const { return selected && selected->ActiveSelf(); }

void MemoItem::SetIsSelected(bool value) {
    if (selected && selected->ActiveSelf() != value) selected->SetActive(value);
}

bool MemoItem::IsExists() const { return button && button->ActiveSelf(); }

void MemoItem::SetIsExists(bool value) {
    if (button && button->ActiveSelf() != value) button->SetActive(value);
}

// --- MemoDialog ---

void MemoDialog::Describe(ClassBuilder<MemoDialog>& c) {
    c.Field("backMaterial", &MemoDialog::backMaterial)
        .Field("frontMaterial", &MemoDialog::frontMaterial)
        .Field("items", &MemoDialog::items);
    c.Handler("OnSelectButtonClicked", &MemoDialog::OnSelectButtonClicked)
        .Handler("OnCloseButtonClicked", &MemoDialog::OnCloseButtonClicked);
}

int32_t MemoDialog::FirstMemoIndex(int32_t memoIndex, size_t memoCount) {
    if (memoCount == 0) return -1;
    const int32_t max = DataModel::MaxMemoCount;
    // The ring position is one past the newest memo, so a step back finds it; the inner modulo and
    // the added max first bring a negative position into range. Were max 7, position 3 would give
    // 2 and position 0 would wrap to 6; with only 3 memos stored, slot 6 holds nothing and the
    // last one, 2, is returned.
    const int32_t newest = ((memoIndex % max + max) % max + max - 1) % max;
    if (static_cast<size_t>(newest) < memoCount) return newest;
    return static_cast<int32_t>(memoCount) - 1;
}

void MemoDialog::Start() {
    if (!backMaterial || !frontMaterial)
        throw std::runtime_error("MemoDialog on '" + GetView().Path() + "' has no backMaterial or frontMaterial");
    const auto& memos = Data().Memos();
    // Either list may be the shorter; buttons past this count stay as the template set them.
    const size_t shown = std::min(memos.size(), items.size());
    const int32_t first = FirstMemoIndex(Data().MemoIndex(), memos.size());
    for (size_t i = 0; i < shown; ++i) {
        items[i]->SetIsExists(true);
        if (static_cast<int32_t>(i) == first) items[i]->SetIsSelected(true);
        if (items[i]->thumbnail && !memos[i].empty()) items[i]->thumbnail->SetTexturePath(ResourceProvider::StateImagePath(memos[i].front()));
    }
    Sound().PlaySound(AudioNames::Knock);
    Preview(first);
}

void MemoDialog::OnSelectButtonClicked(int32_t index) {
    const InputHold hold = Model().HoldInput();
    const auto& memos = Data().Memos();
    // A bad index is logged and leaves the highlight and the preview as they were.
    if (index < 0 || static_cast<size_t>(index) >= memos.size() || static_cast<size_t>(index) >= items.size()) {
        Logger::LogErrorFormat("memo dialog: there is no memo {} of {}", index, memos.size());
        return;
    }
    const size_t shown = std::min(memos.size(), items.size());
    for (size_t i = 0; i < shown; ++i) {
        items[i]->SetIsSelected(static_cast<int32_t>(i) == index);
        items[i]->SetIsExists(true);
    }
    Preview(index);
}

void MemoDialog::Preview(int32_t index) {
    const auto& memos = Data().Memos();
    selectedIndex_ = index >= 0 && static_cast<size_t>(index) < memos.size() ? index : -1;
    // Static and empty, so the conditional below yields a reference either way and copies no list;
    // Compose turns it into six Empty layers.
    static const std::vector<StateImage> none;
    SceneLayers::Apply(*backMaterial, *frontMaterial, selectedIndex_ < 0 ? none : memos[static_cast<size_t>(selectedIndex_)]);
}

void MemoDialog::OnCloseButtonClicked() { CloseWith(std::nullopt); }

}  // namespace larkspur
