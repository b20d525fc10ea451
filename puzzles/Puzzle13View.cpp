/*
 * Runs the balance board. A press moves an ornament between the item bar, kept by the game model,
 * and input_, which lives in this view; RefreshSlot then redraws the slot from input_. Awake has
 * to run before Start, since it fills images_, through which RefreshSlot reaches the pictures. A
 * full row either matches AnswerItems and solves the puzzle, or is emptied again by Initialize.
 */
#include "puzzles/Puzzle13View.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "puzzles/OpeningSound.h"
#include "save/DataModel.h"
#include "shell/view/View.h"

namespace larkspur {

// RefreshSlot indexes a slot's pictures by position in Weights without a bounds check, so a list
// of any other length is refused here.
void Puzzle13View::Awake() {
    images_ = {&Images1, &Images2, &Images3, &Images4};
    for (size_t s = 0; s < images_.size(); ++s)
        if (images_[s]->size() != Weights.size())
            throw std::invalid_argument("Puzzle13View on '" + GetView().Path() + "': Images" + std::to_string(s + 1) +
                                        " needs " + std::to_string(Weights.size()) + " pictures, the template gives " +
                                        std::to_string(images_[s]->size()));
}

bool Puzzle13View::IsWeight(Item item) {
    return std::find(Weights.begin(), Weights.end(), item) != Weights.end();
}

void Puzzle13View::Initialize() {
    Model().RestoreItems();
    input_.fill(Item::None);
    for (size_t s = 0; s < images_.size(); ++s) RefreshSlot(s);
}

// None matches no entry of Weights, so an empty slot ends up with its four pictures hidden.
void Puzzle13View::RefreshSlot(size_t slot) {
    const auto& pictures = *images_[slot];
    for (size_t w = 0; w < Weights.size(); ++w) pictures[w]->SetActive(input_[slot] == Weights[w]);
}

void Puzzle13View::OnButtuonClicked(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= input_.size())
        throw std::out_of_range("Puzzle13View: there is no slot " + std::to_string(index));
    const auto s = static_cast<size_t>(index);
    const Item selected = Model().SelectedItem();
    // A swap takes one item out of the bar and puts another in: one commit.
    auto action = Data().BeginTransaction();

    // Taking an ornament back with nothing selected.
    if (selected == Item::None && input_[s] != Item::None) {
        Sound().PlaySound(AudioNames::Get);
        Model().AddItem(input_[s]);
        input_[s] = Item::None;
        RefreshSlot(s);
        return;
    }
    // An empty slot pressed with nothing selected also ends here, because None is not a weight.
    if (!IsWeight(selected)) {
        Sound().PlaySound(AudioNames::Whiff);
        return;
    }

    Sound().PlaySound(AudioNames::Knock);
    // The old ornament goes back to the bar before input_ is overwritten; afterwards nothing would
    // remember it.
    if (input_[s] != Item::None) Model().AddItem(input_[s]);  // swapped out
    Model().RemoveItem(selected);
    input_[s] = selected;
    RefreshSlot(s);

    if (input_ == AnswerItems) {
        // Solving continues in the room before the balance, not in the balance close-up; taken
        // off first, so the solution is saved with the history it leaves.
        auto& states = Data().StateHistories();
        auto& directions = Data().DirectionHistories();
        if (!states.empty()) states.pop_back();
        if (!directions.empty()) directions.pop_back();
        Model().SolvePuzzle(State::Puzzle13);
        PlayOpeningSoundLater(AudioNames::OpenDrawer);
        return;
    }
    // The right row has returned above, so four placed ornaments here mean a wrong order; with
    // three or fewer the board waits.
    const auto placed = std::count_if(input_.begin(), input_.end(), [](Item i) { return i != Item::None; });
    if (placed > 3) {
        Sound().PlaySound(AudioNames::Reset);
        Initialize();
    }
}

}  // namespace larkspur
