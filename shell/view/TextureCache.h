// Textures by resource path, made once through the asset loader and kept for the run (the renderer
// decides what of each it holds in memory).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/IAssetLoader.h"
#include "platform/IRenderer.h"

namespace larkspur {

class TextureCache {
public:
    TextureCache(const IAssetLoader& loader, IRenderer& renderer) : loader_(loader), renderer_(renderer) {}

    // Throws AssetError (missing) or std::runtime_error (not a picture).
    std::shared_ptr<ITexture> Get(std::string_view path);
    size_t Count() const { return textures_.size(); }

private:
    const IAssetLoader& loader_;
    IRenderer& renderer_;
    std::unordered_map<std::string, std::shared_ptr<ITexture>> textures_;
};

}  // namespace larkspur
