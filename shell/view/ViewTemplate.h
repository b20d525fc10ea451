// A loaded, checked view template: the description of a view subtree with its components, the
// behaviours attached to its nodes, their fields and the buttons' handlers. Instantiating it
// builds the views, binds fields and handlers and wakes the behaviours.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Color.h"
#include "shell/view/Geometry.h"
#include "shell/view/Label.h"

namespace larkspur {

class BehaviourClass;
class BehaviourRegistry;
class View;
class ViewTemplate;
struct FieldInfo;

// Every property is optional: a node sets what it gives and a nesting node overrides only that.
struct RectProps {
    std::optional<Vec2> anchorMin, anchorMax, pivot, offsetMin, offsetMax, position, size, scale;
    std::optional<float> rotation;
};
struct ImageProps {
    std::optional<std::string> texture;
    std::optional<Color> color;
    std::optional<bool> preserveAspect, catchesTouches, tiled;
    std::optional<float> slice;
};
struct TextProps {
    std::optional<std::string> text, font;
    std::optional<float> size, lineSpacing;
    std::optional<Color> color;
    std::optional<TextAlign> align;
    std::optional<VerticalAlign> verticalAlign;
    std::optional<bool> wrap;
    std::optional<VerticalOverflow> overflow;
};
struct ButtonProps {
    std::optional<bool> interactable;
    std::optional<Color> pressedColor, disabledColor;
    std::optional<std::string> handler, target;
    std::optional<int32_t> argument;
};
struct GroupProps {
    std::optional<float> alpha;
    std::optional<bool> interactable, blocksTouches, ignoreParentGroups;
};
struct BehaviourUse {
    const BehaviourClass* cls = nullptr;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
};

struct TemplateNode {
    std::string name;  // empty on a nesting node that keeps the nested root's name
    std::string path;  // from the template's root, for messages
    std::optional<bool> active;
    RectProps rect;
    std::optional<ImageProps> image;
    std::optional<TextProps> text;
    std::optional<ButtonProps> button;
    std::optional<GroupProps> group;
    std::vector<BehaviourUse> behaviours;
    std::vector<TemplateNode> children;
    std::shared_ptr<const ViewTemplate> nested;  // this node is an instance of another template
};

class ViewTemplate {
public:
    ViewTemplate(std::string path, TemplateNode root, const BehaviourRegistry& registry)
        : path_(std::move(path)), file_(path_ + ".json"), root_(std::move(root)), registry_(registry) {}

    const std::string& Path() const { return path_; }
    const std::string& File() const { return file_; }  // as messages name it
    const TemplateNode& Root() const { return root_; }

    // Creates the subtree as the last child of `parent` and wakes its behaviours (every Awake,
    // then OnEnable where active). Start comes just before the first Update.
    View& Instantiate(View& parent) const;
    // Builds and binds without waking anything: loading does this once to check the template.
    std::unique_ptr<View> Build() const;

private:
    std::string path_;
    std::string file_;
    TemplateNode root_;
    const BehaviourRegistry& registry_;
};

}  // namespace larkspur
