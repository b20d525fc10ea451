#include "platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "core/Logger.h"

namespace larkspur {

SdlFonts::SdlFonts(const IAssetLoader& assets, std::string defaultFont)
    : assets_(assets), defaultFont_(std::move(defaultFont)) {}

SdlFonts::~SdlFonts() {
    for (auto& face : faces_) TTF_CloseFont(face.font);
}

const std::vector<std::uint8_t>* SdlFonts::Bytes(const std::string& path) {
    if (auto it = bytes_.find(path); it != bytes_.end()) return &it->second;
    if (failed_.count(path)) return nullptr;
    try {
        return &bytes_.emplace(path, assets_.Read(path, AssetKind::Font)).first->second;
    } catch (const std::exception& e) {
        failed_.emplace(path, e.what());
        Logger::LogErrorFormat("font '{0}' cannot be read, its texts are not drawn: {1}", path, e.what());
        return nullptr;
    }
}

void SdlFonts::SetSmallSizeFace(std::string path, std::string heavier, int belowPixelSize) {
    smallFaces_.push_back({std::move(path), std::move(heavier), belowPixelSize});
}

std::string SdlFonts::FaceFor(std::string_view requested, int pixelSize) const {
    const std::string_view path = requested.empty() ? std::string_view(defaultFont_) : requested;
    for (const auto& f : smallFaces_)
        if (f.path == path && pixelSize < f.below && !failed_.count(f.heavier)) return f.heavier;
    return std::string(path);
}

TTF_Font* SdlFonts::Get(std::string_view requested, int pixelSize) {
    const int size = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::string path = FaceFor(requested, size);
    if (path != (requested.empty() ? std::string_view(defaultFont_) : requested) && !Bytes(path)) {
        // The heavier face is missing from the assets (logged once): the regular one it is.
        path = std::string(requested.empty() ? std::string_view(defaultFont_) : requested);
    }
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
        if (it->size == size && it->path == path) {
            faces_.splice(faces_.begin(), faces_, it);
            return faces_.front().font;
        }
    }
    if (failed_.count(path)) return nullptr;
    // A face reads its file as it needs it: the Japanese face alone is 20 MB, and holding it in
    // memory would cost that much private memory for a few hundred glyphs. Only an asset that is
    // no plain file is read whole and kept.
    SDL_RWops* rw = nullptr;
    if (auto file = assets_.FilePath(path, AssetKind::Font)) {
        rw = SDL_RWFromFile(file->c_str(), "rb");
        if (!rw) {
            failed_.emplace(path, SDL_GetError());
            Logger::LogErrorFormat("font '{0}' cannot be read, its texts are not drawn: {1}", path, SDL_GetError());
            return nullptr;
        }
    } else {
        const auto* bytes = Bytes(path);
        if (!bytes) return nullptr;
        rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    }
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!font) {
        failed_.emplace(path, std::string("not a font SDL_ttf can open (") + TTF_GetError() + ")");
        bytes_.erase(path);
        Logger::LogErrorFormat("font '{0}' is not a font SDL_ttf can open: {1}", path, TTF_GetError());
        return nullptr;
    }
    // Light hinting keeps advances proportional to the size, so a text measured at one size
    // lines up when drawn at another.
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    faces_.push_front({path, size, font});
    while (faces_.size() > kMaxOpenFaces) {
        TTF_CloseFont(faces_.back().font);
        faces_.pop_back();
    }
    return font;
}

std::string SdlFonts::Check(std::string_view path) {
    // Large enough that no heavier small-size face stands in for the one asked about.
    if (Get(path, 64)) return {};
    auto it = failed_.find(path);
    return it == failed_.end() ? std::string("cannot be opened") : it->second;
}

size_t SdlFonts::HeldBytes() const {
    size_t total = 0;
    for (const auto& [path, bytes] : bytes_) total += bytes.size();
    return total;
}

}  // namespace larkspur
