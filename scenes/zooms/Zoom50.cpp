#include "scenes/zooms/Zoom50.h"

#include "core/GameModel.h"

namespace larkspur {

Item Zoom50::SelectedItem() { return Model().SelectedItem(); }

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom50Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
