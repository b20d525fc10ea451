/*
 * Checks the ways out of the game, which are the review page, the publisher page and sharing,
 * together with the desktop share sheet that uses the clipboard. The central rule is that leaving
 * sets the flag to skip the next interstitial before control passes to the browser or the share
 * sheet. Probes therefore read that flag at the moment they are called, not just afterwards. The
 * system services are recorded fakes, so the tests see the opened addresses and the clipboard text
 * and can make either of them fail.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/native/ClipboardShareSheet.h"
#include "services/NativeService.h"
#include "services/Services.h"
#include "tests/services/ServicesWorld.h"

namespace larkspur::testing {
namespace {

// A share sheet that notes what it was handed and what the world looked like at that moment.
class ProbeShareSheet final : public IShareSheet {
public:
    explicit ProbeShareSheet(AdvertisingService& ads) : ads_(ads) {}
    void Share(std::string_view text, std::string_view link, std::string_view image) override {
        // Everything is noted before the possible throw, so a failing call can be checked as well.
        skipWhenCalled = ads_.IsSkipInterstitial();
        // The views are copied into strings, since what they point to need not outlive the call.
        calls.push_back({std::string(text), std::string(link), std::string(image)});
        if (fail) throw std::runtime_error("the share sheet broke");
    }
    std::vector<std::vector<std::string>> calls;
    // Empty means the sheet was never called, which is not the same as called with the flag off.
    std::optional<bool> skipWhenCalled;
    bool fail = false;

private:
    AdvertisingService& ads_;
};

class NativeServiceTest : public ::testing::Test {
protected:
    NativeServiceTest() {
        DependencyContainer::Instance().Register<NativeService>(native);
        // Captures this, and runs while an address is being opened, so it sees the flag as the
        // browser would find it.
        w.system.onOpenUrl = [this](std::string_view) { skipWhenOpened = w.advertising->IsSkipInterstitial(); };
    }
    // Runs before the members are destroyed, so the container gives up its entry while the service
    // still exists.
    ~NativeServiceTest() override { DependencyContainer::Instance().Unregister<NativeService>(native); }

    ServicesWorld w;
    // Built from the world above it and used by the service below it, so the three have to stay in
    // this order.
    ProbeShareSheet sheet{*w.advertising};
    NativeService native{w.system, sheet};
    std::optional<bool> skipWhenOpened;
};

enum class Way { Review, Publisher, Share };
enum class Outcome { Works, Refused, Throws };

TEST_F(NativeServiceTest, EveryWayOutSkipsTheNextInterstitialBeforeLeaving) {
    native.Initialize();
    for (Way way : {Way::Review, Way::Publisher, Way::Share}) {
        // Three ways and three outcomes make nine cases in one world.
        for (Outcome outcome : {Outcome::Works, Outcome::Refused, Outcome::Throws}) {
            const std::string label = "way " + std::to_string(static_cast<int>(way)) + ", outcome " +
                                      std::to_string(static_cast<int>(outcome));
            // The case before left the flag set. Without clearing it and both probes, a way out
            // that forgot to set it would still pass.
            w.advertising->SetIsSkipInterstitial(false);
            skipWhenOpened.reset();
            sheet.skipWhenCalled.reset();
            w.system.refuseOpen = outcome == Outcome::Refused;
            w.system.throwOnOpen = outcome == Outcome::Throws;
            // A share sheet has no quiet refusal, so Refused and Throws both make it throw.
            sheet.fail = outcome != Outcome::Works;

            bool threw = false;
            try {
                switch (way) {
                    case Way::Review: native.OpenReviewPage(); break;
                    case Way::Publisher: native.OpenPublisherPage(); break;
                    case Way::Share: native.Share("text", "", "/nowhere/image.png"); break;
                }
            } catch (const std::runtime_error&) {
                threw = true;
            }
            const auto& seen = way == Way::Share ? sheet.skipWhenCalled : skipWhenOpened;
            // Comparing with an optional holding true also fails when the probe was never reached.
            EXPECT_EQ(seen, std::optional<bool>(true)) << label;
            EXPECT_TRUE(w.advertising->IsSkipInterstitial()) << label;
            // Opening an address reports nothing back; a broken share sheet reaches the caller.
            EXPECT_EQ(threw, outcome == Outcome::Throws || (way == Way::Share && outcome == Outcome::Refused)) << label;
        }
    }
}

TEST_F(NativeServiceTest, TheStorePagesOpenInTheBrowserOnTheDesktop) {
    // The identifier is worked out in Initialize(); before that there is a placeholder.
    EXPECT_EQ(native.AppId(), "unknown");
    native.Initialize();
    EXPECT_EQ(native.AppId(), "com.example.larkspur");  // from the Android store link
    native.OpenReviewPage();
    native.OpenPublisherPage();
    EXPECT_EQ(w.system.openedUrls,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.larkspur",
                                        std::string(NativeService::PublisherPageUri)}));
    EXPECT_EQ(&Services::Native(), &native);
}

TEST_F(NativeServiceTest, ThePlatformsOwnPackageIdentifierWins) {
    // The third argument takes precedence over the identifier from the store link, so the review
    // address ends in org.example.own.
    NativeService own(w.system, sheet, "org.example.own");
    own.Initialize();
    own.OpenReviewPage();
    EXPECT_EQ(w.system.openedUrls.back(), "https://play.google.com/store/apps/details?id=org.example.own");
}

TEST_F(NativeServiceTest, ShareHandsOverTheThreeStringsInOrder) {
    native.Initialize();
    native.Share("message", "", "/data/image.png");
    ASSERT_EQ(sheet.calls.size(), 1u);
    EXPECT_EQ(sheet.calls[0], (std::vector<std::string>{"message", "", "/data/image.png"}));
}

TEST(StoreUriTest, ThePackageIdentifierOfAStoreLink) {
    EXPECT_EQ(NativeService::PackageIdFromStoreUri("https://play.google.com/store/apps/details?id=com.a.b"), "com.a.b");
    // The identifier is found wherever it stands in the query and ends at the next "&" or "#",
    // here giving "com.a.b" without the "#x".
    EXPECT_EQ(NativeService::PackageIdFromStoreUri("https://play.google.com/store/apps/details?hl=ja&id=com.a.b#x"),
              "com.a.b");
    EXPECT_EQ(NativeService::PackageIdFromStoreUri("market://details?id=com.a.b&hl=en"), "com.a.b");
    // The parameter name has to match as a whole: "pid=3" contains "id=3" but is no identifier.
    EXPECT_EQ(NativeService::PackageIdFromStoreUri("https://example.com/?pid=3"), "");
    EXPECT_EQ(NativeService::PackageIdFromStoreUri(""), "");
}

class ClipboardShareSheetTest : public ::testing::Test {
protected:
    TempDir dir;
    RecordingSystemServices system;
    ClipboardShareSheet sheet{system};
    // Makes the picture on demand, so a test that does not call it has the path without a file.
    // The temporary stream closes the file before the path is returned.
    std::string Picture() {
        const auto path = dir.Path() / "image.png";
        std::ofstream(path, std::ios::binary) << "\x89PNG";
        return path.string();
    }
};

TEST_F(ClipboardShareSheetTest, TheTextGoesOnTheClipboardAndThePictureStays) {
    const auto picture = Picture();
    LogCapture log;
    sheet.Share("Quillmere13 #escape", "", picture);
    EXPECT_EQ(system.clipboard, "Quillmere13 #escape");
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_TRUE(log.Contains("share: text on the clipboard: \"Quillmere13 #escape\""));
    EXPECT_TRUE(log.Contains("share: picture kept at " + picture));

    sheet.Share("text", "https://example.com/game", picture);
    // A link follows the text on a line of its own, and the second share replaces the first on the
    // clipboard.
    EXPECT_EQ(system.clipboard, "text\nhttps://example.com/game");
}

TEST_F(ClipboardShareSheetTest, AMissingPictureOrARefusingClipboardIsAnError) {
    // The same path that Picture() writes to, so this part has to come before the call to it
    // further down.
    const auto missing = (dir.Path() / "image.png").string();
    try {
        sheet.Share("text", "", missing);
        ADD_FAILURE() << "a missing picture was shared";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    // The text is put on the clipboard before the picture is looked for, so it is there despite
    // the error.
    EXPECT_EQ(system.clipboard, "text");

    system.refuseClipboard = true;
    // The picture exists this time, which leaves the clipboard as the cause of the exception.
    EXPECT_THROW(sheet.Share("other", "", Picture()), std::runtime_error);
}

}  // namespace
}  // namespace larkspur::testing
