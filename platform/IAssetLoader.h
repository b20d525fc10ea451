// Reads the game's cooked assets by resource path ("Prefabs/Pages/TitlePage", no extension); the
// loader picks the cooked file for the kind of asset.
#pragma once

#include <filesystem>
#include <optional>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace larkspur {

enum class AssetKind { Texture, ViewTemplate, AudioClip, Font, AnimationClip, TextTable };

constexpr std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
            return "texture";
        case AssetKind::ViewTemplate:
            return "view template";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::Font:
            return "font";
        case AssetKind::AnimationClip:
            return "animation clip";
        case AssetKind::TextTable:
            return "text table";
    }
    return "asset";
}

// A missing, unreadable or refused asset. The message names the resource path and where it looked.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;
    // The asset's bytes; throws AssetError.
    virtual std::vector<std::uint8_t> Read(std::string_view path, AssetKind kind) const = 0;
    // Whether Read would find the asset (a refused path does not exist).
    virtual bool Exists(std::string_view path, AssetKind kind) const = 0;
    // The plain file that holds the asset, when there is one, so that a large asset (a font) can
    // be read piece by piece instead of held whole in memory.
    virtual std::optional<std::filesystem::path> FilePath(std::string_view, AssetKind) const { return std::nullopt; }
    // False while some assets are still on their way (a web page's second pack): they exist
    // already, but reading them fails until they have arrived.
    virtual bool AllArrived() const { return true; }
};

}  // namespace larkspur
