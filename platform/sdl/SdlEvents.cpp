/*
 * Turns SDL's event queue into the short AppEvent list the game reads. Events pass the filter as
 * they enter the queue, which is where the leaving handler runs; later Poll or Wait takes them out
 * and Translate appends what they mean to the caller's list. Member flags remember which press,
 * key and background state were last reported, so a press that is cut short ends in one Cancel and
 * repeated system events give one report. Wake and Wait share the file-level flags below, since a
 * wake may come from another thread.
 */
#include "platform/sdl/SdlEvents.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/sdl/SdlScreen.h"

namespace larkspur {

namespace {
// Zero until the first SdlEvents is built; before that, Wake can set the headless flag but queues
// no event.
std::atomic<Uint32> wakeEventType{0};
// True while a wake event sits in the queue, so ten calls to Wake before the next poll leave one
// event, not ten.
std::atomic<bool> wakePending{false};

// Without a window SDL cannot sleep on its queue (its dummy driver looks every millisecond), so a
// headless run sleeps here instead, woken by Wake() and, for the signals SDL turns into events,
// by a look at the queue now and then.
constexpr int kHeadlessLookMs = 250;
std::mutex wakeMutex;
std::condition_variable wakeSignal;
// Guarded by wakeMutex. It stays set when Wake comes before Wait, so that the next headless Wait
// returns at once.
bool woken = false;

bool IsLeaving(const SDL_Event& e) {
    switch (e.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_TERMINATING:
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            // Another window taking the focus is not leaving: the game stays on screen.
            return e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN;
        default:
            return false;
    }
}
}  // namespace

SdlEvents::SdlEvents(const SdlScreen& screen) : screen_(screen) {
    // SDL never takes a registered type back, so a later instance reuses the first one's number.
    if (wakeEventType.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        // SDL answers -1 when no types are left; SDL_USEREVENT then serves, and anything else
        // posted under that type would count as a wake.
        wakeEventType.store(type == static_cast<Uint32>(-1) ? static_cast<Uint32>(SDL_USEREVENT) : type);
    }
    SDL_SetEventFilter(&SdlEvents::Filter, this);
}

// SDL holds a raw pointer to this object and would go on calling Filter with it after its end.
SdlEvents::~SdlEvents() { SDL_SetEventFilter(nullptr, nullptr); }

// Runs on whichever thread adds the event, including one calling Wake. The handler can run more
// than once for one departure, as both the WILL and the DID background events count as leaving.
int SdlEvents::Filter(void* self, SDL_Event* event) {
    auto* events = static_cast<SdlEvents*>(self);
    if (events->leaving_ && IsLeaving(*event)) events->leaving_();
    return 1;  // the frame loop sees the event too
}

void SdlEvents::Wake() {
    {
        // Setting the flag under the mutex keeps a wake from falling between Wait's test of it and
        // the start of its sleep.
        std::lock_guard lock(wakeMutex);
        woken = true;
    }
    wakeSignal.notify_all();
    const Uint32 type = wakeEventType.load();
    if (type == 0 || wakePending.exchange(true)) return;
    SDL_Event e{};
    e.type = type;
    // A push fails when the queue is full, for example; clearing the mark lets the next Wake try
    // again.
    if (SDL_PushEvent(&e) != 1) wakePending.store(false);
}

void SdlEvents::Poll(std::vector<AppEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
}

void SdlEvents::Wait(int timeoutMs, std::vector<AppEvent>& out) {
    if (screen_.Headless()) {
        // With a timeout of 600 ms the sleeps below are about 250, 250 and 100 ms; with none, each
        // is at most 250 ms.
        const auto until = timeoutMs < 0 ? std::chrono::steady_clock::time_point::max()
                                         : std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock lock(wakeMutex);
        while (!woken) {
            SDL_PumpEvents();
            // This only peeks: the events stay queued for Poll.
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
            const auto now = std::chrono::steady_clock::now();
            if (now >= until) break;
            const auto look = now + std::chrono::milliseconds(kHeadlessLookMs);
            wakeSignal.wait_until(lock, std::min(until, look));
        }
        // Cleared before polling, so a Wake that arrives during the poll still ends the next Wait.
        woken = false;
        lock.unlock();
        Poll(out);
        return;
    }
    SDL_Event e;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs);
    // SDL has already removed this event from the queue, so it is translated before the rest to
    // keep the order.
    if (got) Translate(e, out);
    Poll(out);
}

// Moves to (10, 10) and (12, 11) in a row become one at (12, 11). Only the last entry is looked
// at, so a Move never slips past a Down or Up.
void SdlEvents::PushPointer(AppEvent::Pointer type, PixelPoint at, std::vector<AppEvent>& out) {
    // Motion comes many times a frame; only the newest position of a run of moves matters.
    if (type == AppEvent::Pointer::Move && !out.empty() && out.back().type == AppEvent::Type::Pointer &&
        out.back().pointer == AppEvent::Pointer::Move) {
        out.back().position = at;
    } else {
        AppEvent ev;
        ev.type = AppEvent::Type::Pointer;
        ev.pointer = type;
        ev.position = at;
        out.push_back(ev);
    }
    lastPointer_ = at;
}

