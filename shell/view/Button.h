// Makes its view clickable: a click (press and release on it) calls the bound handler. Its picture
// is tinted while pressed and while not interactable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Color.h"
#include "shell/view/Component.h"

namespace larkspur {

class Button final : public Component {
public:
    using Component::Component;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    const Color& PressedColor() const { return pressedColor_; }
    void SetPressedColor(const Color& color);
    const Color& DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(const Color& color);

    // `name` is what the handler is known by (a template binds by it; automation prints it).
    void SetHandler(std::string name, std::function<void()> action, std::optional<int32_t> argument = {});
    const std::string& HandlerName() const { return handlerName_; }
    const std::optional<int32_t>& Argument() const { return argument_; }
    bool HasHandler() const { return static_cast<bool>(action_); }
    // Calls the handler (the input router does, on a click).
    void Invoke() const;

    // The tint multiplied into the view's picture: disabled, pressed or none.
    Color Tint() const;
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed);  // set by the input router

private:
    bool interactable_ = true;
    bool pressed_ = false;
    Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
    std::string handlerName_;
    std::optional<int32_t> argument_;
    std::function<void()> action_;
};

}  // namespace larkspur
