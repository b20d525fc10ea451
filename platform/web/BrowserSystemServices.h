// The browser's side of the system services: addresses open in a new tab, the clipboard is the
// page's (navigator.clipboard), the locale is the browser's language. The share sheet is the
// browser's (navigator.share) where it has one, else the text goes on the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "platform/native/IShareSheet.h"
#include "platform/native/ISystemServices.h"

namespace larkspur {

class BrowserSystemServices final : public ISystemServices {
public:
    bool OpenUrl(std::string_view url) override;
    bool SetClipboardText(std::string_view text) override;
    std::string GetPreferredLocale() override;
};

class BrowserShareSheet final : public IShareSheet {
public:
    // Throws std::runtime_error when the picture is missing or the browser can take neither a
    // share nor a clipboard text; what the player does in the share sheet is theirs.
    void Share(std::string_view text, std::string_view linkUri, std::string_view imagePath) override;
};

}  // namespace larkspur
