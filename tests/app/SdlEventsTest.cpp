// The window's events as the game gets them. SDL's own events are made up here and pushed into
// its queue, the way the system would deliver them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <thread>

#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlScreen.h"

namespace larkspur {
namespace {

using Type = AppEvent::Type;
using Pointer = AppEvent::Pointer;

// The fixture puts one SdlEvents over a 400 by 600 screen. A test pushes raw SDL events with the
// helpers, then calls Take to see what they were translated into. The leaving count is checked
// apart from that, because its handler runs during the push itself and so the count changes before
// Take.
class SdlEventsTest : public ::testing::Test {
protected:
    // The handler captures this, and the constructor body runs after the members, leaving among
    // them, have been initialised.
    SdlEventsTest() { events.SetLeavingHandler([this] { ++leaving; }); }

    std::vector<AppEvent> Take() {
        std::vector<AppEvent> out;
        events.Poll(out);
        return out;
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. It copies the event, so a local one will do. A failing ASSERT returns
    // from this helper alone: the test is marked as failed but its body goes on.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the fields have to be written through the member that fits the
        // type: motion for a move, button for a press or a release.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
        }
        Push(e);
    }
    // SDL gives a touch as fractions of the window, not as pixels: on this 400 by 600 screen (0.5,
    // 0.25) comes out as (200, 150).
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void Key(Uint32 type, SDL_Keycode key, bool repeat = false, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Push(e);
    }
    static void App(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        Push(e);
    }

    // The order matters: events is built from screen, so screen has to come first. Members are
    // built top down and destroyed bottom up, which keeps runtime in place around the other two.
    SdlRuntime runtime{{true, false}};
    SdlScreen screen{{{400, 600}, false, true}};
    SdlEvents events{screen};
    int leaving = 0;
};

// Five mouse events go in and three come out, as two moves merge and the touch copy is dropped. In
// the second half finger 7 owns the pointer from its down to its up, so the three events of finger
// 8 in between leave no trace.
TEST_F(SdlEventsTest, MouseAndTouchBecomeOnePointerInPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Mouse(SDL_MOUSEMOTION, 11, 21);
    Mouse(SDL_MOUSEMOTION, 12, 22);  // a run of moves arrives as its last one
    Mouse(SDL_MOUSEBUTTONUP, 12, 22);
    Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);  // a touch seen again as a mouse: dropped
    auto got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].pointer, Pointer::Down);
    EXPECT_EQ(got[0].position, (PixelPoint{10, 20}));
    EXPECT_EQ(got[1].pointer, Pointer::Move);
    EXPECT_EQ(got[1].position, (PixelPoint{12, 22}));
    EXPECT_EQ(got[2].pointer, Pointer::Up);

    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is not a second pointer
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].pointer, Pointer::Down);
    EXPECT_EQ(got[0].position, (PixelPoint{200, 150}));
    EXPECT_EQ(got[1].position, (PixelPoint{200, 300}));
    EXPECT_EQ(got[2].pointer, Pointer::Up);
    for (const auto& e : got) EXPECT_EQ(e.type, Type::Pointer);
}

// Nine key events give six. The two repeats are dropped, and so is the last Return, which toggles
// full screen when Alt is held and does nothing without it.
TEST_F(SdlEventsTest, TheKeysAPlayerExpects) {
    Key(SDL_KEYDOWN, SDLK_ESCAPE);
    Key(SDL_KEYDOWN, SDLK_AC_BACK);
    Key(SDL_KEYDOWN, SDLK_ESCAPE, true);  // held down: once is enough
    Key(SDL_KEYDOWN, SDLK_F11);
    Key(SDL_KEYDOWN, SDLK_RETURN, false, KMOD_LALT);
    Key(SDL_KEYDOWN, SDLK_h);
    Key(SDL_KEYDOWN, SDLK_h, true);
    Key(SDL_KEYUP, SDLK_h);
    Key(SDL_KEYDOWN, SDLK_RETURN);
    const auto got = Take();
    std::vector<Type> types;
    for (const auto& e : got) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Back, Type::Back, Type::ToggleFullscreen, Type::ToggleFullscreen,
                                        Type::RevealTapAreas, Type::RevealTapAreas}));
    ASSERT_EQ(got.size(), 6u);
    // Press and release of the key arrive as the same type, and held tells them apart.
    EXPECT_TRUE(got[4].held);
    EXPECT_FALSE(got[5].held);
}

