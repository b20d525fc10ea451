/*
 * Puts a key's text, font and line spacing on a label. Awake finds the label, saves its spacing
 * and subscribes to language changes, and each change runs Refresh again.
 */
#include "shell/widgets/LocalizeText.h"

#include <exception>

#include "core/Constants.h"
#include "core/Logger.h"
#include "core/StringFormat.h"
#include "core/services/IResourceProvider.h"
#include "shell/view/View.h"

namespace larkspur {

void LocalizeText::Awake() {
    if (!text) text = GetView().GetLabel();
    if (!text) {
        Logger::LogErrorFormat("LocalizeText on '{0}': the view has no text to localize", GetView().Path());
        return;
    }
    // Must come before Refresh, which overwrites the label's spacing with 1.0 for languages other
    // than Japanese.
    lineSpacing = text->LineSpacing();
    Refresh();
    Subscriptions() += Resources().LanguageChanged().Subscribe([this](const Language&) { Refresh(); });
}

void LocalizeText::Refresh() {
    if (!text) return;
    const Language language = Resources().Language();
    std::string value;
    try {
        value = Resources().LocalizedText(resourceKey_);
        if (!parameters_.empty()) value = FormatArgs(value, parameters_);
    } catch (const std::exception& e) {
        // A key without a text (only Title) shows nothing rather than stopping the page.
        Logger::LogErrorFormat("LocalizeText on '{0}': no text for '{1}': {2}", GetView().Path(),
                               EnumName(resourceKey_), e.what());
        // If formatting threw, value still holds the raw format with its placeholders, so it is
        // emptied.
        value.clear();
    }
    text->SetFont(std::string(Constants::FontOf(language)));
    text->SetText(std::move(value));
    text->SetLineSpacing(language == Language::Japanese ? lineSpacing : 1.0f);
}

}  // namespace larkspur
