// A button that steps through a fixed list of looks (a picture, a letter, a colour, an angle or a
// size). Boards read only the index, or the text of a letter button, and never the looks.
#pragma once

#include <cstdint>
#include <string>

#include "core/Subject.h"

namespace larkspur {

class ISwitchButton {
public:
    virtual ~ISwitchButton() = default;

    virtual int32_t Index() const = 0;
    // Shows another entry without a sound or a publication (restoring saved input). Writing the
    // index it already has leaves the look as it is.
    virtual void SetIndex(int32_t index) = 0;
    // Receives the button itself after every step.
    virtual Subject<ISwitchButton*>& Clicked() = 0;

    virtual const std::string& ClickSoundName() const = 0;
    virtual void SetClickSoundName(std::string path) = 0;
    virtual const std::string& NextSoundName() const = 0;
    virtual void SetNextSoundName(std::string path) = 0;
    virtual const std::string& PrevSoundName() const = 0;
    virtual void SetPrevSoundName(std::string path) = 0;
    // When false every step does nothing. (Not the behaviour's lifecycle state.)
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;

    // Steps forward; a tap on the button itself.
    virtual void OnClicked() = 0;
    // Whether the floating arrows are swapped.
    virtual bool IsReversal() const = 0;
    virtual void Next() = 0;
    virtual void Prev() = 0;
};

}  // namespace larkspur
