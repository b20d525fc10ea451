/*
 * Opens the opening page in a fresh world and checks its story text, the page change its Next
 * button asks for and the parameter it gives the settings dialog.
 */
#include <gtest/gtest.h>

#include "core/names/PrefabNames.h"
#include "shell/view/Label.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;

TEST(OpeningPageTest, TellsTheStoryAndGoesOnToTheGameWithAFadeAndNoInterstitial) {
    PageWorld w;
    View& page = w.Open(PrefabNames::OpeningPage);
    w.Frame();
    EXPECT_EQ(PageWorld::Find(page, "Art/Story").GetLabel()->Text(),
              w.texts.Text(Language::Japanese, LocalizeResource::OpeningText));
    w.Tap(PageWorld::Find(page, "Art/Next"));
    // The entry is the path followed by the options asked for, so the missing "ad" is what proves
    // that no interstitial was requested.
    EXPECT_THAT(w.navigator.NavigationPaths(), ElementsAre("Prefabs/Pages/GamePage fade"));
}

TEST(OpeningPageTest, SettingsOpensWithoutTheWayBackToTheTitle) {
    PageWorld w;
    View& page = w.Open(PrefabNames::OpeningPage);
    w.Frame();
    w.Tap(PageWorld::Find(page, "Art/Settings"));
    ASSERT_EQ(w.navigator.dialogs.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(w.navigator.dialogs[0].parameter), PrefabNames::TitlePage);
}

}  // namespace
}  // namespace larkspur::testing
