// The few things of the operating system the services need: opening an address in the browser,
// the clipboard and the user's locale. The SDL backend serves them on a desktop; the recording
// implementation beside this file serves tests and headless runs.
#pragma once

#include <string>
#include <string_view>

namespace larkspur {

class ISystemServices {
public:
    virtual ~ISystemServices() = default;
    // Hands the address to the system and returns at once; false when the system refused it.
    virtual bool OpenUrl(std::string_view url) = 0;
    // False when the clipboard could not take the text.
    virtual bool SetClipboardText(std::string_view text) = 0;
    // The user's preferred locale as the system spells it ("ja-JP", "de_DE.UTF-8", "en"), or
    // empty when the system does not say.
    virtual std::string GetPreferredLocale() = 0;
};

}  // namespace larkspur
