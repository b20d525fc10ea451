#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace larkspur {

SdlRuntime::SdlRuntime(SdlRuntimeOptions options) : options_(options) {
    if (options_.headless) {
        // Override whatever the environment asks for: a headless run must never open a window or a device.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_APP_NAME, "Larkspur");
    // The back key of Android arrives as a key press the game handles, instead of ending the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touch and mouse each reach the game once: no mouse events made up from touches, nor the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that brings the window to the front is also a tap, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL cannot start: ") + SDL_GetError());
    if (options_.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
            audio_ = true;
        else
            audioError_ = SDL_GetError();
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        const std::string reason = IMG_GetError();
        SDL_Quit();
        throw std::runtime_error("SDL_image cannot read PNG pictures: " + reason);
    }
    image_ = true;
    if (TTF_Init() != 0) {
        const std::string reason = TTF_GetError();
        IMG_Quit();
        SDL_Quit();
        throw std::runtime_error("SDL_ttf cannot start: " + reason);
    }
    ttf_ = true;
}

SdlRuntime::~SdlRuntime() {
    if (ttf_) TTF_Quit();
    if (image_) IMG_Quit();
    SDL_Quit();
}

std::string SdlRuntime::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

}  // namespace larkspur
