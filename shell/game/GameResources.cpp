/*
 * Turns scene and hint values into views and picture paths. Templates are fetched through
 * Provider(), whose checked cast makes a resource provider of another type end in an exception
 * instead of a bad reference.
 */
#include "shell/game/GameResources.h"

#include <stdexcept>

#include "assets/ResourceProvider.h"
#include "model/DependencyObject.h"
#include "shell/view/ViewTemplate.h"

namespace larkspur {

ResourceProvider& Provider() {
    auto* provider = dynamic_cast<ResourceProvider*>(&DependencyObject::Resources());
    if (!provider) throw std::runtime_error("the registered resource provider keeps no view templates");
    return *provider;
}

View& InstantiatePrefab(std::string_view path, View& parent) { return Provider().Prefab(path).Instantiate(parent); }

std::string PuzzleTemplatePath(State puzzle) { return "Prefabs/Puzzles/" + std::string(EnumName(puzzle)); }

View& InstantiatePuzzleBoard(State puzzle, View& parent) {
    ResourceProvider& provider = Provider();
    const auto& boards = provider.Puzzles();
    // A null entry in the table counts as absent and falls through to the lookup by path.
    if (auto it = boards.find(puzzle); it != boards.end() && it->second) return it->second->Instantiate(parent);
    return provider.Prefab(PuzzleTemplatePath(puzzle)).Instantiate(parent);
}

std::string HintImagePath(HintImage hint) {
    // Throws before a path without a file name could be built.
    if (hint == HintImage::None || EnumName(hint).empty())
        throw std::out_of_range("no hint picture " + std::to_string(ToInt(hint)));
    return "Textures/Hints/" + std::string(EnumName(hint));
}

}  // namespace larkspur
