// The back key through the navigator, on the game's own pages and dialogs: what it does from the
// top of the screen down, and that it says what it did.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "model/GameModel.h"
#include "core/async/TaskScope.h"
#include "save/DataModel.h"
#include "shell/dialogs/MessageDialog.h"
#include "shell/navigation/MainView.h"
#include "shell/view/InputElements.h"
#include "tests/shell/support/ShellWorld.h"

namespace larkspur::testing {
namespace {

using Action = BackKeyResult::Action;

class BackKeyTest : public ::testing::Test {
protected:
    BackKeyTest() { w.Boot(); }

    // An empty `quit` means the system handles quitting, and the title page then answers ForSystem
    // instead of asking. The result is taken straight from the call; the two frames afterwards let
    // dialogs open or close before the test counts them.
    BackKeyResult Back(const std::function<void()>& quit = {}) {
        BackKeyResult result = w.Main().Back(quit);
        w.Frames(2);
        return result;
    }
    size_t Dialogs() { return w.Main().OpenDialogs().size(); }
    // A dialog's task ends only when the dialog is closed, so it is left running in `scope`
    // instead of being awaited. Drop throws the answer away to give a task without a result. Run
    // some frames before expecting the dialog on screen.
    void Open(std::string path) { scope.Spawn(Drop(w.Main().OpenAsync(std::move(path)))); }
    static Task<void> Drop(Task<std::optional<int32_t>> dialog) { co_await std::move(dialog); }
    // Taps the centre of the first element bound to the handler that is interactable. If there is
    // none, FAIL marks the test as failed but returns only from this helper, so the caller goes
    // on.
    void TapHandler(std::string_view handler) {
        for (const auto& e : QueryInputElements(w.Host().Tree()))
            if (e.handler == handler && e.interactable) {
                w.Tap({e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2});
                return;
            }
        FAIL() << "nothing on screen is bound to " << handler;
    }

    // Declared before `scope`, so the scope and the dialog tasks in it are destroyed while the
    // world still exists.
    ShellWorld w{[] {
        ShellWorldOptions o;
        o.advertCloseAfterMs = std::nullopt;  // adverts wait for the player
        return o;
    }()};
    TaskScope scope;
};

TEST_F(BackKeyTest, OnTheTitlePageItAsksToQuitAndTheQuestionKeepsTheKeyUntilAnswered) {
    bool quit = false;
    auto onQuit = [&quit] { quit = true; };
    EXPECT_EQ(Back(onQuit).action, Action::AskedToQuit);
    ASSERT_EQ(Dialogs(), 1u);

    // The second press neither closes the question nor stacks another one on it. `Did()` is empty
    // because nothing was done, and `detail` gives the reason.
    const BackKeyResult again = Back(onQuit);
    EXPECT_EQ(again.action, Action::None);
    EXPECT_EQ(again.Did(), "");
    EXPECT_EQ(again.detail, "MessageDialog waits for an answer");
    ASSERT_EQ(Dialogs(), 1u) << "a question is answered only by one of its options";
    EXPECT_FALSE(quit);

    // The cast relies on the question being the only open dialog, and a MessageDialog, as the
    // checks above have shown. Option 0 is yes.
    static_cast<MessageDialog*>(w.Main().OpenDialogs().back())->OnButtonClicked(0);
    w.Frames(2);
    EXPECT_TRUE(quit) << "yes quits";
}

TEST_F(BackKeyTest, WhereTheSystemOwnsQuittingTheTitlePageLeavesTheKeyToIt) {
    EXPECT_EQ(Back().action, Action::ForSystem);
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(BackKeyTest, TheTopmostDialogClosesAsItsCloseButtonWouldWithTheCloseSound) {
    Open("Prefabs/Dialogs/SettingsDialog");
    Open("Prefabs/Dialogs/InstructionDialog");
    w.Frames(2);
    ASSERT_EQ(Dialogs(), 2u);
    // Drops the sounds made so far, such as those of opening, so that the list compared below
    // holds only what the back key caused.
    w.ClearSounds();

    const BackKeyResult closed = Back();
    EXPECT_EQ(closed.action, Action::ClosedDialog);
    EXPECT_EQ(closed.Did(), "closed InstructionDialog");
    ASSERT_EQ(Dialogs(), 1u);
    EXPECT_EQ(w.Main().OpenDialogs().back()->ClassName(), "SettingsDialog") << "only the top one";
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{"Audios/Common/close"});

    EXPECT_EQ(Back().Did(), "closed SettingsDialog");
    EXPECT_EQ(Dialogs(), 0u);
}

TEST_F(BackKeyTest, AnAdvertOnShowClosesBeforeAnythingBelowIt) {
    Open("Prefabs/Dialogs/SettingsDialog");
    w.Frames(2);
    // Would close by itself were it not for the fixture's option, and then the key would have
    // nothing to close.
    w.presenter.Present(AdOverlay::Create(AdOverlayKind::Interstitial, "interstitial-unit", {}));
    ASSERT_NE(w.presenter.Current(), nullptr);

    // Goes through the host and not the Back helper, which asks the main view directly and so
    // would start below the advert.
    EXPECT_EQ(w.Host().Back().Did(), "closed the advert");
    EXPECT_EQ(w.presenter.Current(), nullptr);
    EXPECT_EQ(Dialogs(), 1u) << "the dialog under the advert stays";
}

TEST_F(BackKeyTest, OnTheGamePageItGoesBackAndWhileInputIsHeldItDoesNothing) {
    {
        // Prepares a game in Zoom01 with one step to go back to. State and direction histories get
        // one entry each to stay in step, and they are saved before the restart. The block ends
        // the use of `saved` there; the data is fetched afresh after booting.
        DataModel& saved = w.Host().Data();
        saved.SetConfirmStartMessage(true);
        saved.SetCurrentState(State::Zoom01);
        saved.StateHistories().push_back(State::Spot01);
        saved.DirectionHistories().push_back(Direction::North);
        saved.SaveHistories();
    }
    w.Restart();  // the title page offers to continue a game it finds at its start
    w.Boot();
    DataModel& data = w.Host().Data();
    TapHandler("OnContinueButtonClicked");
    w.RunUntil([&] { return w.Main().CurrentPagePath() == "Prefabs/Pages/GamePage"; }, 30'000, "the game page");
    w.Settle();
    w.AdvanceMs(2000);

    {
        // The hold lasts as long as this object. The closing brace releases it, so the next press
        // can work.
        const InputHold story = w.Host().Model().HoldInput();
        const BackKeyResult held = Back();
        EXPECT_EQ(held.action, Action::None);
        EXPECT_EQ(held.detail, "input is held (a page change or a story step)");
        EXPECT_EQ(data.CurrentState(), State::Zoom01);
    }

    // Going back takes the one entry off the history: Zoom01 becomes Spot01 and the history is
    // empty, so the press after this finds nowhere to go.
    EXPECT_EQ(Back().action, Action::WentBack);
    w.AdvanceMs(2000);
    EXPECT_EQ(data.CurrentState(), State::Spot01);
    EXPECT_TRUE(data.StateHistories().empty());

    const BackKeyResult nowhere = Back();
    EXPECT_EQ(nowhere.action, Action::None) << "with no history the back button is off";
    EXPECT_EQ(data.CurrentState(), State::Spot01);
}

}  // namespace
}  // namespace larkspur::testing
