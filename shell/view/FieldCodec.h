// How a template's JSON value becomes a behaviour's field, by the field's C++ type:
//   bool, int32_t, float, double, std::string, Color ("#RRGGBB[AA]"), Vec2 ([x, y]), the game's
//   enums (by member name), and std::vector of any of these (JSON arrays);
//   View*, Image*, Label*, Button*, OpacityGroup* and pointers to behaviours or to interfaces a
//   behaviour implements: a path to a view of the template; and std::vector of those: an array of
//   paths, or {"childrenOf": path} for every child of a view, in order.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/Color.h"
#include "core/Enums.h"
#include "shell/view/BindContext.h"
#include "shell/view/Geometry.h"
#include "shell/view/View.h"

namespace larkspur {

// Names a behaviour type for messages (the registered class name when there is one).
std::string DescribeType(const BindContext& ctx, const std::type_info& type);
std::string JsonKind(const nlohmann::json& j);

// Left undefined, so describing a field of an unsupported type fails to compile. Each
// specialization offers Expected, the wording for messages, and Read, which either sets the field
// or throws through ctx.Fail.
template <typename M, typename = void>
struct FieldCodec;  // a field of this type cannot be set from a template

template <>
struct FieldCodec<bool> {
    static std::string Expected() { return "true or false"; }
    static void Read(bool& out, const nlohmann::json& j, const BindContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected " + Expected() + ", got " + JsonKind(j));
        out = j.get<bool>();
    }
};

template <typename I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string Expected() { return "a whole number"; }
    static void Read(I& out, const nlohmann::json& j, const BindContext& ctx) {
        // The test is on how the number was written: 3 passes, while 3.0 is parsed as a float and
        // fails.
        if (!j.is_number_integer()) ctx.Fail("expected " + Expected() + ", got " + JsonKind(j));
        // The parser stores non-negative integers as unsigned, so each kind is read through its
        // own 64-bit type; a value above the int64_t range would otherwise turn negative.
        const auto wide = j.is_number_unsigned() ? static_cast<long double>(j.get<uint64_t>())
                                                 : static_cast<long double>(j.get<int64_t>());
        // Compared in the wide type before narrowing: for an int32_t field 3000000000 exceeds
        // 2147483647 and fails instead of wrapping.
        if (wide < static_cast<long double>(std::numeric_limits<I>::min()) ||
            wide > static_cast<long double>(std::numeric_limits<I>::max()))
            ctx.Fail("number " + j.dump() + " is out of range");
        out = static_cast<I>(wide);
    }
};

