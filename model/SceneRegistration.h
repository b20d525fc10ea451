// How the game model learns which scene classes exist: a table of factories, one per scene.
#pragma once

#include <memory>
#include <vector>

#include "core/Enums.h"
#include "model/StateBase.h"
#include "model/TransitionBase.h"

namespace larkspur {

struct SceneRegistration {
    State state = State::None;
    std::unique_ptr<StateBase> (*createNode)() = nullptr;
    std::unique_ptr<TransitionBase> (*createTransition)(StateBase& node) = nullptr;
};

template <typename Node, typename Handler>
SceneRegistration RegisterScene() {
    return SceneRegistration{
        TransitionSlot<Node>::kState,
        []() -> std::unique_ptr<StateBase> { return std::make_unique<Node>(); },
        [](StateBase& node) -> std::unique_ptr<TransitionBase> { return std::make_unique<Handler>(node); },
    };
}

using SceneTable = std::vector<SceneRegistration>;

}  // namespace larkspur
