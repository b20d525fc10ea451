// The shell's own behaviour classes, registered by name so that templates can attach them. Each
// part of the shell registers its own classes; the host calls them all once, before any template
// is loaded. The boards and anything else the templates name come from the composition root.
#pragma once

namespace larkspur {

class BehaviourRegistry;

// The root view, the screen layers and the start-up (shell/navigation, shell/layers, shell/startup).
void RegisterShellBehaviours(BehaviourRegistry& registry);
// Pages, dialogs and widgets (shell/pages, shell/dialogs, shell/widgets).
void RegisterPageBehaviours(BehaviourRegistry& registry);
// The game page and its dialogs and parts (shell/game).
void RegisterGameBehaviours(BehaviourRegistry& registry);

// All of the above.
void RegisterShellClasses(BehaviourRegistry& registry);

}  // namespace larkspur
