// The base of everything that gives a view its behaviour: pages, dialogs, widgets, boards.
// Lifecycle, in order: Awake (created, fields bound), OnEnable (whenever the view becomes active in
// the hierarchy), Start (before its first Update), Update and LateUpdate (every frame while
// enabled), OnDisable, OnDestroy. The sequences a behaviour spawns and the subscriptions it keeps
// end with it. A registered behaviour is also constructed when its template is checked, so its
// constructor must do nothing but set defaults; the work starts in Awake.
#pragma once

#include <string>
#include <string_view>

#include "core/Subject.h"
#include "core/async/TaskScope.h"
#include "shell/view/Ref.h"

namespace larkspur {

class View;
class ViewTree;
class BehaviourClass;
template <typename T>
class ClassBuilder;  // what a behaviour's static Describe() fills in (BehaviourRegistry.h)

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour() = default;

    View& GetView() const { return *view_; }
    ViewTree* Tree() const;
    // The registered class, when the behaviour came from the registry (templates).
    const BehaviourClass* Class() const { return class_; }
    std::string ClassName() const;

    bool IsDestroyed() const { return destroyed_; }
    bool IsEnabled() const { return enabled_; }
    bool HasStarted() const { return started_; }

    TaskScope& Scope() { return scope_; }
    SubscriptionBag& Subscriptions() { return subscriptions_; }
    // Starts a sequence owned by this behaviour: it ends when the behaviour is destroyed. Refused
    // (and logged) once the behaviour is destroyed.
    void Spawn(Task<void> task, std::string name = {});

    Ref<Behaviour> GetRef() const { return Ref<Behaviour>(const_cast<Behaviour*>(this), token_.Watch()); }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class Lifecycle;
    friend class View;

    View* view_ = nullptr;
    const BehaviourClass* class_ = nullptr;
    bool awake_ = false;
    bool enabled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    TaskScope scope_;
    SubscriptionBag subscriptions_;
    LifeToken token_;
};

}  // namespace larkspur
