/*
 * Keeps a hierarchy in which each view owns its children, and works out rectangles and matrices on
 * demand. Rect transform setters only flag the top view; the next read of a rectangle or matrix
 * lays out the whole hierarchy from there and clears the flag. Adding a child, changing activity
 * and destroying go through Lifecycle, which tells the behaviours. Changes that affect the picture
 * ask the tree for a redraw, and a subtree outside a tree skips that request.
 */
#include "shell/view/View.h"

#include <algorithm>
#include <stdexcept>

#include "shell/view/Lifecycle.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

View::View(std::string name) : name_(std::move(name)) {}

View::~View() {
    // Awake behaviours still get their goodbyes, and every sequence of the subtree ends while all
    // of its views are still whole.
    if (!destroyed_ && !parent_) Lifecycle::MarkDestroyed(*this);
    // Also needed for a view already marked destroyed, whose sequences may still be running.
    // Children are freed after this body with their parent_ still set, so they skip both calls and
    // the top view handles the subtree once.
    if (!parent_) Lifecycle::EndSequences(*this);
}

std::string View::Path() const {
    std::string path = name_;
    for (const View* v = parent_; v; v = v->parent_) path = v->name_ + "/" + path;
    return path;
}

View* View::Top() {
    View* v = this;
    while (v->parent_) v = v->parent_;
    return v;
}

const View* View::Top() const {
    const View* v = this;
    while (v->parent_) v = v->parent_;
    return v;
}

void View::Invalidate() {
    if (tree_) tree_->Invalidate();
}

// Each view holds its own tree pointer, so a subtree that changes hands must be updated down to
// its leaves.
void View::SetTreeRecursive(ViewTree* tree) {
    tree_ = tree;
    for (auto& c : children_) c->SetTreeRecursive(tree);
}

// --- hierarchy ---

View& View::AddChild(std::unique_ptr<View> child) {
    if (!child) throw std::invalid_argument("AddChild: no view given");
    if (child->parent_) throw std::logic_error("AddChild: '" + child->Path() + "' already has a parent");
    if (destroyed_) throw std::logic_error("AddChild: '" + Path() + "' is destroyed");
    // Taken before the move below. It stays valid when children_ grows, because the vector moves
    // the owning pointers and not the views.
    View& ref = *child;
    child->parent_ = this;
    child->SetTreeRecursive(tree_);
    children_.push_back(std::move(child));
    MarkLayoutDirty();
    // Comes last because behaviours may run here, and they must find the parent, tree and child
    // list already in place.
    Lifecycle::RefreshEnabled(ref);
    return ref;
}

View& View::CreateChild(std::string name) { return AddChild(std::make_unique<View>(std::move(name))); }

// Needs a parent. The old hierarchy is flagged through parent_ before that is cleared. tree_ keeps
// its old value and no behaviour is told; the AddChild that follows in SetParent does both for the
// new place.
std::unique_ptr<View> View::Release() {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<View> self = std::move(*it);
    siblings.erase(it);
    parent_->MarkLayoutDirty();
    parent_ = nullptr;
    return self;
}

void View::SetParent(View& parent) {
    // All checks come before Release. Once released, the view is owned only by a temporary
    // pointer, so an exception from AddChild would free the whole subtree.
    if (!parent_) throw std::logic_error("SetParent: '" + Path() + "' has no parent to move from; use AddChild");
    if (destroyed_ || parent.destroyed_) throw std::logic_error("SetParent: a destroyed view cannot be moved");
    // Starts at the new parent itself, so moving a view under itself is refused too. Without this
    // the subtree would own itself in a ring, cut off from the rest.
    for (const View* v = &parent; v; v = v->parent_)
        if (v == this) throw std::logic_error("SetParent: '" + Path() + "' cannot move below itself");
    parent.AddChild(Release());
}

size_t View::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; }) -
        siblings.begin());
}

void View::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const size_t from = SiblingIndex();
    // The index counts in the finished order, and one that is too large means last. With A B C D,
    // moving B to 2 removes it first, leaving A C D, then inserts it to give A C B D.
    index = std::min(index, siblings.size() - 1);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    // Only a redraw is needed: a view's rectangle depends on its parent, not on its siblings.
    Invalidate();
}

void View::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// Also understands ".." for the parent; "." and empty parts stay where they are. So an empty path
// gives this view, "a//b" equals "a/b", and a leading slash does not jump to the top. A missing
// name or ".." above the top gives null. Inactive children are found as well.
View* View::Find(std::string_view path) const {
    const View* v = this;
    size_t start = 0;
    while (v && start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        const View* next = nullptr;
        if (name == "..") {
            next = v->parent_;
        } else if (name == "." || name.empty()) {
            next = v;
        } else {
            for (const auto& c : v->children_)
                if (c->name_ == name) {
                    next = c.get();
                    break;
                }
        }
        v = next;
        start = end + 1;
    }
    return const_cast<View*>(v);
}

// --- activity ---

bool View::ActiveInHierarchy() const {
    for (const View* v = this; v; v = v->parent_)
        if (!v->active_) return false;
    return true;
}

void View::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // No new layout is needed, since inactive views are laid out along with the others.
    Invalidate();
    Lifecycle::RefreshEnabled(*this);
}

void View::Destroy() { Lifecycle::Destroy(*this); }

// --- rect transform ---

void View::MarkLayoutDirty() {
    // Many setters in a row cost one layout, done at the next read.
    Top()->layoutDirty_ = true;
    Invalidate();
}

