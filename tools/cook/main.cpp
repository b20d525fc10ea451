// larkspur_cook: the checks and copies of the asset build. Each command reads one source and writes
// one cooked file, so the build can rebuild exactly what changed.
//
//   larkspur_cook picture <source.svg> <rendered.png.part> <out.png> [<width> <height>]
//       checks the picture rsvg-convert rendered from the source (declared size, listed size, no
//       font dependency) and stores it recompressed for fast decoding (PngRecompress.h)
//   larkspur_cook compose <source.svg> <kit folder> <out.svg>
//       copies into the picture the style-kit drawings it uses (content/kit), so rsvg-convert can draw it
//   larkspur_cook data <source.json> <out.json>    parses the data file, then copies it
//   larkspur_cook font <source.ttf|otf> <out>      checks the font header, then copies it
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/cook/AssetFiles.h"
#include "tools/cook/PngRecompress.h"

namespace {

namespace fs = std::filesystem;
using namespace larkspur::cook;

int Usage() {
    std::fprintf(stderr,
                 "usage: larkspur_cook picture <source.svg> <rendered.part> <out.png> [<width> <height>]\n"
                 "       larkspur_cook compose <source.svg> <kit folder> <out.svg>\n"
                 "       larkspur_cook data <source.json> <out.json>\n"
                 "       larkspur_cook font <source.ttf|.otf> <out.ttf|.otf>\n");
    return 2;
}

int ParseSize(const std::string& s, const char* what) {
    try {
        size_t used = 0;
        int v = std::stoi(s, &used);
        if (used == s.size() && v > 0) return v;
    } catch (const std::exception&) {
    }
    throw std::runtime_error(std::string("the listed ") + what + " \"" + s + "\" is not a positive number");
}

void CopyInto(const fs::path& from, const fs::path& to) {
    // Copied beside the target and renamed, so an interrupted build never leaves a half file that looks cooked.
    fs::path part = to;
    part += ".part";
    if (to.has_parent_path()) fs::create_directories(to.parent_path());
    fs::copy_file(from, part, fs::copy_options::overwrite_existing);
    fs::rename(part, to);
}

void CookPicture(const fs::path& source, const fs::path& rendered, const fs::path& out,
                 std::optional<PixelSize> listed) {
    const std::string name = source.generic_string();
    const std::string svg = ReadText(source);
    const PixelSize declared = ReadSvgSize(svg, name);
    if (listed && *listed != declared)
        throw std::runtime_error(name + ": declares " + ToString(declared) + " but its picture list says " +
                                 ToString(*listed) + "; the list is the size it is drawn at");
    CheckSvgSelfContained(svg, name);
    const PngInfo png = ReadPngInfo(rendered);
    if (png.size != declared)
        throw std::runtime_error(name + ": rsvg-convert rendered " + ToString(png.size) + ", not the declared " +
                                 ToString(declared));
    // Written beside the target and renamed, so an interrupted build never leaves a half picture.
    fs::path part = out;
    part += ".part";
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    RecompressPng(rendered, part);
    fs::rename(part, out);
    fs::remove(rendered);
}

void Compose(const fs::path& source, const fs::path& kitFolder, const fs::path& out) {
    const std::string name = source.generic_string();
    const std::string svg = ReadText(source);
    const auto kit = ReadKit(kitFolder);
    const ComposedSvg composed = ComposeWithKit(svg, name, kit);
    // Checked here as well as on the composed file, so that an error names the file the artist edits.
    CheckSvgSelfContained(svg, name);
    for (const auto& file : kit)
        if (std::find(composed.kitFiles.begin(), composed.kitFiles.end(), file.name) != composed.kitFiles.end())
            CheckSvgSelfContained(file.text, file.name);
    fs::path part = out;
    part += ".part";
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    {
        std::ofstream file(part, std::ios::binary);
        file << composed.svg;
        if (!file.flush()) throw std::runtime_error(part.generic_string() + ": cannot be written");
    }
    fs::rename(part, out);
}

void CookData(const fs::path& source, const fs::path& out) {
    CheckJson(ReadText(source), source.generic_string());
    CopyInto(source, out);
}

void CookFont(const fs::path& source, const fs::path& out) {
    const auto bytes = ReadBytes(source);
    const FontKind kind = DetectFontKind(bytes);
    if (kind == FontKind::None)
        throw std::runtime_error(source.generic_string() + ": is not a TrueType or OpenType font");
    const std::string wanted = kind == FontKind::TrueType ? ".ttf" : ".otf";
    if (out.extension() != wanted)
        throw std::runtime_error(source.generic_string() + ": holds " +
                                 (kind == FontKind::TrueType ? "TrueType" : "OpenType (CFF)") +
                                 " outlines, so it must be cooked as " + wanted + ", not " +
                                 out.filename().generic_string());
    CopyInto(source, out);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string& command = args[0];
    try {
        if (command == "picture" && (args.size() == 4 || args.size() == 6)) {
            std::optional<PixelSize> listed;
            if (args.size() == 6) listed = PixelSize{ParseSize(args[4], "width"), ParseSize(args[5], "height")};
            try {
                CookPicture(args[1], args[2], args[3], listed);
            } catch (...) {
                std::error_code ignored;
                fs::remove(args[2], ignored);
                fs::remove(args[3] + ".part", ignored);
                throw;
            }
        } else if (command == "compose" && args.size() == 4) {
            try {
                Compose(args[1], args[2], args[3]);
            } catch (...) {
                // A stale composed picture from an earlier run must not look like this run's result.
                std::error_code ignored;
                fs::remove(args[3] + ".part", ignored);
                fs::remove(args[3], ignored);
                throw;
            }
        } else if (command == "data" && args.size() == 3) {
            CookData(args[1], args[2]);
        } else if (command == "font" && args.size() == 3) {
            CookFont(args[1], args[2]);
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "larkspur_cook: %s\n", e.what());
        return 1;
    }
    return 0;
}
