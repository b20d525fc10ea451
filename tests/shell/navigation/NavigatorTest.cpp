/*
 * Boots a whole shell around small test pages and dialogs and checks page changes, dialogs, input
 * holds, the loading indicator and pausing frame by frame. The templates given to the world name
 * behaviours that write what happens to them into one shared journal. A test acts through the main
 * view or by tapping a view, lets frames run, then compares the journal, the adverts presented and
 * the sounds played. The journal outlives a single test, so it has to be emptied before a world's
 * events are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "assets/SoundMixer.h"
#include "model/GameModel.h"
#include "core/async/TaskScope.h"
#include "services/AdvertisingService.h"
#include "shell/dialogs/MessageRequest.h"
#include "shell/navigation/MainView.h"
#include "shell/view/Lifecycle.h"
#include "tests/shell/support/ShellWorld.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the test pages and dialogs saw, in order.
std::vector<std::string>& Journal() {
    // Built on first use and kept for the whole run of the program, so lines left by one test are
    // still there for the next unless it clears them.
    static std::vector<std::string> journal;
    return journal;
}

// The pointer form of any_cast gives null on a type mismatch instead of throwing. An empty any
// becomes "none" and a value of another type, even a string literal, becomes "?", which is why
// tests wrap their parameters in std::string.
std::string ParameterText(const std::any& p) {
    if (const auto* s = std::any_cast<std::string>(&p)) return *s;
    return p.has_value() ? "?" : "none";
}

class TestPage : public NavigatableBase {
public:
    // The name has to match the "handler" entry in the JSON from Page, since that is how the
    // button finds the method.
    static void Describe(ClassBuilder<TestPage>& c) { c.Handler("OnPageButton", &TestPage::OnPageButton); }
    void OnPageButton() { Journal().push_back(GetView().Name() + " clicked"); }

protected:
    // Runs while the page is being made, so the line records whether the cover was up at that
    // moment; by the time a test looks, the cover may have moved.
    void Awake() override {
        auto& main = *CachedService<MainView>();
        Journal().push_back(GetView().Name() + " awake with " + ParameterText(Parameter()) +
                            (main.transition->IsCovering() ? ", covered" : ", uncovered"));
    }
    void OnDestroy() override { Journal().push_back(GetView().Name() + " destroyed"); }
};

class TestDialog : public DialogBase {
public:
    static void Describe(ClassBuilder<TestDialog>& c) { c.Handler("OnCloseButton", &TestDialog::OnCloseButton); }
    void OnCloseButton(int32_t value) { CloseWith(value); }
    // No frame passes between the two calls, so the second reaches a dialog that has already been
    // told to close.
    void CloseTwice() {
        CloseWith(1);
        CloseWith(2);
    }
    void CloseWithNothing() { CloseWith(std::nullopt); }
};

// Differs from TestDialog only by the marker interface, so a difference in the close sound comes
// from that. Describe is written again because the inherited one takes a builder for TestDialog,
// not for this class.
class SilentDialog final : public TestDialog, public ISupressCloseSoundDialog {
public:
    static void Describe(ClassBuilder<SilentDialog>& c) { c.Handler("OnCloseButton", &TestDialog::OnCloseButton); }
};

// Stands in for the message dialog, to see what the navigator hands it.
class RequestDialog final : public DialogBase, public ISupressCloseSoundDialog {
protected:
    void Awake() override {
        const auto& request = std::any_cast<const MessageRequest&>(Parameter());
        Journal().push_back("message '" + request.Message() + "' with " +
                            std::to_string(request.OptionLabels().size()) + " options, sub '" + request.SubMessage() +
                            "'");
    }
};

// The button is centred in the page, at the same spot as the Close button of Dialog, so with a
// dialog open a tap there shows which of the two takes it.
std::string Page(const std::string& name) {
    return R"({ "name": ")" + name + R"(", "behaviours": [ { "class": "TestPage" } ],
      "children": [ { "name": "Button", "rect": { "anchor": [0.5, 0.5], "size": [200, 100] },
                      "image": { "color": "#FFFFFFFF" }, "button": { "handler": "OnPageButton" } } ] })";
}
// The root image catches touches, so taps beside the Close button don't fall through to the page.
std::string Dialog(const std::string& name, const std::string& cls) {
    const std::string close = R"({ "name": "Close", "rect": { "anchor": [0.5, 0.5], "size": [100, 100] },
        "image": { "color": "#FFFFFFFF" }, "button": { "handler": "OnCloseButton", "argument": 7 } })";
    return R"({ "name": ")" + name + R"(", "image": { "color": "#00000080", "catchesTouches": true },)" +
           R"( "behaviours": [ { "class": ")" + cls + R"(" } ], "children": [ )" + close + " ] }";
}

ShellWorldOptions NavigatorOptions() {
    ShellWorldOptions o;
    o.registerBehaviours = [](BehaviourRegistry& r) {
        r.Register<TestPage>("TestPage");
        r.Register<TestDialog>("TestDialog");
        r.Register<SilentDialog>("SilentDialog");
        r.Register<RequestDialog>("RequestDialog");
    };
    // The start-up's first page is a test page too.
    o.templates = {
        {"Prefabs/Pages/TitlePage", Page("Title")},
        {"Tests/PageA", Page("PageA")},
        {"Tests/PageB", Page("PageB")},
        {"Tests/Dialog", Dialog("Dialog", "TestDialog")},
        {"Tests/Silent", Dialog("Silent", "SilentDialog")},
        {"Prefabs/Dialogs/MessageDialog", R"({ "name": "Message", "behaviours": [ { "class": "RequestDialog" } ] })"}};
    return o;
}

class NavigatorTest : public ::testing::Test {
protected:
    // Booting already makes the first page, which writes "Title awake with none, covered". The
    // first clear drops leftovers of an earlier test, the second drops that line, and clearing the
    // sounds lets CloseSounds count from zero.
    NavigatorTest() {
        Journal().clear();
        w.Boot();
        Journal().clear();
        w.ClearSounds();
    }
    ~NavigatorTest() override { Journal().clear(); }

    MainView& Main() { return w.Main(); }
    View& PageButton() { return *Main().CurrentPageView()->Find("Button"); }
    int CloseSounds() {
        int n = 0;
        for (const auto& s : w.Sounds()) n += s == "Audios/Common/close";
        return n;
    }
    // Opens a dialog; its result lands in `result` once it closes.
    void Open(const std::string& path, std::optional<std::optional<int32_t>>& result, std::any parameter = {}) {
        // The lambda captures nothing, because a coroutine keeps its parameters but not the lambda
        // object, which is gone at the end of this statement. The result is held by reference, so
        // the caller's variable has to live until the dialog closes. The outer optional stays
        // empty while the dialog is open; the inner one is empty when it closed without a value.
        scope.Spawn([](Task<std::optional<int32_t>> t, std::optional<std::optional<int32_t>>& out) -> Task<void> {
            out = co_await std::move(t);
        }(Main().OpenAsync(path, std::move(parameter)), result));
    }
    // Waits until an interstitial could be shown, so a page change is free to ask for one.
    void LetAnInterstitialLoad() {
        w.AdvanceMs(3000);
        ASSERT_TRUE(Services::Advertising().Initialized());
    }

    // Declared before the scope, so the scope and its tasks are destroyed first, while the world
    // they wait on still exists.
    ShellWorld w{NavigatorOptions()};
    TaskScope scope;
};

// One game at a time: this one boots its own.
TEST(NavigatorFirstPage, TheStartUpsFirstPageIsShownUnderTheCoverWithoutAnAdvert) {
    Journal().clear();
    ShellWorld w(NavigatorOptions());
    w.Boot();
    EXPECT_THAT(Journal(), ElementsAre("Title awake with none, covered"));
    EXPECT_EQ(w.Main().CurrentPagePath(), "Prefabs/Pages/TitlePage");
    EXPECT_TRUE(w.presenter.presented.empty());
    EXPECT_TRUE(w.Main().IsInteractable());
    EXPECT_FALSE(w.Main().transition->IsCovering());
    Journal().clear();
}

TEST_F(NavigatorTest, WithNoPageTheNewOneIsMadeAtOnceEvenWhenAnAdvertIsAskedFor) {
    LetAnInterstitialLoad();
    Main().CurrentPageView()->Destroy();
    // Lets the destruction finish; its "Title destroyed" line is then cleared, so that only the
    // new page's line is left to compare.
    w.Frame();
    Journal().clear();
    Main().NavigateTo("Tests/PageA", std::string("first"), true, true);
    EXPECT_EQ(Main().CurrentPagePath(), "Tests/PageA") << "no frame waited";
    EXPECT_THAT(Journal(), ElementsAre("PageA awake with first, covered"));
    w.Settle();
    EXPECT_TRUE(w.presenter.presented.empty());

    // The next change may show one.
    Main().NavigateTo("Tests/PageB", {}, true, true);
    w.Settle();
    EXPECT_THAT(w.presenter.presented, ElementsAre(AdOverlayKind::Interstitial));
}

TEST_F(NavigatorTest, APageChangeCoversShowsTheAdvertThenUncoversTheNewPage) {
    LetAnInterstitialLoad();
    Main().NavigateTo("Tests/PageA", std::string("a"), true, true);
    EXPECT_TRUE(Main().IsInteractable()) << "nothing happens before the next frame";
    w.Frame();
    EXPECT_FALSE(Main().IsInteractable());
    EXPECT_TRUE(Main().transition->IsCovering());

    // The cover rises over 0.4 s; the old page goes once it is up.
    int frames = 1;
    while (Journal().empty() && frames < 100) {
        EXPECT_FALSE(Main().IsInteractable());
        w.Frame();
        ++frames;
    }
    // The frame that began the change is counted as 1, and 0.4 s at 60 frames a second takes 24
    // more: 1 + 24 = 25. The old page is destroyed only once the cover is opaque.
    EXPECT_EQ(frames, 25);
    EXPECT_THAT(Journal(), ElementsAre("Title destroyed"));
    EXPECT_FLOAT_EQ(Main().transition->Opacity(), 1);
    w.Frame();
    ASSERT_NE(w.presenter.Current(), nullptr) << "the advert is up between the pages";
    // The old page is gone and the new one not made yet, so code running while the advert is up
    // can't rely on a current page.
    EXPECT_EQ(Main().Current(), nullptr);

    // The advert closes itself after a second; a frame later the new page is there, covered.
    w.RunUntil([&] { return Journal().size() == 2; }, 3000, "the new page");
    EXPECT_EQ(w.presenter.Current(), nullptr);
    EXPECT_EQ(Journal().back(), "PageA awake with a, covered");
    EXPECT_FALSE(Main().IsInteractable());
    frames = 0;
    while (Main().transition->IsCovering() && frames < 100) {
        w.Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 24);
    EXPECT_TRUE(Main().IsInteractable()) << "input comes back with the page";
    EXPECT_EQ(Main().RunningNavigations(), 0u);
}

TEST_F(NavigatorTest, WithoutAFadeThePageSwapsAfterOneFrameAndTheCoverStaysDown) {
    Main().NavigateTo("Tests/PageB", std::string("b"), false, false);
    w.Frame();
    // Both lines come from a single frame, and their order matters: the old page goes before the
    // new one wakes, so the two don't overlap.
    EXPECT_THAT(Journal(), ElementsAre("Title destroyed", "PageB awake with b, uncovered"));
    EXPECT_EQ(Main().CurrentPagePath(), "Tests/PageB");
    EXPECT_TRUE(Main().IsInteractable());
    EXPECT_FALSE(Main().transition->IsCovering());
    EXPECT_EQ(Main().RunningNavigations(), 0u);
    w.TapView(PageButton());
    EXPECT_EQ(Journal().back(), "PageB clicked");
}

TEST_F(NavigatorTest, DialogsStackAndEachReturnsItsOwnResult) {
    std::optional<std::optional<int32_t>> first, second;
    Open("Tests/Dialog", first, std::string("one"));
    Open("Tests/Silent", second);
    auto open = Main().OpenDialogs();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_LT(open[0]->GetView().SiblingIndex(), open[1]->GetView().SiblingIndex()) << "the later one on top";
    EXPECT_GT(open[0]->GetView().SiblingIndex(), Main().CurrentPageView()->SiblingIndex()) << "above the page";
    EXPECT_EQ(ParameterText(open[0]->Parameter()), "one");
    EXPECT_TRUE(Main().IsInteractable()) << "a dialog neither fades nor blocks";
    EXPECT_FALSE(Main().transition->IsCovering());

    // A tap in the middle hits the top dialog's close button.
    w.TapView(*open[1]->GetView().Find("Close"));
    w.Frame();
    ASSERT_TRUE(second.has_value());
    // The 7 is the argument of the Close button in the template. The lower dialog's result stays
    // empty, so the answer reaches only the caller that opened this dialog.
    EXPECT_EQ(*second, 7);
    EXPECT_FALSE(first.has_value());
    ASSERT_EQ(Main().OpenDialogs().size(), 1u);
    EXPECT_EQ(CloseSounds(), 0) << "this one closes silently";

    static_cast<TestDialog*>(Main().OpenDialogs()[0])->CloseWithNothing();
    w.Frame();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, std::nullopt);
    EXPECT_TRUE(Main().OpenDialogs().empty());
    EXPECT_EQ(CloseSounds(), 1) << "every other dialog plays the close sound";
}

TEST_F(NavigatorTest, ADialogClosedTwiceAnswersWithTheFirstValueOnce) {
    std::optional<std::optional<int32_t>> result;
    Open("Tests/Dialog", result);
    auto* dialog = static_cast<TestDialog*>(Main().OpenDialogs().at(0));
    dialog->CloseTwice();
    w.Frame();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 1);
    EXPECT_EQ(CloseSounds(), 1);
    // Gives a second close that was only delayed the time to take effect, so that it would show in
    // the two checks below.
    w.Frames(2);
    EXPECT_TRUE(Main().OpenDialogs().empty());
    EXPECT_EQ(Main().CurrentPageView()->Name(), "Title") << "the page under it stays";
}

TEST_F(NavigatorTest, TheMessageDialogGetsARequestInTheCurrentLanguage) {
    std::optional<std::optional<int32_t>> result;
    // RequestDialog doesn't close itself, so both tasks are still waiting when the test ends; only
    // what the dialog saw on waking is checked.
    scope.Spawn([](Task<std::optional<int32_t>> t) -> Task<void> {
        co_await std::move(t);
    }(Main().OpenMessageAsync(LocalizeResource::MovieAdInstruction, {LocalizeResource::Yes, LocalizeResource::No},
                                                   "sub")));
    scope.Spawn([](Task<std::optional<int32_t>> t) -> Task<void> {
        co_await std::move(t);
    }(Main().OpenMessageAsync(std::string("plain words"))));
    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0], "message '" + w.Host().Resources().LocalizedText(LocalizeResource::MovieAdInstruction) +
                                "' with 2 options, sub 'sub'");
    EXPECT_EQ(Journal()[1], "message 'plain words' with 0 options, sub ''");
}

TEST_F(NavigatorTest, AMissingTemplateIsAnErrorThatLeavesInputOn) {
    Main().NavigateTo("Prefabs/Pages/NoSuchPage", {}, true, false);
    w.Settle();
    EXPECT_TRUE(Main().IsInteractable());
    EXPECT_FALSE(Main().transition->IsCovering()) << "the cover does not stay up over nothing";
    EXPECT_EQ(Main().LastRequestedPage(), "Prefabs/Pages/NoSuchPage");
    bool said = false;
    for (const auto& e : w.log.errors) said = said || e.find("Prefabs/Pages/NoSuchPage") != std::string::npos;
    EXPECT_TRUE(said);

    std::optional<std::string> failure;
    // A page change logs the missing template, while opening a dialog hands the error to the
    // awaiting caller as std::out_of_range, so it is caught inside the coroutine, around the
    // co_await.
    scope.Spawn([](Task<std::optional<int32_t>> t, std::optional<std::string>& out) -> Task<void> {
        try {
            co_await std::move(t);
        } catch (const std::out_of_range& e) {
            out = e.what();
        }
    }(Main().OpenAsync("Prefabs/Dialogs/NoSuchDialog"), failure));
    w.Frame();
    ASSERT_TRUE(failure.has_value());
    EXPECT_THAT(*failure, HasSubstr("Prefabs/Dialogs/NoSuchDialog"));
}

TEST_F(NavigatorTest, TheModelSwitchesAllInput) {
    {
        // The hold ends with this block, which is what switches input on again for the second tap.
        const InputHold hold = w.Host().Model().HoldInput();
        EXPECT_FALSE(Main().IsInteractable());
        w.TapView(PageButton());
        EXPECT_TRUE(Journal().empty());
    }
    w.TapView(PageButton());
    EXPECT_THAT(Journal(), ElementsAre("Title clicked"));
}

// One count for the game and the page changes: neither gives back input the other still holds.
TEST_F(NavigatorTest, APageChangeGivesBackNoInputTheGameStillHolds) {
    InputHold story = w.Host().Model().HoldInput();
    Main().NavigateTo("Tests/PageB", std::string("b"), false, false);
    w.Settle();
    EXPECT_EQ(Main().CurrentPagePath(), "Tests/PageB");
    // The page change is over and has returned its own share, yet the story's hold remains; input
    // comes on only when that is released as well.
    EXPECT_FALSE(Main().IsInteractable());
    story.Release();
    EXPECT_TRUE(Main().IsInteractable());
}

TEST_F(NavigatorTest, AHoldHandedToAPageChangeKeepsInputOffUntilTheNewPageIsUp) {
    // The temporary hold is moved into the call and kept by the pending change. Without it input
    // would stay on until the next frame, as the test of the covered page change shows.
    Main().NavigateTo("Tests/PageB", std::string("b"), false, false, w.Host().Model().HoldInput());
    EXPECT_FALSE(Main().IsInteractable()) << "no frame lets a tap in before the change begins";
    w.Frame();
    EXPECT_THAT(Journal(), ElementsAre("Title destroyed", "PageB awake with b, uncovered"));
    EXPECT_TRUE(Main().IsInteractable()) << "input comes back with the page";
}

// A story step holds the game's input while it shows its line: the line must still close.
TEST_F(NavigatorTest, ADialogTakesItsTapWhileTheModelHoldsInput) {
    std::optional<std::optional<int32_t>> result;
    const InputHold hold = w.Host().Model().HoldInput();
    Open("Tests/Silent", result);
    w.TapView(*Main().OpenDialogs()[0]->GetView().Find("Close"));
    w.Frame();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 7);
    // The dialog is gone by now, so this tap is aimed at the page itself, which the hold still
    // keeps off.
    w.TapView(PageButton());
    EXPECT_TRUE(Journal().empty()) << "the page below stays off";
}

TEST_F(NavigatorTest, TheLoadingIndicatorCoversEverythingAndTurns) {
    Main().SetIsLoading(true);
    EXPECT_TRUE(Main().IsLoading());
    const float before = Main().loadingPaw->Rotation();
    w.Frames(10);
    EXPECT_GT(Main().loadingPaw->Rotation(), before) << "the paws walk round";
    EXPECT_TRUE(w.Host().HasPendingWork()) << "the frame loop keeps going while it turns";
    w.TapView(PageButton());
    EXPECT_TRUE(Journal().empty()) << "nothing below takes a touch";
    Main().SetIsLoading(false);
    EXPECT_FALSE(Main().IsLoading());
    w.TapView(PageButton());
    EXPECT_THAT(Journal(), ElementsAre("Title clicked"));
}

TEST_F(NavigatorTest, GoingToTheBackgroundAndBackPausesAndResumesTheModelOnce) {
    int paused = 0, resumed = 0;
    // Separate counters show both a signal sent twice and one sent in the wrong direction. The
    // subscriptions are kept in variables so that they last through both switches.
    auto a = w.Host().Model().Paused().Subscribe([&](const bool&) { ++paused; });
    auto b = w.Host().Model().Resumed().Subscribe([&](const bool&) { ++resumed; });
    w.Host().SetApplicationPaused(true);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(w.Host().Sound().IsPaused()) << "music and effects hold still while away";
    w.Host().SetApplicationPaused(false);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(w.Host().Sound().IsPaused());
}

}  // namespace
}  // namespace larkspur::testing
