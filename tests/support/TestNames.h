// Names for parameterised cases that ctest shows as they are: letters, digits and underscores
// only (what gtest allows), the same on every run.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace larkspur::testing {

// A description as one word: "the mouse's bottom edge" is TheMousesBottomEdge; digits on either
// side of a gap keep an underscore between them ("at (200, 300)" is At200_300).
inline std::string CamelName(std::string_view text) {
    std::string out;
    bool gap = true;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\'') continue;  // "mouse's" is one word
        if (!std::isalnum(u)) {
            gap = true;
            continue;
        }
        if (gap && !out.empty() && std::isdigit(static_cast<unsigned char>(out.back())) && std::isdigit(u)) out += '_';
        out += gap ? static_cast<char>(std::toupper(u)) : c;
        gap = false;
    }
    return out.empty() ? "Empty" : out;
}

// Text kept letter for letter, every other character an underscore: "de_DE.UTF-8" is de_DE_UTF_8.
inline std::string LiteralName(std::string_view text) {
    std::string out;
    for (char c : text) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out.empty() ? "Empty" : out;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: the case as it prints (its operator<<), as one word.
struct PrintedName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return CamelName(::testing::PrintToString(info.param));
    }
};

}  // namespace larkspur::testing
