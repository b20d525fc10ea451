/*
 * Shows the first viewpoint in four facings and leads from it to three close-ups. The constructor
 * hands over the target table, whose entries apply to one facing each and are open at any stage of
 * play. GetImages starts with the base image for the current facing, then adds overlays according
 * to the saved progress.
 */
#include "scenes/spots/Spot01.h"

#include "core/GameModel.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

// Order matters where areas overlap. Facing East, the point (200, 250) lies in both Zoom01 (24 to
// 235 across) and Zoom05 (150 to 363), and the earlier Zoom01 takes it. South has no targets.
constexpr SceneTarget<Spot01> kTargets[] = {
    {D::North, S::Zoom01, {64, 117, 388, 231}, Always, ChangeScene},
    {D::North, S::Zoom08, {0, 241, 51, 155}, Always, ChangeScene},
    {D::North, S::Zoom05, {455, 253, 58, 141}, Always, ChangeScene},
    {D::East, S::Zoom01, {24, 236, 211, 69}, Always, ChangeScene},
    {D::East, S::Zoom05, {150, 119, 213, 164}, Always, ChangeScene},
    {D::West, S::Zoom08, {162, 138, 97, 101}, Always, ChangeScene},
    {D::West, S::Zoom01, {9, 233, 504, 136}, Always, ChangeScene},
};
}  // namespace

Spot01::Spot01() {
    UseCompassDirections();
    UseTargets(kTargets);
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
            // The carrot overlay is nested here, so it appears only on top of the solved one: the
            // list is base, 2A, 2B.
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

SceneRegistration Spot01Registration() { return RegisterScene<Spot01, Spot01Transition>(); }

}  // namespace larkspur
