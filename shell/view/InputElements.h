// Every element on screen that takes input, topmost first: what an automation client needs to
// see the screen as a player would and tap it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/IRenderer.h"

namespace larkspur {

class ViewTree;

struct InputElement {
    enum class Kind { Button, Drag, Blocker };
    std::string path;  // names from the root, '/'-joined
    Kind kind = Kind::Blocker;
    std::string handler;  // the button's handler; for a drag, the class of the behaviour that drags
    std::optional<int32_t> argument;
    PixelRect rect;  // the box around it in window pixels
    bool interactable = false;
    std::string label;  // the text on it, if any
    // Its own frame: turned `rotation` degrees clockwise about `pivot` (window pixels); `size` is
    // its unrotated size in pixels.
    float rotation = 0;
    PixelPoint pivot;
    PixelPoint size;
};

std::vector<InputElement> QueryInputElements(ViewTree& tree);

}  // namespace larkspur
