/*
 * Turns the dialog's parameter into a request and lays the template out for it. Awake must run
 * before Start, because it notes the template's line spacings that Start's texts then use. Show
 * fills the texts, turns on one button per option and spaces them out, or gives the empty option
 * row to the text. The request is kept, so that closing and the back key can tell a question from
 * a plain message.
 */
#include "shell/dialogs/MessageDialog.h"

#include <algorithm>
#include <memory>

#include "core/Constants.h"
#include "core/Logger.h"
#include "core/services/IResourceProvider.h"
#include "shell/view/View.h"
#include "shell/widgets/LocalizeText.h"

namespace larkspur {

namespace {
// The result points into the parameter or at the object it refers to, so it is good only while
// that lives. A stored null pointer also comes back as null, and the template then stays
// unchanged.
const MessageRequest* AsRequest(const std::any& parameter) {
    if (const auto* r = std::any_cast<MessageRequest>(&parameter)) return r;
    if (const auto* r = std::any_cast<std::shared_ptr<MessageRequest>>(&parameter)) return r->get();
    if (const auto* r = std::any_cast<std::shared_ptr<const MessageRequest>>(&parameter)) return r->get();
    if (const auto* r = std::any_cast<const MessageRequest*>(&parameter)) return *r;
    if (const auto* r = std::any_cast<MessageRequest*>(&parameter)) return *r;
    return nullptr;
}
}  // namespace

void MessageDialog::Start() {
    // Anything but a request leaves the template as it is.
    if (const MessageRequest* r = AsRequest(Parameter())) Show(*r);
}

void MessageDialog::Awake() {
    // Read before SetText overwrites it: outside Japanese the label gets 1.0, and the template's
    // value would be lost.
    if (message) messageSpacing_ = message->LineSpacing();
    if (subMessage) subMessageSpacing_ = subMessage->LineSpacing();
}

void MessageDialog::SetText(Label& label, const std::string& text, float japaneseSpacing) {
    // Font and spacing follow the language, as the localized texts do.
    const Language language = Resources().Language();
    label.SetFont(std::string(Constants::FontOf(language)));
    label.SetText(text);
    label.SetLineSpacing(language == Language::Japanese ? japaneseSpacing : 1.0f);
}

void MessageDialog::Show(const MessageRequest& request) {
    // A copy, since the parameter may be a plain pointer whose object need not outlive this call.
    request_ = request;
    if (message) SetText(*message, request.Message(), messageSpacing_);
    if (!request.SubMessage().empty()) {
        if (subMessage) SetText(*subMessage, request.SubMessage(), subMessageSpacing_);
        if (subMessageGroup) subMessageGroup->SetActive(true);
    }
    const auto& options = request.OptionLabels();
    if (options.size() > buttons.size())
        Logger::LogErrorFormat("MessageDialog: {0} options but only {1} buttons; the rest are left out", options.size(),
                               buttons.size());
    const size_t shown = std::min(options.size(), buttons.size());
    for (size_t i = 0; i < shown; ++i) {
        View* button = buttons[i];
        // An empty slot is skipped, but its option still counts in the layout and the indices.
        if (!button) continue;
        if (auto* label = button->GetBehaviourInChildren<LocalizeText>()) {
            label->SetResourceKey(options[i]);
            label->SetParameters({});
            label->Refresh();
        } else if (Label* plain = button->GetLabel()) {
            SetText(*plain, Resources().LocalizedText(options[i]), plain->LineSpacing());
        }
        button->SetActive(true);
    }
    ArrangeOptions(shown);
    if (shown == 0) GiveTheOptionRowToTheText();
}

void MessageDialog::GiveTheOptionRowToTheText() {
    if (!message || buttons.empty() || !buttons[0] || !buttons[0]->Parent()) return;
    View& box = message->Owner();
    View& row = *buttons[0]->Parent();
    View* panel = box.Parent();
    // The shift below is measured in the panel's space, so the row and the text box must both be
    // its direct children.
    if (!panel || row.Parent() != panel) return;
    View* sub = subMessageGroup && subMessageGroup->ActiveSelf() && subMessageGroup->Parent() == panel ? subMessageGroup
                                                                                                       : nullptr;
    const auto rowBottom = panel->WorldToLocal(row.WorldCorners()[0]);
    const auto textBottom = panel->WorldToLocal((sub ? *sub : box).WorldCorners()[0]);
    if (!rowBottom || !textBottom || textBottom->y <= rowBottom->y) return;
    // With the text ending at -80 and the row at -200, down is 120: the box grows downwards by
    // 120, while the smaller text moves by 120 and keeps its size.
    const Vec2 down{0, textBottom->y - rowBottom->y};
    box.SetOffsetMin(box.OffsetMin() - down);
    if (sub) sub->SetOffsets(sub->OffsetMin() - down, sub->OffsetMax() - down);
}

void MessageDialog::ArrangeOptions(size_t count) {
    if (count == 0 || !buttons[0] || !buttons[0]->Parent()) return;
    const float rowWidth = buttons[0]->Parent()->LocalRect().size.x;
    const float n = static_cast<float>(count);
    const Vec2 size = buttons[0]->SizeDelta();
    // Buttons shrink to fit but never grow. Three of 250 in a row of 600 get (600 - 48) / 3 = 184
    // each; the span is 600 and the centres lie at -208, 0 and 208.
    const float width = std::min(size.x, (rowWidth - OptionGap * (n - 1)) / n);
    const float span = width * n + OptionGap * (n - 1);
    for (size_t i = 0; i < count; ++i) {
        View* button = buttons[i];
        if (!button) continue;
        button->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        button->SetSizeDelta({width, size.y});
        button->SetAnchoredPosition({-span / 2 + width / 2 + static_cast<float>(i) * (width + OptionGap), 0});
    }
}

void MessageDialog::OnButtonClicked(int32_t index) { CloseWith(index); }

void MessageDialog::OnCloseButtonClicked() {
    // A question is answered only by one of its options.
    if (request_ && request_->HasOptions()) return;
    CloseWith(std::nullopt);
}

BackKeyResult MessageDialog::OnBackKey(const std::function<void()>& quit) {
    // A question returns before the base's handling, so the back key cannot dismiss it there.
    if (request_ && request_->HasOptions()) return {BackKeyResult::Action::None, "MessageDialog waits for an answer"};
    return DialogBase::OnBackKey(quit);
}

}  // namespace larkspur
