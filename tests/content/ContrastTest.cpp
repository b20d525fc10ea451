// Button labels must be readable: every label drawn on a button of the interface art reaches a
// contrast of 4.5 : 1 against the button's face (the colour of its outlined shape in the SVG).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/cook/AssetFiles.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Folder baked in at compile time through a macro the build must define; it holds both
// data/Prefabs and ui.
const fs::path kContentDir = LARKSPUR_CONTENT_DIR;
constexpr double kMinimumContrast = 4.5;

// Channels run from 0 to 1, not 0 to 255.
struct Rgb {
    double r, g, b;
};

// Gives nullopt without a leading # or with fewer than seven characters. "#FFF8EE" becomes
// 255/255, 248/255, 238/255, about 1, 0.973, 0.933.
std::optional<Rgb> ParseHex(const std::string& text) {
    if (text.size() < 7 || text[0] != '#') return std::nullopt;
    auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
    return Rgb{channel(1), channel(3), channel(5)};
}

// Relative luminance: each channel is taken out of its gamma curve before weighting. The weights
// add up to 1, so white gives 1 and black 0.
double Luminance(const Rgb& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// Taking the larger luminance on top makes the order of the arguments irrelevant; black on white
// gives 1.05 / 0.05 = 21.
double Contrast(const Rgb& a, const Rgb& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The face of a button picture: the filled shape drawn with an outline.
std::optional<Rgb> FaceColour(const fs::path& svg) {
    const std::string text = cook::ReadText(svg);
    // [^>]* keeps the match inside one tag, and fill has to stand before stroke in it. The first
    // such shape in the file wins; group 2 is its fill.
    static const std::regex outlined(R"re(<(rect|path|circle|ellipse)[^>]*fill="(#[0-9A-Fa-f]{6})"[^>]*stroke=)re");
    std::smatch m;
    if (!std::regex_search(text, m, outlined)) return std::nullopt;
    return ParseHex(m[2]);
}

struct LabelOnButton {
    std::string where, texture, colour;
};

// Walks the prefab tree depth first. The texture is handed down by value, so a label belongs to
// its nearest enclosing button and siblings do not affect each other.
void Collect(const json& node, const std::string& path, const std::string& buttonTexture,
             std::vector<LabelOnButton>& out) {
    const std::string here = path + "/" + node.value("name", std::string("?"));
    std::string texture = buttonTexture;
    // Set before the text check, so a button's own text counts too. A button whose image names no
    // texture clears the inherited one, and labels below it are skipped.
    if (node.contains("button") && node.contains("image") && node["image"].is_object())
        texture = node["image"].value("texture", std::string());
    if (!texture.empty() && node.contains("text") && node["text"].is_object())
        out.push_back({here, texture, node["text"].value("color", std::string("#101010"))});
    if (node.contains("children"))
        for (const auto& child : node["children"]) Collect(child, here, texture, out);
}

TEST(ButtonContrast, EveryLabelOnAButtonReachesFourAndAHalfToOne) {
    size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kContentDir / "data" / "Prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::vector<LabelOnButton> labels;
        Collect(json::parse(cook::ReadText(entry.path())), "", "", labels);
        for (const auto& label : labels) {
            const fs::path svg = kContentDir / "ui" / (label.texture + ".svg");
            if (!fs::exists(svg)) continue;  // room art under a button: not interface art
            SCOPED_TRACE(entry.path().filename().string() + label.where + " on " + label.texture);
            const auto face = FaceColour(svg);
            ASSERT_TRUE(face) << "no outlined face in " << svg;
            const auto text = ParseHex(label.colour);
            ASSERT_TRUE(text) << label.colour;
            EXPECT_GE(Contrast(*face, *text), kMinimumContrast) << label.colour;
            ++checked;
        }
    }
    // Without this the test would pass having compared nothing, for example if the prefab keys
    // were renamed.
    EXPECT_GT(checked, 10u) << "the templates' buttons were found";
}

TEST(ButtonContrast, TheMeasureAgreesWithKnownPairs) {
    EXPECT_NEAR(Contrast({1, 1, 1}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(*ParseHex("#FFF8EE"), *ParseHex("#EE8B74")), 2.3, 0.05) << "cream on the old coral";
}

}  // namespace
}  // namespace larkspur
