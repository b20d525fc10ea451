/*
 * Keeps a scene's targets as rows and works out from them what can be tapped now and where a tap
 * leads. AddTarget fills the rows and the area table; GetTransitableStates filters the rows, and
 * both the tap lookup and the area list start from its result. Turning changes the facing, and so
 * the targets offered, and writes it to the saved game.
 */
#include "core/StateBase.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/DependencyObject.h"
#include "core/DirectionExtentions.h"
#include "core/GameModel.h"
#include "core/StringFormat.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

StateImage StateBase::GetBaseImage() const { throw std::invalid_argument("Direction not found"); }

std::vector<StateImage> StateBase::GetImages() { return {GetBaseImage()}; }

std::vector<DirectionalState> StateBase::GetTransitableStates() {
    std::vector<DirectionalState> offered;
    for (const auto& row : targets_) {
        // Without directions the facing is not compared, so a close-up's targets, which carry
        // None, get through.
        if (!directions.empty() && row.target.Direction != direction_) continue;
        if (row.offered()) offered.push_back(row.target);
    }
    return offered;
}

const TargetStep* StateBase::StepTo(larkspur::State scene) const {
    // The first match will do: AddTarget rejects rows to one scene that run different functions.
    for (const auto& row : targets_)
        if (row.target.State == scene) return &row.step;
    return nullptr;
}

void StateBase::AddTarget(DirectionalState target, std::optional<TapArea> area, TargetStep step,
                          std::function<bool()> offered) {
    const auto broken = [&](std::string_view why) {
        return std::logic_error(Format("{0}: the target {1} {2}", EnumName(State()), EnumName(target.State), why));
    };
    if (step.scene != larkspur::State::None && step.scene != target.State)
        throw broken(Format("runs the step for {0}", EnumName(step.scene)));
    for (const auto& row : targets_) {
        // The target is also the key of tapAreas, where a second area under it would be dropped.
        if (row.target == target) throw broken("is declared twice");
        if (row.target.State == target.State && row.step.run != step.run)
            throw broken("runs another step than the target before it to the same scene");
    }
    if (area) tapAreas.emplace(target, *area);
    targets_.push_back(Target{target, step, std::move(offered)});
}

DirectionalState StateBase::GetNextState(int32_t x, int32_t y) {
    // Rows are tried in the order they were added, so where offered areas overlap the earlier one
    // wins.
    for (const auto& target : GetTransitableStates()) {
        auto it = tapAreas.find(target);
        if (it != tapAreas.end() && it->second.Contain(x, y)) return target;
    }
    return {};
}

void StateBase::TurnLeft() {
    // One step back on a ring of 1 to 4: 1 gives 3 % 4 + 1 = 4, and 3 gives 5 % 4 + 1 = 2.
    direction_ = static_cast<larkspur::Direction>((ToInt(direction_) + 2) % 4 + 1);
    Data().SetCurrentDirection(direction_);
}

void StateBase::TurnRight() {
    // One step forward: 4 wraps to 4 % 4 + 1 = 1.
    direction_ = static_cast<larkspur::Direction>(ToInt(direction_) % 4 + 1);
    Data().SetCurrentDirection(direction_);
}

// Tests the facing a turn would end in; the turns do not check it themselves.
bool StateBase::IsLeftMovable() const { return directions.Contains(DirectionExtentions::Left(direction_)); }
bool StateBase::IsRightMovable() const { return directions.Contains(DirectionExtentions::Right(direction_)); }

std::vector<TapArea> StateBase::GetTapAreas() {
    std::vector<TapArea> areas;
    for (const auto& target : GetTransitableStates())
        if (auto it = tapAreas.find(target); it != tapAreas.end()) areas.push_back(it->second);
    return areas;
}

Item StateBase::SelectedItem() { return DependencyObject::Model().SelectedItem(); }

void StateBase::PlaySound(std::string_view audioName) const { Sound().PlaySound(audioName); }
DataModel& StateBase::Data() { return DependencyObject::Data(); }
GameModel& StateBase::Model() { return DependencyObject::Model(); }
ISoundMixer& StateBase::Sound() { return DependencyObject::Sound(); }

void StateBase::UseCompassDirections() {
    // Filling the set also switches on the facing filter in GetTransitableStates.
    for (auto d : {Direction::North, Direction::East, Direction::South, Direction::West}) directions.Add(d);
    direction_ = Direction::North;
}

}  // namespace larkspur
