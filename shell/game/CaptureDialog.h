// The in-game camera: a shutter closes over the screen and opens again, then the player keeps the
// scene as a memo or discards it. A memo is the scene's list of pictures, not a screenshot; seven
// are kept in a ring, the eighth overwriting the oldest.
#pragma once

#include "core/async/Task.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class View;

class CaptureDialog : public DialogBase, public ISupressCloseSoundDialog {
public:
    static constexpr float CloseSeconds = 0.12f;
    static constexpr float OpenSeconds = 0.18f;
    static constexpr int64_t ClosedMs = 1000;
    static constexpr int64_t InstructionDelayMs = 1000;

    View* UI = nullptr;
    View* Animation = nullptr;
    View* top = nullptr;
    View* bottom = nullptr;

    static void Describe(ClassBuilder<CaptureDialog>& c);

    void OnApplyButtonClicked();
    void OnCloseButtonClicked();
    BackKeyResult OnBackKey(const std::function<void()>& quit) override;

    bool IsShutterRunning() const { return shutterRunning_; }

protected:
    void Start() override;

private:
    Task<void> ShutterAsync();
    void SetBlades(float vertical);

    bool shutterRunning_ = false;
};

}  // namespace larkspur
