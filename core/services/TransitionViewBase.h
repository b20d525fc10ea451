// The full-screen cover the navigator fades between pages.
#pragma once

#include "core/Color.h"
#include "core/async/Task.h"

namespace larkspur {

class TransitionViewBase {
public:
    virtual ~TransitionViewBase() = default;
    virtual void SetColor(const Color& color) = 0;
    virtual void SetDuration(float seconds) = 0;
    virtual void HideImmediately() = 0;   // cover at once
    virtual Task<void> HideAsync() = 0;   // fade to covered
    virtual Task<void> ShowAsync() = 0;   // fade to uncovered
};

}  // namespace larkspur
