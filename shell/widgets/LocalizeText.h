// A text bound to a text key: it shows the key's text in the display language, in that language's
// font, formatted with its parameters when it has any, and follows every change of language.
#pragma once

#include <string>
#include <vector>

#include "core/Enums.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Label;

class LocalizeText : public ViewBase {
public:
    // Line spacing a text gets before it has captured the template's own.
    static constexpr float DefaultLineSpacing = 1.5f;

    // The text element; the view's own when the template names none.
    Label* text = nullptr;
    // The template's line spacing, kept for Japanese; English texts are set at 1.0.
    float lineSpacing = DefaultLineSpacing;

    LocalizeResource ResourceKey() const { return resourceKey_; }
    void SetResourceKey(LocalizeResource key) { resourceKey_ = key; }
    // When not empty, the text is a format and these fill {0}, {1}, ...
    const std::vector<std::string>& Parameters() const { return parameters_; }
    void SetParameters(std::vector<std::string> parameters) { parameters_ = std::move(parameters); }

    // Re-reads the text and the font of the current language. Call it after changing the key or
    // the parameters.
    void Refresh();

    static void Describe(ClassBuilder<LocalizeText>& c) {
        c.Field("ResourceKey", &LocalizeText::resourceKey_);
        c.Field("Parameters", &LocalizeText::parameters_);
        c.Field("text", &LocalizeText::text);
    }

protected:
    void Awake() override;

private:
    LocalizeResource resourceKey_ = LocalizeResource::Empty;
    std::vector<std::string> parameters_;
};

}  // namespace larkspur
