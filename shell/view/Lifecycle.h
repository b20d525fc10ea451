// Runs the lifecycle notifications of behaviours over a subtree, in pre-order (a view before its
// children, a view's behaviours in the order they were added). Notifications are checked again
// just before each call, since any of them may change the tree.
#pragma once

#include <vector>

namespace larkspur {

class Behaviour;
class View;

class Lifecycle {
public:
    // Awake for each behaviour that has not woken yet, then OnEnable where the view is active.
    // A failing Awake propagates (creation failed).
    static void Wake(View& subtree);
    static void Wake(Behaviour& behaviour);
    // OnEnable or OnDisable wherever a behaviour's enabled state differs from its view's activity.
    static void RefreshEnabled(View& subtree);
    // Marks the subtree destroyed, then OnDisable and OnDestroy, and ends its subscriptions.
    static void Destroy(View& subtree);
    // Destroys a whole tree from its root and ends its sequences (the tree is going away).
    static void Shutdown(View& root);
    // Ends the sequences and subscriptions of every behaviour in the subtree (before freeing it).
    static void EndSequences(View& subtree);

    // Frame notifications; failures are logged, never thrown.
    static void Start(Behaviour& b);
    static void Update(Behaviour& b);
    static void LateUpdate(Behaviour& b);
    static void ApplicationPause(Behaviour& b, bool paused);
    // Behaviours of the subtree that are enabled and not destroyed.
    static void CollectEnabled(View& subtree, std::vector<Behaviour*>& out);

private:
    static void Collect(View& v, std::vector<Behaviour*>& out);
    static void CollectViews(View& v, std::vector<View*>& out);
    template <typename F>
    static void Guarded(Behaviour& b, const char* what, F&& f);
    static void MarkDestroyed(View& subtree);
    static void RefreshEnabled(Behaviour& b);
    friend class View;
};

}  // namespace larkspur
