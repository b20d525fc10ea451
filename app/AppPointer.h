// The SDL backend's pointer events in the game's terms, for every frame loop of the program.
#pragma once

#include "platform/sdl/SdlEvents.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

inline PointerEvent::Type PointerTypeOf(AppEvent::Pointer p) {
    switch (p) {
        case AppEvent::Pointer::Down: return PointerEvent::Type::Down;
        case AppEvent::Pointer::Move: return PointerEvent::Type::Move;
        case AppEvent::Pointer::Up: return PointerEvent::Type::Up;
        case AppEvent::Pointer::Cancel: break;
    }
    return PointerEvent::Type::Cancel;
}

}  // namespace larkspur
