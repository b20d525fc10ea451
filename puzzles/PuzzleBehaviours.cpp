/*
 * Ties the name strings used by the templates to the C++ classes that implement them, in one call
 * that fills the registry it is given. The shared bases, such as SwitchButtonBase and
 * SequencePuzzleView, get no entry, because a template names a finished button or board.
 */
#include "puzzles/PuzzleBehaviours.h"

#include "puzzles/FloatingSpinButton.h"
#include "puzzles/Puzzle04View.h"
#include "puzzles/Puzzle13View.h"
#include "puzzles/SequencePuzzleView.h"
#include "puzzles/SwitchBoards.h"
#include "puzzles/SwitchButtons.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

// A class and its string are matched by nothing but this list, so renaming a class must leave the
// string as the templates spell it.
void RegisterPuzzleBehaviours(BehaviourRegistry& registry) {
    registry.Register<SwitchButtonImage>("SwitchButtonImage");
    registry.Register<SwitchButtonText>("SwitchButtonText");
    registry.Register<SwitchButtonColor>("SwitchButtonColor");
    registry.Register<SwitchButtonAngle>("SwitchButtonAngle");
    registry.Register<SwitchButtonSize>("SwitchButtonSize");
    registry.Register<FloatingSpinButton>("FloatingSpinButton");

    registry.Register<Puzzle01View>("Puzzle01View");
    registry.Register<Puzzle02View>("Puzzle02View");
    registry.Register<Puzzle03View>("Puzzle03View");
    registry.Register<Puzzle04View>("Puzzle04View");
    registry.Register<ClockHand>("ClockHand");
    registry.Register<Puzzle05View>("Puzzle05View");
    registry.Register<Puzzle06View>("Puzzle06View");
    registry.Register<Puzzle07View>("Puzzle07View");
    registry.Register<Puzzle08View>("Puzzle08View");
    registry.Register<Puzzle09View>("Puzzle09View");
    registry.Register<Puzzle10View>("Puzzle10View");
    registry.Register<Puzzle11View>("Puzzle11View");
    registry.Register<Puzzle12View>("Puzzle12View");
    registry.Register<Puzzle13View>("Puzzle13View");
    registry.Register<Puzzle14View>("Puzzle14View");
    registry.Register<Puzzle15View>("Puzzle15View");
}

}  // namespace larkspur
