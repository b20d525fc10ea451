/*
 * Finds the view a template path names by walking from the node one segment at a time, and turns a
 * bad path into a TemplateError with the file, node and current subject, so Resolve either yields
 * a view or throws.
 */
#include "shell/view/BindContext.h"

#include <algorithm>

#include "shell/view/TemplateError.h"
#include "shell/view/View.h"

namespace larkspur {

void BindContext::Fail(const std::string& problem) const {
    throw TemplateError(std::string(file_), std::string(node_), subject_.empty() ? problem : subject_ + ": " + problem);
}

View& BindContext::Resolve(std::string_view path) const {
    if (path.empty()) Fail("an empty path names no view (use \".\" for the node itself)");
    View* v = &self_;
    size_t start = 0;
    while (start <= path.size()) {
        // On the last segment find gives npos, which min turns into the path's length. "A/" has
        // length 2: after "A", start is 2, the loop runs once more and the empty segment is
        // rejected.
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name == "..") {
            // Tested before each step up, so "../X" from the scope root fails even when that root
            // has a parent.
            if (v == &scopeRoot_ || !v->Parent())
                Fail("path '" + std::string(path) + "' goes above the template's root");
            v = v->Parent();
        } else if (name != ".") {
            if (name.empty()) Fail("path '" + std::string(path) + "' has an empty segment");
            View* found = nullptr;
            int matches = 0;
            // The scan goes on after a match to catch siblings that share the name.
            for (size_t i = 0; i < v->ChildCount(); ++i)
                if (v->Child(i).Name() == name) {
                    found = found ? found : &v->Child(i);
                    ++matches;
                }
            if (matches == 0)
                Fail("path '" + std::string(path) + "' does not resolve: '" + v->Name() + "' has no child '" +
                     std::string(name) + "'");
            if (matches > 1)
                Fail("path '" + std::string(path) + "' is ambiguous: '" + v->Name() + "' has " +
                     std::to_string(matches) + " children named '" + std::string(name) + "'");
            v = found;
        }
        start = end + 1;
    }
    return *v;
}

}  // namespace larkspur
