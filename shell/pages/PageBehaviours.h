// Registers the pages around the game, the small dialogs and the localized widgets by the names
// their templates use.
#pragma once

namespace larkspur {

class BehaviourRegistry;

void RegisterPageBehaviours(BehaviourRegistry& registry);

}  // namespace larkspur
