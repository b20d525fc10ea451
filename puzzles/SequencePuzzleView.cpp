#include "puzzles/SequencePuzzleView.h"

#include "model/GameModel.h"
#include "core/services/ISoundMixer.h"
#include "puzzles/OpeningSound.h"

namespace larkspur {

void SequencePuzzleView::OnButtuonClicked(int32_t index) {
    Sound().PlaySound(AudioNames::Switch);
    input_.push_back(index);
    if (input_.size() < answer_.size()) return;
    if (input_ == answer_) {
        Model().SolvePuzzle(puzzle_);
        PlayOpeningSoundLater(openingSound_);
        return;
    }
    // Also a press after a solved sequence: it is one press too many.
    Sound().PlaySound(AudioNames::Reset);
    input_.clear();
}

}  // namespace larkspur
