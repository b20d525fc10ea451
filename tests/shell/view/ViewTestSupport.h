// A headless view tree on a virtual clock, with helpers to lay out boxes and touch the screen the
// way the platform would (events are posted and routed in the next frame).
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/DependencyContainer.h"
#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "core/async/IClock.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessTextMeasurer.h"
#include "shell/view/ViewTree.h"

namespace larkspur::testing {

inline std::filesystem::path FixtureFolder() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// Collects what the game logs while it lives.
class LogCapture {
public:
    LogCapture() {
        previous_ = Logger::SetSink([this](Logger::Level level, std::string_view message) {
            (level == Logger::Level::Error ? errors : infos).emplace_back(message);
        });
    }
    ~LogCapture() { Logger::SetSink(previous_); }
    std::vector<std::string> errors, infos;

private:
    Logger::Sink previous_;
};

class ViewTest : public ::testing::Test {
protected:
    ViewTest() {
        DependencyContainer::Instance().Reset();
        DependencyContainer::Instance().Register<Scheduler>(scheduler);
        tree.SetTextMeasurer(&measurer);
    }
    ~ViewTest() override { DependencyContainer::Instance().Reset(); }

    void Frame() {
        clock.Advance(VirtualClock::kFrameUs);
        tree.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Press(float x, float y) { tree.PostPointer({PointerEvent::Type::Down, {x, y}}); }
    void MoveTo(float x, float y) { tree.PostPointer({PointerEvent::Type::Move, {x, y}}); }
    void Release(float x, float y) { tree.PostPointer({PointerEvent::Type::Up, {x, y}}); }
    // Down and up at one place, routed in the next frame.
    void Tap(float x, float y) {
        Press(x, y);
        Release(x, y);
        Frame();
    }

    // A box anchored at the parent's bottom-left corner: `x, y` its bottom-left, in layout units.
    static View& Box(View& parent, std::string name, float x, float y, float w, float h) {
        View& v = parent.CreateChild(std::move(name));
        v.SetAnchors({0, 0}, {0, 0});
        v.SetOffsets({x, y}, {x + w, y + h});
        return v;
    }
    // A button box whose clicks are counted into `clicks` under its name.
    View& ButtonBox(View& parent, std::string name, float x, float y, float w, float h) {
        View& v = Box(parent, name, x, y, w, h);
        v.AddButton().SetHandler("On" + name, [this, name] { clicks.push_back(name); });
        return v;
    }
    // Window pixels of a point given in layout units (y-up).
    PixelPoint Px(float x, float y) const { return tree.WorldToPixel({x, y}); }

    VirtualClock clock;
    Scheduler scheduler{clock};
    HeadlessTextMeasurer measurer;
    HeadlessRenderer renderer;
    ViewTree tree{scheduler};
    std::vector<std::string> clicks;
};

}  // namespace larkspur::testing
