// Loads cooked assets from a folder on disk.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/IAssetLoader.h"

namespace larkspur {

// Lookups report a refused or missing path as false or nothing; Read throws AssetError instead. No
// results are cached, so files added later are found.
class FileAssetLoader final : public IAssetLoader {
public:
    explicit FileAssetLoader(std::filesystem::path folder);

    std::vector<std::uint8_t> Read(std::string_view path, AssetKind kind) const override;
    bool Exists(std::string_view path, AssetKind kind) const override;
    std::optional<std::filesystem::path> FilePath(std::string_view path, AssetKind kind) const override {
        return Find(path, kind);
    }

    const std::filesystem::path& Folder() const { return folder_; }

private:
    // Shared by Exists, FilePath and Read, so they agree on which file an asset means.
    std::optional<std::filesystem::path> Find(std::string_view path, AssetKind kind) const;
    std::filesystem::path folder_;
};

}  // namespace larkspur
