// The dialog every story line, notice and question goes through. It shows a MessageRequest: the
// text in the language it was composed in, an optional smaller text, and one button per option.
// A plain message closes on a tap anywhere; a question only by one of its options. It closes
// without the close sound.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "shell/dialogs/MessageRequest.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class Label;
class View;

class MessageDialog : public DialogBase, public ISupressCloseSoundDialog {
public:
    // Between two option buttons, in layout units.
    static constexpr float OptionGap = 24.0f;

    Label* message = nullptr;
    View* subMessageGroup = nullptr;
    Label* subMessage = nullptr;
    std::vector<View*> buttons;

    // The request shown, if the parameter was one. The parameter may be a MessageRequest or a
    // shared or plain pointer to one.
    const std::optional<MessageRequest>& Request() const { return request_; }

    void OnButtonClicked(int32_t index);
    void OnCloseButtonClicked();
    BackKeyResult OnBackKey(const std::function<void()>& quit) override;

    static void Describe(ClassBuilder<MessageDialog>& c) {
        c.Field("message", &MessageDialog::message);
        c.Field("subMessageGroup", &MessageDialog::subMessageGroup);
        c.Field("subMessage", &MessageDialog::subMessage);
        c.Field("buttons", &MessageDialog::buttons);
        c.Handler("OnButtonClicked", &MessageDialog::OnButtonClicked);
        c.Handler("OnCloseButtonClicked", &MessageDialog::OnCloseButtonClicked);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(const MessageRequest& request);
    void SetText(Label& label, const std::string& text, float japaneseSpacing);
    // Spreads the shown option buttons evenly over their row.
    void ArrangeOptions(size_t count);
    // A plain message needs no option row: its text (and the smaller text below it) move into it,
    // so a short line sits in the middle of the panel.
    void GiveTheOptionRowToTheText();

    std::optional<MessageRequest> request_;
    float messageSpacing_ = 1.0f;
    float subMessageSpacing_ = 1.0f;
};

}  // namespace larkspur
