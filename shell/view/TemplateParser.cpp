/*
 * Turns a template's JSON into a tree of TemplateNode values, refusing anything it does not
 * recognise. Each JSON object is wrapped in a Props, which hands out typed optional values and
 * remembers the keys asked for; Finish then rejects the keys left over. ParseNode recurses over
 * the children and calls one small parser for each component. An absent property stays empty
 * rather than getting a default, so the builder can tell "not given" from a value. Errors are
 * thrown as TemplateError with the file and the node's path.
 */
#include "shell/view/TemplateParser.h"

#include <exception>
#include <set>

#include "platform/IAssetLoader.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateError.h"

namespace larkspur {

namespace {

using nlohmann::json;

// One JSON object of the template: takes its properties by name and refuses the ones it does
// not know, so a misspelt key is an error rather than silently ignored.
class Props {
public:
    // Keeps references to the object and the context, so both must outlive it. The type check here
    // lets the accessors search the object without testing it again.
    Props(const json& object, const ParseContext& ctx, std::string node, std::string what)
        : object_(object), ctx_(ctx), node_(std::move(node)), what_(std::move(what)) {
        if (!object_.is_object()) Fail(what_ + " must be an object");
    }

    [[noreturn]] void Fail(const std::string& problem) const { throw TemplateError(ctx_.file, node_, problem); }