// Minimised and then hidden must add up to a single Background. What was held is let go before it:
// the press ends in a Cancel rather than an Up, and RevealTapAreas comes although no key-up was
// pushed.
TEST_F(SdlEventsTest, MinimisingPausesOnceAndLetsGoOfWhatWasHeld) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Key(SDL_KEYDOWN, SDLK_h);
    // Drains the press and the key, so that the next Take holds just what the minimising caused.
    Take();
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(leaving, 1) << "the saved game is committed as the event comes, before the queue is read";
    Window(SDL_WINDOWEVENT_HIDDEN);
    auto got = Take();
    std::vector<Type> types;
    for (const auto& e : got) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Pointer, Type::RevealTapAreas, Type::Background}));
    EXPECT_EQ(got[0].pointer, Pointer::Cancel);
    EXPECT_TRUE(events.InBackground());
    EXPECT_TRUE(events.Hidden());

    Window(SDL_WINDOWEVENT_RESTORED);
    got = Take();
    types.clear();
    for (const auto& e : got) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Foreground, Type::Redraw}));
    EXPECT_FALSE(events.InBackground());
}

// Clicking another window and back must not count as leaving: on the way back the game would
// show a full-screen advert.
TEST_F(SdlEventsTest, AFocusChangeIsNotGoingToTheBackground) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Take();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(leaving, 0);
    auto got = Take();
    ASSERT_EQ(got.size(), 1u) << "only the press in progress is let go";
    EXPECT_EQ(got[0].type, Type::Pointer);
    EXPECT_EQ(got[0].pointer, Pointer::Cancel);
    EXPECT_FALSE(events.InBackground());
    EXPECT_FALSE(events.Hidden());

    // The Cancel has already ended the press, so the second loss of focus has nothing left to let
    // go.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Take().empty()) << "nothing to pause, nothing to resume";
    EXPECT_EQ(leaving, 0);
}

// The handler runs at both background events and again at the terminating one, so it must bear a
// second call for the same departure. The polled events are merged instead: each Will and Did pair
// gives one event.
TEST_F(SdlEventsTest, APhonesLifecycleEventsArePauseResumeAndQuit) {
    App(SDL_APP_WILLENTERBACKGROUND);
    App(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_EQ(leaving, 2);
    App(SDL_APP_WILLENTERFOREGROUND);
    App(SDL_APP_DIDENTERFOREGROUND);
    App(SDL_APP_TERMINATING);
    EXPECT_EQ(leaving, 3);
    std::vector<Type> types;
    for (const auto& e : Take()) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Background, Type::Foreground, Type::Quit}));
}

TEST_F(SdlEventsTest, AWakeFromAnotherThreadEndsTheWait) {
    std::thread other([] { SdlEvents::Wake(); });
    std::vector<AppEvent> got;
    // Without the wake this would sleep for ever; other events SDL itself posts meanwhile may end
    // a wait first, so wait again until the wake has come (bounded).
    events.Wait(-1, got);
    // At most 50 more waits with a timeout of 100 each, so this loop ends even if the wake does
    // not come.
    for (int i = 0; i < 50 && got.empty(); ++i) events.Wait(100, got);
    // Joined before the ASSERT, which returns from the test when it fails: destroying a
    // std::thread that is still joinable terminates the whole program.
    other.join();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().type, Type::Wake);
    got.clear();
    // The wake was used up by the wait that reported it, so this short one runs out with nothing.
    events.Wait(1, got);
    EXPECT_TRUE(got.empty());
}

TEST_F(SdlEventsTest, SizeChangesAndALostDeviceAreReported) {
    Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    Window(SDL_WINDOWEVENT_EXPOSED);
    App(SDL_RENDER_DEVICE_RESET);
    std::vector<Type> types;
    for (const auto& e : Take()) types.push_back(e.type);
    EXPECT_EQ(types, (std::vector<Type>{Type::Resized, Type::Redraw, Type::DeviceReset}));
}

}  // namespace
}  // namespace larkspur
