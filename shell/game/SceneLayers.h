// The scene picture as the game page and the memo viewer draw it: six stacked layers, the base
// picture at the bottom and the overlays above it in order. The layers live in two "materials" of
// three slots each, views whose children "_Part1Tex", "_Part2Tex" and "_Part3Tex" carry an image;
// the back material holds layers 1-3 and the front material, drawn above it, layers 4-6.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/Enums.h"

namespace larkspur {

class Image;
class View;

struct SceneLayers {
    static constexpr size_t LayerCount = 6;
    static constexpr std::array<std::string_view, 3> SlotNames{"_Part1Tex", "_Part2Tex", "_Part3Tex"};
    static constexpr std::array<StateImage, LayerCount> EmptyImages{StateImage::Empty, StateImage::Empty,
                                                                    StateImage::Empty, StateImage::Empty,
                                                                    StateImage::Empty, StateImage::Empty};

    // `images` padded with Empty and cut to six: a seventh or later layer is not drawn.
    static std::array<StateImage, LayerCount> Compose(const std::vector<StateImage>& images);

    // The slot image of a material; a material without it is a std::runtime_error naming the view.
    static Image& Slot(View& material, size_t slot);
    // Puts the six layers of `images` into the two materials, each slot showing the scene
    // picture by the resource provider's path rule.
    static void Apply(View& backMaterial, View& frontMaterial, const std::vector<StateImage>& images);
};

}  // namespace larkspur
