// Behaviour classes by name, with the fields a template may set and the handlers a template's
// buttons may call. A class describes itself in one static function:
//
//     static void Describe(ClassBuilder<TitlePage>& c) {
//         c.Field("newGameButton", &TitlePage::newGameButton);
//         c.Handler("OnNewGameButtonClicked", &TitlePage::OnNewGameButtonClicked);
//     }
//
// and is registered once by name: registry.Register<TitlePage>("TitlePage"). Handlers are member
// functions taking nothing or one int32_t, returning void or Task<void> (a task runs in the
// behaviour's scope). A base class can share its part with a template Describe over ClassBuilder<C>.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/async/Task.h"
#include "shell/view/Behaviour.h"
#include "shell/view/FieldCodec.h"

namespace larkspur {

struct FieldInfo {
    std::string name;
    std::string expected;  // what the JSON value must be, for messages
    std::function<void(Behaviour&, const nlohmann::json&, const BindContext&)> assign;
};

struct HandlerInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Behaviour&, std::optional<int32_t>)> invoke;
};

class BehaviourClass {
public:
    BehaviourClass(std::string name, std::function<std::unique_ptr<Behaviour>()> create)
        : name_(std::move(name)), create_(std::move(create)) {}

    const std::string& Name() const { return name_; }
    std::unique_ptr<Behaviour> Create() const { return create_(); }
    const FieldInfo* FindField(std::string_view name) const;
    const HandlerInfo* FindHandler(std::string_view name) const;
    // Comma-separated, for messages.
    std::string FieldNames() const;
    std::string HandlerNames() const;

    void AddField(FieldInfo field);
    void AddHandler(HandlerInfo handler);

private:
    std::string name_;
    std::function<std::unique_ptr<Behaviour>()> create_;
    std::vector<FieldInfo> fields_;
    std::vector<HandlerInfo> handlers_;
};

template <typename T>
class ClassBuilder {
public:
    explicit ClassBuilder(BehaviourClass& cls) : cls_(cls) {}

    template <typename B, typename M>
    requires std::is_base_of_v<B, T> ClassBuilder& Field(std::string name, M B::*member) {
        cls_.AddField({std::move(name), FieldCodec<M>::Expected(),
                       [member](Behaviour& b, const nlohmann::json& j, const BindContext& ctx) {
                           FieldCodec<M>::Read(static_cast<T&>(b).*member, j, ctx);
                       }});
        return *this;
    }

    template <typename B>
    requires std::is_base_of_v<B, T> ClassBuilder& Handler(std::string name, void (B::*fn)()) {
        cls_.AddHandler(
            {std::move(name), false, [fn](Behaviour& b, std::optional<int32_t>) { (static_cast<T&>(b).*fn)(); }});
        return *this;
    }
    template <typename B>
    requires std::is_base_of_v<B, T> ClassBuilder& Handler(std::string name, void (B::*fn)(int32_t)) {
        cls_.AddHandler({std::move(name), true,
                         [fn](Behaviour& b, std::optional<int32_t> a) { (static_cast<T&>(b).*fn)(a.value_or(0)); }});
        return *this;
    }
    template <typename B>
    requires std::is_base_of_v<B, T> ClassBuilder& Handler(std::string name, Task<void> (B::*fn)()) {
        std::string label = name;
        cls_.AddHandler({std::move(name), false, [fn, label](Behaviour& b, std::optional<int32_t>) {
                             b.Spawn((static_cast<T&>(b).*fn)(), label);
                         }});
        return *this;
    }
    template <typename B>
    requires std::is_base_of_v<B, T> ClassBuilder& Handler(std::string name, Task<void> (B::*fn)(int32_t)) {
        std::string label = name;
        cls_.AddHandler({std::move(name), true, [fn, label](Behaviour& b, std::optional<int32_t> a) {
                             b.Spawn((static_cast<T&>(b).*fn)(a.value_or(0)), label);
                         }});
        return *this;
    }

private:
    BehaviourClass& cls_;
};

class BehaviourRegistry {
public:
    template <typename T>
    BehaviourClass& Register(std::string name) {
        static_assert(std::is_base_of_v<Behaviour, T>, "only behaviours can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered behaviour is created without arguments");
        if (Find(name)) throw std::logic_error("behaviour class '" + name + "' is registered twice");
        auto cls =
            std::make_unique<BehaviourClass>(name, [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); });
        ClassBuilder<T> builder(*cls);
        if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
        names_[std::type_index(typeid(T))] = name;
        auto& ref = *cls;
        classes_.emplace(std::move(name), std::move(cls));
        return ref;
    }

    const BehaviourClass* Find(std::string_view name) const;
    // The registered name of a type, or nothing.
    std::optional<std::string> NameOf(const std::type_info& type) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<BehaviourClass>, std::less<>> classes_;
    std::map<std::type_index, std::string> names_;
};

}  // namespace larkspur
