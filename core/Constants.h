// Values the whole game shares.
#pragma once

#include <array>
#include <string_view>

#include "core/Enums.h"

namespace larkspur {

struct Constants {
    static constexpr int MaxItemCount = 7;
    static constexpr std::string_view CaptureImageFileNeame = "image.png";
    static constexpr std::string_view OtherAppsKey = "other_apps";
    static constexpr std::string_view ReviewKey = "other_apps";

    // Font path per language, English first (the order fonts are loaded in).
    struct FontEntry {
        larkspur::Language Language;
        std::string_view Path;
    };
    static constexpr std::array<FontEntry, 2> Fonts{{
        {Language::English, "Fonts/Antonio-Regular"},
        {Language::Japanese, "Fonts/cinecaption2.28"},
    }};
    static constexpr std::string_view FontOf(larkspur::Language language) {
        for (const auto& f : Fonts)
            if (f.Language == language) return f.Path;
        return Fonts[0].Path;
    }
};

}  // namespace larkspur
