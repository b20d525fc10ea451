/*
 * Turns the current facing and the saved progress into what the middle viewpoint shows and where
 * it leads. The target table pairs each area with a condition on the save data, so close-ups open
 * and close as play goes on. GetImages reads the same flags, which keeps the picture and the
 * targets in step. The way back to Spot01 runs through this scene's own transition, which turns
 * the next view before the shared move.
 */
#include "scenes/spots/Spot02.h"

#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/spots/Spot01.h"

namespace larkspur {

namespace {
using D = Direction;
using S = State;

// Zoom10 and Zoom12 overlap in both views, so they are never offered together: Zoom10 once the
// card is handed over and until the mouse has run, Zoom12 from then on.
bool HoleOpen(const DataModel& data) { return data.GiveTrump() && !data.RunMouse(); }
// Opens Zoom12 in the North and West views. MouseNotRun is its exact opposite and opens Zoom22, so
// facing North one of the two is on offer, never both.
bool MouseRan(const DataModel& data) { return data.RunMouse(); }
bool MouseNotRun(const DataModel& data) { return !data.RunMouse(); }

// In priority order within each facing: where two areas overlap, the earlier target wins.
constexpr SceneTarget<Spot02> kTargets[] = {
    {D::North, S::Zoom14, {78, 220, 69, 38}, Always, ChangeScene},
    {D::North, S::Zoom10, {0, 166, 82, 110}, HoleOpen, ChangeScene},
    {D::North, S::Zoom22, {436, 180, 77, 96}, MouseNotRun, ChangeScene},
    {D::North, S::Zoom12, {0, 154, 159, 116}, MouseRan, ChangeScene},
    {D::North, S::Zoom11, {62, 88, 391, 193}, Always, ChangeScene},
    {D::North, S::Zoom24, {278, 332, 119, 82}, Always, ChangeScene},
    {D::East, S::Zoom22, {78, 164, 116, 116}, MouseNotRun, ChangeScene},
    {D::East, S::Zoom26, {276, 252, 211, 116}, Always, ChangeScene},
    {D::South, S::Spot01, {197, 298, 122, 119}, Always, Step<&Spot02Transition::ToSpot01Async>},
    {D::West, S::Zoom29, {22, 262, 150, 96}, Always, ChangeScene},
    {D::West, S::Zoom12, {323, 153, 108, 112}, MouseRan, ChangeScene},
    {D::West, S::Zoom33, {201, 256, 108, 112}, Always, ChangeScene},
    {D::West, S::Zoom10, {328, 173, 101, 101}, HoleOpen, ChangeScene},
};
}  // namespace

Spot02::Spot02() {
    UseCompassDirections();
    UseTargets(kTargets);
}

StateImage Spot02::GetBaseImage() const {
    switch (Direction()) {
        case D::North: return StateImage::Spot02_1;
        case D::East: return StateImage::Spot02_2;
        case D::South: return StateImage::Spot02_3;
        case D::West: return StateImage::Spot02_4;
        // A facing outside the four compass values is left to the base class.
        default: return StateBase::GetBaseImage();
    }
}

std::vector<StateImage> Spot02::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    const auto& data = Data();
    switch (Direction()) {
        case D::North: {
            if (data.SolvedPuzzle06()) images.push_back(Images::Spot02_1A);
            // The mouse's run is tested first because the card may still count as handed over by
            // then; its overlay replaces the progress overlay instead of joining it.
            if (data.RunMouse()) {
                images.push_back(Images::Spot02_1E);
            } else if (data.GiveTrump()) {
                // One overlay for the progress through puzzles 9 to 12: none, some, most.
                const int solved = int(data.SolvedPuzzle09()) + int(data.SolvedPuzzle10()) +
                                   int(data.SolvedPuzzle11()) + int(data.SolvedPuzzle12());
                // With puzzles 9 and 11 solved the sum is 1 + 0 + 1 + 0 = 2, giving 1C; a third
                // solved puzzle makes it 3 and gives 1D. Which puzzles they are makes no
                // difference.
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
            // The combined case must come first: either single test would also match when both
            // puzzles are solved, and 4C would never be chosen. With neither solved, nothing is
            // added.
            if (data.SolvedPuzzle05() && data.SolvedPuzzle07()) {
                images.push_back(Images::Spot02_4C);
            } else if (data.SolvedPuzzle05()) {
                images.push_back(Images::Spot02_4A);
            } else if (data.SolvedPuzzle07()) {
                images.push_back(Images::Spot02_4B);
            }
            // Unlike the choice above, these three checks are independent, so their overlays can
            // all be present at once, in this order.
            if (data.GiveTrump()) images.push_back(Images::Spot02_4D);
            if (data.SolvedPuzzle14()) images.push_back(Images::Spot02_4E);
            if (data.RunMouse()) images.push_back(Images::Spot02_4F);
            break;
        default: break;
    }
    return images;
}

// Arriving from here, the first viewpoint always faces South, whatever it faced when last left.
Task<void> Spot02Transition::ToSpot01Async(DirectionalState direction, Spot01& nextState) {
    nextState.SetDirection(Direction::South);
    // The base class is named explicitly to run the shared move. A plain call would resolve to
    // this override again and never end.
    co_await TransitionBase::ToSpot01Async(direction, nextState);
}

SceneRegistration Spot02Registration() { return RegisterScene<Spot02, Spot02Transition>(); }

}  // namespace larkspur
