// Which start-up troubles the title page tells the player about, and in which words.
#include <gtest/gtest.h>

#include "app/Program.h"

namespace larkspur {
namespace {

TEST(StartupNoticesTest, EachTroubleHasItsNoticeAndAHeadlessRunSaysNothingOfSound) {
    struct Case {
        const char* name;
        // With persistent false the save counts as unwritable, unless heldElsewhere is set as
        // well: then the in-use notice takes its place and the two do not appear together.
        bool persistent, heldElsewhere, movedAside, soundMissing;
        std::vector<StartupNotice> expected;
    };
    const Case cases[] = {
        {"all well", true, false, false, false, {}},
        {"damaged, set aside", true, false, true, false,
         {{LocalizeResource::NoticeSaveDamaged, "savedata.db.damaged-20260101T120000Z"}}},
        {"held by another copy", false, true, false, false, {{LocalizeResource::NoticeSaveInUse, {}}}},
        {"cannot be written", false, false, false, false, {{LocalizeResource::NoticeSaveUnwritable, {}}}},
        {"no sound in a window", true, false, false, true, {{LocalizeResource::NoticeNoSound, {}}}},
        {"two at once, in order", false, true, false, true,
         {{LocalizeResource::NoticeSaveInUse, {}}, {LocalizeResource::NoticeNoSound, {}}}},
    };
    for (const auto& c : cases) {
        SqlitePreferenceStore::OpenResult opened;
        opened.persistent = c.persistent;
        opened.heldElsewhere = c.heldElsewhere;
        // The store gives a full path under /saves, while the expected notice carries the file
        // name alone.
        if (c.movedAside) opened.movedAside = std::filesystem::path("/saves") / "savedata.db.damaged-20260101T120000Z";
        // The lists are compared whole, so order counts, with the save notice before the one about
        // sound, and a notice too many fails the case as well.
        EXPECT_EQ(NoticesOfStart(opened, c.soundMissing), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace larkspur
