// The operating system's part for the services: the browser, the clipboard and the user's
// preferred locale, through SDL.
#pragma once

#include <string>

#include "platform/native/ISystemServices.h"

namespace larkspur {

class SdlSystemServices final : public ISystemServices {
public:
    bool OpenUrl(std::string_view url) override;
    bool SetClipboardText(std::string_view text) override;
    // "ja-JP", "en-GB", "de": the first locale the user prefers; empty when the system says none.
    std::string GetPreferredLocale() override { return PreferredLocale(); }

    static std::string PreferredLocale();
};

// The two-letter language of a locale tag ("ja-JP" → "ja", "pt_BR.UTF-8" → "pt"), lower case;
// empty when there is none.
std::string LanguageOfLocale(std::string_view locale);

}  // namespace larkspur
