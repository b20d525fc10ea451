// A pair of arrows that float above a selected switch button and step it backward or forward. It
// sits on a child of the switch button's view; the arrows show when the button is pressed and hide
// when a press lands anywhere but on the button or its arrows.
#pragma once

#include "puzzles/ISwitchButton.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

class View;

class FloatingSpinButton final : public ViewBase {
public:
    View* mainButton = nullptr;
    View* upButton = nullptr;
    View* downButton = nullptr;
    bool isFloating = true;

    static void Describe(ClassBuilder<FloatingSpinButton>& c) {
        c.Field("mainButton", &FloatingSpinButton::mainButton);
        c.Field("upButton", &FloatingSpinButton::upButton);
        c.Field("downButton", &FloatingSpinButton::downButton);
        c.Field("isFloating", &FloatingSpinButton::isFloating);
        c.Handler("OnUpClicked", &FloatingSpinButton::OnUpClicked);
        c.Handler("OnDownClicked", &FloatingSpinButton::OnDownClicked);
    }

    // The button being stepped: the switch button on the parent view, found on the first frame.
    ISwitchButton* Button() const { return button_; }

    void OnSelect();
    // `data` is the press that moved the selection away, or null when there was none.
    void OnDeselect(const PointerEventData* data);
    void OnUpClicked();
    void OnDownClicked();

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowArrows(bool show);
    bool IsOnOwnButtons(const View* pressed) const;

    ISwitchButton* button_ = nullptr;
};

}  // namespace larkspur
