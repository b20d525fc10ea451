// The least an SDL program does to show a room: start SDL, open the same kind of screen as the
// game (the headless run's software renderer on a picture in memory, or a window), decode six
// 720 x 720 PNG layers, draw them once over each other and present. It prints the milliseconds
// from the start of main() to that first presented frame: the yardstick for the game's start-up
// to its first drawn title page (bench/budgets.sh runs both, side by side).
//
//   larkspur_minimal_start [--headless] [--window WxH] [--vsync] LAYER.png x6
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/RendererChoice.h"

namespace {

constexpr int kLayers = 6;
constexpr int kLayerSide = 720;
constexpr float kCanvasWidth = 720, kCanvasHeight = 1280;  // the game's reference screen

int Fail(const std::string& what) {
    std::fprintf(stderr, "larkspur_minimal_start: %s: %s\n", what.c_str(), SDL_GetError());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    bool headless = false, vsync = false;
    int width = 450, height = 800;
    std::vector<std::string> layers;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--vsync") {
            vsync = true;
        } else if (arg == "--window" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "larkspur_minimal_start: --window takes WxH, not %s\n", argv[i]);
                return 2;
            }
        } else {
            layers.push_back(arg);
        }
    }
    if (layers.size() != kLayers) {
        std::fprintf(stderr, "usage: larkspur_minimal_start [--headless] [--window WxH] [--vsync] LAYER.png x%d\n",
                     kLayers);
        return 2;
    }

    // As the game: SDL's dummy drivers for a headless run, linear scaling.
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return Fail("SDL_Init");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return Fail("IMG_Init");

    SDL_Surface* target = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (headless) {
        target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!target) return Fail("the offscreen picture");
        renderer = SDL_CreateSoftwareRenderer(target);
    } else {
        window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) return Fail("SDL_CreateWindow");
        larkspur::PreferSoftwareWithoutGpu();  // as the game's window does
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) return Fail("the renderer");

    std::vector<SDL_Texture*> textures;
    for (const auto& file : layers) {
        SDL_Surface* decoded = IMG_Load(file.c_str());
        if (!decoded) return Fail(file);
        if (decoded->w != kLayerSide || decoded->h != kLayerSide)
            std::fprintf(stderr, "larkspur_minimal_start: %s is %dx%d, not %dx%d\n", file.c_str(), decoded->w,
                         decoded->h, kLayerSide, kLayerSide);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, decoded);
        SDL_FreeSurface(decoded);
        if (!texture) return Fail(file);
        textures.push_back(texture);
    }

    // The layers fill the width of the reference screen, letterboxed into the output as the game.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const float scale = std::min(outW / kCanvasWidth, outH / kCanvasHeight);
    const float side = kLayerSide * scale;
    const SDL_FRect place{(outW - side) / 2, (outH - side) / 2, side, side};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (SDL_Texture* texture : textures) SDL_RenderCopyF(renderer, texture, nullptr, &place);
    SDL_RenderPresent(renderer);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::printf("first_drawn_ms %.3f\n", ms);

    for (SDL_Texture* texture : textures) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
