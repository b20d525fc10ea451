// What went wrong while the game started (a damaged saved game set aside, a saved game held by
// another copy, no sound device), kept until the title page can show it to the player once.
// Standard error and the log say it too, but a player who started the game from a menu sees
// neither.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"

namespace larkspur {

struct StartupNotice {
    LocalizeResource message = LocalizeResource::Empty;
    // Shown smaller under the message, as it is (a file name); may be empty.
    std::string detail;
    friend bool operator==(const StartupNotice&, const StartupNotice&) = default;
};

class StartupNotices {
public:
    void Add(StartupNotice notice) { pending_.push_back(std::move(notice)); }
    bool Empty() const { return pending_.empty(); }
    // Everything not yet shown, oldest first; afterwards nothing.
    std::vector<StartupNotice> Take() { return std::exchange(pending_, {}); }

private:
    std::vector<StartupNotice> pending_;
};

}  // namespace larkspur
