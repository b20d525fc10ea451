/*
 * Reads go to the files on disk, except that a file listed as arriving but not there yet gets an
 * error saying so.
 */
#include "platform/web/ArrivingAssetLoader.h"

#include <fstream>

#include "platform/files/ResourcePath.h"

namespace larkspur {

ArrivingAssetLoader::ArrivingAssetLoader(const std::filesystem::path& folder) : files_(folder) {
    std::ifstream list(folder / kListName);
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) arriving_.insert(line);
    // A missing or empty list leaves the set empty, so everything counts as arrived and reads go
    // straight to the files.
    arrived_ = arriving_.empty();
}

bool ArrivingAssetLoader::Arriving(std::string_view path, AssetKind kind) const {
    if (!ResourcePathProblem(path).empty()) return false;
    for (const auto& name : CookedFileNames(path, kind))
        if (arriving_.count(name)) return true;
    return false;
}

std::vector<std::uint8_t> ArrivingAssetLoader::Read(std::string_view path, AssetKind kind) const {
    // A path neither present nor listed also goes to the file loader, which deals with it as
    // missing.
    if (arrived_ || files_.Exists(path, kind) || !Arriving(path, kind)) return files_.Read(path, kind);
    throw AssetError(std::string(AssetKindName(kind)) + " '" + std::string(path) + "' is still on its way to the page");
}

bool ArrivingAssetLoader::Exists(std::string_view path, AssetKind kind) const {
    return files_.Exists(path, kind) || Arriving(path, kind);
}

}  // namespace larkspur
