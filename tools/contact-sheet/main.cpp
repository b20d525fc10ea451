// larkspur_contact_sheet: one SVG page showing every cooked picture, for reviewing art.
//
//   larkspur_contact_sheet room <asset dir> <out.svg>
//       every scene picture and overlay, in enum order, found where the game loads it; each with the
//       tap areas of the scene (and facing) that shows it, labelled with their targets
//   larkspur_contact_sheet room <asset dir> <out.svg> --only NAME,NAME...
//       just the named room pictures at their own size (items and hints too, on a checkerboard)
//   larkspur_contact_sheet ui <asset dir> <pictures.txt> <out.svg>
//       every picture of a picture list, over a checkerboard so white and transparent parts show
//   larkspur_contact_sheet where NAME...
//       the resource path and size of each named room picture (and an overlay's base), for scripts
//   larkspur_contact_sheet pictures
//       the picture list of the whole room, in the format of pictures.txt
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/Enums.h"
#include "model/StateBase.h"
#include "scenes/SceneTable.h"
#include "tools/contact-sheet/Sheet.h"
#include "tools/cook/AssetFiles.h"

namespace {

namespace fs = std::filesystem;
using namespace larkspur;

// Scene pictures are drawn on the 512 x 512 scene canvas; tap areas are in its coordinates.
constexpr int kSceneCanvas = 512;

struct SceneView {
    State state = State::None;
    Direction direction = Direction::None;
    std::vector<std::pair<DirectionalState, TapArea>> areas;
};

// Where the game's loader finds a scene picture: base pictures (names ending in a digit) directly
// under Textures/, overlays and Empty under Textures/SubImages/.
std::string ResourcePath(std::string_view name) {
    const bool base = !name.empty() && name.back() >= '0' && name.back() <= '9';
    return std::string(base ? "Textures/" : "Textures/SubImages/") + std::string(name);
}

// An overlay is named after the picture it lies on: Spot01_1A over Spot01_1, Zoom03B over Zoom03.
std::string BaseOf(std::string_view name) {
    while (!name.empty() && std::isupper(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    return std::string(name);
}

std::string TargetLabel(const DirectionalState& target) {
    std::string label(EnumName(target.State));
    if (target.Index != 0) label += " #" + std::to_string(target.Index);
    return label;
}

// Which scene (and facing) shows each base picture, with the tap areas offered there.
std::map<StateImage, std::vector<SceneView>> CollectScenes() {
    std::map<StateImage, std::vector<SceneView>> byImage;
    for (const auto& registration : RoomScenes()) {
        std::unique_ptr<StateBase> node;
        try {
            node = registration.createNode();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "contact sheet: scene %s cannot be created: %s\n",
                         std::string(EnumName(registration.state)).c_str(), e.what());
            continue;
        }
        std::vector<Direction> facings(node->Directions().begin(), node->Directions().end());
        if (facings.empty()) facings.push_back(Direction::None);
        for (Direction facing : facings) {
            node->SetDirection(facing);
            StateImage base;
            try {
                base = node->GetBaseImage();
            } catch (const std::exception&) {
                continue;  // this facing has no picture
            }
            SceneView view{node->State(), facing, {}};
            for (const auto& [target, area] : node->AllTapAreas())
                if (target.Direction == facing || target.Direction == Direction::None)
                    view.areas.emplace_back(target, area);
            std::sort(view.areas.begin(), view.areas.end(), [](const auto& a, const auto& b) {
                return std::tuple(ToInt(a.first.State), a.first.Index) <
                       std::tuple(ToInt(b.first.State), b.first.Index);
            });
            byImage[base].push_back(std::move(view));
        }
    }
    return byImage;
}

// Every picture of the room by the name the game knows it by: scene pictures and overlays as their
// StateImage name ("Zoom03A"), items as "Items/<Item>", hint pictures as "Hints/<HintImage>".
struct RoomPicture {
    enum class Kind { Scene, Item, Hint };
    Kind kind = Kind::Scene;
    std::string name;
    std::string resource;
    cook::PixelSize size;
    std::optional<std::string> base;  // an overlay's base picture (a StateImage name)
};

constexpr cook::PixelSize kScenePicture{kSceneCanvas, kSceneCanvas};
constexpr cook::PixelSize kItemPicture{256, 256};

std::optional<RoomPicture> FindRoomPicture(std::string_view name) {
    if (name.starts_with("Items/")) {
        auto item = EnumFromName<Item>(name.substr(6));
        if (!item || *item == Item::None) return std::nullopt;
        return RoomPicture{RoomPicture::Kind::Item, std::string(name), "Textures/" + std::string(name), kItemPicture, {}};
    }
    if (name.starts_with("Hints/")) {
        auto hint = EnumFromName<HintImage>(name.substr(6));
        if (!hint || *hint == HintImage::None) return std::nullopt;
        return RoomPicture{RoomPicture::Kind::Hint, std::string(name), "Textures/" + std::string(name), kScenePicture, {}};
    }
    auto image = EnumFromName<StateImage>(name);
    if (!image || *image == StateImage::Empty) return std::nullopt;  // Empty is interface art
    RoomPicture picture{RoomPicture::Kind::Scene, std::string(name), ResourcePath(name), kScenePicture, {}};
    if (const std::string base = BaseOf(name); base != name && EnumFromName<StateImage>(base)) picture.base = base;
    return picture;
}

// In the order the game loads them.
std::vector<RoomPicture> AllRoomPictures() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < EnumCount<StateImage>(); ++i) names.emplace_back(EnumName(static_cast<StateImage>(i)));
    for (int32_t i = 0; i < EnumCount<HintImage>(); ++i)
        names.push_back("Hints/" + std::string(EnumName(static_cast<HintImage>(i))));
    for (int32_t i = 0; i < EnumCount<Item>(); ++i) names.push_back("Items/" + std::string(EnumName(static_cast<Item>(i))));
    std::vector<RoomPicture> pictures;
    for (const auto& name : names)
        if (auto picture = FindRoomPicture(name)) pictures.push_back(std::move(*picture));
    return pictures;
}

