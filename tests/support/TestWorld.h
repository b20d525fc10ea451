// A whole game core for a test: a virtual clock and scheduler, a real saved game in a temporary
// folder, the game model with the given scenes, and recording doubles for everything around.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "model/GameModel.h"
#include "core/ProjectSettings.h"
#include "core/RandomGenerator.h"
#include "core/async/Scheduler.h"
#include "core/async/IClock.h"
#include "save/DataModel.h"
#include "tests/support/Doubles.h"

namespace larkspur::testing {

// A fresh folder under the system temp folder, removed with everything in it when destroyed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TestWorld {
public:
    explicit TestWorld(SceneTable scenes = {}, Language deviceLanguage = Language::Japanese);
    ~TestWorld();

    // Advances the clock by one 60 Hz frame and runs it.
    void Frame();
    // Runs `task` to its end, frame by frame on the virtual clock; returns the game time it took
    // in milliseconds. Fails the test (and throws) when it is still running after `maxMs`.
    int64_t Run(Task<void> task, int64_t maxMs = 120'000);
    // Runs frames for `ms` milliseconds of game time.
    void Advance(int64_t ms);
    int64_t NowMs() const { return scheduler.NowGameMs(); }

    // Taps the scene at scene coordinates as the game page would: hit test, then the transition.
    // Returns the target that was hit (None when the tap missed).
    DirectionalState TapScene(int32_t x, int32_t y);
    // Prepares and composes the current scene's pictures as the game page's redraw does; returns
    // the layers it would draw.
    std::vector<StateImage> Redraw();
    // Closes and reopens the saved game from disk, as a restart of the game would, and builds
    // a new game model on it. `whileClosed` runs while no store holds the file (to put another
    // saved game in its place).
    void Restart(const std::function<void()>& whileClosed = {});

    // Initialize() + Save(), then the game model's start, as a new game does.
    void NewGame();

    TempDir dir;
    VirtualClock clock;
    Scheduler scheduler{clock};
    RecordingSoundMixer sound;
    RecordingResources resources;
    RecordingAnalytics analytics;
    RecordingNavigator navigator;
    RandomGenerator random{1234};
    ProjectSettings settings;
    std::unique_ptr<IPreferenceStore> store;
    std::unique_ptr<DataModel> data;
    std::unique_ptr<GameModel> model;
    // When set, every opened store is handed through it before the data model sees it: a test
    // puts its own store in between (to watch the commits).
    std::function<std::unique_ptr<IPreferenceStore>(std::unique_ptr<IPreferenceStore>)> interpose;

    std::filesystem::path StorePath() const { return dir.Path() / "savedata.db"; }

private:
    void Open();
    void RegisterAll();
    SceneTable scenes_;
    Language deviceLanguage_;
};

}  // namespace larkspur::testing
