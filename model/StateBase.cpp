/*
 * Supplies the default behaviour of a scene node: its pictures, its exits and the way the player
 * faces. A tap is resolved by walking the scene's transitable states and testing the tap area
 * stored for each. Turning updates the node's direction and then copies it to the data model, so
 * the two agree.
 */
#include "model/StateBase.h"

#include <stdexcept>

#include "model/DependencyObject.h"
#include "core/DirectionExtentions.h"
#include "model/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"

namespace larkspur {

StateImage StateBase::GetBaseImage() const { throw std::invalid_argument("Direction not found"); }

std::vector<StateImage> StateBase::GetImages() { return {GetBaseImage()}; }

std::vector<DirectionalState> StateBase::GetTransitableStates() { return {}; }

// The first match wins, so list order decides between overlapping areas. Targets without an area
// are skipped, and a miss returns a default DirectionalState.
DirectionalState StateBase::GetNextState(int32_t x, int32_t y) {
    for (const auto& target : GetTransitableStates()) {
        auto it = tapAreas.find(target);
        if (it != tapAreas.end() && it->second.Contain(x, y)) return target;
    }
    return {};
}

void StateBase::TurnLeft() {
    // Steps back one within 1 to 4: 3 gives 5 % 4 + 1 = 2, and 1 wraps to 4.
    direction_ = static_cast<larkspur::Direction>((ToInt(direction_) + 2) % 4 + 1);
    Data().SetCurrentDirection(direction_);
}

void StateBase::TurnRight() {
    direction_ = static_cast<larkspur::Direction>(ToInt(direction_) % 4 + 1);
    Data().SetCurrentDirection(direction_);
}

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

// Sets the starting direction on the node only; the data model is not told.
void StateBase::UseCompassDirections() {
    for (auto d : {Direction::North, Direction::East, Direction::South, Direction::West}) directions.Add(d);
    direction_ = Direction::North;
}

}  // namespace larkspur
