// The hint dialog: the free text hint of the cat, and a grid of hint pictures: the one for the
// puzzle the player faces now, then every picture unlocked before, in the order of unlocking.
#pragma once

#include <vector>

#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class HintImageButton;
class View;

class HintDialog : public DialogBase {
public:
    // The grid: a picture button is at most this big, with this much room around it.
    static constexpr float ButtonSize = 240.0f;
    static constexpr float ButtonGap = 20.0f;

    View* container = nullptr;

    static void Describe(ClassBuilder<HintDialog>& c);

    Task<void> OnSeeMessageHintButtonClicked();
    void OnCloseButtonClicked();

    // The picture buttons, in the order shown.
    const std::vector<HintImageButton*>& Buttons() const { return buttons_; }

protected:
    void Start() override;

private:
    void Arrange();

    std::vector<HintImageButton*> buttons_;
};

}  // namespace larkspur
