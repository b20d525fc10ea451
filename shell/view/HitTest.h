// Which element a touch lands on. Elements that catch touches are views with a button, an image
// that catches touches, or an opacity group that blocks them; the topmost one (the last drawn)
// under the point wins and hides everything below it.
#pragma once

#include "shell/view/Geometry.h"

namespace larkspur {

class Behaviour;
class View;

bool CatchesTouches(const View& view);
// The topmost active element under `world` in the subtree, or null.
View* FindCatcher(View& subtree, Vec2 world);
// Whether every opacity group from `view` up to the root lets input through.
bool GroupsInteractable(const View& view);
// The nearest view from `view` upwards that has a button.
View* ButtonTarget(View& view);
// The nearest behaviour from `view` upwards implementing T (an input handler interface).
template <typename T>
Behaviour* HandlerTarget(View& view);

}  // namespace larkspur