template <typename F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string Expected() { return "a number"; }
    static void Read(F& out, const nlohmann::json& j, const BindContext& ctx) {
        if (!j.is_number()) ctx.Fail("expected " + Expected() + ", got " + JsonKind(j));
        out = j.get<F>();
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Expected() { return "a string"; }
    static void Read(std::string& out, const nlohmann::json& j, const BindContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected " + Expected() + ", got " + JsonKind(j));
        out = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Color> {
    static std::string Expected() { return "a colour \"#RRGGBB\" or \"#RRGGBBAA\""; }
    static void Read(Color& out, const nlohmann::json& j, const BindContext& ctx) {
        // A value that is no string and a string that is no colour both end as nullopt and share
        // one message, which shows the value itself.
        auto c = j.is_string() ? Color::FromHtml(j.get<std::string>()) : std::nullopt;
        if (!c) ctx.Fail("expected " + Expected() + ", got " + j.dump());
        out = *c;
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string Expected() { return "a pair of numbers [x, y]"; }
    static void Read(Vec2& out, const nlohmann::json& j, const BindContext& ctx) {
        // The size is tested before the elements, since indexing past the end of a const JSON
        // array is undefined.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            ctx.Fail("expected " + Expected() + ", got " + j.dump());
        out = {j[0].get<float>(), j[1].get<float>()};
    }
};

// Matches the enums that have an EnumInfo name table; a field of another enum type has no codec
// and does not compile.
template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>, std::void_t<decltype(EnumInfo<E>::names)>>> {
    static std::string Expected() { return "a member name"; }
    static void Read(E& out, const nlohmann::json& j, const BindContext& ctx) {
        auto value = j.is_string() ? EnumFromName<E>(j.get<std::string>()) : std::nullopt;
        if (!value) ctx.Fail("'" + (j.is_string() ? j.get<std::string>() : j.dump()) + "' is not a member name");
        out = *value;
    }
};

// --- references to views of the template ---

template <typename T>
struct ReferenceCodec {
    // Picks the part of the view by the pointer's type at compile time. A missing part is an error
    // rather than a null field, so a pointer that was bound is not null.
    static T* Find(View& v, const BindContext& ctx) {
        if constexpr (std::is_same_v<T, View>) {
            return &v;
        } else if constexpr (std::is_same_v<T, Image>) {
            if (!v.GetImage()) ctx.Fail("view '" + v.Name() + "' has no image");
            return v.GetImage();
        } else if constexpr (std::is_same_v<T, Label>) {
            if (!v.GetLabel()) ctx.Fail("view '" + v.Name() + "' has no text");
            return v.GetLabel();
        } else if constexpr (std::is_same_v<T, Button>) {
            if (!v.GetButton()) ctx.Fail("view '" + v.Name() + "' has no button");
            return v.GetButton();
        } else if constexpr (std::is_same_v<T, OpacityGroup>) {
            if (!v.GetOpacityGroup()) ctx.Fail("view '" + v.Name() + "' has no opacity group");
            return v.GetOpacityGroup();
        } else {
            static_assert(std::is_polymorphic_v<T>, "a reference field points to a view, a component or a behaviour");
            // Behaviours are tried in order and the first that casts wins. dynamic_cast also
            // reaches interfaces unrelated to Behaviour, which static_cast could not. The wanted
            // behaviour must be on the view before this field is bound, or it is not found.
            for (size_t i = 0; i < v.BehaviourCount(); ++i)
                if (auto* t = dynamic_cast<T*>(&v.BehaviourAt(i))) return t;
            ctx.Fail("view '" + v.Name() + "' has no " + DescribeType(ctx, typeid(T)));
        }
    }
    static T* Read(const nlohmann::json& j, const BindContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a path to a view, got " + JsonKind(j));
        return Find(ctx.Resolve(j.get<std::string>()), ctx);
    }
};

template <typename T>
struct FieldCodec<T*> {
    static std::string Expected() { return "a path to a view"; }
    static void Read(T*& out, const nlohmann::json& j, const BindContext& ctx) {
        out = ReferenceCodec<T>::Read(j, ctx);
    }
};

template <typename T>
struct FieldCodec<std::vector<T*>> {
    static std::string Expected() { return "a list of paths or {\"childrenOf\": path}"; }
    static void Read(std::vector<T*>& out, const nlohmann::json& j, const BindContext& ctx) {
        // Replaces a default list instead of adding to it.
        out.clear();
        if (j.is_object()) {
            // Exactly one key is allowed, so an extra or misspelt one is reported rather than
            // ignored.
            if (j.size() != 1 || !j.contains("childrenOf") || !j["childrenOf"].is_string())
                ctx.Fail("expected " + Expected() + ", got " + j.dump());
            View& parent = ctx.Resolve(j["childrenOf"].get<std::string>());
            // Each child must have the wanted part: if one of three lacks it, the whole field
            // fails. A parent without children gives an empty list.
            for (size_t i = 0; i < parent.ChildCount(); ++i)
                out.push_back(ReferenceCodec<T>::Find(parent.Child(i), ctx));
            return;
        }
        if (!j.is_array()) ctx.Fail("expected " + Expected() + ", got " + JsonKind(j));
        for (const auto& item : j) out.push_back(ReferenceCodec<T>::Read(item, ctx));
    }
};

// Pointer elements are excluded because the reference list above handles them and both would
// otherwise match.
template <typename V>
struct FieldCodec<std::vector<V>, std::enable_if_t<!std::is_pointer_v<V>>> {
    static std::string Expected() { return "a list"; }
    static void Read(std::vector<V>& out, const nlohmann::json& j, const BindContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list, got " + JsonKind(j));
        // Read into a local list so that the field changes only once the whole array is accepted:
        // for int32_t elements, [1, "a"] fails at the second and the old list stays.
        std::vector<V> values;
        for (const auto& item : j) {
            V value{};
            FieldCodec<V>::Read(value, item, ctx);
            values.push_back(std::move(value));
        }
        out = std::move(values);
    }
};

}  // namespace larkspur
