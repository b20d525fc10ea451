// Routes pointer input through the tree. A press goes to the topmost element under it; its button
// (on it or the nearest above it) is pressed, and clicks when the pointer is released over the
// same button without having dragged. Pointer and drag handlers are found the same way, from the
// element upwards. Nothing inside a non-interactable opacity group gets input, though its
// elements still hide what lies below them. One pointer at a time.
#pragma once

#include "core/Subject.h"
#include "shell/view/InputHandlers.h"
#include "shell/view/Ref.h"

namespace larkspur {

class Behaviour;
class View;
class ViewTree;

class InputRouter {
public:
    explicit InputRouter(ViewTree& tree) : tree_(tree) {}

    void Dispatch(const PointerEvent& event);

    PixelPoint Position() const { return position_; }
    bool IsDown() const { return down_; }
    // Every press and release anywhere, whatever it lands on (tap rings, closing pop-ups).
    Subject<PointerEventData>& Pressed() { return pressed_; }
    Subject<PointerEventData>& Released() { return released_; }
    // How far (pixels) a press must move before it becomes a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

private:
    void Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e, bool cancelled);
    PointerEventData Data(PixelPoint at, PixelPoint previous) const;
    void UpdatePressedLook(Vec2 world);
    template <typename F>
    void Guarded(const char* what, View* where, F&& f);

    ViewTree& tree_;
    bool down_ = false;
    bool dragging_ = false;
    PixelPoint position_;
    PixelPoint pressPosition_;
    Ref<View> catcher_;       // what the press landed on
    Ref<View> buttonTarget_;  // the button it presses, when interactable
    Ref<Behaviour> pointerTarget_;
    Ref<Behaviour> dragTarget_;
    float dragThreshold_ = 10;
    Subject<PointerEventData> pressed_;
    Subject<PointerEventData> released_;
};

}  // namespace larkspur
