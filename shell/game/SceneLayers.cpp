/*
 * Spreads a list of scene pictures over the image slots of two materials. Apply has Compose bring
 * the list to its fixed length, then finds each slot's image by name through Slot and sets its
 * texture, Empty ones included, so no layer of the scene drawn before remains.
 */
#include "shell/game/SceneLayers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "assets/ResourceProvider.h"
#include "shell/view/View.h"

namespace larkspur {

std::array<StateImage, SceneLayers::LayerCount> SceneLayers::Compose(const std::vector<StateImage>& images) {
    auto layers = EmptyImages;
    std::copy_n(images.begin(), std::min(images.size(), LayerCount), layers.begin());
    return layers;
}

Image& SceneLayers::Slot(View& material, size_t slot) {
    const std::string_view name = SlotNames.at(slot);
    View* child = material.Find(name);
    if (!child || !child->GetImage())
        throw std::runtime_error("material '" + material.Path() + "' has no image '" + std::string(name) + "'");
    return *child->GetImage();
}

void SceneLayers::Apply(View& backMaterial, View& frontMaterial, const std::vector<StateImage>& images) {
    const auto layers = Compose(images);
    for (size_t i = 0; i < LayerCount; ++i) {
        // Layers 0-2 go to the back and 3-5 to the front, the remainder picking the slot: layer 4
        // is slot 1 of the front, "_Part2Tex".
        View& material = i < SlotNames.size() ? backMaterial : frontMaterial;
        // The same texture the provider's picture table holds: both go through one texture cache.
        Slot(material, i % SlotNames.size()).SetTexturePath(ResourceProvider::StateImagePath(layers[i]));
    }
}

}  // namespace larkspur
