#include "puzzles/FloatingSpinButton.h"

#include <stdexcept>

#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

bool IsWithin(const View* v, const View* ancestor) {
    if (!ancestor) return false;
    for (; v; v = v->Parent())
        if (v == ancestor) return true;
    return false;
}

}  // namespace

void FloatingSpinButton::Awake() {
    if (!mainButton || !upButton || !downButton)
        throw std::invalid_argument("FloatingSpinButton on '" + GetView().Path() +
                                    "': the fields 'mainButton', 'upButton' and 'downButton' must all be set");
}

void FloatingSpinButton::Start() {
    if (View* parent = GetView().Parent()) {
        for (size_t i = 0; i < parent->BehaviourCount() && !button_; ++i)
            button_ = dynamic_cast<ISwitchButton*>(&parent->BehaviourAt(i));
    }
    OnDeselect(nullptr);
    // The view tree has no selection of its own: a press on the main button selects it, any other
    // press deselects it, as a tap would move the selection on a phone.
    if (ViewTree* tree = Tree()) {
        Subscriptions() += tree->Input().Pressed().Subscribe([this](const PointerEventData& data) {
            if (IsWithin(data.pressed, mainButton) && !IsWithin(data.pressed, upButton) &&
                !IsWithin(data.pressed, downButton))
                OnSelect();
            else
                OnDeselect(&data);
        });
    }
}

void FloatingSpinButton::ShowArrows(bool show) {
    upButton->SetActive(show);
    downButton->SetActive(show);
}

bool FloatingSpinButton::IsOnOwnButtons(const View* pressed) const {
    return IsWithin(pressed, upButton) || IsWithin(pressed, downButton) || IsWithin(pressed, mainButton);
}

void FloatingSpinButton::OnSelect() {
    if (!isFloating) return;
    ShowArrows(true);
    // In front of its neighbours, so the arrows draw (and take taps) above them.
    if (View* parent = GetView().Parent()) parent->SetAsLastSibling();
}

void FloatingSpinButton::OnDeselect(const PointerEventData* data) {
    if (!isFloating) return;
    if (data && IsOnOwnButtons(data->pressed)) return;
    ShowArrows(false);
}

void FloatingSpinButton::OnUpClicked() {
    if (!button_) return;
    if (button_->IsReversal())
        button_->Prev();
    else
        button_->Next();
}

void FloatingSpinButton::OnDownClicked() {
    if (!button_) return;
    if (button_->IsReversal())
        button_->Next();
    else
        button_->Prev();
}

}  // namespace larkspur
