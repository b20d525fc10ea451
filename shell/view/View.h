// A node of the view tree: a rectangle laid out inside its parent's, with optional components
// (image, label, button, opacity group), behaviours, and children drawn in order (later on top).
//
// Rect transform, in reference units, y-up: the anchors pick two points of the parent's rectangle
// (0..1 of its width and height); the offsets move this rectangle's bottom-left corner from the
// first and its top-right corner from the second. Scale and rotation (degrees, clockwise as seen)
// turn the rectangle about its pivot (0..1 of its own size).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/view/Behaviour.h"
#include "shell/view/Button.h"
#include "shell/view/Geometry.h"
#include "shell/view/Image.h"
#include "shell/view/Label.h"
#include "shell/view/OpacityGroup.h"
#include "shell/view/Ref.h"

namespace larkspur {

class ViewTree;

class View {
public:
    explicit View(std::string name = "View");
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Names from the top of the hierarchy down to this view, joined by '/'.
    std::string Path() const;

    // --- hierarchy ---
    View* Parent() const { return parent_; }
    ViewTree* Tree() const { return tree_; }
    size_t ChildCount() const { return children_.size(); }
    View& Child(size_t index) const { return *children_.at(index); }
    // Adopts `child` as the last child. A subtree whose behaviours are awake gets OnEnable or
    // OnDisable as its activity changes.
    View& AddChild(std::unique_ptr<View> child);
    View& CreateChild(std::string name);
    // Moves this view under `parent`, as its last child.
    void SetParent(View& parent);
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by relative path of names ("Buttons/Ok"); the first child of a name wins.
    View* Find(std::string_view path) const;

    // --- activity and destruction ---
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    // Marks this subtree destroyed at once: OnDisable and OnDestroy run now, it is neither drawn
    // nor hit any more. The tree frees it (and ends its behaviours' sequences) at the end of the
    // frame, so this is safe from inside the view's own handlers and sequences.
    void Destroy();

    // --- rect transform ---
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 OffsetMin() const { return offsetMin_; }
    Vec2 OffsetMax() const { return offsetMax_; }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetOffsets(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 v);  // keeps the rectangle where it is
    Vec2 Scale() const { return scale_; }
    void SetScale(Vec2 v);
    void SetScale(float uniform) { SetScale(Vec2{uniform, uniform}); }
    float Rotation() const { return rotation_; }
    void SetRotation(float degreesClockwise);
    // The pivot's position relative to the anchors' reference point, and the size beyond the
    // anchors' span: the usual way to place a view anchored at one point.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return offsetMax_ - offsetMin_; }
    void SetSizeDelta(Vec2 size);

    // --- computed layout ---
    // This view's rectangle in its own unscaled units, relative to its pivot.
    Rect LocalRect() const;
    // Maps this view's local units to the canvas (reference units, y-up, origin bottom-left).
    const Affine& LocalToWorld() const;
    Vec2 LocalToWorld(Vec2 local) const { return LocalToWorld().Apply(local); }
    // Nothing when the view is scaled to nothing.
    std::optional<Vec2> WorldToLocal(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const;
    // Bottom-left, bottom-right, top-right, top-left, on the canvas.
    std::array<Vec2, 4> WorldCorners() const;

    // --- components (Add* returns the existing one when there is one) ---
    Image* GetImage() const { return image_.get(); }
    Image& AddImage();
    Label* GetLabel() const { return label_.get(); }
    Label& AddLabel();
    Button* GetButton() const { return button_.get(); }
    Button& AddButton();
    OpacityGroup* GetOpacityGroup() const { return group_.get(); }
    OpacityGroup& AddOpacityGroup();

    // --- behaviours ---
    // Creates a behaviour here and wakes it at once (Awake, then OnEnable when active).
    template <typename T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        AdoptBehaviour(std::move(behaviour), nullptr, true);
        return ref;
    }
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    // On this view or the nearest ancestor that has one.
    template <typename T>
    T* GetBehaviourInParent() const {
        for (const View* v = this; v; v = v->parent_)
            if (auto* t = v->GetBehaviour<T>()) return t;
        return nullptr;
    }
    // On this view or the first descendant (depth first, in child order) that has one.
    template <typename T>
    T* GetBehaviourInChildren() const {
        if (auto* t = GetBehaviour<T>()) return t;
        for (const auto& c : children_)
            if (auto* t = c->GetBehaviourInChildren<T>()) return t;
        return nullptr;
    }
    size_t BehaviourCount() const { return behaviours_.size(); }
    Behaviour& BehaviourAt(size_t index) const { return *behaviours_.at(index); }

    Ref<View> GetRef() const { return Ref<View>(const_cast<View*>(this), token_.Watch()); }
    // Asks the tree to draw again.
    void Invalidate();

    // Attaches a behaviour without waking it (template building wakes the whole instance later).
    void AdoptBehaviour(std::unique_ptr<Behaviour> behaviour, const BehaviourClass* cls, bool wake);

private:
    friend class Lifecycle;
    friend class ViewTree;

    View* Top();
    const View* Top() const;
    void MarkLayoutDirty();
    void EnsureLayout() const;
    void Layout(const Rect& parentRect, const Affine& parentMatrix) const;
    void SetTreeRecursive(ViewTree* tree);
    std::unique_ptr<View> Release();  // takes this view out of its parent

    std::string name_;
    View* parent_ = nullptr;
    ViewTree* tree_ = nullptr;
    std::vector<std::unique_ptr<View>> children_;
    bool active_ = true;
    bool destroyed_ = false;

    Vec2 anchorMin_{0, 0}, anchorMax_{1, 1};
    Vec2 offsetMin_{0, 0}, offsetMax_{0, 0};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 scale_{1, 1};
    float rotation_ = 0;

    mutable bool layoutDirty_ = true;  // meaningful on the top view only
    mutable Rect localRect_;
    mutable Affine world_;

    std::unique_ptr<Image> image_;
    std::unique_ptr<Label> label_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<OpacityGroup> group_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    LifeToken token_;
};

}  // namespace larkspur
