#include "services/RegionQuery.h"

#include <cctype>

namespace larkspur {

namespace {

bool AllAlpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string RegionFromLocale(std::string_view locale) {
    // The first of a list, without its encoding or modifier.
    locale = locale.substr(0, locale.find_first_of(",:"));
    locale = locale.substr(0, locale.find_first_of(".@"));

    // Subtags after the language: an optional four-letter script, then the region.
    size_t start = locale.find_first_of("-_");
    while (start != std::string_view::npos) {
        const size_t end = locale.find_first_of("-_", start + 1);
        const auto part = locale.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        if (part.size() == 2 && AllAlpha(part)) return Upper(part);
        if (!(part.size() == 4 && AllAlpha(part))) break;  // a numeric area or a variant: no country
        start = end;
    }
    return {};
}

std::optional<std::string> ParseRegionCode(std::string_view text) {
    if (text.size() != 2 || !AllAlpha(text)) return std::nullopt;
    return Upper(text);
}

std::string RegionQuery::GetRegion() const {
    if (override_) return *override_;
    return RegionFromLocale(system_.GetPreferredLocale());
}

}  // namespace larkspur