// Reports only a change of the two background flags taken together: a minimised window whose app
// then enters the background gives one Background, and Foreground waits until both flags are
// clear.
void SdlEvents::UpdateBackground(std::vector<AppEvent>& out) {
    const bool now = InBackground();
    if (now == reportedBackground_) return;
    reportedBackground_ = now;
    if (now) {
        // Whatever was held down is let go: the release will never come.
        if (mouseDown_ || fingerDown_) PushPointer(AppEvent::Pointer::Cancel, lastPointer_, out);
        // With these clear, a late release is ignored and no Up follows the Cancel.
        mouseDown_ = fingerDown_ = false;
        if (revealHeld_) out.push_back({AppEvent::Type::RevealTapAreas, {}, {}, false});
        revealHeld_ = false;
    }
    out.push_back({now ? AppEvent::Type::Background : AppEvent::Type::Foreground, {}, {}, false});
}

void SdlEvents::Translate(const SDL_Event& e, std::vector<AppEvent>& out) {
    // The type is known only at run time, so it cannot be a case of the switch.
    if (e.type == wakeEventType.load()) {
        // Cleared before the caller acts on the event, so work posted meanwhile queues a new wake.
        wakePending.store(false);
        out.push_back({AppEvent::Type::Wake, {}, {}, false});
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.push_back({AppEvent::Type::Quit, {}, {}, false});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            appBackground_ = true;
            UpdateBackground(out);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            appBackground_ = false;
            UpdateBackground(out);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.push_back({AppEvent::Type::Resized, {}, {}, false});
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.push_back({AppEvent::Type::Redraw, {}, {}, false});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimized_ = true;
                    UpdateBackground(out);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    minimized_ = false;
                    UpdateBackground(out);
                    out.push_back({AppEvent::Type::Redraw, {}, {}, false});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Still on screen and still running; only a press in progress is let go,
                    // since its release goes to the other window.
                    if (mouseDown_ || fingerDown_) PushPointer(AppEvent::Pointer::Cancel, lastPointer_, out);
                    mouseDown_ = fingerDown_ = false;
                    if (revealHeld_) out.push_back({AppEvent::Type::RevealTapAreas, {}, {}, false});
                    revealHeld_ = false;
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            out.push_back({AppEvent::Type::DeviceReset, {}, {}, false});
            break;
        // Only the contents of render targets are lost here, not the textures, so drawing again is
        // enough.
        case SDL_RENDER_TARGETS_RESET:
            out.push_back({AppEvent::Type::Redraw, {}, {}, false});
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends touches as mouse events under this id; letting them in would report a
            // tap twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
            mouseDown_ = true;
            PushPointer(AppEvent::Pointer::Down, screen_.WindowToOutput(static_cast<float>(e.button.x),
                                                                         static_cast<float>(e.button.y)),
                        out);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            PushPointer(AppEvent::Pointer::Move,
                        screen_.WindowToOutput(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), out);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release whose press was ignored or already cancelled is dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            PushPointer(AppEvent::Pointer::Up, screen_.WindowToOutput(static_cast<float>(e.button.x),
                                                                       static_cast<float>(e.button.y)),
                        out);
            break;
        case SDL_FINGERDOWN:
            // One pointer at a time: a second finger is ignored until the first is lifted.
            if (fingerDown_ || mouseDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            // SDL gives finger positions as fractions of the window, mouse positions in window
            // units, hence the two conversions.
            PushPointer(AppEvent::Pointer::Down, screen_.NormalizedToOutput(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_FINGERMOTION:
            // A second finger still down when the first lifts stays ignored until it touches anew.
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            PushPointer(AppEvent::Pointer::Move, screen_.NormalizedToOutput(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            PushPointer(AppEvent::Pointer::Up, screen_.NormalizedToOutput(e.tfinger.x, e.tfinger.y), out);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_h && !e.key.repeat) {
                revealHeld_ = true;
                out.push_back({AppEvent::Type::RevealTapAreas, {}, {}, true});
            }
            // Without this, holding F11 would keep switching fullscreen on and off.
            if (e.key.repeat) break;
            if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
                out.push_back({AppEvent::Type::Back, {}, {}, false});
            else if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
                out.push_back({AppEvent::Type::ToggleFullscreen, {}, {}, false});
            break;
        }
        case SDL_KEYUP:
            // After a focus loss the reveal has already been let go, and the late key-up adds
            // nothing.
            if (e.key.keysym.sym == SDLK_h && revealHeld_) {
                revealHeld_ = false;
                out.push_back({AppEvent::Type::RevealTapAreas, {}, {}, false});
            }
            break;
        default:
            break;
    }
}

}  // namespace larkspur
