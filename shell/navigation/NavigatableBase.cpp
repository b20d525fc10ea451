/*
 * Answers the back key for pages and dialogs: a plain page reports no action, while a dialog
 * closes with no value, provided its view's groups still let input through.
 */
#include "shell/navigation/NavigatableBase.h"

#include "shell/view/HitTest.h"
#include "shell/view/View.h"

namespace larkspur {

BackKeyResult NavigatableBase::OnBackKey(const std::function<void()>&) {
    return {BackKeyResult::Action::None, ClassName() + " has no use for the back key"};
}

BackKeyResult DialogBase::OnBackKey(const std::function<void()>&) {
    if (!GroupsInteractable(GetView())) return {BackKeyResult::Action::None, ClassName() + " takes no input now"};
    CloseWith(std::nullopt);
    return {BackKeyResult::Action::ClosedDialog, ClassName()};
}

}  // namespace larkspur
