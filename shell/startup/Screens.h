// The game's screens: whole view subtrees under the tree's root, loaded and unloaded by name.
// The host defines "Bootstrap" (the start-up screen) and "Main" (the root view's screen, from
// the template "Prefabs/Main"); shell/startup/SCREENS.md describes both.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/async/Task.h"
#include "shell/view/Ref.h"

namespace larkspur {

class View;
class ViewTree;

class Screens {
public:
    // Builds the screen's root as the last child of `root` and returns it.
    using Factory = std::function<View&(View& root)>;

    explicit Screens(ViewTree& tree) : tree_(tree) {}

    void Define(std::string name, Factory make);
    bool IsDefined(std::string_view name) const { return factories_.count(std::string(name)) != 0; }

    // Loads the screen beside those already loaded; completes on the next frame, as a screen
    // loaded in the background would.
    Task<void> LoadAdditiveAsync(std::string name);
    // Removes the screen; completes on the next frame, once it has been freed.
    Task<void> UnloadAsync(std::string name);
    // Removes every loaded screen and loads this one at once.
    void LoadSingle(std::string name);

    // The root of a loaded screen, or null.
    View* Find(std::string_view name) const;
    std::vector<std::string> Loaded() const;

private:
    View& Load(const std::string& name);

    ViewTree& tree_;
    std::map<std::string, Factory, std::less<>> factories_;
    std::vector<std::pair<std::string, Ref<View>>> loaded_;
    uint64_t singles_ = 0;  // how many times everything was replaced
};

}  // namespace larkspur