    // Records the key even when the object lacks it, which makes `known_` the full list of
    // accepted names for Finish's message. Null means absent; a JSON null is returned as a value
    // and then fails the caller's type check.
    const json* Take(const char* key) {
        known_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // The typed accessors share one pattern: an absent key gives nullopt, and a key of the wrong
    // type throws.
    std::optional<bool> Bool(const char* key) {
        const json* j = Take(key);
        if (!j) return std::nullopt;
        if (!j->is_boolean()) Fail(Where(key) + " must be true or false");
        return j->get<bool>();
    }
    std::optional<float> Number(const char* key) {
        const json* j = Take(key);
        if (!j) return std::nullopt;
        if (!j->is_number()) Fail(Where(key) + " must be a number");
        return j->get<float>();
    }
    std::optional<int32_t> Integer(const char* key) {
        const json* j = Take(key);
        if (!j) return std::nullopt;
        // The test is on how the number is written, so 3.0 is refused although its value is whole.
        if (!j->is_number_integer() || j->get<int64_t>() < INT32_MIN || j->get<int64_t>() > INT32_MAX)
            Fail(Where(key) + " must be a whole number");
        return static_cast<int32_t>(j->get<int64_t>());
    }
    std::optional<std::string> String(const char* key) {
        const json* j = Take(key);
        if (!j) return std::nullopt;
        if (!j->is_string()) Fail(Where(key) + " must be a string");
        return j->get<std::string>();
    }
    std::optional<Color> ColorValue(const char* key) {
        auto s = String(key);
        if (!s) return std::nullopt;
        auto c = Color::FromHtml(*s);
        if (!c) Fail(Where(key) + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + *s + "\"");
        return c;
    }
    // With `numberMeansBoth`, a single number fills both parts: 2 becomes (2, 2). Otherwise only a
    // list of exactly two numbers passes.
    std::optional<Vec2> Pair(const char* key, bool numberMeansBoth = false) {
        const json* j = Take(key);
        if (!j) return std::nullopt;
        if (numberMeansBoth && j->is_number()) return Vec2{j->get<float>(), j->get<float>()};
        if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number())
            Fail(Where(key) + " must be a pair of numbers [x, y]");
        return Vec2{(*j)[0].get<float>(), (*j)[1].get<float>()};
    }
    // Compares in the order given and is case-sensitive. The names collected on the way serve the
    // error message, which is reached only when none matched and so lists them all.
    template <typename E>
    std::optional<E> Choice(const char* key, std::initializer_list<std::pair<const char*, E>> choices) {
        auto s = String(key);
        if (!s) return std::nullopt;
        std::string names;
        for (const auto& [name, value] : choices) {
            if (*s == name) return value;
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        Fail(Where(key) + " must be one of " + names + ", not \"" + *s + "\"");
    }

    // Every key of the object must have been taken.
    void Finish() const {
        // Must run after every supported key has been taken, since a key taken later would be
        // refused here. For an image with the key "colour", the message names it and lists the
        // known properties in alphabetical order.
        for (const auto& [key, value] : object_.items()) {
            if (known_.count(key)) continue;
            std::string names;
            for (const auto& k : known_) names += (names.empty() ? "" : ", ") + k;
            Fail("unknown " + what_ + " property '" + key + "' (known: " + names + ")");
        }
    }

private:
    std::string Where(const char* key) const { return what_ + " property '" + std::string(key) + "'"; }

    const json& object_;
    const ParseContext& ctx_;
    std::string node_;
    std::string what_;
    std::set<std::string> known_;
};

// Without an asset loader in the context the check is skipped. The failure goes through `props` so
// that it names the node.
void CheckAsset(const ParseContext& ctx, Props& props, const std::string& path, AssetKind kind, const char* what) {
    if (ctx.assets && !ctx.assets->Exists(path, kind)) props.Fail(std::string(what) + " '" + path + "' not found");
}

RectProps ParseRect(const json& j, const ParseContext& ctx, const std::string& node) {
    Props p(j, ctx, node, "rect");
    RectProps r;
    // "anchor" is a shorthand for both corners and is read first, so a specific key can override
    // one of them. An anchor of [0, 0] with an anchorMax of [1, 0] gives min (0, 0) and max (1,
    // 0).
    if (auto both = p.Pair("anchor")) r.anchorMin = r.anchorMax = both;
    // Assigned only when present; a plain assignment would wipe the shorthand's value.
    if (auto v = p.Pair("anchorMin")) r.anchorMin = v;
    if (auto v = p.Pair("anchorMax")) r.anchorMax = v;
    r.pivot = p.Pair("pivot");
    r.offsetMin = p.Pair("offsetMin");
    r.offsetMax = p.Pair("offsetMax");
    r.position = p.Pair("position");
    r.size = p.Pair("size");
    r.scale = p.Pair("scale", true);
    r.rotation = p.Number("rotation");
    p.Finish();
    // Any mix of the two groups is refused, even a single offset with only a size. One member of a
    // group on its own passes.
    if ((r.offsetMin || r.offsetMax) && (r.position || r.size))
        p.Fail("rect: give offsetMin/offsetMax or position/size, not both");
    return r;
}

ImageProps ParseImage(const json& j, const ParseContext& ctx, const std::string& node) {
    Props p(j, ctx, node, "image");
    ImageProps r;
    r.texture = p.String("texture");
    r.color = p.ColorValue("color");
    r.preserveAspect = p.Bool("preserveAspect");
    r.tiled = p.Bool("tiled");
    r.catchesTouches = p.Bool("catchesTouches");
    r.slice = p.Number("slice");
    p.Finish();
    // An empty path is accepted and not looked up.
    if (r.texture && !r.texture->empty()) CheckAsset(ctx, p, *r.texture, AssetKind::Texture, "texture");
    return r;
}

// Parses the text component. The checks on values come after Finish, so a misspelt key is reported
// before a bad size or a missing font.
TextProps ParseText(const json& j, const ParseContext& ctx, const std::string& node) {
    Props p(j, ctx, node, "text");
    TextProps r;
    r.text = p.String("text");
    r.font = p.String("font");
    r.size = p.Number("size");
    r.lineSpacing = p.Number("lineSpacing");
    r.color = p.ColorValue("color");
    r.align = p.Choice<TextAlign>(
        "align", {{"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}});
    r.verticalAlign = p.Choice<VerticalAlign>(
        "verticalAlign",
        {{"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}});
    r.wrap = p.Bool("wrap");
    r.overflow = p.Choice<VerticalOverflow>(
        "overflow", {{"overflow", VerticalOverflow::Overflow}, {"truncate", VerticalOverflow::Truncate}});
    p.Finish();
    // Zero is refused as well as negative sizes.
    if (r.size && *r.size <= 0) p.Fail("text property 'size' must be above 0");
    if (r.font && !r.font->empty()) CheckAsset(ctx, p, *r.font, AssetKind::Font, "font");
    return r;
}

// Only the shape is checked here. Whether a behaviour declares the handler, and whether it takes
// an argument, can be told only once the views exist, so BindButton decides that.
ButtonProps ParseButton(const json& j, const ParseContext& ctx, const std::string& node) {
    Props p(j, ctx, node, "button");
    ButtonProps r;
    r.interactable = p.Bool("interactable");
    r.pressedColor = p.ColorValue("pressedColor");
    r.disabledColor = p.ColorValue("disabledColor");
    r.handler = p.String("handler");
    r.argument = p.Integer("argument");
    r.target = p.String("target");
    p.Finish();
    if (r.handler && r.handler->empty()) p.Fail("button property 'handler' is empty");
    // An argument or target alone would have no effect, because the builder binds a button only
    // when it has a handler.
    if (!r.handler && (r.argument || r.target)) p.Fail("button: 'argument' and 'target' need a 'handler'");
    return r;
}

GroupProps ParseGroup(const json& j, const ParseContext& ctx, const std::string& node) {
    Props p(j, ctx, node, "group");
    GroupProps r;
    r.alpha = p.Number("alpha");
    r.interactable = p.Bool("interactable");
    r.blocksTouches = p.Bool("blocksTouches");
    r.ignoreParentGroups = p.Bool("ignoreParentGroups");
    p.Finish();
    return r;
}

// Resolves class and field names against the registry and keeps the list's order, in which the
// builder creates and binds the behaviours.
std::vector<BehaviourUse> ParseBehaviours(const json& j, const ParseContext& ctx, const std::string& node) {
    if (!j.is_array()) throw TemplateError(ctx.file, node, "'behaviours' must be a list");
    std::vector<BehaviourUse> uses;
    for (const auto& item : j) {
        Props p(item, ctx, node, "behaviour");
        auto name = p.String("class");
        if (!name) p.Fail("a behaviour needs a 'class'");
        BehaviourUse use;
        use.cls = ctx.registry.Find(*name);
        if (!use.cls) p.Fail("unknown behaviour class '" + *name + "'");
        // One use per class on a node also keeps the builder's lookup by class on a nested
        // instance unambiguous.
        for (const auto& other : uses)
            if (other.cls == use.cls) p.Fail("behaviour class '" + *name + "' is attached twice");
        if (const json* fields = p.Take("fields")) {
            if (!fields->is_object()) p.Fail("'fields' of " + *name + " must be an object");
            for (const auto& [key, value] : fields->items()) {
                const FieldInfo* field = use.cls->FindField(key);
                if (!field)
                    p.Fail("unknown field '" + key + "' of " + *name + " (fields: " + use.cls->FieldNames() + ")");
                // Only the field's name is settled here. The value stays as JSON until the field's
                // `assign` runs during binding, when the views it may refer to exist.
                use.fields.emplace_back(field, value);
            }
        }
        p.Finish();
        uses.push_back(std::move(use));
    }
    return uses;
}

// Parses one node and then its children. An empty `parentPath` marks the root. The node's final
// path depends on its name and perhaps on the nested template, so errors before that point use a
// provisional path.
TemplateNode ParseNode(const json& j, const ParseContext& ctx, const std::string& parentPath, size_t index) {
    // The third child of "Page" is called "Page/children[2]" until its name is known, since the
    // index counts from 0.
    const std::string provisional =
        parentPath.empty() ? std::string("(root)") : parentPath + "/children[" + std::to_string(index) + "]";
    Props p(j, ctx, provisional, "node");
    TemplateNode node;

    auto name = p.String("name");
    if (name) {
        // A slash separates the steps of a path, so a name containing one could not be told from
        // two steps.
        if (name->empty() || name->find('/') != std::string::npos || *name == "." || *name == "..")
            p.Fail("node name '" + *name + "' is not usable in paths");
        node.name = *name;
    }
    const std::string where = name ? (parentPath.empty() ? *name : parentPath + "/" + *name) : provisional;
    if (auto nested = p.String("template")) {
        // Loading the nested template may fail for its own reasons, a loop included. Wrapping the
        // error puts this file and node in front of the inner message, so a fault several
        // templates deep shows the whole route to it.
        try {
            node.nested = ctx.loadNested(*nested);
        } catch (const std::exception& e) {
            throw TemplateError(ctx.file, where, "template '" + *nested + "' cannot be used: " + e.what());
        }
    }
    // A node that places a template may go unnamed, as the view then keeps the name of the nested
    // root.
    if (!name && !node.nested) p.Fail("a node needs a 'name'");
    // The path uses the name the built view will carry: the node's own if given, otherwise that of
    // the nested template's root.
    const std::string& shown = node.name.empty() ? node.nested->Root().name : node.name;
    node.path = parentPath.empty() ? shown : parentPath + "/" + shown;

    // This second wrapper starts with no known keys, so "template" and "name" have to be taken
    // again or Finish would refuse them.
    Props named(j, ctx, node.path, "node");  // from here on, messages name the node by its path
    named.Take("template");
    named.Take("name");
    // Accepted and ignored, which gives template writers a place for notes.
    named.Take("comment");
    node.active = named.Bool("active");
    if (const json* r = named.Take("rect")) node.rect = ParseRect(*r, ctx, node.path);
    if (const json* r = named.Take("image")) node.image = ParseImage(*r, ctx, node.path);
    if (const json* r = named.Take("text")) node.text = ParseText(*r, ctx, node.path);
    if (const json* r = named.Take("button")) node.button = ParseButton(*r, ctx, node.path);
    if (const json* r = named.Take("group")) node.group = ParseGroup(*r, ctx, node.path);
    if (const json* r = named.Take("behaviours")) node.behaviours = ParseBehaviours(*r, ctx, node.path);
    if (const json* r = named.Take("children")) {
        if (!r->is_array()) named.Fail("'children' must be a list");
        // Children get the finished path of this node as their prefix; the index matters only for
        // a child's provisional path.
        for (size_t i = 0; i < r->size(); ++i) node.children.push_back(ParseNode((*r)[i], ctx, node.path, i));
    }
    // Called on `named` and not on `p`, which has seen only the first two keys and would refuse
    // the rest.
    named.Finish();
    return node;
}

}  // namespace

// The empty parent path makes this node the root, and the index is then unused.
TemplateNode ParseTemplate(const nlohmann::json& root, const ParseContext& ctx) { return ParseNode(root, ctx, "", 0); }

}  // namespace larkspur
