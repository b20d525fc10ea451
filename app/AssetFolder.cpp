/*
 * Accepts a folder as holding the assets when one marker file is in it, and otherwise tries a
 * short list of places derived from the program's folder, taking the first that passes. A folder
 * given explicitly is final: if it fails the test the search throws instead of falling back to the
 * list. The URL builder stands apart from the search and rewrites a path byte by byte.
 */
#include "app/AssetFolder.h"

#include <cctype>
#include <stdexcept>
#include <string>

#ifndef LARKSPUR_ASSETS_FROM_PROGRAM
#define LARKSPUR_ASSETS_FROM_PROGRAM "../share/larkspur/assets"
#endif

namespace larkspur {

namespace fs = std::filesystem;

bool IsAssetFolder(const fs::path& folder) {
    std::error_code ec;
    // With the error_code overload a missing or unreadable path answers false instead of throwing.
    return fs::is_regular_file(folder / "Texts" / "English.json", ec);
}

std::vector<fs::path> AssetFolderCandidates(const fs::path& programFolder) {
    if (programFolder.empty()) return {};
    // The ".." is resolved on the text alone, so /a/build/bin gives /a/build/assets.
    return {programFolder / "assets", (programFolder / ".." / "assets").lexically_normal(),
            (programFolder / LARKSPUR_ASSETS_FROM_PROGRAM).lexically_normal()};
}

fs::path FindAssetFolder(const std::optional<fs::path>& given, const fs::path& programFolder) {
    if (given) {
        if (!IsAssetFolder(*given))
            throw std::runtime_error("--assets " + given->string() + " holds no cooked assets (no Texts/English.json)");
        return *given;
    }
    std::string looked;
    for (const auto& candidate : AssetFolderCandidates(programFolder)) {
        if (IsAssetFolder(candidate)) return candidate;
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw std::runtime_error("cannot find the game's assets (looked in " + (looked.empty() ? "no place" : looked) +
                             "); give the folder with --assets DIR");
}

std::string FolderFileUrl(const std::filesystem::path& folder) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string path = std::filesystem::absolute(folder).lexically_normal().generic_string();
    std::string out = "file://";
    // Unsigned, so that bytes above 127 are valid for isalnum and index kHex correctly: 0xC3
    // becomes %C3.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    if (out.back() != '/') out.push_back('/');
    return out;
}

}  // namespace larkspur
