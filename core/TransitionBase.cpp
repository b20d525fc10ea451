/*
 * Carries out a tap's move between scenes by running the step the scene's table holds, and
 * supplies the default operations and service accessors that concrete handlers build on.
 */
#include "core/TransitionBase.h"

#include "core/DependencyObject.h"
#include "core/GameModel.h"

namespace larkspur {

#define LARKSPUR_DEFINE_TO(name)                                                      \
    Task<void> TransitionBase::To##name##Async(DirectionalState, name&) {             \
        Model().ChangeState(State::name);                                             \
        co_return;                                                                    \
    }
// Being coroutines, these bodies change the scene only once their task is awaited or started.
LARKSPUR_SCENES(LARKSPUR_DEFINE_TO)
#undef LARKSPUR_DEFINE_TO

Task<void> TransitionBase::TransitAsync(DirectionalState direction, StateBase& nextState) {
    const TargetStep* step = state.StepTo(nextState.State());
    // A step without a function, such as Unhandled, ends here just like a missing target: the
    // scene stays.
    if (step && step->run) co_await step->run(*this, direction, nextState);
}

Task<void> ChangeSceneStep(TransitionBase&, DirectionalState, StateBase& nextState) {
    DependencyObject::Model().ChangeState(nextState.State());
    co_return;
}

Task<void> TransitionBase::PreSolvedAsync() { co_return; }
Task<void> TransitionBase::PostSolvedAsync() { co_return; }
// The second hook starts only after the first has finished, waits included; an exception from the
// first skips it.
Task<void> TransitionBase::SolvedAsync() {
    co_await PreSolvedAsync();
    co_await PostSolvedAsync();
}

INavigator& TransitionBase::Navigator() { return DependencyObject::Navigator(); }
GameModel& TransitionBase::Model() { return DependencyObject::Model(); }
DataModel& TransitionBase::Data() { return DependencyObject::Data(); }
ISoundMixer& TransitionBase::Sound() { return DependencyObject::Sound(); }
Item TransitionBase::SelectedItem() { return Model().SelectedItem(); }

}  // namespace larkspur
