// Registers the behaviour classes of the puzzle boards (the switch buttons, the spin arrows, the
// fifteen boards and the dial's hands) by the names their templates use.
#pragma once

namespace larkspur {

class BehaviourRegistry;

void RegisterPuzzleBehaviours(BehaviourRegistry& registry);

}  // namespace larkspur
