/*
 * Lists the views that would catch a touch by walking the tree from its root and describing each
 * one. Describe finds who would react with the same upward searches that real touches use, and
 * takes the window position from the tree's projection. Inactive and destroyed branches are left
 * out, but a view covered by another is still listed.
 */
#include "shell/view/InputElements.h"

#include "shell/view/HitTest.h"
#include "shell/view/InputHandlers.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

// The first non-empty text on the view or below it.
const Label* FindLabel(const View& v) {
    if (v.IsDestroyed() || !v.ActiveSelf()) return nullptr;
    if (const Label* l = v.GetLabel(); l && !l->Text().empty()) return l;
    for (size_t i = 0; i < v.ChildCount(); ++i)
        if (const Label* l = FindLabel(v.Child(i))) return l;
    return nullptr;
}

InputElement Describe(View& v, const Projection& projection) {
    InputElement e;
    e.path = v.Path();
    const bool groups = GroupsInteractable(v);
    View* labelFrom = &v;
    // A button found upwards wins over a drag behaviour, even one on a nearer view. Path and
    // rectangle stay those of `v` when the button is an ancestor.
    if (View* target = ButtonTarget(v)) {
        const Button& button = *target->GetButton();
        e.kind = InputElement::Kind::Button;
        e.handler = button.HandlerName();
        e.argument = button.Argument();
        e.interactable = groups && button.Interactable();
        labelFrom = target;
    } else if (Behaviour* drag = HandlerTarget<IDragHandler>(v)) {
        e.kind = InputElement::Kind::Drag;
        e.handler = drag->ClassName();
        e.interactable = groups;
    } else {
        e.kind = InputElement::Kind::Blocker;
        e.interactable = groups;
    }
    if (const Label* l = FindLabel(*labelFrom)) e.label = l->Text();

    const Rect local = v.LocalRect();
    e.rect = projection.BoundsFor(v, local);
    const DrawQuad quad = projection.QuadFor(v, local);
    e.rotation = quad.rotation;
    // The quad's pivot is relative to its corner: corner x 100 and pivot x 30 give 130 in the
    // window.
    e.pivot = {quad.rect.x + quad.pivot.x, quad.rect.y + quad.pivot.y};
    e.size = {quad.rect.width, quad.rect.height};
    return e;
}

void Collect(View& v, const Projection& projection, std::vector<InputElement>& out) {
    if (v.IsDestroyed() || !v.ActiveSelf()) return;
    for (size_t i = v.ChildCount(); i-- > 0;) Collect(v.Child(i), projection, out);
    if (!CatchesTouches(v)) return;
    const Rect local = v.LocalRect();
    if (local.size.x == 0 || local.size.y == 0) return;
    out.push_back(Describe(v, projection));
}

}  // namespace

std::vector<InputElement> QueryInputElements(ViewTree& tree) {
    std::vector<InputElement> out;
    Collect(tree.Root(), tree.GetProjection(), out);
    return out;
}

}  // namespace larkspur
