#include "scenes/zooms/Zoom52.h"

#include "core/GameModel.h"

namespace larkspur {

Item Zoom52::SelectedItem() { return Model().SelectedItem(); }

// The scene offers no targets, so there is nothing to dispatch.
Task<void> Zoom52Transition::TransitAsync(DirectionalState, StateBase&) { co_return; }

}  // namespace larkspur
