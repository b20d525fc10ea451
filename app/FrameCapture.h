// Screen captures for the game (the share picture) and for the automation's screenshots: each
// one is written from the next frame drawn, which it asks for, and completes once the file is
// written. One capture per frame, in the order they were asked for.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

#include "core/async/CompletionSource.h"
#include "shell/pages/IScreenCapture.h"

namespace larkspur {

class SdlRenderer;

class FrameCapture final : public IScreenCapture {
public:
    // `requestRedraw` makes the frame loop draw the next frame even when nothing changed.
    FrameCapture(SdlRenderer& renderer, std::filesystem::path dataFolder, std::function<void()> requestRedraw);

    std::filesystem::path PersistentDataPath() const override { return dataFolder_; }
    Task<void> CaptureAsync(std::filesystem::path path) override;

    // A capture for the program itself; `done` gets the error message, empty on success.
    void Request(std::filesystem::path path, std::function<void(const std::string&)> done);

    bool Pending() const { return !queue_.empty(); }
    // Around every drawn frame.
    void BeforeDraw();
    void AfterDraw();

private:
    struct Job {
        std::filesystem::path path;
        std::function<void(const std::string&)> done;
    };
    SdlRenderer& renderer_;
    std::filesystem::path dataFolder_;
    std::function<void()> requestRedraw_;
    std::deque<Job> queue_;
    bool inFlight_ = false;
};

}  // namespace larkspur
