// The review and other-apps buttons of the title and ending pages, and where the game's own
// pages (the privacy policy) are opened.
#include <gtest/gtest.h>

#include "core/names/PrefabNames.h"
#include "core/StringFormat.h"
#include "shell/pages/PageActions.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

// One button on one page. The button is a path below the page's view, and review decides both the
// address expected to open and the suffix of the case's name.
struct StoreCase {
    std::string_view page;
    const char* button;
    bool review;
};

class StoreButtonsTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreButtonsTest, BothLogOtherAppsSkipTheNextInterstitialAndOpenTheStore) {
    const auto& c = GetParam();
    PageWorld w;
    View& page = w.Open(c.page);
    w.Frame();
    w.Tap(PageWorld::Find(page, c.button));
    // The review button logs the same event as the other-apps button, so the log can't tell the
    // two apart; only the opened address does.
    EXPECT_EQ(w.analyticsSdk.events, std::vector<std::string>{"other_apps"});
    EXPECT_EQ(w.analyticsSdk.parameterCounts, std::vector<size_t>{0});
    EXPECT_TRUE(w.advertising->IsSkipInterstitial());
    // The review address is built from the application id, while the publisher page is one fixed
    // address.
    const std::string expected = c.review ? Format(NativeService::ReviewUriFormat, "com.example.larkspur")
                                          : std::string(NativeService::PublisherPageUri);
    EXPECT_EQ(w.system.openedUrls, std::vector<std::string>{expected});
}

INSTANTIATE_TEST_SUITE_P(Pages, StoreButtonsTest,
                         ::testing::Values(StoreCase{PrefabNames::TitlePage, "Art/Review", true},
                                           StoreCase{PrefabNames::TitlePage, "Art/OtherApps", false},
                                           StoreCase{PrefabNames::EndingPage, "Art/Review", true},
                                           StoreCase{PrefabNames::EndingPage, "Art/OtherApps", false}),
                         [](const auto& info) {
                             // Keeps what follows the last slash, since gtest takes no slash in a
                             // case name: a path ending in /TitlePage with review set gives
                             // TitlePageReview. Without a slash, npos + 1 wraps to 0 and the whole
                             // name stays.
                             const std::string_view page = info.param.page;
                             return std::string(page.substr(page.rfind('/') + 1)) +
                                    (info.param.review ? "Review" : "OtherApps");
                         });

// The texts name the policy by a path beside the assets; a phone build gives a web address.
TEST(DocumentAddressTest, RelativePathsAreReadAgainstTheBaseAndFullAddressesStay) {
    struct Case {
        std::string_view address, base, expected;
    };
    // Joining leaves one slash between the two parts, whether neither of them brings one or both
    // do. An address with its own scheme ignores the base, and an empty address or an empty base
    // gives an empty result.
    const Case cases[] = {
        {"Docs/privacy-en.html", "file:///opt/larkspur/assets/", "file:///opt/larkspur/assets/Docs/privacy-en.html"},
        {"Docs/privacy-ja.html", "https://example.com/larkspur", "https://example.com/larkspur/Docs/privacy-ja.html"},
        {"/Docs/privacy-en.html", "file:///a/", "file:///a/Docs/privacy-en.html"},
        {"https://example.com/p.html", "file:///a/", "https://example.com/p.html"},
        {"Docs/privacy-en.html", "", ""},  // nowhere to place it: the caller says so
        {"", "file:///a/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageActions::DocumentAddress(c.address, c.base), c.expected) << c.address << " on " << c.base;
}

}  // namespace
}  // namespace larkspur::testing
