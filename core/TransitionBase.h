// A scene's transition handler: where the story happens between scenes. A tap on a target calls
// TransitAsync of the handler of the scene being left; it runs the step that the scene's target
// table gives for the next scene: a plain change of scene, or one of the per-target operations
// ToSpot01Async ... ToPuzzle15Async (double dispatch). Every operation defaults to a plain change
// of scene; a concrete handler overrides only the ones that carry story, and its table names them.
#pragma once

#include <type_traits>

#include "core/DirectionalState.h"
#include "core/Enums.h"
#include "core/SceneTarget.h"
#include "core/SceneList.h"
#include "core/StateBase.h"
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

    // Runs the step that the scene's table gives for `nextState`'s scene; a scene it has no
    // target for is ignored and nothing happens.
    virtual Task<void> TransitAsync(DirectionalState direction, StateBase& nextState);

#define LARKSPUR_DECLARE_TO(name) virtual Task<void> To##name##Async(DirectionalState direction, name& nextState);
    LARKSPUR_SCENES(LARKSPUR_DECLARE_TO)
#undef LARKSPUR_DECLARE_TO

    virtual Task<void> PreSolvedAsync();
    virtual Task<void> SolvedAsync();
    virtual Task<void> PostSolvedAsync();

protected:
    static INavigator& Navigator();
    static GameModel& Model();
    static DataModel& Data();
    static ISoundMixer& Sound();
    static Item SelectedItem();

    StateBase& state;
};

// The scene of a node class.
template <typename Node>
struct TransitionSlot;
#define LARKSPUR_SLOT(name)                                              \
    template <>                                                          \
    struct TransitionSlot<name> {                                        \
        static constexpr larkspur::State kState = larkspur::State::name; \
    };
LARKSPUR_SCENES(LARKSPUR_SLOT)
#undef LARKSPUR_SLOT

// A tap that only changes scene, as every per-target operation does by default.
Task<void> ChangeSceneStep(TransitionBase& handler, DirectionalState target, StateBase& nextState);
inline constexpr TargetStep ChangeScene{&ChangeSceneStep};

// A target that is offered but that no tap runs anything for.
inline constexpr TargetStep Unhandled{};

namespace detail {
template <typename Operation>
struct StepOperation;
template <typename Handler_, typename Node_>
struct StepOperation<Task<void> (Handler_::*)(DirectionalState, Node_&)> {
    using Handler = Handler_;
    using Node = Node_;
};

template <auto Operation>
Task<void> RunStep(TransitionBase& handler, DirectionalState target, StateBase& nextState) {
    using Of = StepOperation<decltype(Operation)>;
    // A handler or node of another class than the table's is a broken registry: dynamic_cast throws.
    return (dynamic_cast<typename Of::Handler&>(handler).*Operation)(target,
                                                                     dynamic_cast<typename Of::Node&>(nextState));
}
}  // namespace detail

// A tap that runs one of the handler's own per-target operations: Step<&Zoom35Transition::ToZoom36Async>.
template <auto Operation>
inline constexpr TargetStep Step = [] {
    using Of = detail::StepOperation<decltype(Operation)>;
    static_assert(!std::is_same_v<typename Of::Handler, TransitionBase>,
                  "the handler does not override this operation: a plain change of scene is ChangeScene");
    return TargetStep{&detail::RunStep<Operation>, TransitionSlot<typename Of::Node>::kState};
}();

}  // namespace larkspur
