// A board as the game page shows it: the cooked template instantiated in a 720 x 720 puzzle layer
// over the scene picture, in a headless view tree running on a whole game core (TestWorld), and
// touched through the tree's input routing the way a player's finger would.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/GameModel.h"
#include "core/Logger.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/headless/HeadlessTextMeasurer.h"
#include "puzzles/PuzzleBehaviours.h"
#include "save/DataModel.h"
#include "scenes/SceneTable.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/ViewTree.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {

inline std::string BoardPath(int number) {
    return std::string("Prefabs/Puzzles/Puzzle") + (number < 10 ? "0" : "") + std::to_string(number);
}

// Collects what the game logs while it lives.
class LogRecorder {
public:
    LogRecorder() {
        previous_ = Logger::SetSink([this](Logger::Level level, std::string_view message) {
            if (level == Logger::Level::Error) errors.emplace_back(message);
        });
    }
    ~LogRecorder() { Logger::SetSink(previous_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    std::vector<std::string> errors;

private:
    Logger::Sink previous_;
};

class BoardTest : public ::testing::Test {
protected:
    // Where the game page's puzzle layer lies: the scene picture, 140 units below the top.
    static constexpr float kLayerLeft = 0, kLayerBottom = 1280 - 140 - 720, kLayerSize = 720;

    BoardTest() {
        world.NewGame();
        RegisterPuzzleBehaviours(registry);
        tree.SetTextMeasurer(&measurer);
        layer = &tree.Root().CreateChild("PuzzleLayer");
        layer->SetAnchors({0, 0}, {0, 0});
        layer->SetOffsets({kLayerLeft, kLayerBottom}, {kLayerLeft + kLayerSize, kLayerBottom + kLayerSize});
        subscriptions += world.model->PuzzleSolved().Subscribe([this](const State& s) {
            solved.push_back(s);
            solvedAtMs.push_back(world.NowMs());
        });
        subscriptions +=
            world.model->InteractableChanged().Subscribe([this](const bool& b) { interactable.push_back(b); });
        subscriptions += world.model->Shaked().Subscribe([this](const int32_t& ms) {
            shakes.push_back({world.NowMs(), std::to_string(ms)});
        });
    }

    // The board of puzzle `number`, after its first frame.
    View& Open(int number) {
        board = &library.Instantiate(BoardPath(number), *layer);
        Frame();
        return *board;
    }
    // Instantiated but before its first frame (to change something the first frame must keep).
    View& Create(int number) {
        board = &library.Instantiate(BoardPath(number), *layer);
        return *board;
    }

    void Frame() {
        world.clock.Advance(VirtualClock::kFrameUs);
        tree.RunFrame();
    }
    void AdvanceMs(int64_t ms) {
        const int64_t end = world.clock.GameTimeUs() + ms * 1000;
        while (world.clock.GameTimeUs() < end) Frame();
    }

    View& Find(const std::string& path) const {
        View* v = board->Find(path);
        if (!v) throw std::runtime_error("the board has no view '" + path + "'");
        return *v;
    }
    template <typename T>
    T& BehaviourOn(const std::string& path) const {
        T* b = path.empty() ? board->GetBehaviour<T>() : Find(path).GetBehaviour<T>();
        if (!b) throw std::runtime_error("no such behaviour on '" + path + "'");
        return *b;
    }

    static Vec2 CenterOf(const View& v) { return v.LocalToWorld(v.LocalRect().Center()); }
    void PressAt(Vec2 world) { Post(PointerEvent::Type::Down, world); }
    void MoveTo(Vec2 world) { Post(PointerEvent::Type::Move, world); }
    void ReleaseAt(Vec2 world) { Post(PointerEvent::Type::Up, world); }
    void TapAt(Vec2 world) {
        PressAt(world);
        ReleaseAt(world);
        Frame();
    }
    void Tap(const View& v, int times = 1) {
        for (int i = 0; i < times; ++i) TapAt(CenterOf(v));
    }
    void Tap(const std::string& path, int times = 1) { Tap(Find(path), times); }

    // A point `radius` units from `center` at `degrees` clockwise from straight up.
    static Vec2 OnDial(Vec2 center, float degrees, float radius) {
        const double r = degrees * 3.14159265358979 / 180.0;
        return {center.x + static_cast<float>(radius * std::sin(r)), center.y + static_cast<float>(radius * std::cos(r))};
    }
    // Presses at `fromDegrees`, drags round in small steps and lets go at `toDegrees`.
    void DragOnDial(Vec2 center, float fromDegrees, float toDegrees, float radius) {
        PressAt(OnDial(center, fromDegrees, radius));
        Frame();
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            MoveTo(OnDial(center, fromDegrees + (toDegrees - fromDegrees) * i / steps, radius));
            Frame();
        }
        ReleaseAt(OnDial(center, toDegrees, radius));
        Frame();
    }

    std::vector<std::string> SoundsSince(size_t from) const {
        std::vector<std::string> out;
        for (size_t i = from; i < world.sound.sounds.size(); ++i) out.push_back(world.sound.sounds[i].what);
        return out;
    }
    // Game time of the first `path` played, or -1.
    int64_t SoundAt(std::string_view path) const {
        for (const auto& s : world.sound.sounds)
            if (s.what == path) return s.atMs;
        return -1;
    }

    TestWorld world{RoomScenes()};
    FileAssetLoader assets{LARKSPUR_ASSET_DIR};
    BehaviourRegistry registry;
    TemplateLibrary library{assets, registry};
    HeadlessTextMeasurer measurer;
    SubscriptionBag subscriptions;
    std::vector<State> solved;
    std::vector<int64_t> solvedAtMs;
    std::vector<bool> interactable;
    std::vector<TimedEvent> shakes;
    ViewTree tree{world.scheduler};  // last: it goes first, while the game core still stands
    View* layer = nullptr;
    View* board = nullptr;

private:
    void Post(PointerEvent::Type type, Vec2 world) { tree.PostPointer({type, tree.WorldToPixel(world)}); }
};

}  // namespace larkspur::testing
