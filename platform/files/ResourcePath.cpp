/*
 * Validates resource paths and lists the file names an asset kind may have on disk. Validation
 * works on the text alone and does not consult the file system.
 */
#include "platform/files/ResourcePath.h"

#include <algorithm>

namespace larkspur {

std::string ResourcePathProblem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    // Joining an absolute path to a folder with std::filesystem discards the folder, so this form
    // must not get through.
    if (path.front() == '/') return "an absolute path is not a resource path";
    for (const char c : path) {
        if (c == '\\') return "a backslash is not allowed in a resource path";
        if (c == ':') return "a colon is not allowed in a resource path";
        if (c == '\0') return "a NUL character is not allowed in a resource path";
    }
    size_t start = 0;
    // The comparison includes the end so that a trailing slash is caught: "Fonts/" has size 6,
    // start reaches 6, and the last segment is empty.
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty()) return "an empty segment ('//' or a trailing '/') is not allowed";
        if (segment == "." || segment == "..") return "'.' and '..' are not allowed in a resource path";
        start = end + 1;
    }
    return {};
}

std::vector<std::string> CookedFileNames(std::string_view path, AssetKind kind) {
    const std::string base(path);
    switch (kind) {
        case AssetKind::Texture:
            return {base + ".png"};
        case AssetKind::AudioClip:
            return {base + ".wav", base + ".ogg"};
        case AssetKind::Font:
            return {base + ".ttf", base + ".otf"};
        case AssetKind::ViewTemplate:
        case AssetKind::AnimationClip:
        case AssetKind::TextTable:
            return {base + ".json"};
    }
    // A value outside the enum yields no names, so a lookup finds nothing.
    return {};
}

}  // namespace larkspur
