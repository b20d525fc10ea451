/*
 * Turns the result of opening the saved game, and missing sound, into notices in a fixed order; a
 * normal start gives an empty list.
 */
#include "app/StartNotices.h"

namespace larkspur {

std::vector<StartupNotice> NoticesOfStart(const SqlitePreferenceStore::OpenResult& opened, bool soundMissing) {
    std::vector<StartupNotice> out;
    if (opened.movedAside) out.push_back({LocalizeResource::NoticeSaveDamaged, opened.movedAside->filename().string()});
    // Being held elsewhere takes precedence, so only one of these two appears.
    if (opened.heldElsewhere) out.push_back({LocalizeResource::NoticeSaveInUse, {}});
    else if (!opened.persistent) out.push_back({LocalizeResource::NoticeSaveUnwritable, {}});
    if (soundMissing) out.push_back({LocalizeResource::NoticeNoSound, {}});
    return out;
}

}  // namespace larkspur