void View::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    MarkLayoutDirty();
}
void View::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    MarkLayoutDirty();
}
void View::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    MarkLayoutDirty();
}
void View::SetOffsetMin(Vec2 v) {
    offsetMin_ = v;
    MarkLayoutDirty();
}
void View::SetOffsetMax(Vec2 v) {
    offsetMax_ = v;
    MarkLayoutDirty();
}
void View::SetOffsets(Vec2 min, Vec2 max) {
    offsetMin_ = min;
    offsetMax_ = max;
    MarkLayoutDirty();
}
// The offsets stay, but AnchoredPosition is derived from the pivot and reads differently
// afterwards.
void View::SetPivot(Vec2 v) {
    pivot_ = v;
    MarkLayoutDirty();
}
void View::SetScale(Vec2 v) {
    scale_ = v;
    MarkLayoutDirty();
}
void View::SetRotation(float degreesClockwise) {
    rotation_ = degreesClockwise;
    MarkLayoutDirty();
}

// With offsets (10, 0) and (110, 40) and a centred pivot, the size delta is (100, 40) and the
// position (60, 20).
Vec2 View::AnchoredPosition() const { return offsetMin_ + SizeDelta() * pivot_; }

void View::SetAnchoredPosition(Vec2 position) {
    // Both offsets shift by the same amount, so the size is kept.
    const Vec2 d = position - AnchoredPosition();
    SetOffsets(offsetMin_ + d, offsetMax_ + d);
}

void View::SetSizeDelta(Vec2 size) {
    // Read before the offsets change, so the view grows about its pivot. A position of (60, 20), a
    // centred pivot and a new size of (200, 40) give offsets (-40, 0) and (160, 40).
    const Vec2 position = AnchoredPosition();
    SetOffsets(position - size * pivot_, position + size * (Vec2{1, 1} - pivot_));
}

// --- layout ---

void View::Layout(const Rect& parentRect, const Affine& parentMatrix) const {
    // parentRect is relative to the parent's pivot. In a parent 800 wide with a centred pivot it
    // starts at x = -400, so an anchor of 0.5 lands on 0; offsets of -50 and 50 then give a width
    // of 100.
    const Vec2 anchorMinPoint = parentRect.min + anchorMin_ * parentRect.size;
    const Vec2 anchorMaxPoint = parentRect.min + anchorMax_ * parentRect.size;
    const Vec2 min = anchorMinPoint + offsetMin_;
    const Vec2 size = anchorMaxPoint + offsetMax_ - min;
    const Vec2 pivotPoint = min + pivot_ * size;
    localRect_ = Rect{Vec2{0, 0} - pivot_ * size, size};
    // The local origin is the pivot, so scale and rotation act about it before the translation
    // puts it in the parent. Children get the unscaled localRect_; this view's scale reaches them
    // only through the matrix.
    world_ = parentMatrix * Affine::Translate(pivotPoint) * Affine::RotateClockwise(rotation_) * Affine::Scale(scale_);
    for (const auto& c : children_) c->Layout(localRect_, world_);
}

void View::EnsureLayout() const {
    const View* top = Top();
    if (!top->layoutDirty_) return;
    // The tree's root fills the canvas; a detached subtree is laid out against an empty parent.
    const Rect parentRect = top->tree_ ? Rect{{0, 0}, top->tree_->CanvasSize()} : Rect{};
    top->Layout(parentRect, Affine{});
    top->layoutDirty_ = false;
}

Rect View::LocalRect() const {
    EnsureLayout();
    return localRect_;
}

const Affine& View::LocalToWorld() const {
    EnsureLayout();
    return world_;
}

std::optional<Vec2> View::WorldToLocal(Vec2 world) const {
    const Affine& m = LocalToWorld();
    // A scale of 0 on either axis makes the determinant 0, and such a matrix has no inverse.
    if (std::fabs(m.Determinant()) < 1e-12f) return std::nullopt;
    return m.Inverse().Apply(world);
}

bool View::ContainsWorldPoint(Vec2 world) const {
    // Testing in local units keeps the answer exact for rotated and scaled views, where a box on
    // the canvas would be too large.
    auto local = WorldToLocal(world);
    return local && LocalRect().Contains(*local);
}

std::array<Vec2, 4> View::WorldCorners() const {
    const Rect r = LocalRect();
    const Affine& m = LocalToWorld();
    return {m.Apply(r.min), m.Apply({r.min.x + r.size.x, r.min.y}), m.Apply(r.Max()),
            m.Apply({r.min.x, r.min.y + r.size.y})};
}

// --- components ---

Image& View::AddImage() {
    if (!image_) image_ = std::make_unique<Image>(*this);
    Invalidate();
    return *image_;
}

Label& View::AddLabel() {
    if (!label_) label_ = std::make_unique<Label>(*this);
    Invalidate();
    return *label_;
}

Button& View::AddButton() {
    if (!button_) button_ = std::make_unique<Button>(*this);
    Invalidate();
    return *button_;
}

OpacityGroup& View::AddOpacityGroup() {
    if (!group_) group_ = std::make_unique<OpacityGroup>(*this);
    Invalidate();
    return *group_;
}

// --- behaviours ---

void View::AdoptBehaviour(std::unique_ptr<Behaviour> behaviour, const BehaviourClass* cls, bool wake) {
    // Both checks run before the view takes ownership; when one throws, the behaviour is freed
    // with its pointer.
    if (destroyed_) throw std::logic_error("cannot add a behaviour to destroyed view '" + Path() + "'");
    if (behaviour->view_) throw std::logic_error("a behaviour belongs to one view only");
    behaviour->view_ = this;
    behaviour->class_ = cls;
    Behaviour& ref = *behaviour;
    behaviours_.push_back(std::move(behaviour));
    // Waking comes after the behaviour is linked and stored, so its handlers can reach the view
    // and find the behaviour on it. ref points to the object itself, so it holds even if a handler
    // adds more behaviours and the vector grows.
    if (wake) Lifecycle::Wake(ref);
}

}  // namespace larkspur
