/*
 * Steps a button through its list of looks and shows the chosen one. Clicks and arrows share Step,
 * which plays the sound, moves the index through SetIndex and then notifies the subscribers of
 * clicked_. SetIndex by itself notifies nobody, so a board can restore saved indices without
 * setting off its change handler. Awake resolves the target first, as ApplyLook uses it unchecked.
 */
#include "puzzles/SwitchButtons.h"

#include <stdexcept>

#include "core/services/ISoundMixer.h"
#include "shell/view/View.h"

namespace larkspur {

void SwitchButtonBase::Awake() {
    if (LookCount() == 0) Fail("its list of looks is empty");
    FindTarget();
}

void SwitchButtonBase::Fail(const std::string& problem) const {
    throw std::invalid_argument(ClassName() + " on '" + GetView().Path() + "': " + problem);
}

// An unchanged index returns before ApplyLook, so a fresh button set to 0 keeps what its template
// shows.
void SwitchButtonBase::SetIndex(int32_t index) {
    if (index == index_) return;
    if (index < 0 || static_cast<size_t>(index) >= LookCount())
        throw std::out_of_range(ClassName() + " on '" + GetView().Path() + "': index " + std::to_string(index) +
                                " is outside its " + std::to_string(LookCount()) + " looks");
    index_ = index;
    ApplyLook(static_cast<size_t>(index));
}

void SwitchButtonBase::Step(std::string_view sound, bool forward) {
    if (!isEnabled_) return;
    const auto n = static_cast<int32_t>(LookCount());
    Sound().PlaySound(sound);  // before the look changes, as the player hears the click first
    // Wraps at both ends: with 4 looks, forward from 3 gives 0, and back from 0 gives (0 + 4 - 1)
    // % 4 = 3. Adding n keeps the remainder from going negative.
    SetIndex(forward ? (index_ + 1) % n : (index_ + n - 1) % n);
    // Comes after SetIndex, so that subscribers read the new index.
    clicked_.OnNext(this);
}

void SwitchButtonBase::OnClicked() { Step(clickSoundName_, true); }
void SwitchButtonBase::Next() { Step(nextSoundName_, true); }
void SwitchButtonBase::Prev() { Step(prevSoundName_, false); }

// --- the five looks ---

void SwitchButtonImage::FindTarget() {
    if (!image) image = GetView().GetImage();
    if (!image) Fail("no image to show its pictures in: give it an image or the field 'image'");
}
void SwitchButtonImage::ApplyLook(size_t index) { image->SetTexturePath(images[index]); }

void SwitchButtonText::FindTarget() {
    if (!text) text = GetView().GetLabel();
    if (!text) Fail("no text to show its looks in: give it a text or the field 'text'");
}
void SwitchButtonText::ApplyLook(size_t index) { text->SetText(texts[index]); }
const std::string& SwitchButtonText::Text() const {
    static const std::string none;
    // The static empty string gives the returned reference something lasting to refer to while no
    // label is resolved.
    return text ? text->Text() : none;
}

void SwitchButtonColor::FindTarget() {
    if (!image) image = GetView().GetImage();
    if (!image) Fail("no image to tint: give it an image or the field 'image'");
}
void SwitchButtonColor::ApplyLook(size_t index) { image->SetColor(colors[index]); }

void SwitchButtonAngle::FindTarget() {
    if (!target) target = &GetView();
}
void SwitchButtonAngle::ApplyLook(size_t index) { target->SetRotation(angles[index]); }

void SwitchButtonSize::FindTarget() {
    if (!target) target = &GetView();
}
void SwitchButtonSize::ApplyLook(size_t index) { target->SetSizeDelta(sizes[index]); }

}  // namespace larkspur
