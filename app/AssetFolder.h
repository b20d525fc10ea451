// Finding the cooked assets: the folder given on the command line, else the one beside the
// program (a build tree keeps it one level up), else the one of the install prefix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace larkspur {

// Whether `folder` holds cooked assets (its text tables are the mark).
bool IsAssetFolder(const std::filesystem::path& folder);
// The places looked at, in order, for a program in `programFolder`.
std::vector<std::filesystem::path> AssetFolderCandidates(const std::filesystem::path& programFolder);
// Throws std::runtime_error naming every place looked at when none holds the assets.
std::filesystem::path FindAssetFolder(const std::optional<std::filesystem::path>& given,
                                      const std::filesystem::path& programFolder);

// The file address of a folder, for the browser: "file:///usr/share/larkspur/assets/", every
// byte outside the unreserved set percent-encoded, a slash at the end.
std::string FolderFileUrl(const std::filesystem::path& folder);

}  // namespace larkspur
