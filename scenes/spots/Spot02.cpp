#include "scenes/spots/Spot02.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/spots/Spot01.h"
#include "scenes/zooms/Zoom10.h"
#include "scenes/zooms/Zoom11.h"
#include "scenes/zooms/Zoom12.h"
#include "scenes/zooms/Zoom14.h"
#include "scenes/zooms/Zoom22.h"
#include "scenes/zooms/Zoom24.h"
#include "scenes/zooms/Zoom26.h"
#include "scenes/zooms/Zoom29.h"
#include "scenes/zooms/Zoom33.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {D::North, S::Zoom14, {78, 220, 69, 38}},
    {D::North, S::Zoom10, {0, 166, 82, 110}},
    {D::North, S::Zoom22, {436, 180, 77, 96}},
    {D::North, S::Zoom12, {0, 154, 159, 116}},
    {D::North, S::Zoom11, {62, 88, 391, 193}},
    {D::North, S::Zoom24, {278, 332, 119, 82}},
    {D::East, S::Zoom22, {78, 164, 116, 116}},
    {D::East, S::Zoom26, {276, 252, 211, 116}},
    {D::South, S::Spot01, {197, 298, 122, 119}},
    {D::West, S::Zoom29, {22, 262, 150, 96}},
    {D::West, S::Zoom33, {201, 256, 108, 112}},
    {D::West, S::Zoom10, {328, 173, 101, 101}},
    {D::West, S::Zoom12, {323, 153, 108, 112}},
};
}  // namespace

Spot02::Spot02() {
    UseCompassDirections();
    AddTapAreas(kTapAreas);
}

StateImage Spot02::GetBaseImage() const {
    switch (Direction()) {
        case D::North: return StateImage::Spot02_1;
        case D::East: return StateImage::Spot02_2;
        case D::South: return StateImage::Spot02_3;
        case D::West: return StateImage::Spot02_4;
        default: return StateBase::GetBaseImage();
    }
}

std::vector<StateImage> Spot02::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    switch (Direction()) {
        case D::North: {
            if (data.SolvedPuzzle06()) images.push_back(Images::Spot02_1A);
            if (data.RunMouse()) {
                images.push_back(Images::Spot02_1E);
            } else if (data.GiveTrump()) {
                // One overlay for the progress through puzzles 9 to 12: none, some, most.
                const int solved = int(data.SolvedPuzzle09()) + int(data.SolvedPuzzle10()) +
                                   int(data.SolvedPuzzle11()) + int(data.SolvedPuzzle12());
                images.push_back(solved == 0   ? Images::Spot02_1B
                                 : solved <= 2 ? Images::Spot02_1C
                                               : Images::Spot02_1D);
            }
            break;
        }
        case D::East:
            if (data.SolvedPuzzle08()) images.push_back(Images::Spot02_2A);
            if (data.RunMouse()) images.push_back(Images::Spot02_2B);
            break;
        case D::West:
            if (data.SolvedPuzzle05() && data.SolvedPuzzle07()) {
                images.push_back(Images::Spot02_4C);
            } else if (data.SolvedPuzzle05()) {
                images.push_back(Images::Spot02_4A);
            } else if (data.SolvedPuzzle07()) {
                images.push_back(Images::Spot02_4B);
            }
            if (data.GiveTrump()) images.push_back(Images::Spot02_4D);
            if (data.SolvedPuzzle14()) images.push_back(Images::Spot02_4E);
            if (data.RunMouse()) images.push_back(Images::Spot02_4F);
            break;
        default: break;
    }
    return images;
}

std::vector<DirectionalState> Spot02::GetTransitableStates() {
    const D d = Direction();
    const auto& data = Data();
    const bool mouseRan = data.RunMouse();
    // Zoom10 and Zoom12 overlap in both views, so they are never offered together: Zoom10 once
    // the card is handed over and until the mouse has run, Zoom12 from then on.
    const bool holeOpen = data.GiveTrump() && !mouseRan;
    std::vector<DirectionalState> targets;
    switch (d) {
        case D::North:
            targets.push_back({d, S::Zoom14});
            if (holeOpen) targets.push_back({d, S::Zoom10});
            targets.push_back({d, mouseRan ? S::Zoom12 : S::Zoom22});
            targets.push_back({d, S::Zoom11});
            targets.push_back({d, S::Zoom24});
            break;
        case D::East:
            if (!mouseRan) targets.push_back({d, S::Zoom22});
            targets.push_back({d, S::Zoom26});
            break;
        case D::South: targets.push_back({d, S::Spot01}); break;
        case D::West:
            targets.push_back({d, S::Zoom29});
            if (mouseRan) targets.push_back({d, S::Zoom12});
            targets.push_back({d, S::Zoom33});
            if (holeOpen) targets.push_back({d, S::Zoom10});
            break;
        default: break;
    }
    return targets;
}

Task<void> Spot02Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom10, Zoom11, Zoom12, Zoom14, Zoom22, Zoom24, Zoom26, Zoom29, Zoom33, Spot01>(direction,
                                                                                                       nextState);
}

// Arriving from here, the first viewpoint always faces South, whatever it faced when last left.
Task<void> Spot02Transition::ToSpot01Async(DirectionalState direction, Spot01& nextState) {
    nextState.SetDirection(Direction::South);
    co_await TransitionBase::ToSpot01Async(direction, nextState);
}

}  // namespace larkspur
