// What the automation sees of the running game, read the way a tester would look at the screen:
// the saved game and the game model for the story, the view tree for pages, dialogs, buttons and
// boards (behaviours found by their class). Nothing in the game is changed to be looked at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/IRenderer.h"
#include "shell/navigation/BackKey.h"

namespace larkspur {

class AudioLog;
class GamePage;
class MainView;
class Scheduler;
class ViewTree;

class GameProbe {
public:
    struct Sources {
        ViewTree& tree;
        Scheduler& scheduler;
        AudioLog* audio = nullptr;
        std::filesystem::path analyticsLog;  // where the analytics events are written
        // What else the program knows to be running (the start-up, a capture); empty when nothing.
        std::function<std::string()> busyReason = {};
        // Something on screen waits for the player alone (an advert to be closed): nothing runs.
        std::function<bool()> waitsOnPlayer = {};
        // The game's back key.
        std::function<BackKeyResult()> back = {};
    };

    explicit GameProbe(Sources sources);

    // The whole state; the sounds and events since the previous call are taken out.
    nlohmann::json State();
    // Every element on screen that takes input, topmost first.
    nlohmann::json Views();
    // Every text drawn now, measured as it is drawn: its box and the room its lines take, in
    // window pixels, and whether they fit the box.
    nlohmann::json Texts();

    // Whether something the player or the game started still runs on time: a page change, a
    // redraw, a fade, a wait of a sequence, a cut-scene, a capture.
    bool Busy() const { return !BusyReason().empty(); }
    // What is still running, in words; empty when nothing is.
    std::string BusyReason() const;
    // Whether input reaches the screen (not blocked by the navigator or the game page's cover).
    bool Interactable() const;

    // The centre of the topmost visible, interactable element bound to `handler` (and
    // `argument`), or named `name`; the error says why there is none.
    std::optional<PixelPoint> ClickTarget(const std::string& handler, std::optional<int32_t> argument,
                                          const std::string& name, std::string& error);
    // The window pixel that the game page maps to scene point (x, y).
    std::optional<PixelPoint> ScenePixel(float x, float y, std::string& error);

    // The back key, through the same entry as Escape: the navigator's (GameHost::Back).
    BackKeyResult Back();

    MainView* Main() const;
    GamePage* Game() const;

private:
    nlohmann::json Board() const;
    nlohmann::json Message() const;
    nlohmann::json Layers() const;
    std::vector<std::string> TakeEvents();

    Sources s_;
    std::uintmax_t analyticsOffset_ = 0;
};

}  // namespace larkspur
