#include "scenes/spots/Spot01.h"

#include "model/GameModel.h"
#include "save/DataModel.h"
#include "scenes/zooms/Zoom01.h"
#include "scenes/zooms/Zoom05.h"
#include "scenes/zooms/Zoom08.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

constexpr StateBase::TapAreaRow kTapAreas[] = {
    {D::North, S::Zoom01, {64, 117, 388, 231}},
    {D::North, S::Zoom08, {0, 241, 51, 155}},
    {D::North, S::Zoom05, {455, 253, 58, 141}},
    {D::East, S::Zoom01, {24, 236, 211, 69}},
    {D::East, S::Zoom05, {150, 119, 213, 164}},
    {D::West, S::Zoom08, {162, 138, 97, 101}},
    {D::West, S::Zoom01, {9, 233, 504, 136}},
};
}  // namespace

Spot01::Spot01() {
    UseCompassDirections();
    AddTapAreas(kTapAreas);
}

StateImage Spot01::GetBaseImage() const {
    switch (Direction()) {
        case D::North: return StateImage::Spot01_1;
        case D::East: return StateImage::Spot01_2;
        case D::South: return StateImage::Spot01_3;
        case D::West: return StateImage::Spot01_4;
        default: return StateBase::GetBaseImage();
    }
}

std::vector<StateImage> Spot01::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    switch (Direction()) {
        case D::North:
            if (data.SolvedPuzzle03()) images.push_back(Images::Spot01_1A);
            break;
        case D::East:
            if (data.SolvedPuzzle02()) {
                images.push_back(Images::Spot01_2A);
                if (data.GetCarrot()) images.push_back(Images::Spot01_2B);
            }
            break;
        case D::West:
            if (data.SolvedPuzzle01()) images.push_back(Images::Spot01_4A);
            if (data.SolvedPuzzle03()) images.push_back(Images::Spot01_4B);
            break;
        default: break;
    }
    return images;
}

std::vector<DirectionalState> Spot01::GetTransitableStates() {
    const D d = Direction();
    switch (d) {
        case D::North: return {{d, S::Zoom01}, {d, S::Zoom08}, {d, S::Zoom05}};
        case D::East: return {{d, S::Zoom01}, {d, S::Zoom05}};
        case D::West: return {{d, S::Zoom08}, {d, S::Zoom01}};
        default: return {};
    }
}

Task<void> Spot01Transition::TransitAsync(DirectionalState direction, StateBase& nextState) {
    return DispatchAsync<Zoom01, Zoom05, Zoom08>(direction, nextState);
}

}  // namespace larkspur
