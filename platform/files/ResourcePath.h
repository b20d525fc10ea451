// Resource paths name assets inside the asset folder: "Textures/Items/Coin". They must not be
// able to leave it, so anything that could climb out or mean another root is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/IAssetLoader.h"

namespace larkspur {

// Nothing when `path` is a valid resource path, else why it is refused.
std::string ResourcePathProblem(std::string_view path);

// The cooked file names tried for an asset of `kind`, in order of preference.
std::vector<std::string> CookedFileNames(std::string_view path, AssetKind kind);

}  // namespace larkspur
