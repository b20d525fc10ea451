// A scene's transition handler: where the story happens between scenes. A tap on a target calls
// TransitAsync of the handler of the scene being left; it picks the per-target operation by the
// kind of the next scene (double dispatch). Every operation defaults to a plain change of scene;
// a concrete handler overrides only the ones that carry story.
#pragma once

#include <typeinfo>

#include "core/DirectionalState.h"
#include "core/Enums.h"
#include "core/SceneList.h"
#include "model/StateBase.h"
#include "core/async/Task.h"

namespace larkspur {

#define LARKSPUR_DECLARE_NODE(name) class name;
LARKSPUR_SCENES(LARKSPUR_DECLARE_NODE)
#undef LARKSPUR_DECLARE_NODE

class DataModel;
class GameModel;
class INavigator;
class ISoundMixer;

class TransitionBase {
public:
    explicit TransitionBase(StateBase& state) : state(state) {}
    virtual ~TransitionBase() = default;
    TransitionBase(const TransitionBase&) = delete;
    TransitionBase& operator=(const TransitionBase&) = delete;

    virtual Task<void> TransitAsync(DirectionalState direction, StateBase& nextState) = 0;

#define LARKSPUR_DECLARE_TO(name) virtual Task<void> To##name##Async(DirectionalState direction, name& nextState);
    LARKSPUR_SCENES(LARKSPUR_DECLARE_TO)
#undef LARKSPUR_DECLARE_TO

    virtual Task<void> PreSolvedAsync();
    virtual Task<void> SolvedAsync();
    virtual Task<void> PostSolvedAsync();

protected:
    // Runs the per-target operation for `nextState` when its scene is one of Targets; any other
    // scene is ignored and nothing happens.
    template <typename... Targets>
    Task<void> DispatchAsync(DirectionalState direction, StateBase& nextState);

    static INavigator& Navigator();
    static GameModel& Model();
    static DataModel& Data();
    static ISoundMixer& Sound();
    static Item SelectedItem();

    StateBase& state;
};

// Which per-target operation belongs to a node class.
template <typename Node>
struct TransitionSlot;
#define LARKSPUR_SLOT(name)                                                 \
    template <>                                                             \
    struct TransitionSlot<name> {                                           \
        static constexpr larkspur::State kState = larkspur::State::name;    \
        static constexpr auto Method = &TransitionBase::To##name##Async;    \
    };
LARKSPUR_SCENES(LARKSPUR_SLOT)
#undef LARKSPUR_SLOT

template <typename... Targets>
Task<void> TransitionBase::DispatchAsync(DirectionalState direction, StateBase& nextState) {
    Task<void> step;
    [[maybe_unused]] const State next = nextState.State();
    // A node of another class than its scene's is a broken registry: dynamic_cast throws.
    (void)((next == TransitionSlot<Targets>::kState
                ? (step = (this->*TransitionSlot<Targets>::Method)(direction, dynamic_cast<Targets&>(nextState)), true)
                : false) ||
           ...);
    if (step.IsValid()) co_await std::move(step);
}

}  // namespace larkspur
