#include "scenes/zooms/Zoom48.h"

#include "core/GameModel.h"

namespace larkspur {

Item Zoom48::SelectedItem() { return Model().SelectedItem(); }

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom48Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
