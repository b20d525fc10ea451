#include "scenes/zooms/Zoom36.h"

#include "assets/AudioNames.h"
#include "core/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "scenes/puzzles/Puzzle13.h"

namespace larkspur {

namespace {
using S = State;

// The puzzle comes first: it wins the band where it overlaps the laying place.
constexpr SceneTarget<Zoom36> kTargets[] = {
    {S::Puzzle13, {105, 426, 304, 87}, [](const DataModel& data) { return !data.SolvedPuzzle13(); },
     Step<&Zoom36Transition::ToPuzzle13Async>},
    {S::Zoom36, {0, 44, 513, 435}, Always, Step<&Zoom36Transition::ToZoom36Async>},
};

// The weights that can be laid on the scene: which one, the flag that notes it was seen lying
// there, and the display index it shows as.
struct WeightRow {
    Item item;
    Flag seen;
    int32_t index;
};
constexpr WeightRow kWeights[] = {
    {Item::Club, Flag::SeeClub, 1},
    {Item::Grail, Flag::SeeGrail, 2},
    {Item::Coin, Flag::SeeCoin, 3},
    {Item::Sword, Flag::SeeSword, 4},
};
}  // namespace

Zoom36::Zoom36() {
    UseTargets(kTargets);
}

std::vector<StateImage> Zoom36::GetImages() {
    std::vector<StateImage> images{GetBaseImage()};
    switch (index_) {
        case 1: images.push_back(Images::Zoom36A); break;
        case 2: images.push_back(Images::Zoom36B); break;
        case 3: images.push_back(Images::Zoom36C); break;
        case 4: images.push_back(Images::Zoom36D); break;
        default: break;
    }
    return images;
}

Task<void> Zoom36Transition::ToZoom36Async(DirectionalState direction, Zoom36& nextState) {
    // Whatever lay here goes back to the item bar first, so laying another weight swaps them.
    Model().RestoreItems();
    const Item selected = SelectedItem();
    if (selected == Item::None) {
        Sound().PlaySound(nextState.Index() >= 1 ? AudioNames::Get : AudioNames::Whiff);
        nextState.SetIndex(0);
    } else {
        const WeightRow* weight = nullptr;
        for (const auto& row : kWeights)
            if (row.item == selected) weight = &row;
        if (weight) {
            Data().Set(weight->seen, true);
            Model().RemoveItem(selected);
            nextState.SetIndex(weight->index);
            Sound().PlaySound(AudioNames::OpenBox);
        } else {
            Sound().PlaySound(AudioNames::Whiff);
        }
    }
    co_await TransitionBase::ToZoom36Async(direction, nextState);
}

Task<void> Zoom36Transition::ToPuzzle13Async(DirectionalState direction, Puzzle13& nextState) {
    // The board hands the weights out itself; nothing stays laid here meanwhile.
    Node().SetIndex(0);
    return TransitionBase::ToPuzzle13Async(direction, nextState);
}

SceneRegistration Zoom36Registration() { return RegisterScene<Zoom36, Zoom36Transition>(); }

}  // namespace larkspur
