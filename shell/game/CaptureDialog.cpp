/*
 * Runs the shutter, then lets the player store the scene's pictures as a memo or leave without.
 * Start checks the four template fields and spawns the shutter sequence, which hides UI until its
 * end, so the two button handlers come into play after it. Both close with no result; the memo
 * travels through the data model.
 */
#include "shell/game/CaptureDialog.h"

#include <stdexcept>
#include <string>

#include "core/names/AudioNames.h"
#include "core/async/Scheduler.h"
#include "model/GameModel.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "shell/view/View.h"

namespace larkspur {

namespace {

// Subtracts in 64-bit microseconds and narrows to float afterwards, so a large clock value costs
// the short interval no precision: 60000 gives 0.06.
float SecondsSince(int64_t startUs) {
    return static_cast<float>(Scheduler::Current().Now(TimeBase::Game) - startUs) / 1e6f;
}

}  // namespace

void CaptureDialog::Describe(ClassBuilder<CaptureDialog>& c) {
    c.Field("UI", &CaptureDialog::UI)
        .Field("Animation", &CaptureDialog::Animation)
        .Field("top", &CaptureDialog::top)
        .Field("bottom", &CaptureDialog::bottom);
    c.Handler("OnApplyButtonClicked", &CaptureDialog::OnApplyButtonClicked)
        .Handler("OnCloseButtonClicked", &CaptureDialog::OnCloseButtonClicked);
}

void CaptureDialog::Start() {
    if (!UI || !Animation || !top || !bottom)
        throw std::runtime_error("CaptureDialog on '" + GetView().Path() + "' lacks UI, Animation, top or bottom");
    // Nothing waits for the shutter; the buttons come once it is over.
    Spawn(ShutterAsync(), "Shutter");
}

void CaptureDialog::SetBlades(float vertical) {
    top->SetScale(Vec2{1, vertical});
    bottom->SetScale(Vec2{1, vertical});
}

Task<void> CaptureDialog::ShutterAsync() {
    shutterRunning_ = true;
    UI->SetActive(false);
    Animation->SetActive(true);
    Sound().PlaySound(AudioNames::Camera);

    // The blades close frame by frame; the time each frame took is the clock's, not a guess.
    int64_t start = Scheduler::Current().Now(TimeBase::Game);
    // The scale follows elapsed time, not a frame count: 0.06 s into the 0.12 s close gives 0.5.
    // The last frame drawn can fall short of full, hence the exact 1 set after the loop.
    for (float t = 0; t < CloseSeconds; t = SecondsSince(start)) {
        SetBlades(t / CloseSeconds);
        co_await NextFrame();
    }
    SetBlades(1);

    co_await Delay(ClosedMs);

    start = Scheduler::Current().Now(TimeBase::Game);
    // Counts down what is left of 0.18 s: 0.045 s in, t is 0.135 and the scale 0.75.
    for (float t = OpenSeconds; t > 0; t = OpenSeconds - SecondsSince(start)) {
        SetBlades(t / OpenSeconds);
        co_await NextFrame();
    }
    SetBlades(0);
    Animation->SetActive(false);

    if (!Data().SeeCameraInstruction()) {
        co_await Delay(InstructionDelayMs);
        co_await Navigator().OpenMessageAsync(LocalizeResource::CameraInstruction);
        // Set once the message has been awaited, so a sequence cut short before that leaves the
        // instruction due again.
        Data().SetSeeCameraInstruction(true);
    }
    UI->SetActive(true);
    shutterRunning_ = false;
}

void CaptureDialog::OnApplyButtonClicked() {
    const InputHold hold = Model().HoldInput();
    Sound().PlaySound(AudioNames::Click);

    DataModel& data = Data();
    Memo memo = Model().CurrentState().GetImages();
    auto& memos = data.Memos();
    // With six memos and the index at 6 the memo is appended and the index wraps to 0; the next
    // one replaces memos[0].
    const int32_t index = data.MemoIndex();
    // A ring of seven: the slot after the newest is overwritten once all seven are taken.
    if (index >= 0 && static_cast<size_t>(index) < memos.size())
        memos[static_cast<size_t>(index)] = std::move(memo);
    else
        memos.push_back(std::move(memo));
    data.SetMemoIndex((index + 1) % DataModel::MaxMemoCount);
    data.SaveMemos();

    CloseWith(std::nullopt);
}

void CaptureDialog::OnCloseButtonClicked() {
    CloseWith(std::nullopt);
    Sound().PlaySound(AudioNames::Close);
}

BackKeyResult CaptureDialog::OnBackKey(const std::function<void()>& quit) {
    // Its own close sound, as from its button.
    BackKeyResult result = DialogBase::OnBackKey(quit);
    if (result.action == BackKeyResult::Action::ClosedDialog) Sound().PlaySound(AudioNames::Close);
    return result;
}

}  // namespace larkspur
