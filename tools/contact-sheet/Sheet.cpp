/*
 * Draws a grid of captioned pictures with outlined areas into one SVG file. For each cell
 * WriteSheet loads the picture, fits its canvas into a square box and writes the layers back to
 * front, since SVG paints in document order. Pictures are embedded as base64 data, so the sheet
 * needs no other file to show them. The document is built in memory and written at the end, so an
 * exception while loading leaves an earlier sheet as it was.
 */
#include "tools/contact-sheet/Sheet.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/cook/AssetFiles.h"

namespace larkspur::sheet {

namespace {

namespace fs = std::filesystem;

constexpr int kGap = 16;
// Room for the two text lines under a cell, whose baselines lie 18 and 36 below the box.
constexpr int kCaptionHeight = 44;
constexpr int kHeadingHeight = 56;

// Outline colours, bright enough to read over any room picture.
constexpr std::array<const char*, 6> kColors = {"#FF3B6B", "#2EC4FF", "#FFD23F", "#7CFF6B", "#FF8C1A", "#C77DFF"};

// Works character by character, so the '&' of an added entity is not escaped again.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Three bytes make four digits of 6 bits each; a tail of one or two bytes is padded with '='. The
// single byte 0x4D gives digits 19 and 16, hence "TQ==".
std::string Base64(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size() because size() - 2 would wrap around for fewer than two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i + 1 == bytes.size()) {
        uint32_t v = uint32_t{bytes[i]} << 16;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

struct Loaded {
    cook::PixelSize size;
    std::string dataUri;
};

// An absent path and a missing file are treated alike: nullopt and no error, so a picture still to
// be drawn gets its placeholder.
std::optional<Loaded> Load(const std::optional<fs::path>& file) {
    if (!file || !fs::is_regular_file(*file)) return std::nullopt;
    auto bytes = cook::ReadBytes(*file);
    auto info = cook::ReadPngInfo(bytes, file->generic_string());
    return Loaded{info.size, "data:image/png;base64," + Base64(bytes)};
}

}  // namespace

int WriteSheet(const fs::path& out, const Layout& layout, const std::vector<Cell>& cells) {
    const int columns = std::max(1, layout.columns);
    // Rounds up: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows, and no cells make none. `columns`
    // is at least 1, so the division holds.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const int cellWidth = layout.box + kGap;
    const int cellHeight = layout.box + kCaptionHeight + kGap;
    const int width = kGap + columns * cellWidth;
    const int height = kHeadingHeight + rows * cellHeight + kGap;

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height << "\" font-family=\"sans-serif\">\n"
        << "<defs><pattern id=\"checker\" width=\"16\" height=\"16\" patternUnits=\"userSpaceOnUse\">"
        << "<rect width=\"16\" height=\"16\" fill=\"#8a8a8a\"/><rect width=\"8\" height=\"8\" fill=\"#6a6a6a\"/>"
        << "<rect x=\"8\" y=\"8\" width=\"8\" height=\"8\" fill=\"#6a6a6a\"/></pattern></defs>\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#2b2b2b\"/>\n";

    int found = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        const int x0 = kGap + static_cast<int>(i % static_cast<size_t>(columns)) * cellWidth;
        const int y0 = kHeadingHeight + static_cast<int>(i / static_cast<size_t>(columns)) * cellHeight;
        auto picture = Load(cell.picture);
        auto underlay = Load(cell.underlay);
        // The cell's own canvas goes first, then the picture's size, then the bare box. Only
        // canvasWidth is tested, so a cell has to set both sides together.
        const cook::PixelSize canvas = cell.canvasWidth > 0 ? cook::PixelSize{cell.canvasWidth, cell.canvasHeight}
                                       : picture ? picture->size
                                                 : cook::PixelSize{layout.box, layout.box};
        // The tighter side decides, and maxScale caps enlargement. A 600 by 400 canvas in a box of
        // 300 with maxScale 1 gets min(0.5, 0.75, 1) = 0.5, is drawn 300 by 200 and sits 50 below
        // the top of the box.
        const double scale = std::min({static_cast<double>(layout.box) / canvas.width,
                                       static_cast<double>(layout.box) / canvas.height, layout.maxScale});
        const double w = canvas.width * scale;
        const double h = canvas.height * scale;
        const double px = x0 + (layout.box - w) / 2;
        const double py = y0 + (layout.box - h) / 2;

        svg << "<g>\n";
        if (picture) {
            ++found;
            if (layout.checkerboard || cell.checkerboard)
                svg << "<rect x=\"" << px << "\" y=\"" << py << "\" width=\"" << w << "\" height=\"" << h
                    << "\" fill=\"url(#checker)\"/>\n";
            if (underlay)
                svg << "<image x=\"" << px << "\" y=\"" << py << "\" width=\"" << w << "\" height=\"" << h
                    << "\" opacity=\"0.35\" preserveAspectRatio=\"none\" href=\"" << underlay->dataUri << "\"/>\n";
            // Stretched to the canvas rectangle whatever the file's own proportions, so outlines
            // given in canvas units stay lined up with it.
            svg << "<image x=\"" << px << "\" y=\"" << py << "\" width=\"" << w << "\" height=\"" << h
                << "\" preserveAspectRatio=\"none\" href=\"" << picture->dataUri << "\"/>\n";
        } else {
            svg << "<rect x=\"" << px << "\" y=\"" << py << "\" width=\"" << w << "\" height=\"" << h
                << "\" fill=\"#5a5a5a\"/>\n"
                << "<text x=\"" << px + w / 2 << "\" y=\"" << py + h / 2 - 8
                << "\" fill=\"#e0e0e0\" font-size=\"20\" text-anchor=\"middle\">" << Escape(cell.title)
                << "</text>\n<text x=\"" << px + w / 2 << "\" y=\"" << py + h / 2 + 18
                << "\" fill=\"#bdbdbd\" font-size=\"15\" text-anchor=\"middle\">not drawn yet</text>\n";
        }
        // Drawn over placeholders as well; the colours start again at the seventh outline.
        for (size_t k = 0; k < cell.outlines.size(); ++k) {
            const Outline& o = cell.outlines[k];
            const char* color = kColors[k % kColors.size()];
            const double ox = px + o.x * scale;
            const double oy = py + o.y * scale;
            svg << "<rect x=\"" << ox << "\" y=\"" << oy << "\" width=\"" << o.width * scale << "\" height=\""
                << o.height * scale << "\" fill=\"none\" stroke=\"" << color << "\" stroke-width=\"2\"/>\n";
            // Labels of areas that start at the same corner are stacked, not drawn over each other.
            int stacked = 0;
            for (size_t j = 0; j < k; ++j)
                if (cell.outlines[j].x == o.x && cell.outlines[j].y == o.y) ++stacked;
            // An estimate of 7.2 units per byte of text, plus 3 on either side: 5 letters give 42.
            const double labelWidth = 7.2 * static_cast<double>(o.label.size()) + 6;
            // min pulls a label back from the right edge: with px 0 and w 300, a label 42 wide at
            // ox 290 moves to 258. max is applied last, so a label wider than the picture starts
            // at its left edge.
            const double lx = std::max(px, std::min(ox + 1, px + w - labelWidth));  // kept inside the picture
            // The third label on one corner has `stacked` 2 and sits 33 below it.
            const double ly = oy + 1 + stacked * 16;
            svg << "<rect x=\"" << lx << "\" y=\"" << ly << "\" width=\"" << labelWidth
                << "\" height=\"15\" fill=\"" << color << "\" opacity=\"0.85\"/>\n"
                << "<text x=\"" << lx + 3 << "\" y=\"" << ly + 12 << "\" font-size=\"12\" fill=\"#111\">"
                << Escape(o.label) << "</text>\n";
        }
        svg << "<text x=\"" << x0 << "\" y=\"" << y0 + layout.box + 18 << "\" font-size=\"15\" fill=\"#f2f2f2\">"
            << Escape(cell.title) << "</text>\n"
            << "<text x=\"" << x0 << "\" y=\"" << y0 + layout.box + 36 << "\" font-size=\"12\" fill=\"#b8b8b8\">"
            << Escape(cell.caption) << "</text>\n</g>\n";
    }
    // Written last because `found` is complete only now; its fixed y still places it at the top.
    svg << "<text x=\"" << kGap << "\" y=\"36\" font-size=\"24\" fill=\"#ffffff\">" << Escape(layout.heading) << " ("
        << found << " of " << cells.size() << " drawn)</text>\n</svg>\n";

    // A bare file name has an empty parent, so there is no folder to make.
    if (out.has_parent_path()) fs::create_directories(out.parent_path());
    std::ofstream file(out, std::ios::binary);
    file << svg.str();
    // A file that did not open fails the write too, so this test reports both.
    if (!file) throw std::runtime_error(out.generic_string() + ": cannot be written");
    return found;
}

}  // namespace larkspur::sheet
