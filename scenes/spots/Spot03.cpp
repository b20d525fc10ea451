/*
 * Shows the third viewpoint and offers its close-ups and the way back to Spot02. Puzzle 13 is the
 * only progress that changes the picture, and just in the East and West views; the targets stay
 * open throughout. Leaving towards South runs the overriding transition, which sets Spot02's
 * facing before the shared move begins.
 */
#include "scenes/spots/Spot03.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/spots/Spot02.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

// The order also counts facing West: the point (330, 200) lies in Zoom35 (312 to 422 across) and
// in Zoom47 (241 to 360), and the earlier Zoom35 gets it.
constexpr SceneTarget<Spot03> kTargets[] = {
    {D::North, S::Zoom34, {91, 173, 332, 122}, Always, ChangeScene},
    // Zoom35's area lies wholly inside Zoom41's, so it must come first.
    {D::East, S::Zoom35, {94, 169, 111, 121}, Always, ChangeScene},
    {D::East, S::Zoom41, {73, 132, 279, 160}, Always, ChangeScene},
    {D::South, S::Spot02, {194, 298, 125, 113}, Always, Step<&Spot03Transition::ToSpot02Async>},
    {D::West, S::Zoom35, {312, 173, 110, 109}, Always, ChangeScene},
    {D::West, S::Zoom47, {241, 127, 119, 153}, Always, ChangeScene},
};
}  // namespace

Spot03::Spot03() {
    UseCompassDirections();
    UseTargets(kTargets);
}

StateImage Spot03::GetBaseImage() const {
    switch (Direction()) {
        case D::North: return StateImage::Spot03_1;
        case D::East: return StateImage::Spot03_2;
        case D::South: return StateImage::Spot03_3;
        case D::West: return StateImage::Spot03_4;
        default: return StateBase::GetBaseImage();
    }
}

std::vector<StateImage> Spot03::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const bool solved13 = Data().SolvedPuzzle13();
    switch (Direction()) {
        case D::East:
            if (solved13) images.push_back(Images::Spot03_2A);
            break;
        case D::West:
            if (solved13) images.push_back(Images::Spot03_4A);
            break;
        default: break;
    }
    return images;
}

// Arriving from here, the middle viewpoint always faces East, whatever it faced when last left.
Task<void> Spot03Transition::ToSpot02Async(DirectionalState direction, Spot02& nextState) {
    nextState.SetDirection(Direction::East);
    // The qualified name reaches the shared move in the base class; without it this override would
    // call itself.
    co_await TransitionBase::ToSpot02Async(direction, nextState);
}

SceneRegistration Spot03Registration() { return RegisterScene<Spot03, Spot03Transition>(); }

}  // namespace larkspur
