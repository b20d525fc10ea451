// The window's events as the game needs them: pointer input in output pixels (mouse and touch,
// one pointer at a time), the keys the game answers, size changes, and the application going to
// the background and coming back (the window minimised or hidden, or the system's lifecycle
// events on a phone). Losing the focus to another window is not going to the background.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/IRenderer.h"

union SDL_Event;

namespace larkspur {

class SdlScreen;

struct AppEvent {
    enum class Type {
        Quit,
        Pointer,           // `pointer` at `position`
        Back,              // Escape, or the phone's back key
        ToggleFullscreen,  // F11, Alt+Enter
        RevealTapAreas,    // H held (`held` true) or let go (false)
        Resized,           // the output size changed
        Background,
        Foreground,
        Redraw,       // the window's picture was lost (uncovered, restored)
        DeviceReset,  // the GPU lost every texture
        Wake,         // another thread has work for the main thread
    };
    enum class Pointer { Down, Move, Up, Cancel };

    Type type = Type::Wake;
    Pointer pointer = Pointer::Move;
    PixelPoint position;
    bool held = false;
};

class SdlEvents {
public:
    // Installs SDL's event filter for the lifecycle events; one instance at a time.
    explicit SdlEvents(const SdlScreen& screen);
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Appends what is waiting now.
    void Poll(std::vector<AppEvent>& out);
    // Sleeps until something arrives or `timeoutMs` passes (negative: no limit), then polls.
    void Wait(int timeoutMs, std::vector<AppEvent>& out);
    // Any thread: ends a Wait early with a Wake event.
    static void Wake();

    // Called straight from SDL's event filter the moment the app is leaving (going to the
    // background, or about to be ended), before the system may stop the process. On a phone the
    // filter runs on the system's thread, not the main thread. Set it before the first Poll.
    void SetLeavingHandler(std::function<void()> handler) { leaving_ = std::move(handler); }

    bool InBackground() const { return minimized_ || appBackground_; }
    // Nothing of the window can be seen: drawing would be wasted.
    bool Hidden() const { return minimized_ || appBackground_; }

private:
    static int Filter(void* self, SDL_Event* event);
    void Translate(const SDL_Event& e, std::vector<AppEvent>& out);
    void UpdateBackground(std::vector<AppEvent>& out);
    void PushPointer(AppEvent::Pointer type, PixelPoint at, std::vector<AppEvent>& out);

    const SdlScreen& screen_;
    std::function<void()> leaving_;
    bool minimized_ = false;
    bool appBackground_ = false;
    bool reportedBackground_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;
    bool revealHeld_ = false;
    PixelPoint lastPointer_;
};

}  // namespace larkspur
