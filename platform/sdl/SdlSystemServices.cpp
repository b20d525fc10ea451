/*
 * Hands links and clipboard text to SDL, turning its error codes into a logged reason and false,
 * and reads the user's first preferred locale as a tag that can be cut down to its language.
 */
#include "platform/sdl/SdlSystemServices.h"

#include <SDL.h>

#include <cctype>

#include "core/Logger.h"

namespace larkspur {

bool SdlSystemServices::OpenUrl(std::string_view url) {
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string text(url);
    if (SDL_OpenURL(text.c_str()) != 0) {
        Logger::LogErrorFormat("the system did not open {0}: {1}", text, SDL_GetError());
        return false;
    }
    return true;
}

bool SdlSystemServices::SetClipboardText(std::string_view text) {
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Logger::LogErrorFormat("the clipboard did not take the text: {0}", SDL_GetError());
        return false;
    }
    return true;
}

std::string SdlSystemServices::PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string tag;
    if (locales[0].language) {
        tag = locales[0].language;
        if (locales[0].country) tag += std::string("-") + locales[0].country;
    }
    // The list and its strings are a single allocation, so the tag is copied out before this one
    // call frees everything.
    SDL_free(locales);
    return tag;
}

std::string LanguageOfLocale(std::string_view locale) {
    std::string language;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // "en_US" stops at the underscore and gives "en"; "C" and "POSIX" have the wrong length and
    // give nothing. Three-letter codes pass too.
    return language.size() == 2 || language.size() == 3 ? language : "";
}

}  // namespace larkspur
