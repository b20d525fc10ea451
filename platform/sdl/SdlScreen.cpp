/*
 * Sets up one of two drawing targets, a desktop window or a surface in memory, and puts a renderer
 * on it. After construction either window_ or surface_ is set, not both, and the later methods
 * tell the modes apart by that. Sizes are asked of SDL on each call instead of being stored, so
 * pointer positions are scaled correctly after a resize or a fullscreen switch.
 */
#include "platform/sdl/SdlScreen.h"

#include "core/Logger.h"
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace larkspur {

SdlScreen::SdlScreen(SdlScreenOptions options) {
    // Each side is raised on its own: a request for 100 x 800 becomes 160 x 800.
    int w = std::max(options.size.width, kMinimumSize.width);
    int h = std::max(options.size.height, kMinimumSize.height);
    if (options.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface_) throw std::runtime_error(std::string("cannot make the offscreen picture: ") + SDL_GetError());
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            // The destructor does not run when a constructor throws, so the surface is freed here.
            // The reason is copied first, because later SDL calls may replace it.
            const std::string reason = SDL_GetError();
            SDL_FreeSurface(surface_);
            throw std::runtime_error("cannot make the software renderer: " + reason);
        }
    } else {
        if (options.fitToDisplay) {
            SDL_Rect usable{};
            // When the usable area cannot be read, the requested size stands.
            if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
                const PixelSize fitted = FitToUsable({w, h}, {usable.w, usable.h});
                w = fitted.width;
                h = fitted.height;
            }
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, kMinimumSize.width, kMinimumSize.height);
        if (PreferSoftwareWithoutGpu()) Logger::Log("SdlScreen: no GPU device, so the window draws in software");
        // Acceleration and vsync are asked for together; the fallback below asks for neither.
        Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, rflags);
        // No GPU driver: SDL's software renderer draws the same picture, only slower.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            // As in the headless branch, save the reason, then release what the destructor would
            // not.
            const std::string reason = SDL_GetError();
            SDL_DestroyWindow(window_);
            throw std::runtime_error("cannot make a renderer for the window: " + reason);
        }
    }
    // Lets filled rectangles honour their alpha; textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlScreen::~SdlScreen() {
    // The renderer goes first, since it draws into the surface or the window released after it.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

PixelSize SdlScreen::OutputSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 && surface_) {
        w = surface_->w;
        h = surface_->h;
    }
    return {w, h};
}

PixelSize SdlScreen::WindowSize() const {
    if (!window_) return OutputSize();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

PixelPoint SdlScreen::WindowToOutput(float x, float y) const {
    const PixelSize out = OutputSize();
    const PixelSize win = WindowSize();
    // A window without area would mean dividing by zero, so the position is returned unscaled.
    if (win.width <= 0 || win.height <= 0) return {x, y};
    // With a window 450 points wide and an output of 900 pixels, x = 100 becomes 200.
    return {x * static_cast<float>(out.width) / static_cast<float>(win.width),
            y * static_cast<float>(out.height) / static_cast<float>(win.height)};
}

PixelPoint SdlScreen::NormalizedToOutput(float x, float y) const {
    const PixelSize out = OutputSize();
    return {x * static_cast<float>(out.width), y * static_cast<float>(out.height)};
}

bool SdlScreen::IsFullscreen() const {
    // Either kind of fullscreen counts, though SetFullscreen only asks for the desktop kind.
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlScreen::SetFullscreen(bool fullscreen) {
    if (!window_) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string SdlScreen::RendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

PixelSize SdlScreen::FitToUsable(PixelSize want, PixelSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || want.width <= 0 || want.height <= 0) return want;
    const float limitW = kMaxDisplayShare * static_cast<float>(usable.width);
    const float limitH = kMaxDisplayShare * static_cast<float>(usable.height);
    // The tighter side decides, and the 1 prevents enlarging. For 450 x 800 on a usable 1366 x 728
    // the limits are 1229.4 and 655.2, so the height gives 0.819 and the result is 368 x 655 after
    // rounding down.
    const float scale = std::min({1.0f, limitW / static_cast<float>(want.width), limitH / static_cast<float>(want.height)});
    if (scale >= 1.0f) return want;
    PixelSize out{static_cast<int>(std::floor(static_cast<float>(want.width) * scale)),
                  static_cast<int>(std::floor(static_cast<float>(want.height) * scale))};
    // Applied last, so on a very small display the minimum wins over both the shape and the
    // display share.
    out.width = std::max(out.width, kMinimumSize.width);
    out.height = std::max(out.height, kMinimumSize.height);
    return out;
}

void SdlScreen::ShowError(const std::string& title, const std::string& message) const {
    if (window_) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), window_);
}

}  // namespace larkspur
