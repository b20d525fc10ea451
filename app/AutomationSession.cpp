/*
 * Turns one line of the automation protocol into an action on the game and sends back one reply.
 * Begin parses the line and either answers at once or parks a Job in running_; from then on
 * AfterFrame asks Finish, and through it Done, until the job is over and its reply goes out.
 * Pointer commands and the back key are over after one frame, waits and idles go by game time,
 * screenshots by the capture's callback. While running_ is set, Begin refuses other commands.
 */
#include "app/AutomationSession.h"

#include <stdexcept>

#include "app/GameProbe.h"

namespace larkspur {

using nlohmann::json;
using Kind = AutomationCommand::Kind;

void AutomationSession::Reply(const json& reply) {
    if (hooks_.reply) hooks_.reply(automation::Line(reply));
}

void AutomationSession::Post(PointerEvent::Type type, PixelPoint at) {
    if (hooks_.post) hooks_.post(PointerEvent{type, at});
}

// Both events are posted before the next frame runs, so one frame is enough for the whole tap.
void AutomationSession::Tap(PixelPoint at) {
    Post(PointerEvent::Type::Down, at);
    Post(PointerEvent::Type::Up, at);
}

void AutomationSession::Begin(std::string_view line) {
    // The refusal leaves the running job as it is and applies to quit as well: the sender has to
    // wait for the pending reply first.
    if (running_) {
        Reply(automation::Error("a command is still running"));
        return;
    }
    AutomationCommand c;
    try {
        c = AutomationCommand::Parse(line);
    } catch (const std::invalid_argument& e) {
        Reply(automation::Error(e.what()));
        return;
    }

    Job r;
    r.command = c;
    r.startUs = hooks_.gameTimeUs ? hooks_.gameTimeUs() : 0;
    r.reply = automation::Ok();
    std::string error;
    try {
        switch (c.kind) {
            case Kind::State:
                Reply(probe_.State());
                return;
            case Kind::Views:
                Reply(probe_.Views());
                return;
            case Kind::Texts:
                Reply(probe_.Texts());
                return;
            case Kind::Stats: {
                json stats = hooks_.stats ? hooks_.stats() : json::object();
                // Set last, so that it overrides an "ok" the figures might carry.
                stats["ok"] = true;
                Reply(stats);
                return;
            }
            case Kind::Quit:
                quit_ = true;
                Reply(automation::Ok());
                return;
            case Kind::Tap:
                Tap({c.x, c.y});
                r.framesLeft = 1;
                break;
            case Kind::Press:
                Post(PointerEvent::Type::Down, {c.x, c.y});
                r.framesLeft = 1;
                break;
            case Kind::Move:
                Post(PointerEvent::Type::Move, {c.x, c.y});
                r.framesLeft = 1;
                break;
            case Kind::Release:
                Post(PointerEvent::Type::Up, {c.x, c.y});
                r.framesLeft = 1;
                break;
            case Kind::TapScene: {
                const auto at = probe_.ScenePixel(c.x, c.y, error);
                if (!at) {
                    Reply(automation::Error(error));
                    return;
                }
                Tap(*at);
                r.reply["x"] = at->x;
                r.reply["y"] = at->y;
                r.framesLeft = 1;
                break;
            }
            case Kind::Click: {
                const auto at = probe_.ClickTarget(c.handler, c.argument, c.name, error);
                if (!at) {
                    Reply(automation::Error(error));
                    return;
                }
                Tap(*at);
                r.reply["x"] = at->x;
                r.reply["y"] = at->y;
                r.framesLeft = 1;
                break;
            }
            case Kind::KeyBack: {
                const std::string did = probe_.Back();
                r.reply["did"] = did.empty() ? json(nullptr) : json(did);
                r.framesLeft = 1;
                break;
            }
            case Kind::Wait:
                if (c.ms == 0) {
                    Reply(r.reply);
                    return;
                }
                break;
            case Kind::Idle:
                // With a limit of 0 this only asks: a busy game gives an error at once, a quiet
                // one ok, and no frame is waited for either way.
                if (const std::string busy = probe_.BusyReason(); busy.empty() || c.ms == 0) {
                    r.reply["waited_ms"] = 0;
                    if (!busy.empty()) {
                        r.reply["ok"] = false;
                        r.reply["error"] = "idle: still busy after 0 ms: " + busy;
                    }
                    Reply(r.reply);
                    return;
                }
                break;
            case Kind::Screenshot:
                if (!hooks_.screenshot) {
                    Reply(automation::Error("screenshot: there is nothing to capture"));
                    return;
                }
                // The job must be in running_ before the hook is called: the callback drops its
                // result when no job is there, so one that answers straight away would leave the
                // command waiting for good. The callback captures this, so the session has to
                // outlive a capture still under way.
                running_ = std::move(r);
                hooks_.screenshot(c.file, [this](const std::string& result) {
                    if (running_) running_->screenshotResult = result;
                });
                return;
        }
    } catch (const std::exception& e) {
        // A command that trips over the game answers with what went wrong; the game goes on.
        Reply(automation::Error(std::string(e.what())));
        return;
    }
    running_ = std::move(r);
}

int64_t AutomationSession::ElapsedUs(const Job& r) const {
    return (hooks_.gameTimeUs ? hooks_.gameTimeUs() : 0) - r.startUs;
}

// The frame count comes in as an argument so that RestsAfterThisFrame can ask about the coming
// AfterFrame without changing the job. Only the commands of the default case look at it.
bool AutomationSession::Done(const Job& r, int framesLeft) const {
    switch (r.command.kind) {
        case Kind::Wait:
            return ElapsedUs(r) >= r.command.ms * 1000;
        case Kind::Idle:
            return ElapsedUs(r) >= r.command.ms * 1000 || probe_.BusyReason().empty();
        case Kind::Screenshot:
            return r.screenshotResult.has_value();
        default:
            return framesLeft <= 0;
    }
}

bool AutomationSession::RestsAfterThisFrame() const {
    if (!running_) return false;
    switch (running_->command.kind) {
        case Kind::Wait:
        case Kind::Idle:
        case Kind::Screenshot:
            return Done(*running_, running_->framesLeft - 1);
        default:
            return false;
    }
}

bool AutomationSession::Finish(Job& r) {
    // The count is taken down for waits, idles and screenshots too, which start at 0 and go
    // negative; Done ignores it for them.
    if (!Done(r, --r.framesLeft)) return false;
    const int64_t elapsedUs = ElapsedUs(r);
    switch (r.command.kind) {
        case Kind::Wait:
            // Start plus elapsed is the game time now: 2,000,000 us and 516,667 us give 2516.
            r.reply["time_ms"] = (r.startUs + elapsedUs) / 1000;
            break;
        case Kind::Idle:
            r.reply["waited_ms"] = elapsedUs / 1000;
            // Asked afresh because Done is true both when the limit is reached and when the game
            // falls quiet. A game that goes quiet in the very frame the limit passes still counts
            // as ok.
            if (const std::string busy = probe_.BusyReason(); !busy.empty()) {
                r.reply["ok"] = false;
                r.reply["error"] = "idle: still busy after " + std::to_string(elapsedUs / 1000) + " ms: " + busy;
            }
            break;
        case Kind::Screenshot:
            if (!r.screenshotResult->empty()) {
                r.reply["ok"] = false;
                r.reply["error"] = "screenshot: " + *r.screenshotResult;
            } else {
                r.reply["file"] = r.command.file;
            }
            break;
        default:
            break;
    }
    Reply(r.reply);
    return true;
}

void AutomationSession::AfterFrame() {
    // Finish sends the reply while running_ is still set, so a reply hook must not call Begin
    // directly: the next command would be refused.
    if (running_ && Finish(*running_)) running_.reset();
}

}  // namespace larkspur
