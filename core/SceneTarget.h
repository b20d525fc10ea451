// One row of a scene's target table: the scene a tap leads to, where it lies, when it is offered
// and what a tap on it runs. Each scene writes its targets once, in one such table in its own
// file; its offers, its tap areas and its handler's dispatch all follow from that table.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "core/DirectionalState.h"
#include "core/Enums.h"
#include "core/TapArea.h"
#include "core/async/Task.h"

namespace larkspur {

class DataModel;
class StateBase;
class TransitionBase;

// What a tap on a target runs: one of the handler's per-target operations (Step in
// TransitionBase.h) or a plain change of scene (ChangeScene). `scene` is the scene whose node the
// operation takes; None when any will do. A step without `run` does nothing.
struct TargetStep {
    Task<void> (*run)(TransitionBase& handler, DirectionalState target, StateBase& nextState) = nullptr;
    State scene = State::None;
};

// A target that is always offered.
constexpr bool Always(const DataModel&) { return true; }

// When a target is offered: a test of the saved game, or, for the few scenes that count taps of
// their own, of the saved game and the scene's node.
template <typename Node>
class OfferWhen {
public:
    template <typename Test>
    constexpr OfferWhen(Test test) {
        if constexpr (std::is_convertible_v<Test, bool (*)(const DataModel&)>) {
            onData_ = test;
        } else {
            onScene_ = test;
        }
    }
    bool operator()(const DataModel& data, const Node& scene) const {
        return onData_ ? onData_(data) : onScene_(data, scene);
    }

private:
    bool (*onData_)(const DataModel&) = nullptr;
    bool (*onScene_)(const DataModel&, const Node&) = nullptr;
};

// Marks a target that is offered without an area, so that no tap ever finds it.
struct NoTapAreaTag {};
inline constexpr NoTapAreaTag NoTapArea{};

template <typename Node>
struct SceneTarget {
    DirectionalState target;
    std::optional<TapArea> area;
    OfferWhen<Node> offered;
    TargetStep step;

    // A close-up's target.
    constexpr SceneTarget(State scene, TapArea area, OfferWhen<Node> offered, TargetStep step)
        : target(Direction::None, scene), area(area), offered(offered), step(step) {}
    // One of several targets of a close-up that lead to the same scene, told apart by index.
    constexpr SceneTarget(State scene, int32_t index, TapArea area, OfferWhen<Node> offered, TargetStep step)
        : target(Direction::None, scene, index), area(area), offered(offered), step(step) {}
    // A spot's target, in the facing where it lies.
    constexpr SceneTarget(Direction facing, State scene, TapArea area, OfferWhen<Node> offered, TargetStep step)
        : target(facing, scene), area(area), offered(offered), step(step) {}
    constexpr SceneTarget(State scene, NoTapAreaTag, OfferWhen<Node> offered, TargetStep step)
        : target(Direction::None, scene), offered(offered), step(step) {}
};

}  // namespace larkspur
