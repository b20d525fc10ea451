// What the back key (Escape, or a phone's back key) did. The navigator decides, from the top of
// the screen down: an advert, the topmost dialog, then the page. A phone build hands a key the
// game left to the system (ForSystem) on to it.
#pragma once

#include <string>

namespace larkspur {

struct BackKeyResult {
    enum class Action { None, ClosedAdvert, ClosedDialog, WentBack, AskedToQuit, ForSystem };
    Action action = Action::None;
    // The dialog closed, or why nothing was done.
    std::string detail;

    // In words, for the log and the automation: "closed MessageDialog", "went back"; empty when
    // nothing was done.
    std::string Did() const {
        switch (action) {
            case Action::ClosedAdvert:
                return "closed the advert";
            case Action::ClosedDialog:
                return "closed " + detail;
            case Action::WentBack:
                return "went back";
            case Action::AskedToQuit:
                return "asked to quit";
            case Action::None:
            case Action::ForSystem:
                break;
        }
        return "";
    }
};

}  // namespace larkspur
