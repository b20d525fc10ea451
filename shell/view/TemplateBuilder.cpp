// Building a template's views: first the whole subtree with its components and (sleeping)
// behaviours, then the bindings, which may name any view of the subtree, then waking.
#include <stdexcept>

#include "shell/view/BehaviourRegistry.h"
#include "shell/view/BindContext.h"
#include "shell/view/Lifecycle.h"
#include "shell/view/View.h"
#include "shell/view/ViewTemplate.h"

namespace larkspur {

namespace {

// Bindings of one node, done once the subtree is complete.
struct PendingBind {
    // Stays valid while the tree is assembled, because handing a unique_ptr to a parent does not
    // move the view itself.
    View* view;
    const TemplateNode* node;
    const View* scope;  // the root of the template the node is written in
    const ViewTemplate* owner;
    // Each behaviour with the use that configures it. A behaviour of a nested template can appear
    // in two entries, once for the nested template's own node and once for the node that places
    // it.
    std::vector<std::pair<Behaviour*, const BehaviourUse*>> fields;
};

// Sets only what the node gives. On an instance of another template this runs after the nested
// root's own values were applied, so an absent property keeps the nested template's value.
void ApplyRect(const RectProps& r, View& v) {
    if (r.anchorMin) v.SetAnchorMin(*r.anchorMin);
    if (r.anchorMax) v.SetAnchorMax(*r.anchorMax);
    if (r.pivot) v.SetPivot(*r.pivot);
    if (r.offsetMin) v.SetOffsetMin(*r.offsetMin);
    if (r.offsetMax) v.SetOffsetMax(*r.offsetMax);
    if (r.size) v.SetSizeDelta(*r.size);
    if (r.position) v.SetAnchoredPosition(*r.position);
    if (r.scale) v.SetScale(*r.scale);
    if (r.rotation) v.SetRotation(*r.rotation);
}

// Like the rectangle, each component's properties are optional, and one that is left out is not
// touched. Assets were checked by the parser; here the values are only handed over.
void ApplyComponents(const TemplateNode& n, View& v) {
    if (n.active) v.SetActive(*n.active);
    ApplyRect(n.rect, v);
    if (const auto& p = n.image) {
        Image& image = v.AddImage();
        if (p->texture) image.SetTexturePath(*p->texture);
        if (p->color) image.SetColor(*p->color);
        if (p->preserveAspect) image.SetPreserveAspect(*p->preserveAspect);
        if (p->tiled) image.SetTiled(*p->tiled);
        if (p->catchesTouches) image.SetCatchesTouches(*p->catchesTouches);
        if (p->slice) image.SetSliceBorder(*p->slice);
    }
    if (const auto& p = n.text) {
        Label& label = v.AddLabel();
        if (p->text) label.SetText(*p->text);
        if (p->font) label.SetFont(*p->font);
        if (p->size) label.SetSize(*p->size);
        if (p->lineSpacing) label.SetLineSpacing(*p->lineSpacing);
        if (p->color) label.SetColor(*p->color);
        if (p->align) label.SetAlignment(*p->align);
        if (p->verticalAlign) label.SetVerticalAlignment(*p->verticalAlign);
        if (p->wrap) label.SetWrap(*p->wrap);
        if (p->overflow) label.SetOverflow(*p->overflow);
    }
    if (const auto& p = n.button) {
        Button& button = v.AddButton();
        if (p->interactable) button.SetInteractable(*p->interactable);
        if (p->pressedColor) button.SetPressedColor(*p->pressedColor);
        if (p->disabledColor) button.SetDisabledColor(*p->disabledColor);
    }
    if (const auto& p = n.group) {
        OpacityGroup& group = v.AddOpacityGroup();
        if (p->alpha) group.SetAlpha(*p->alpha);
        if (p->interactable) group.SetInteractable(*p->interactable);
        if (p->blocksTouches) group.SetBlocksTouches(*p->blocksTouches);
        if (p->ignoreParentGroups) group.SetIgnoreParentGroups(*p->ignoreParentGroups);
    }
}

// The first behaviour of exactly this class, or null if the view has none.
Behaviour* FindOfClass(View& v, const BehaviourClass* cls) {
    for (size_t i = 0; i < v.BehaviourCount(); ++i)
        if (v.BehaviourAt(i).Class() == cls) return &v.BehaviourAt(i);
    return nullptr;
}

// Builds depth first. A node that places another template first builds that template's root, with
// a null scope so its paths resolve inside it, and then lays its own name, components and
// behaviours over the result. Each node adds one entry to `pending`, and nothing is bound yet,
// since a binding may name a view that does not exist at this point.
std::unique_ptr<View> BuildNode(const TemplateNode& node, const ViewTemplate& owner, const View* scope,
                                std::vector<PendingBind>& pending) {
    std::unique_ptr<View> view;
    if (node.nested) {
        view = BuildNode(node.nested->Root(), *node.nested, nullptr, pending);
        if (!node.name.empty()) view->SetName(node.name);
    } else {
        view = std::make_unique<View>(node.name);
    }
    // The root of a template is its own scope and hands it down to its children. A placing node
    // keeps the outer scope, although the views inside the nested template have the nested root as
    // theirs.
    const View* scopeRoot = scope ? scope : view.get();
    ApplyComponents(node, *view);

    PendingBind bind{view.get(), &node, scopeRoot, &owner, {}};
    for (const auto& use : node.behaviours) {
        // On an instance of another template, a class it already has is configured, not added.
        Behaviour* b = node.nested ? FindOfClass(*view, use.cls) : nullptr;
        // Adopted without waking, so that no behaviour runs before its fields are bound.
        if (!b) {
            auto created = use.cls->Create();
            b = created.get();
            view->AdoptBehaviour(std::move(created), use.cls, false);
        }
        bind.fields.emplace_back(b, &use);
    }
    // This order decides who wins. The nested template's entries are already in the list, so the
    // placing node's entry comes later and its fields overwrite theirs: if the nested template
    // sets a field to 1 and the placing node sets it to 2, the behaviour ends with 2.
    pending.push_back(std::move(bind));
    for (const auto& child : node.children) view->AddChild(BuildNode(child, owner, scopeRoot, pending));
    return view;
}

// Finds the behaviour that declares the handler, checks that an argument is given exactly when the
// handler takes one, and stores the call on the button. Requires `props.handler` to be set, which
// Bind checks.
void BindButton(const PendingBind& p, const ButtonProps& props, const BehaviourRegistry& registry) {
    BindContext ctx(*p.view, *p.scope, p.owner->File(), p.node->path, registry);
    const std::string& name = *props.handler;
    Behaviour* target = nullptr;
    const HandlerInfo* handler = nullptr;
    auto declares = [&](View& v) {
        for (size_t i = 0; i < v.BehaviourCount(); ++i) {
            Behaviour& b = v.BehaviourAt(i);
            if (const HandlerInfo* h = b.Class() ? b.Class()->FindHandler(name) : nullptr) {
                target = &b;
                handler = h;
                return true;
            }
        }
        return false;
    };
    if (props.target) {
        View& v = ctx.Resolve(*props.target);
        if (!declares(v)) ctx.Fail("unknown handler '" + name + "': no behaviour on '" + v.Name() + "' declares it");
    } else {
        // Without a target the search climbs from the button's own view, and the nearest view that
        // declares the name wins. The scope root is searched too, because `declares` runs before
        // the comparison that ends the climb; views above it are not considered.
        for (View* v = p.view; v; v = v->Parent()) {
            if (declares(*v) || v == p.scope) break;
        }
        if (!handler) ctx.Fail("unknown handler '" + name + "': no behaviour up the tree declares it");
    }
    if (handler->takesArgument && !props.argument)
        ctx.Fail("handler '" + name + "' of " + target->ClassName() + " takes an integer \"argument\"");
    if (!handler->takesArgument && props.argument)
        ctx.Fail("handler '" + name + "' of " + target->ClassName() + " takes no argument");

    const auto argument = props.argument;
    // The closure holds a weak reference and its own copy of the argument, so a press after the
    // behaviour is destroyed does nothing.
    p.view->GetButton()->SetHandler(
        name,
        [ref = target->GetRef(), invoke = handler->invoke, argument] {
            if (Behaviour* b = ref.Get()) invoke(*b, argument);
        },
        argument);
}

// Runs through the entries in the order BuildNode added them, fields before the button of the same
// node. The first failure throws and ends the binding.
void Bind(const std::vector<PendingBind>& pending, const BehaviourRegistry& registry) {
    for (const auto& p : pending) {
        for (const auto& [behaviour, use] : p.fields) {
            BindContext ctx(*p.view, *p.scope, p.owner->File(), p.node->path, registry);
            for (const auto& [field, value] : use->fields) {
                // Set before each assignment, so that an error raised in it can name the field.
                ctx.SetSubject("field '" + field->name + "' of " + behaviour->ClassName());
                field->assign(*behaviour, value, ctx);
            }
        }
        if (p.node->button && p.node->button->handler) BindButton(p, *p.node->button, registry);
    }
}

}  // namespace

// Gives a complete, bound tree that has no parent and is not awake. If a binding throws, `root`
// frees the whole tree on the way out.
std::unique_ptr<View> ViewTemplate::Build() const {
    std::vector<PendingBind> pending;
    auto root = BuildNode(root_, *this, nullptr, pending);
    Bind(pending, registry_);
    return root;
}

// The tree is bound before it joins the parent, so a binding error leaves the parent unchanged.
// Waking happens after joining, when behaviours can already see the views above them.
View& ViewTemplate::Instantiate(View& parent) const {
    View& view = parent.AddChild(Build());
    try {
        Lifecycle::Wake(view);
    } catch (...) {
        // A behaviour failed to wake, so the view is taken out of use and the caller gets the
        // error instead of a half-woken tree.
        view.Destroy();
        throw;
    }
    return view;
}

}  // namespace larkspur
