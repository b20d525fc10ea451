// The assets of a page that come in two packs: what the title page needs is there at the start,
// the room's pictures arrive while the title page is shown. The game checks at start-up that every
// picture its screens name exists; a file of the second pack counts as existing from the start
// (the first pack lists them), and reading one before it arrived fails as a missing file would.
// Until then AllArrived() is false, and the game's second load (the room) waits for it.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "platform/files/FileAssetLoader.h"

namespace larkspur {

class ArrivingAssetLoader final : public IAssetLoader {
public:
    // The arriving files are listed in `folder`/kListName, one path below `folder` a line.
    static constexpr const char* kListName = "later-files.txt";
    explicit ArrivingAssetLoader(const std::filesystem::path& folder);

    std::vector<std::uint8_t> Read(std::string_view path, AssetKind kind) const override;
    bool Exists(std::string_view path, AssetKind kind) const override;
    std::optional<std::filesystem::path> FilePath(std::string_view path, AssetKind kind) const override {
        return files_.FilePath(path, kind);
    }

    bool AllArrived() const override { return arrived_; }
    // The page's script has unpacked the second pack.
    void MarkArrived() { arrived_ = true; }

private:
    bool Arriving(std::string_view path, AssetKind kind) const;

    FileAssetLoader files_;
    std::set<std::string, std::less<>> arriving_;
    bool arrived_;
};

}  // namespace larkspur
