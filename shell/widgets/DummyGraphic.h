// A plain surface with no picture of its own: it fills its rectangle with its colour (clear by
// default, so it is invisible) and catches touches like any picture. The game page fades its
// scene with one; a page puts one where taps must stop.
#pragma once

#include "core/Color.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Image;

class DummyGraphic : public ViewBase {
public:
    // Whether touches stop here.
    bool raycastTarget = true;

    // The fill colour. A template that gives the node an image sets the starting colour; without
    // one it starts clear.
    Color GetColor() const;
    void SetColor(const Color& color);
    Image& Graphic();

    static void Describe(ClassBuilder<DummyGraphic>& c) { c.Field("raycastTarget", &DummyGraphic::raycastTarget); }

protected:
    void Awake() override;

private:
    Image* graphic_ = nullptr;
};

}  // namespace larkspur
