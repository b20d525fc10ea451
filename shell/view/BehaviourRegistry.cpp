/*
 * Looks up behaviour classes, their fields and their handlers by name, and words the lists and
 * type names used in messages. A class is filled through AddField and AddHandler, which refuse
 * duplicates by throwing, while lookups answer an unknown name with null. The registry keeps two
 * maps, from name to class and from C++ type back to name; DescribeType uses the second to say
 * which behaviour a field wanted.
 */
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

// The pointer goes into the vector, so a later AddField may move the entries and leave it
// dangling.
const FieldInfo* BehaviourClass::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const HandlerInfo* BehaviourClass::FindHandler(std::string_view name) const {
    for (const auto& h : handlers_)
        if (h.name == name) return &h;
    return nullptr;
}

std::string BehaviourClass::FieldNames() const {
    std::string out;
    for (const auto& f : fields_) out += (out.empty() ? "" : ", ") + f.name;
    return out.empty() ? "none" : out;
}

std::string BehaviourClass::HandlerNames() const {
    std::string out;
    for (const auto& h : handlers_) out += (out.empty() ? "" : ", ") + h.name;
    return out.empty() ? "none" : out;
}

void BehaviourClass::AddField(FieldInfo field) {
    // A second entry could not be reached, since FindField returns the first match, so it is
    // refused here.
    if (FindField(field.name)) throw std::logic_error(name_ + " declares field '" + field.name + "' twice");
    fields_.push_back(std::move(field));
}

void BehaviourClass::AddHandler(HandlerInfo handler) {
    if (FindHandler(handler.name)) throw std::logic_error(name_ + " declares handler '" + handler.name + "' twice");
    handlers_.push_back(std::move(handler));
}

const BehaviourClass* BehaviourRegistry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::optional<std::string> BehaviourRegistry::NameOf(const std::type_info& type) const {
    // Matches the exact type: an interface or base class that was not registered itself gives
    // nothing.
    auto it = names_.find(std::type_index(type));
    if (it == names_.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> BehaviourRegistry::Names() const {
    std::vector<std::string> out;
    // Map order, so the names come out sorted.
    for (const auto& [name, cls] : classes_) out.push_back(name);
    return out;
}

std::string DescribeType(const BindContext& ctx, const std::type_info& type) {
    if (auto name = ctx.Registry().NameOf(type)) return "behaviour " + *name;
    return "behaviour of the type this field needs";
}

std::string JsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace larkspur
