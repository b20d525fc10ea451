// What the game core needs of the resource provider: the display language and its texts.
#pragma once

#include <string>

#include "core/Enums.h"

namespace larkspur {

class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual larkspur::Language Language() const = 0;
    virtual void ChangeLanguage(larkspur::Language language) = 0;
    // The text of `key` in the current language.
    virtual std::string LocalizedText(LocalizeResource key) const = 0;
};

}  // namespace larkspur
