/*
 * Looks for GPU device files and, when there are none or the environment asks for software GL,
 * sets SDL's hints for its software renderer.
 */
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace larkspur {

bool HasGpuDevice(const std::filesystem::path& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    if (std::filesystem::exists(devices / "nvidia0", ec)) return true;
    // A missing dri folder sets `ec`, so the loop never runs and the answer is false instead of an
    // exception.
    for (std::filesystem::directory_iterator it(devices / "dri", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

bool PreferSoftwareWithoutGpu() {
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    const bool softwareGl = forced && std::string_view(forced) != "" && std::string_view(forced) != "0";
    if (!softwareGl && HasGpuDevice()) return false;
    // At normal priority: SDL takes the environment's value of a hint over these.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Read back because a value in the environment may have kept precedence; any other driver
    // there makes the result false.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && std::string_view(driver) == "software";
}

}  // namespace larkspur
