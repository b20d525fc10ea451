// Where the game is drawn: a resizable portrait window with its renderer, or, for a headless
// run, a software renderer drawing into a picture in memory (screenshots still work).
//
// Sizes come in two kinds. The window's size is in the desktop's points, which mouse events use;
// the output size is what the renderer really draws, in pixels, larger on a high-DPI screen. The
// game lays itself out and draws in output pixels, and pointer positions are scaled to them.
#pragma once

#include <string>

#include "platform/IRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace larkspur {

struct SdlScreenOptions {
    PixelSize size{450, 800};  // the window's size in points, or the headless picture's in pixels
    bool fullscreen = false;
    bool headless = false;
    bool vsync = true;  // pace presenting to the display; off when frames should not wait
    // Shrink the window, keeping its shape, to fit the display it opens on (the default size;
    // a size the player asked for is kept).
    bool fitToDisplay = false;
    std::string title = "Larkspur";
};

class SdlScreen {
public:
    static constexpr PixelSize kMinimumSize{160, 160};
    // A window opened by default takes at most this share of the display's usable height and width.
    static constexpr float kMaxDisplayShare = 0.9f;

    // `want` scaled down, keeping its shape, until it fits kMaxDisplayShare of `usable`; never
    // below kMinimumSize, never scaled up. An unknown usable area (zero) leaves it as it is.
    static PixelSize FitToUsable(PixelSize want, PixelSize usable);

    // Throws std::runtime_error with SDL's reason.
    explicit SdlScreen(SdlScreenOptions options);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    SDL_Window* Window() const { return window_; }  // null when headless
    bool Headless() const { return window_ == nullptr; }

    PixelSize OutputSize() const;
    PixelSize WindowSize() const;
    // A position in window points (as mouse events give it) in output pixels.
    PixelPoint WindowToOutput(float x, float y) const;
    // A position as a fraction of the window (as touch events give it) in output pixels.
    PixelPoint NormalizedToOutput(float x, float y) const;

    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    // Shows `message` in a box over the window and waits until the player closes it; nothing
    // without a window.
    void ShowError(const std::string& title, const std::string& message) const;
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // What the renderer is called by SDL ("opengl", "software", ...).
    std::string RendererName() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the headless picture
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace larkspur
