/*
 * Connects a row of switch buttons to its saved entries and its answer. Awake checks the button
 * count, and Start restores the indices and subscribes to the buttons. From then on a step on any
 * button runs OnButtonChanged, which saves the whole row and, if IsAnswer agrees, solves the
 * puzzle.
 */
#include "puzzles/SwitchPuzzleView.h"

#include <stdexcept>

#include "model/GameModel.h"
#include "core/Logger.h"
#include "puzzles/OpeningSound.h"
#include "save/DataModel.h"
#include "shell/view/View.h"

namespace larkspur {

void SwitchPuzzleViewBase::Awake() {
    const auto expected = static_cast<size_t>(DataModel::InputPuzzleLength(rule_.inputNumber));
    if (ButtonCount() != expected)
        throw std::invalid_argument(ClassName() + " on '" + GetView().Path() + "': the template gives " +
                                    std::to_string(ButtonCount()) + " buttons, the puzzle keeps " +
                                    std::to_string(expected) + " entries");
}

void SwitchPuzzleViewBase::Start() {
    const std::vector<int32_t> saved = Data().InputPuzzle(rule_.inputNumber);
    for (size_t i = 0; i < ButtonCount(); ++i) {
        ISwitchButton* button = ButtonAt(i);
        if (i < saved.size()) {
            // A damaged saved value leaves that button at its first look; the board still works.
            try {
                button->SetIndex(saved[i]);
            } catch (const std::out_of_range& e) {
                Logger::LogErrorFormat("{}: saved entry {} not restored: {}", ClassName(), i, e.what());
            }
        }
        disposable += button->Clicked().Subscribe([this](ISwitchButton* const&) { OnButtonChanged(); });
    }
}

void SwitchPuzzleViewBase::OnButtonChanged() {
    std::vector<int32_t> indices;
    indices.reserve(ButtonCount());
    for (size_t i = 0; i < ButtonCount(); ++i) indices.push_back(ButtonAt(i)->Index());
    // The last entry and the solution it makes land together.
    auto action = Data().BeginTransaction();
    Data().SetInputPuzzle(rule_.inputNumber, indices);

    // The row is already stored at this point, so an incomplete word is kept for the next visit
    // even though it is not compared.
    if (rule_.needsEveryLetter)
        for (int32_t index : indices)
            if (index == 0) return;
    if (!IsAnswer()) return;

    // The hook runs before SolvePuzzle, so what a board adds to the history, as Puzzle02View does,
    // is in place when the puzzle is solved.
    OnBeforeSolved();
    Model().SolvePuzzle(rule_.puzzle);
    if (!rule_.openingSound.empty()) PlayOpeningSoundLater(rule_.openingSound);
}

// Compares the shown text and not the index, so the answer does not depend on the order of a
// button's texts.
bool TextPuzzleView::IsAnswer() const {
    if (buttons.size() != answer_.size()) return false;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->Text() != answer_[i]) return false;
    return true;
}

}  // namespace larkspur
