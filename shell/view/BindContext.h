// What binding a template's values needs: where the node is (for messages) and how to find the
// views its paths name. Paths are relative to the node: "Buttons/Ok" goes down by child names,
// ".." up one level, "." is the node itself. A path cannot leave the template it is written in.
#pragma once

#include <string>
#include <string_view>

namespace larkspur {

class BehaviourRegistry;
class View;

class BindContext {
public:
    BindContext(View& self, const View& scopeRoot, std::string_view file, std::string_view node,
                const BehaviourRegistry& registry)
        : self_(self), scopeRoot_(scopeRoot), file_(file), node_(node), registry_(registry) {}

    // Messages about a field name it: "field 'buttons': ...".
    void SetSubject(std::string subject) { subject_ = std::move(subject); }
    [[noreturn]] void Fail(const std::string& problem) const;
    View& Resolve(std::string_view path) const;
    View& Self() const { return self_; }
    const BehaviourRegistry& Registry() const { return registry_; }

private:
    View& self_;
    const View& scopeRoot_;
    std::string_view file_;
    std::string_view node_;
    const BehaviourRegistry& registry_;
    std::string subject_;
};

}  // namespace larkspur
