/*
 * Keeps named screen factories and a list of the loaded screens' roots. The list holds references
 * that turn empty when a view is destroyed elsewhere, so lookups check them and Load drops the
 * dead ones. LoadSingle replaces everything loaded, and `singles_` counts its calls so that a Load
 * in progress can notice one.
 */
#include "shell/startup/Screens.h"

#include <algorithm>
#include <stdexcept>

#include "core/async/Scheduler.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

void Screens::Define(std::string name, Factory make) { factories_[std::move(name)] = std::move(make); }

View& Screens::Load(const std::string& name) {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::out_of_range("there is no screen named '" + name + "'");
    std::erase_if(loaded_, [](const auto& entry) { return !entry.second; });
    // If the counter is 1 here and the factory calls LoadSingle, it becomes 2: the inner screen is
    // recorded and this one is discarded.
    const uint64_t singles = singles_;
    View& root = it->second(tree_.Root());
    if (singles_ != singles) {
        // The screen loaded another in its place while it was being made (the main screen does
        // when the game did not start from the start-up screen): it goes too.
        root.Destroy();
        return root;
    }
    loaded_.emplace_back(name, root.GetRef());
    return root;
}

Task<void> Screens::LoadAdditiveAsync(std::string name) {
    Load(name);
    co_await NextFrame();
}

// Destroys every loaded screen of that name; an unknown name only costs the frame's wait.
Task<void> Screens::UnloadAsync(std::string name) {
    for (auto& [loadedName, root] : loaded_)
        if (loadedName == name)
            if (View* v = root.Get()) v->Destroy();
    std::erase_if(loaded_, [&](const auto& entry) { return entry.first == name || !entry.second; });
    co_await NextFrame();
}

void Screens::LoadSingle(std::string name) {
    // Checked first, so a wrong name leaves the loaded screens standing.
    if (!IsDefined(name)) throw std::out_of_range("there is no screen named '" + name + "'");
    ++singles_;
    for (auto& entry : loaded_)
        if (View* v = entry.second.Get()) v->Destroy();
    loaded_.clear();
    Load(name);
}

View* Screens::Find(std::string_view name) const {
    for (const auto& [loadedName, root] : loaded_)
        if (loadedName == name)
            if (View* v = root.Get()) return v;
    return nullptr;
}

std::vector<std::string> Screens::Loaded() const {
    std::vector<std::string> names;
    for (const auto& [name, root] : loaded_)
        if (root) names.push_back(name);
    return names;
}

}  // namespace larkspur
