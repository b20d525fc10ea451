/*
 * Loads view templates by path and keeps each one that passes its checks. A request goes to the
 * cache first, then the asset's text is parsed, nested templates are loaded through the same Load,
 * and a trial build proves the bindings before the result is stored. The list of paths in progress
 * is shared by these nested calls and is how a loop is found.
 */
#include "shell/view/TemplateLibrary.h"

#include <algorithm>

#include "shell/view/TemplateParser.h"
#include "shell/view/View.h"

namespace larkspur {

namespace {
// "line 3, column 7" for a byte offset of the text.
std::string Position(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

std::shared_ptr<const ViewTemplate> TemplateLibrary::Load(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    const std::string key(path);
    // A path still being loaded is not in the cache yet, so meeting it again means a loop. If A
    // places B and B places A, the message ends "A -> B -> A".
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        std::string chain;
        for (const auto& p : loading_) chain += p + " -> ";
        throw TemplateError(key + ".json", "", "templates nest in a loop: " + chain + key);
    }
    const auto bytes = assets_.Read(path, AssetKind::ViewTemplate);
    return Parse(key, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Does not look in the cache, so new text for a known path is parsed and replaces the kept
// template.
std::shared_ptr<const ViewTemplate> TemplateLibrary::LoadFromText(std::string_view path, std::string_view json) {
    return Parse(std::string(path), json);
}

std::shared_ptr<const ViewTemplate> TemplateLibrary::Parse(const std::string& path, std::string_view text) {
    const std::string file = path + ".json";
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own text starts with its position; keep only what it found.
        std::string what = e.what();
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        // The library counts the byte from 1 and Position expects an offset from 0; a 0 is kept,
        // as subtracting would wrap around.
        throw TemplateError(file, "",
                            "malformed JSON at " + Position(text, e.byte == 0 ? 0 : e.byte - 1) + ": " + what);
    } catch (const nlohmann::json::exception& e) {  // a number past a double's range, which has no position
        std::string what = e.what();
        if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
        throw TemplateError(file, "", "malformed JSON: " + what);
    }

    // Popped by the guard's destructor even when parsing throws. Otherwise a failed path would
    // stay listed and its next load would be reported as a loop.
    loading_.push_back(path);
    struct Pop {
        std::vector<std::string>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};

    ParseContext ctx{file, registry_, &assets_, [this](std::string_view nested) { return Load(nested); }};
    auto loaded = std::make_shared<const ViewTemplate>(path, ParseTemplate(document, ctx), registry_);
    loaded->Build();  // binds every field and handler once; throws on the first that does not hold
    // Reached only after the trial build succeeded, so a faulty template is tried afresh on the
    // next Load. Holders of a replaced template keep it alive through their shared pointer.
    cache_[path] = loaded;
    return loaded;
}

View& TemplateLibrary::Instantiate(std::string_view path, View& parent) { return Load(path)->Instantiate(parent); }

}  // namespace larkspur
