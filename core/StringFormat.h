// Composite formatting in the style the game's texts use: "{0}" names the first argument,
// "{1}" the second; a bare "{}" takes the next one. "{{" and "}}" stand for braces.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace larkspur {

std::string FormatArgs(std::string_view format, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace larkspur
