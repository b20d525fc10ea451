// A view template that cannot be loaded. The message names the template file and, when the fault
// is in a node, the node's path from the template's root.
#pragma once

#include <stdexcept>
#include <string>

namespace larkspur {

class TemplateError : public std::runtime_error {
public:
    TemplateError(std::string file, std::string node, std::string problem)
        : std::runtime_error(Compose(file, node, problem)),
          file_(std::move(file)),
          node_(std::move(node)),
          problem_(std::move(problem)) {}

    const std::string& File() const { return file_; }
    const std::string& Node() const { return node_; }
    const std::string& Problem() const { return problem_; }

private:
    static std::string Compose(const std::string& file, const std::string& node, const std::string& problem) {
        return node.empty() ? file + ": " + problem : file + ": node '" + node + "': " + problem;
    }
    std::string file_, node_, problem_;
};

}  // namespace larkspur
