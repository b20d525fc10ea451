// What the game page and its dialogs take from the resource provider themselves: the view
// templates they create (puzzle boards, hint buttons, tap-area outlines) and picture paths.
#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"

namespace larkspur {

class ResourceProvider;
class View;

// The registered resource provider; a clear error when the one registered keeps no templates.
ResourceProvider& Provider();
// Creates the template loaded under `path` as the last child of `parent`.
View& InstantiatePrefab(std::string_view path, View& parent);
// The board of a puzzle scene, from the provider's board table, else from the template loaded
// under "Prefabs/Puzzles/" and the scene's name (the same file).
View& InstantiatePuzzleBoard(State puzzle, View& parent);
std::string PuzzleTemplatePath(State puzzle);

// "Textures/Hints/" and the hint's name.
std::string HintImagePath(HintImage hint);

}  // namespace larkspur
