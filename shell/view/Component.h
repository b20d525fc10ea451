// The base of the parts a view can carry (image, label, button, opacity group). A component
// belongs to one view for its whole life and tells it when it must be drawn again.
#pragma once

namespace larkspur {

class View;

class Component {
public:
    explicit Component(View& owner) : owner_(&owner) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    View& Owner() const { return *owner_; }

protected:
    void Changed();  // asks for a redraw

private:
    View* owner_;
};

}  // namespace larkspur
