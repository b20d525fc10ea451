// A contact sheet: pictures laid out in a grid as one SVG, each with a caption and, for scene
// pictures, the outlined tap areas. Pictures are embedded, so the sheet renders on its own.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace larkspur::sheet {

struct Outline {
    int x = 0, y = 0, width = 0, height = 0;  // in the picture's own coordinates
    std::string label;
};

struct Cell {
    std::string title;
    std::string caption;
    std::optional<std::filesystem::path> underlay;  // drawn faded under the picture (an overlay's base)
    std::optional<std::filesystem::path> picture;   // nullopt or a missing file: a grey placeholder
    int canvasWidth = 0;                             // the coordinate space of the outlines; 0 = picture size
    int canvasHeight = 0;
    std::vector<Outline> outlines;
    bool checkerboard = false;  // drawn over a checkerboard even when the sheet is not
};

struct Layout {
    std::string heading;
    int columns = 8;
    int box = 256;  // each picture is scaled to fit a box x box square
    bool checkerboard = false;
    double maxScale = 8;  // small pictures are enlarged at most this much
};

// Writes the sheet; returns how many cells had a picture on disk.
int WriteSheet(const std::filesystem::path& out, const Layout& layout, const std::vector<Cell>& cells);

}  // namespace larkspur::sheet
