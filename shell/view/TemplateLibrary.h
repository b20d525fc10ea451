// View templates by resource path ("Prefabs/Pages/TitlePage" is the asset
// Prefabs/Pages/TitlePage.json). Loading parses, checks every class, field, handler, property and
// path, and keeps the result; a faulty template is a TemplateError naming the file and the node.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IAssetLoader.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateError.h"
#include "shell/view/ViewTemplate.h"

namespace larkspur {

class TemplateLibrary {
public:
    // Both must outlive the library and every view made from it.
    TemplateLibrary(const IAssetLoader& assets, const BehaviourRegistry& registry)
        : assets_(assets), registry_(registry) {}

    std::shared_ptr<const ViewTemplate> Load(std::string_view path);
    // Checks and keeps `json` as the template at `path` (a template written in code or a test).
    std::shared_ptr<const ViewTemplate> LoadFromText(std::string_view path, std::string_view json);
    // Load, then instantiate as the last child of `parent`.
    View& Instantiate(std::string_view path, View& parent);

    const BehaviourRegistry& Registry() const { return registry_; }

private:
    std::shared_ptr<const ViewTemplate> Parse(const std::string& path, std::string_view text);

    const IAssetLoader& assets_;
    const BehaviourRegistry& registry_;
    std::map<std::string, std::shared_ptr<const ViewTemplate>, std::less<>> cache_;
    std::vector<std::string> loading_;  // the chain of templates being loaded, to catch a loop
};

}  // namespace larkspur
