/*
 * Moves behaviours through awake, enabled, started and destroyed using flags held on each one,
 * which decide whether a notification is due. Passes over a subtree first copy its behaviours into
 * a list and then walk that, because a callback may change the tree. Destroy marks and notifies
 * but leaves cancelling sequences to EndSequences.
 */
#include "shell/view/Lifecycle.h"

#include <exception>
#include <stdexcept>

#include "core/Logger.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

void Lifecycle::Collect(View& v, std::vector<Behaviour*>& out) {
    for (auto& b : v.behaviours_) out.push_back(b.get());
    for (auto& c : v.children_) Collect(*c, out);
}

void Lifecycle::CollectViews(View& v, std::vector<View*>& out) {
    out.push_back(&v);
    for (auto& c : v.children_) CollectViews(*c, out);
}

template <typename F>
void Lifecycle::Guarded(Behaviour& b, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("{} of {} on '{}' failed: {}", what, b.ClassName(), b.GetView().Path(), e.what());
    } catch (...) {
        Logger::LogErrorFormat("{} of {} on '{}' failed", what, b.ClassName(), b.GetView().Path());
    }
}

void Lifecycle::Wake(View& subtree) {
    std::vector<Behaviour*> all;
    Collect(subtree, all);
    for (Behaviour* b : all) {
        if (b->awake_ || b->destroyed_) continue;
        // Set before the call, so a Wake from inside Awake does not repeat it. Awake is not
        // guarded: if it throws, the rest of the list is not woken and the refresh below is not
        // reached.
        b->awake_ = true;
        b->Awake();
    }
    RefreshEnabled(subtree);
}

void Lifecycle::Wake(Behaviour& b) {
    if (b.awake_ || b.destroyed_) return;
    b.awake_ = true;
    b.Awake();
    RefreshEnabled(b);
}

void Lifecycle::RefreshEnabled(Behaviour& b) {
    if (!b.awake_ || b.destroyed_) return;
    const bool want = b.view_->ActiveInHierarchy() && !b.view_->destroyed_;
    if (want && !b.enabled_) {
        // The flag changes before the call, so a nested refresh sees the new state and does not
        // notify twice.
        b.enabled_ = true;
        Guarded(b, "OnEnable", [&b] { b.OnEnable(); });
    } else if (!want && b.enabled_) {
        b.enabled_ = false;
        Guarded(b, "OnDisable", [&b] { b.OnDisable(); });
    }
}

void Lifecycle::RefreshEnabled(View& subtree) {
    std::vector<Behaviour*> all;
    Collect(subtree, all);
    for (Behaviour* b : all) RefreshEnabled(*b);
}

void Lifecycle::MarkDestroyed(View& subtree) {
    std::vector<View*> views;
    CollectViews(subtree, views);
    // Marked before any callback, so OnDisable and OnDestroy see the whole subtree as destroyed
    // and a refresh from inside them cannot enable these behaviours again.
    for (View* v : views) v->destroyed_ = true;

    std::vector<Behaviour*> all;
    Collect(subtree, all);
    for (Behaviour* b : all) {
        if (!b->enabled_) continue;
        b->enabled_ = false;
        Guarded(*b, "OnDisable", [b] { b->OnDisable(); });
    }
    for (Behaviour* b : all) {
        if (b->destroyed_) continue;
        b->destroyed_ = true;
        // A behaviour that never woke gets no OnDestroy, but its subscriptions still end.
        if (b->awake_) Guarded(*b, "OnDestroy", [b] { b->OnDestroy(); });
        b->subscriptions_.Dispose();
    }
}

void Lifecycle::Destroy(View& subtree) {
    if (subtree.destroyed_) return;
    if (subtree.tree_ && !subtree.parent_) throw std::logic_error("the root of a view tree cannot be destroyed");
    MarkDestroyed(subtree);
    if (subtree.tree_) subtree.tree_->NoteDestroyed();
    subtree.Invalidate();
}

void Lifecycle::Shutdown(View& root) {
    // Goes straight to MarkDestroyed, as Destroy throws for the root of a tree.
    if (!root.destroyed_) MarkDestroyed(root);
    EndSequences(root);
}

void Lifecycle::EndSequences(View& subtree) {
    std::vector<Behaviour*> all;
    Collect(subtree, all);
    for (Behaviour* b : all) {
        b->scope_.CancelAll();
        b->subscriptions_.Dispose();
    }
}

void Lifecycle::Start(Behaviour& b) {
    // `started_` is not cleared on disable, so enabling a behaviour again does not repeat Start.
    if (b.started_ || b.destroyed_ || !b.enabled_) return;
    b.started_ = true;
    Guarded(b, "Start", [&b] { b.Start(); });
}

void Lifecycle::Update(Behaviour& b) {
    if (b.destroyed_ || !b.enabled_ || !b.started_) return;
    Guarded(b, "Update", [&b] { b.Update(); });
}

void Lifecycle::LateUpdate(Behaviour& b) {
    if (b.destroyed_ || !b.enabled_ || !b.started_) return;
    Guarded(b, "LateUpdate", [&b] { b.LateUpdate(); });
}

void Lifecycle::ApplicationPause(Behaviour& b, bool paused) {
    // Tests `awake_` rather than `enabled_`, so behaviours on inactive views hear of the pause
    // too.
    if (b.destroyed_ || !b.awake_) return;
    Guarded(b, "OnApplicationPause", [&b, paused] { b.OnApplicationPause(paused); });
}

void Lifecycle::CollectEnabled(View& subtree, std::vector<Behaviour*>& out) {
    // An inactive view leaves out its whole branch, whatever the flags of its children.
    if (subtree.destroyed_ || !subtree.active_) return;
    for (auto& b : subtree.behaviours_)
        if (b->enabled_ && !b->destroyed_) out.push_back(b.get());
    for (auto& c : subtree.children_) CollectEnabled(*c, out);
}

}  // namespace larkspur
