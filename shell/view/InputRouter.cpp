/*
 * Turns one pointer's down, move and up events into presses, drags and clicks. Down records what
 * caught the press and up to three targets found from it. Pointer and drag events then keep going
 * to those targets wherever the pointer moves, while a button also needs the pointer over it to
 * click. Targets are held as Ref and fetched again after callbacks, because handlers may change
 * the tree. Up clears them for the next press.
 */
#include "shell/view/InputRouter.h"

#include <cmath>
#include <exception>

#include "core/Logger.h"
#include "shell/view/HitTest.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

// Keeps an exception in one handler from cutting short the rest of the event, such as the clearing
// of targets in Up.
template <typename F>
void InputRouter::Guarded(const char* what, View* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("{} on '{}' failed: {}", what, where ? where->Path() : std::string(), e.what());
    } catch (...) {
        Logger::LogErrorFormat("{} on '{}' failed", what, where ? where->Path() : std::string());
    }
}

void InputRouter::Dispatch(const PointerEvent& event) {
    switch (event.type) {
        case PointerEvent::Type::Down:
            Down(event);
            break;
        case PointerEvent::Type::Move:
            Move(event);
            break;
        case PointerEvent::Type::Up:
            Up(event, false);
            break;
        case PointerEvent::Type::Cancel:
            Up(event, true);
            break;
    }
}

// Reads `catcher_` and `pressPosition_`, so Down sets both before calling it and Up calls it
// before clearing the catcher.
PointerEventData InputRouter::Data(PixelPoint at, PixelPoint previous) const {
    PointerEventData d;
    d.position = at;
    d.pressPosition = pressPosition_;
    d.delta = {at.x - previous.x, at.y - previous.y};
    d.worldPosition = tree_.PixelToWorld(at);
    d.pressed = catcher_.Get();
    return d;
}

void InputRouter::Down(const PointerEvent& e) {
    if (down_) return;  // a second finger while one is down
    const PixelPoint previous = position_;
    down_ = true;
    dragging_ = false;
    position_ = pressPosition_ = e.position;

    View* catcher = FindCatcher(tree_.Root(), tree_.PixelToWorld(e.position));
    catcher_ = catcher ? catcher->GetRef() : Ref<View>();
    const PointerEventData data = Data(e.position, previous);
    // Subscribers run before any target is chosen and may destroy the catcher, hence the test that
    // follows. A press that stops there leaves `down_` set, so its release is still published.
    pressed_.OnNext(data);
    if (!catcher || catcher->IsDestroyed() || !GroupsInteractable(*catcher)) return;

    if (View* target = ButtonTarget(*catcher); target && target->GetButton()->Interactable()) {
        buttonTarget_ = target->GetRef();
        target->GetButton()->SetPressed(true);
    }
    if (Behaviour* b = HandlerTarget<IPointerHandler>(*catcher)) {
        pointerTarget_ = b->GetRef();
        Guarded("OnPointerDown", catcher, [&] { dynamic_cast<IPointerHandler*>(b)->OnPointerDown(data); });
    }
    // Goes through the Ref again, since OnPointerDown may have changed the tree.
    if (View* c = catcher_.Get())
        if (Behaviour* b = HandlerTarget<IDragHandler>(*c)) dragTarget_ = b->GetRef();
}

void InputRouter::Move(const PointerEvent& e) {
    const PixelPoint previous = position_;
    position_ = e.position;
    if (!down_) return;
    Behaviour* drag = dragTarget_.Get();
    if (drag && GroupsInteractable(drag->GetView())) {
        const PointerEventData data = Data(e.position, previous);
        auto* handler = dynamic_cast<IDragHandler*>(drag);
        // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly
        // 10 pixels away and starts a drag; the same event then also goes to OnDrag. Without a
        // drag target `dragging_` stays false, so the pointer can wander any distance and still
        // click.
        if (!dragging_ &&
            std::hypot(e.position.x - pressPosition_.x, e.position.y - pressPosition_.y) >= dragThreshold_) {
            dragging_ = true;
            Guarded("OnBeginDrag", &drag->GetView(), [&] { handler->OnBeginDrag(data); });
        }
        if (dragging_)
            if (Behaviour* still = dragTarget_.Get())
                Guarded("OnDrag", &still->GetView(), [&] { dynamic_cast<IDragHandler*>(still)->OnDrag(data); });
    }
    UpdatePressedLook(tree_.PixelToWorld(e.position));
}

// A held button looks pressed only while the pointer is over it and no drag is on.
void InputRouter::UpdatePressedLook(Vec2 world) {
    View* target = buttonTarget_.Get();
    if (!target) return;
    View* over = FindCatcher(tree_.Root(), world);
    target->GetButton()->SetPressed(!dragging_ && over && ButtonTarget(*over) == target);
}

void InputRouter::Up(const PointerEvent& e, bool cancelled) {
    if (!down_) return;
    const PixelPoint previous = position_;
    down_ = false;
    position_ = e.position;
    const PointerEventData data = Data(e.position, previous);

    // No group check here, so a drag that has begun gets its end even if a group has since turned
    // input off.
    if (dragging_)
        if (Behaviour* b = dragTarget_.Get())
            Guarded("OnEndDrag", &b->GetView(), [&] { dynamic_cast<IDragHandler*>(b)->OnEndDrag(data); });
    if (Behaviour* b = pointerTarget_.Get())
        Guarded("OnPointerUp", &b->GetView(), [&] { dynamic_cast<IPointerHandler*>(b)->OnPointerUp(data); });

    if (View* target = buttonTarget_.Get()) {
        Button& button = *target->GetButton();
        button.SetPressed(false);
        // After a cancel or a drag there is no hit test, so the button is released without a
        // click.
        View* over = cancelled || dragging_ ? nullptr : FindCatcher(tree_.Root(), tree_.PixelToWorld(e.position));
        if (over && ButtonTarget(*over) == target && button.Interactable() && GroupsInteractable(*over))
            Guarded(button.HandlerName().empty() ? "click" : button.HandlerName().c_str(), target,
                    [&] { button.Invoke(); });
    }
    released_.OnNext(data);

    catcher_.Reset();
    buttonTarget_.Reset();
    pointerTarget_.Reset();
    dragTarget_.Reset();
    dragging_ = false;
}

}  // namespace larkspur
