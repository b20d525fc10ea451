#include "platform/sdl/DataFolder.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace larkspur {

std::filesystem::path DefaultDataFolder() {
    // The organisation and the application name make the folder: keep both as they are.
    char* path = SDL_GetPrefPath("Larkspur", "Larkspur");
    if (!path) throw std::runtime_error(std::string("cannot find the data folder: ") + SDL_GetError());
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::filesystem::path ProgramFolder() {
    char* path = SDL_GetBasePath();
    if (!path) return {};
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace larkspur
