// What the title page tells the player once about how the game started: a damaged saved game set
// aside, a saved game held by another copy or not writable, no sound.
#pragma once

#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "shell/pages/StartupNotices.h"

namespace larkspur {

std::vector<StartupNotice> NoticesOfStart(const SqlitePreferenceStore::OpenResult& opened, bool soundMissing);

}  // namespace larkspur
