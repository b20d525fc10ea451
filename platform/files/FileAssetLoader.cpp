/*
 * Maps a resource path and asset kind to a file below one folder and reads it whole. Find
 * validates the path before touching the disk, then takes the first candidate name that exists.
 * Read uses the same lookup but explains each failure with an AssetError.
 */
#include "platform/files/FileAssetLoader.h"

#include <fstream>

#include "platform/files/ResourcePath.h"

namespace larkspur {

FileAssetLoader::FileAssetLoader(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::optional<std::filesystem::path> FileAssetLoader::Find(std::string_view path, AssetKind kind) const {
    if (!ResourcePathProblem(path).empty()) return std::nullopt;
    for (const auto& name : CookedFileNames(path, kind)) {
        std::error_code ec;
        auto file = folder_ / name;
        // The error_code overload does not throw; a file that cannot be examined counts as absent
        // and the next name is tried.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

bool FileAssetLoader::Exists(std::string_view path, AssetKind kind) const { return Find(path, kind).has_value(); }

std::vector<std::uint8_t> FileAssetLoader::Read(std::string_view path, AssetKind kind) const {
    // Find would also reject this path, but only as nothing found; checking here lets the error
    // give the real reason.
    if (auto problem = ResourcePathProblem(path); !problem.empty())
        throw AssetError("refused " + std::string(AssetKindName(kind)) + " path '" + std::string(path) +
                         "': " + problem);
    auto file = Find(path, kind);
    if (!file) {
        std::string tried;
        for (const auto& name : CookedFileNames(path, kind)) tried += (tried.empty() ? "" : ", ") + name;
        throw AssetError(std::string(AssetKindName(kind)) + " '" + std::string(path) + "' not found in '" +
                         folder_.string() + "' (looked for " + tried + ")");
    }
    // One read of the whole file: copying it byte by byte showed in the start-up's profile.
    std::ifstream in(*file, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream's position is the file size. A failed open gives -1 and throws
    // below, while an empty file gives 0 and returns an empty vector.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<std::uint8_t> bytes;
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    }
    if (size < 0 || !in)
        throw AssetError("could not read " + std::string(AssetKindName(kind)) + " '" + std::string(path) + "' from '" +
                         file->string() + "'");
    return bytes;
}

}  // namespace larkspur
