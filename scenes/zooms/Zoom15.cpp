#include "scenes/zooms/Zoom15.h"

#include "core/GameModel.h"

namespace larkspur {

Item Zoom15::SelectedItem() { return Model().SelectedItem(); }

// No targets: nothing to dispatch.
Task<void> Zoom15Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
