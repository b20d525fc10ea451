#include "shell/view/TextureCache.h"

namespace larkspur {

std::shared_ptr<ITexture> TextureCache::Get(std::string_view path) {
    std::string key(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // A picture on disk is read again when it is decoded again; only one that is no plain file
    // keeps its bytes.
    auto file = loader_.FilePath(path, AssetKind::Texture);
    auto texture = file ? renderer_.CreateTextureFromFile(key, *file)
                        : renderer_.CreateTexture(key, loader_.Read(path, AssetKind::Texture));
    textures_.emplace(std::move(key), texture);
    return texture;
}

}  // namespace larkspur
