// Reads a template's JSON into its node description, checking every name on the way.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "shell/view/ViewTemplate.h"

namespace larkspur {

class IAssetLoader;

struct ParseContext {
    std::string file;  // for messages
    const BehaviourRegistry& registry;
    const IAssetLoader* assets = nullptr;  // when set, pictures and fonts must exist
    // Loads a nested template by resource path (throws).
    std::function<std::shared_ptr<const ViewTemplate>(std::string_view)> loadNested;
};

// Throws TemplateError naming the file and the node.
TemplateNode ParseTemplate(const nlohmann::json& root, const ParseContext& ctx);

}  // namespace larkspur
