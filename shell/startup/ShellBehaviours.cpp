/*
 * Fills a behaviour registry with the shell's own classes, then passes it to the page and game
 * registration functions, so that each class can be found later by the string given here.
 */
#include "shell/layers/AnimationLayer.h"
#include "shell/layers/OverlayLayer.h"
#include "shell/layers/TransitionViewFade.h"
#include "shell/navigation/MainView.h"
#include "shell/startup/BehaviourRegistration.h"
#include "shell/startup/Bootstrap.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

void RegisterShellBehaviours(BehaviourRegistry& registry) {
    registry.Register<MainView>("MainView");
    registry.Register<TransitionViewFade>("TransitionViewFade");
    registry.Register<AnimationLayer>("AnimationLayer");
    registry.Register<OverlayLayer>("OverlayLayer");
    registry.Register<TapEffect>("TapEffect");
    registry.Register<Bootstrap>("Bootstrap");
}

// Call once per registry: a second pass throws std::logic_error at "MainView", the first name
// already taken.
void RegisterShellClasses(BehaviourRegistry& registry) {
    RegisterShellBehaviours(registry);
    RegisterPageBehaviours(registry);
    RegisterGameBehaviours(registry);
}

}  // namespace larkspur