RoomPicture RoomPictureOrThrow(std::string_view name) {
    auto picture = FindRoomPicture(name);
    if (!picture)
        throw std::runtime_error("\"" + std::string(name) +
                                 "\" is no picture of the room; names are StateImage names (Zoom03, Spot01_2B), "
                                 "Items/<item> or Hints/<hint> (Items/Carrot, Hints/HintPuzzle03)");
    return *picture;
}

using Scenes = std::map<StateImage, std::vector<SceneView>>;

sheet::Cell SceneCell(const RoomPicture& picture, const fs::path& assetDir, const Scenes& scenes) {
    sheet::Cell cell;
    cell.title = picture.name;
    cell.picture = assetDir / (picture.resource + ".png");
    cell.canvasWidth = picture.size.width;
    cell.canvasHeight = picture.size.height;
    if (picture.kind != RoomPicture::Kind::Scene) {
        // Items and hint pictures are shown on their own, and transparent parts must show.
        cell.checkerboard = true;
        cell.caption = picture.resource + "  " + cook::ToString(picture.size);
        return cell;
    }
    const std::string baseName = BaseOf(picture.name);
    const bool overlay = baseName != picture.name;
    if (overlay) cell.underlay = assetDir / (ResourcePath(baseName) + ".png");

    auto base = EnumFromName<StateImage>(baseName);
    auto found = base ? scenes.find(*base) : scenes.end();
    if (found == scenes.end()) {
        cell.caption = overlay ? "over " + baseName + ", no scene shows it" : "no scene shows it";
    } else {
        for (const SceneView& view : found->second) {
            if (!cell.caption.empty()) cell.caption += ", ";
            cell.caption += std::string(EnumName(view.state));
            if (view.direction != Direction::None) cell.caption += " " + std::string(EnumName(view.direction));
            for (const auto& [target, area] : view.areas)
                cell.outlines.push_back({area.X, area.Y, area.Width, area.Height, TargetLabel(target)});
        }
        if (overlay) cell.caption = "over " + baseName + " in " + cell.caption;
    }
    return cell;
}

