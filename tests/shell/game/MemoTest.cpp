/*
 * Plays the camera and the memo viewer over a fake room and checks shutter timing, stored memos,
 * selection, preview and sounds. The fixture opens the page once; camera tests then tap its camera
 * button, wait for the shutter and keep or discard the picture, while viewer tests write memos
 * straight into the game data before opening the viewer. Both sides share the memo list and the
 * ring position, which names the slot the next kept picture goes to. The viewer works back from
 * that position to find the newest memo, so the data must be set before it opens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/game/CaptureDialog.h"
#include "shell/game/MemoDialog.h"
#include "shell/game/SceneLayers.h"
#include "shell/view/Button.h"
#include "shell/view/Image.h"
#include "tests/shell/game/GameShellWorld.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing::game {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Eight different scene pictures, one per capture.
const StateImage kViews[] = {StateImage::Spot01_1, StateImage::Spot01_2, StateImage::Spot01_3, StateImage::Spot01_4,
                             StateImage::Spot02_1, StateImage::Spot02_2, StateImage::Spot02_3, StateImage::Spot02_4};

class MemoTest : public ::testing::Test {
protected:
    // The scene and the confirmed start message have to be set before OpenPage, since the page is
    // already showing the room when a test body begins.
    MemoTest() {
        FakeRoom::Reset();
        FakeRoom::scenes[State::Spot01].images = {StateImage::Spot01_1, StateImage::Spot01_1A};
        data.SetConfirmStartMessage(true);
        shell.OpenPage();
        shell.Settle();
    }

    // The path must exist in the page's template, because the result of Find is dereferenced
    // without a check.
    View& PageButton(std::string_view path) { return *shell.page->GetView().Find(path); }

    // Opens the camera from the page and waits for its buttons; true once they show.
    CaptureDialog& OpenCamera() {
        shell.TapView(PageButton("TopBar/Camera"));
        shell.Frame();
        CaptureDialog* dialog = shell.navigator.Top<CaptureDialog>();
        if (!dialog) throw std::runtime_error("no capture dialog");
        // With the camera notice still unseen, the wait covers the 1.3 s shutter and a further
        // second before the notice, about 138 frames. The bound of 400 ends the loop if the
        // buttons never come.
        for (int i = 0; i < 400 && !dialog->UI->ActiveSelf(); ++i) shell.Frame();
        return *dialog;
    }
    // Both buttons lie under "UI", which stays inactive until the shutter is done, so the tap has
    // to come after OpenCamera's wait.
    void Capture(bool keep) {
        CaptureDialog& dialog = OpenCamera();
        shell.TapView(*dialog.GetView().Find(keep ? "UI/Keep" : "UI/Discard"));
        shell.Frame();
    }
    MemoDialog& OpenMemos() {
        // Opened by path and not through the page's memo button, which is disabled while there are
        // no memos; the empty viewer can be tested this way.
        shell.OpenDialog("Prefabs/Dialogs/MemoDialog");
        shell.Frame();
        MemoDialog* dialog = shell.navigator.Top<MemoDialog>();
        if (!dialog) throw std::runtime_error("no memo dialog");
        return *dialog;
    }
    // Gives six texture paths, the three back slots and then the three front ones. Padded yields
    // its paths in the same order, so the two lists can be compared entry by entry.
    std::vector<std::string> Preview(MemoDialog& dialog) const {
        std::vector<std::string> out;
        for (View* material : {dialog.backMaterial, dialog.frontMaterial})
            for (size_t i = 0; i < 3; ++i) out.push_back(SceneLayers::Slot(*material, i).TexturePath());
        return out;
    }
    static std::vector<std::string> Padded(const Memo& memo) {
        std::vector<std::string> out;
        for (auto image : SceneLayers::Compose(memo)) out.push_back(ResourceProvider::StateImagePath(image));
        return out;
    }

    GameShellWorld shell;
    DataModel& data = *shell.world.data;
};

// --- the camera -----------------------------------------------------------------------------

TEST_F(MemoTest, TheShutterClosesHoldsAndOpensFrameByFrameBeforeTheButtonsShow) {
    // With the notice marked as seen, the buttons are due as soon as the shutter has opened, with
    // no message in between.
    data.SetSeeCameraInstruction(true);
    shell.ClearSounds();
    shell.TapView(PageButton("TopBar/Camera"));  // the dialog opens and starts in this frame
    CaptureDialog& dialog = *shell.navigator.Top<CaptureDialog>();
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/camera"));

    struct Sample {
        int64_t atMs;
        float scale;
    };
    std::vector<Sample> samples;
    bool buttonsHidden = true;
    // A sample is taken before each frame is run, so the first one catches the shutter at scale 0.
    // The whole movement needs about 78 samples; the limit of 200 stops a shutter that never ends.
    while (dialog.Animation->ActiveSelf() && samples.size() < 200) {
        // The two halves must move alike and change in height alone; their width stays at 1.
        EXPECT_EQ(dialog.top->Scale(), dialog.bottom->Scale());
        EXPECT_FLOAT_EQ(dialog.top->Scale().x, 1);
        samples.push_back({shell.NowMs(), dialog.top->Scale().y});
        buttonsHidden = buttonsHidden && !dialog.UI->ActiveSelf();
        shell.Frame();
    }
    EXPECT_TRUE(buttonsHidden);
    EXPECT_TRUE(dialog.UI->ActiveSelf());  // straight after: the notice was seen before
    EXPECT_EQ(dialog.top->Scale().y, 0);

    // Closing: from nothing up to whole, one step a frame, over 0.12 s.
    const auto whole = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.scale == 1; });
    ASSERT_NE(whole, samples.end());
    const auto closing = static_cast<size_t>(whole - samples.begin());
    // Frames 0 to 7 fall within 0.12 s, as 7/60 is about 0.117. Frame 8, at about 0.133, is the
    // first to be whole, so its index equals the number of closing samples.
    EXPECT_EQ(closing, 8u);  // t = 0, 1/60, ... below 0.12
    EXPECT_EQ(samples.front().scale, 0);
    for (size_t i = 1; i < closing; ++i) EXPECT_GT(samples[i].scale, samples[i - 1].scale);
    // Held shut for a second, then opening over 0.18 s.
    const auto opening = std::find_if(whole, samples.end(), [](const Sample& s) { return s.scale < 1; });
    ASSERT_NE(opening, samples.end());
    // Measured from the first whole sample to the last one before opening. The allowance of 20 ms
    // is slightly more than one frame.
    EXPECT_NEAR(static_cast<double>((opening - 1)->atMs - whole->atMs), 1000, 20);
    const auto opened = static_cast<size_t>(samples.end() - opening);
    // After k frames 0.18 - k/60 s remain, which is positive up to k = 10, where about 0.013 is
    // left. A sample still at full scale counts as held, so counting starts at k = 1.
    EXPECT_EQ(opened, 10u);  // t = 0.18 - 1/60, ... above 0
    for (auto it = opening + 1; it != samples.end(); ++it) EXPECT_LT(it->scale, (it - 1)->scale);
}

TEST_F(MemoTest, TheCameraNoticeComesOnceASecondAfterTheFirstShutter) {
    // The notice must stay open, or the buttons could not be caught waiting for it.
    shell.navigator.holdStandIns = true;
    shell.TapView(PageButton("TopBar/Camera"));
    shell.Frame();
    CaptureDialog& dialog = *shell.navigator.Top<CaptureDialog>();
    while (dialog.Animation->ActiveSelf()) shell.Frame();
    const int64_t open = shell.NowMs();
    // Runs a little past the one-second delay, so the message has come; its own time stamp then
    // gives the exact moment.
    shell.AdvanceMs(1100);
    ASSERT_THAT(shell.navigator.MessageKeys(), ElementsAre(LocalizeResource::CameraInstruction));
    EXPECT_NEAR(static_cast<double>(shell.navigator.messages[0].atMs - open), 1000, 20);
    EXPECT_FALSE(dialog.UI->ActiveSelf());  // the buttons wait for the notice
    shell.navigator.CloseStandIn();
    shell.Frame();
    EXPECT_TRUE(dialog.UI->ActiveSelf());
    EXPECT_TRUE(data.SeeCameraInstruction());

    // The first camera has to be closed before the page's button can open a second one, whose run
    // must add no further message.
    shell.TapView(*dialog.GetView().Find("UI/Discard"));
    shell.Frame();
    Capture(true);
    EXPECT_EQ(shell.navigator.messages.size(), 1u);
}

TEST_F(MemoTest, KeptPicturesFormARingOfSevenTheEighthOverwritingTheOldest) {
    data.SetSeeCameraInstruction(true);
    EXPECT_FALSE(shell.page->memoButton->Interactable());
    std::vector<Memo> expected;
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // The main picture changes before each capture, so every memo differs and a write to the
        // wrong slot shows in the comparison.
        FakeRoom::scenes[State::Spot01].images = {kViews[i], StateImage::Spot01_1A};
        Capture(true);
        EXPECT_TRUE(shell.page->memoButton->Interactable());
        const Memo memo{kViews[i], StateImage::Spot01_1A};
        // The list grows up to seven entries; the eighth picture replaces entry 0 in place, and
        // the others keep their positions.
        if (i < 7)
            expected.push_back(memo);
        else
            expected[0] = memo;
        EXPECT_EQ(data.Memos(), expected);
        // The position is that of the next write: it goes back to 0 after the seventh picture and
        // stands at 1 after the eighth, which went into slot 0.
        EXPECT_EQ(data.MemoIndex(), static_cast<int32_t>((i + 1) % 7));
    }
    // Kept in the saved game.
    data.Load();
    EXPECT_EQ(data.Memos(), expected);
    EXPECT_EQ(data.MemoIndex(), 1);
    // The camera closes without the navigator's close sound: the keep button clicks.
    const auto heard = shell.SoundPaths();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Audios/Common/close"), 0);
}

TEST_F(MemoTest, DiscardingKeepsNothingAndSoundsTheCloseOnce) {
    data.SetSeeCameraInstruction(true);
    CaptureDialog& dialog = OpenCamera();
    // Cleared after the shutter has finished, so its camera sound does not count in the exact
    // match below.
    shell.ClearSounds();
    shell.TapView(*dialog.GetView().Find("UI/Discard"));
    shell.Frames(2);
    EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/close"));
    EXPECT_TRUE(data.Memos().empty());
    EXPECT_EQ(shell.navigator.Top<CaptureDialog>(), nullptr);
    EXPECT_FALSE(shell.page->memoButton->Interactable());
}

// --- the memo viewer ------------------------------------------------------------------------

TEST_F(MemoTest, TheViewerOpensOnTheNewestMemoAndNeverReadsPastTheStoredOnes) {
    // Pairs a number of stored memos and a ring position with the index the viewer must select
    // first; -1 means that nothing is selected.
    struct Case {
        size_t count;
        int32_t memoIndex;
        int32_t first;
    };
    // The newest memo sits one before the ring position: 1 gives 0, and 0 wraps round to 6 when
    // seven are stored. With two memos, position 5 would give 4, which is past the end, so index 1
    // is taken.
    const Case cases[] = {
        {1, 1, 0}, {7, 1, 0}, {7, 0, 6}, {3, 3, 2},
        // A ring position a new game left behind: the newest stored memo is the last one.
        {2, 5, 1}, {2, 0, 1}, {0, 4, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{static_cast<int>(c.count), c.memoIndex}));
        std::vector<Memo> memos;
        for (size_t i = 0; i < c.count; ++i) memos.push_back({kViews[i], StateImage::Spot02_4A, StateImage::Spot02_4B});
        // List and position are set separately, which allows pairs that plain capturing from an
        // empty game would not produce.
        data.SetMemos(memos);
        data.SetMemoIndex(c.memoIndex);
        // Also removes the sound of closing the viewer in the round before, so a single knock is
        // expected in each round.
        shell.ClearSounds();

        MemoDialog& dialog = OpenMemos();
        EXPECT_EQ(dialog.SelectedIndex(), c.first);
        ASSERT_EQ(dialog.items.size(), 7u);
        for (size_t i = 0; i < dialog.items.size(); ++i) {
            EXPECT_EQ(dialog.items[i]->IsExists(), i < c.count) << i;
            EXPECT_EQ(dialog.items[i]->IsSelected(), static_cast<int32_t>(i) == c.first) << i;
        }
        // Three pictures fill the back; the front shows the transparent picture.
        EXPECT_EQ(Preview(dialog), Padded(c.first < 0 ? Memo{} : memos[static_cast<size_t>(c.first)]));
        EXPECT_THAT(shell.SoundPaths(), ElementsAre("Audios/Common/knock"));
        // Looking at memos must not move the ring position, or the next kept picture would
        // overwrite the wrong one.
        EXPECT_EQ(data.MemoIndex(), c.memoIndex);  // left as it was

        // Each round closes its viewer and runs a frame, so that the next case opens a new one
        // built from its own data.
        dialog.OnCloseButtonClicked();
        shell.Frame();
    }
}

TEST_F(MemoTest, SelectingAMemoMovesTheHighlightAndThePreviewQuietly) {
    std::vector<Memo> memos{{kViews[0]}, {kViews[1], StateImage::Spot01_2A}, {kViews[2]}};
    data.SetMemos(memos);
    // Position 3 with three memos selects index 2, so the tap on index 1 below is a real change.
    data.SetMemoIndex(3);
    MemoDialog& dialog = OpenMemos();
    ASSERT_EQ(dialog.SelectedIndex(), 2);
    EXPECT_EQ(dialog.items[0]->thumbnail->TexturePath(), ResourceProvider::StateImagePath(kViews[0]));
    shell.ClearSounds();

    shell.TapView(*dialog.items[1]->button);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    EXPECT_THAT(std::vector<bool>({dialog.items[0]->IsSelected(), dialog.items[1]->IsSelected(),
                                   dialog.items[2]->IsSelected()}),
                ElementsAre(false, true, false));
    EXPECT_EQ(Preview(dialog), Padded(memos[1]));
    // A change of selection makes no sound, unlike opening the viewer, which knocks.
    EXPECT_TRUE(shell.SoundPaths().empty());
    EXPECT_TRUE(shell.page->IsInteractable());

    // A slot without a memo has no button to tap, and an index past the memos is refused.
    shell.TapView(dialog.items[5]->GetView());
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    // Created after the tap on the empty slot, so the one error expected below belongs to the
    // direct call.
    LogCapture log;
    // Calls the handler directly, past the missing button, to reach its own range check: index 5
    // with three memos must log an error and leave the selection at 1.
    dialog.OnSelectButtonClicked(5);
    EXPECT_EQ(dialog.SelectedIndex(), 1);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_THAT(log.errors[0], HasSubstr("no memo 5 of 3"));
}

}  // namespace
}  // namespace larkspur::testing::game
