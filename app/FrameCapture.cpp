/*
 * Queues screen captures and carries them out one at a time around the drawing of frames. Request
 * adds a job and asks for a redraw, BeforeDraw hands the front job's path to the renderer, and
 * AfterDraw collects the result and calls the job back.
 */
#include "app/FrameCapture.h"

#include "core/Logger.h"
#include "platform/sdl/SdlRenderer.h"

namespace larkspur {

FrameCapture::FrameCapture(SdlRenderer& renderer, std::filesystem::path dataFolder,
                           std::function<void()> requestRedraw)
    : renderer_(renderer), dataFolder_(std::move(dataFolder)), requestRedraw_(std::move(requestRedraw)) {}

// Completes when the capture fails too: the error is only logged, so the caller cannot tell.
Task<void> FrameCapture::CaptureAsync(std::filesystem::path path) {
    CompletionSource<void> written;
    Request(std::move(path), [written](const std::string& error) mutable {
        if (!error.empty()) Logger::LogError(error);
        written.TrySetResult();
    });
    co_await written.WaitAsync();
}

void FrameCapture::Request(std::filesystem::path path, std::function<void(const std::string&)> done) {
    queue_.push_back({std::move(path), std::move(done)});
    if (requestRedraw_) requestRedraw_();
}

void FrameCapture::BeforeDraw() {
    if (queue_.empty() || inFlight_) return;
    std::error_code ec;
    if (queue_.front().path.has_parent_path()) std::filesystem::create_directories(queue_.front().path.parent_path(), ec);
    renderer_.CaptureNextFrame(queue_.front().path.string());
    inFlight_ = true;
}

void FrameCapture::AfterDraw() {
    if (!inFlight_) return;
    auto result = renderer_.TakeCaptureResult();
    if (!result) return;
    inFlight_ = false;
    // Taken off the queue before done runs, so done may itself call Request.
    Job job = std::move(queue_.front());
    queue_.pop_front();
    if (job.done) job.done(*result);
    // Each frame serves one job at most, so the next one needs a redraw of its own.
    if (!queue_.empty() && requestRedraw_) requestRedraw_();
}

}  // namespace larkspur