// Every scene picture and overlay, or only the named room pictures (which may be items and hints too).
std::vector<sheet::Cell> RoomCells(const fs::path& assetDir, const std::vector<std::string>& only) {
    const auto scenes = CollectScenes();
    std::vector<sheet::Cell> cells;
    if (!only.empty()) {
        for (const auto& name : only) cells.push_back(SceneCell(RoomPictureOrThrow(name), assetDir, scenes));
        return cells;
    }
    for (const auto& picture : AllRoomPictures())
        if (picture.kind == RoomPicture::Kind::Scene) cells.push_back(SceneCell(picture, assetDir, scenes));
    return cells;
}

std::vector<std::string> SplitNames(std::string_view list) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        if (comma == std::string_view::npos) comma = list.size();
        if (comma > at) names.emplace_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return names;
}

std::vector<sheet::Cell> UiCells(const fs::path& assetDir, const fs::path& pictureList) {
    std::vector<sheet::Cell> cells;
    for (const auto& entry : cook::ReadPictureList(pictureList)) {
        sheet::Cell cell;
        cell.title = entry.path.substr(entry.path.find_last_of('/') + 1) + "  " + cook::ToString(entry.size);
        cell.caption = entry.path;
        cell.picture = assetDir / (entry.path + ".png");
        cell.canvasWidth = entry.size.width;
        cell.canvasHeight = entry.size.height;
        cells.push_back(std::move(cell));
    }
    return cells;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: larkspur_contact_sheet room <asset dir> <out.svg> [--only NAME,NAME...]\n"
                 "       larkspur_contact_sheet ui <asset dir> <pictures.txt> <out.svg>\n"
                 "       larkspur_contact_sheet where NAME...\n"
                 "       larkspur_contact_sheet pictures\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "room") {
            auto cells = RoomCells(args[1], {});
            const sheet::Layout layout{.heading = "Larkspur: room pictures and tap areas", .columns = 8, .box = 256};
            int drawn = sheet::WriteSheet(args[2], layout, cells);
            std::printf("%s: %d of %zu scene pictures drawn\n", args[2].c_str(), drawn, cells.size());
        } else if (args.size() == 5 && args[0] == "room" && args[3] == "--only") {
            const auto names = SplitNames(args[4]);
            if (names.empty()) return Usage();
            auto cells = RoomCells(args[1], names);
            // A preview of a few pictures: at their cooked size, never enlarged, so the pixels are the game's.
            const sheet::Layout layout{.heading = "Larkspur: preview",
                                       .columns = std::min(3, static_cast<int>(cells.size())),
                                       .box = kSceneCanvas,
                                       .maxScale = 1};
            int drawn = sheet::WriteSheet(args[2], layout, cells);
            std::printf("%s: %d of %zu pictures drawn\n", args[2].c_str(), drawn, cells.size());
        } else if (args.size() >= 2 && args[0] == "where") {
            // For scripts: "<resource path> <width> <height> [<base picture's resource path>]" a name.
            std::string lines;
            for (size_t i = 1; i < args.size(); ++i) {
                const RoomPicture picture = RoomPictureOrThrow(args[i]);
                lines += picture.resource + " " + std::to_string(picture.size.width) + " " +
                         std::to_string(picture.size.height);
                if (picture.base) lines += " " + ResourcePath(*picture.base);
                lines += "\n";
            }
            std::fputs(lines.c_str(), stdout);
        } else if (args.size() == 1 && args[0] == "pictures") {
            // The picture list of content/room (pictures.txt); overlays included, Empty is interface art.
            std::printf("# Every picture of the room the game loads, with the size it is cooked at.\n"
                        "# Written by tools/room-pictures.sh from the game's picture names.\n");
            for (const auto& picture : AllRoomPictures())
                std::printf("%s %d %d\n", picture.resource.c_str(), picture.size.width, picture.size.height);
        } else if (args.size() == 4 && args[0] == "ui") {
            auto cells = UiCells(args[1], args[2]);
            const sheet::Layout layout{
                .heading = "Larkspur: interface art", .columns = 6, .box = 240, .checkerboard = true, .maxScale = 2};
            int drawn = sheet::WriteSheet(args[3], layout, cells);
            std::printf("%s: %d of %zu interface pictures cooked\n", args[3].c_str(), drawn, cells.size());
        } else {
            return Usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "larkspur_contact_sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
