// larkspur_contact_sheet: one SVG page showing every cooked picture, for reviewing art.
//
//   larkspur_contact_sheet room <asset dir> <out.svg>
//       every scene picture and overlay, in enum order, found where the game loads it; each with the
//       tap areas of the scene (and facing) that shows it, labelled with their targets
//   larkspur_contact_sheet ui <asset dir> <pictures.txt> <out.svg>
//       every picture of a picture list, over a checkerboard so white and transparent parts show
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/Enums.h"
#include "core/StateBase.h"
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

std::vector<sheet::Cell> RoomCells(const fs::path& assetDir) {
    const auto scenes = CollectScenes();
    std::vector<sheet::Cell> cells;
    for (int32_t i = 0; i < EnumCount<StateImage>(); ++i) {
        const auto image = static_cast<StateImage>(i);
        if (image == StateImage::Empty) continue;
        const std::string name(EnumName(image));
        const std::string baseName = BaseOf(name);
        const bool overlay = baseName != name;

        sheet::Cell cell;
        cell.title = name;
        cell.picture = assetDir / (ResourcePath(name) + ".png");
        cell.canvasWidth = cell.canvasHeight = kSceneCanvas;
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
        cells.push_back(std::move(cell));
    }
    return cells;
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
                 "usage: larkspur_contact_sheet room <asset dir> <out.svg>\n"
                 "       larkspur_contact_sheet ui <asset dir> <pictures.txt> <out.svg>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "room") {
            auto cells = RoomCells(args[1]);
            const sheet::Layout layout{.heading = "Larkspur: room pictures and tap areas", .columns = 8, .box = 256};
            int drawn = sheet::WriteSheet(args[2], layout, cells);
            std::printf("%s: %d of %zu scene pictures drawn\n", args[2].c_str(), drawn, cells.size());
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
