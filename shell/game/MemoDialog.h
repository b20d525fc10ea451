// The memo viewer: a row of up to seven memo buttons and a preview of the chosen memo, drawn with
// the same six layers as the game page.
#pragma once

#include <vector>

#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Image;
class View;

// One memo button: its highlight and the button itself, each shown only while it applies.
class MemoItem : public ViewBase {
public:
    View* selected = nullptr;
    View* button = nullptr;
    // A small picture of the memo's scene on the button, when the template has one.
    Image* thumbnail = nullptr;

    static void Describe(ClassBuilder<MemoItem>& c);

    bool IsSelected() const;
    void SetIsSelected(bool value);
    bool IsExists() const;
    void SetIsExists(bool value);
};

class MemoDialog : public DialogBase {
public:
    View* backMaterial = nullptr;
    View* frontMaterial = nullptr;
    std::vector<MemoItem*> items;

    static void Describe(ClassBuilder<MemoDialog>& c);

    void OnSelectButtonClicked(int32_t index);
    void OnCloseButtonClicked();

    // The memo in the preview; -1 when there is none.
    int32_t SelectedIndex() const { return selectedIndex_; }
    // The memo shown first: the newest, by the ring position. When the saved ring position names
    // no stored memo (it is not reset by a new game), the last stored memo, the newest appended,
    // is taken instead; the saved position itself is left alone.
    static int32_t FirstMemoIndex(int32_t memoIndex, size_t memoCount);

protected:
    void Start() override;

private:
    void Preview(int32_t index);

    int32_t selectedIndex_ = -1;
};

}  // namespace larkspur
