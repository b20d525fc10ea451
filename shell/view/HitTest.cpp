/*
 * Answers touch queries by walking the view tree: down from a root to the view that catches a
 * point, then up from that view to whatever should react. Results are not cached, so each call
 * sees the tree as it stands.
 */
#include "shell/view/HitTest.h"

#include "shell/view/InputHandlers.h"
#include "shell/view/View.h"

namespace larkspur {

bool CatchesTouches(const View& view) {
    if (view.GetButton()) return true;
    if (auto* image = view.GetImage(); image && image->CatchesTouches()) return true;
    if (auto* group = view.GetOpacityGroup(); group && group->BlocksTouches()) return true;
    return false;
}

View* FindCatcher(View& subtree, Vec2 world) {
    if (subtree.IsDestroyed() || !subtree.ActiveSelf()) return nullptr;
    for (size_t i = subtree.ChildCount(); i-- > 0;)
        if (View* hit = FindCatcher(subtree.Child(i), world)) return hit;
    // Reached whether or not the children lie inside this rectangle, so a child outside its parent
    // can still be hit.
    if (CatchesTouches(subtree) && subtree.ContainsWorldPoint(world)) return &subtree;
    return nullptr;
}

bool GroupsInteractable(const View& view) {
    for (const View* v = &view; v; v = v->Parent()) {
        auto* group = v->GetOpacityGroup();
        if (!group) continue;
        if (!group->Interactable()) return false;
        // Its own flag has passed, so the groups above no longer matter.
        if (group->IgnoreParentGroups()) return true;
    }
    return true;
}

View* ButtonTarget(View& view) {
    for (View* v = &view; v; v = v->Parent())
        if (v->GetButton()) return v;
    return nullptr;
}

template <typename T>
Behaviour* HandlerTarget(View& view) {
    for (View* v = &view; v; v = v->Parent())
        for (size_t i = 0; i < v->BehaviourCount(); ++i)
            if (dynamic_cast<T*>(&v->BehaviourAt(i))) return &v->BehaviourAt(i);
    return nullptr;
}

// The template's body is visible only here, so each further handler interface needs its own line.
template Behaviour* HandlerTarget<IPointerHandler>(View&);
template Behaviour* HandlerTarget<IDragHandler>(View&);

}  // namespace larkspur
