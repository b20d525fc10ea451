// What the game outside the resource provider needs of it: the display language, its texts and
// localized pictures, and the news that the language changed.
#pragma once

#include <string>

#include "core/Enums.h"
#include "core/Subject.h"

namespace larkspur {

class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual larkspur::Language Language() const = 0;
    // Sets the language and publishes it on LanguageChanged.
    virtual void ChangeLanguage(larkspur::Language language) = 0;
    virtual Subject<larkspur::Language>& LanguageChanged() = 0;
    // The text of `key` in the current language.
    virtual std::string LocalizedText(LocalizeResource key) const = 0;
    // The resource path of the current language's picture for `key` ("" when it has none).
    virtual std::string LocalizedTexturePath(LocalizeResource key) const = 0;
};

}  // namespace larkspur
