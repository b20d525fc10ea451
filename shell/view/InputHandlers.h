// Pointer input as the view tree hands it out. A behaviour that implements one of these interfaces
// gets the events of touches that land on its view or on a view below it in the hierarchy.
#pragma once

#include "platform/IRenderer.h"
#include "shell/view/Geometry.h"

namespace larkspur {

class View;

// Raw pointer input from the platform, in window pixels.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    PixelPoint position;
};

struct PointerEventData {
    PixelPoint position;       // now, window pixels
    PixelPoint pressPosition;  // where the press began
    PixelPoint delta;          // since the previous event
    Vec2 worldPosition;        // `position` in layout units (y-up)
    View* pressed = nullptr;   // the topmost element that caught the press, if any
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    // Sent to the handler that got the press, wherever the pointer is released.
    virtual void OnPointerUp(const PointerEventData&) {}
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace larkspur
