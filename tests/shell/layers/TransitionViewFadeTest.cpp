/*
 * Checks a full-screen cover that fades in with HideAsync, which hides the scene, and out with
 * ShowAsync, which shows it again. The cover is built from a JSON template over a button, so
 * clicks tell whether it takes the touches. RunFrames drives a fade one frame at a time and
 * reports how many frames it took and the opacity before each. Colour and duration are also set
 * through TransitionExtensions, which must leave other kinds of transition untouched.
 */
#include "shell/layers/TransitionViewFade.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/view/TemplateLibrary.h"
#include "tests/shell/support/MemoryAssets.h"
#include "tests/shell/view/ViewTestSupport.h"
#include "tests/support/Doubles.h"

namespace larkspur::testing {
namespace {

constexpr const char* kCover = R"({
  "name": "Transition", "active": false,
  "image": { "color": "#101010FF" },
  "group": { "alpha": 0 },
  "behaviours": [ { "class": "TransitionViewFade", "fields": { "fade": ".", "group": "." } } ]
})";

class TransitionViewFadeTest : public ViewTest {
protected:
    TransitionViewFadeTest() {
        // Has to come before the template is instantiated, since the template refers to the class
        // by this name.
        registry.Register<TransitionViewFade>("TransitionViewFade");
        tree.SetCanvas({720, 1280}, 1);
        ButtonBox(tree.Root(), "Below", 0, 0, 720, 1280);
        View& v = library.LoadFromText("Tests/Transition", kCover)->Instantiate(tree.Root());
        fade = v.GetBehaviour<TransitionViewFade>();
    }

    // Runs `task` frame by frame; returns the frames it waited and the opacity seen at each.
    int RunFrames(Task<void> task, std::vector<float>* opacities = nullptr) {
        bool done = false;
        TaskScope scope;
        // The lambda captures nothing on purpose. It is a temporary, gone before the coroutine
        // finishes, and captures would go with it, while parameters live on in the coroutine.
        // `flag` refers to `done`, which is declared before `scope` and so outlives the task.
        scope.Spawn([](Task<void> t, bool& flag) -> Task<void> {
            co_await std::move(t);
            flag = true;
        }(std::move(task), done));
        int frames = 0;
        // The limit turns a fade that never ends into a wrong frame count instead of a test that
        // hangs.
        while (!done && frames < 1000) {
            // Read before the frame runs, so the first entry is the starting opacity and the final
            // one is not in the list.
            if (opacities) opacities->push_back(fade->Opacity());
            Frame();
            ++frames;
        }
        return frames;
    }

    MemoryAssets assets;
    BehaviourRegistry registry;
    TemplateLibrary library{assets, registry};
    TransitionViewFade* fade = nullptr;
};

TEST_F(TransitionViewFadeTest, ACoverRampsUpFrameByFrameOverItsDuration) {
    EXPECT_FLOAT_EQ(fade->Duration, 0.4f);
    std::vector<float> seen;
    // 0.4 s at 60 Hz: 24 frames of 16.667 ms.
    EXPECT_EQ(RunFrames(fade->HideAsync(), &seen), 24);
    ASSERT_EQ(seen.size(), 24u);
    // Opacity grows evenly with time: entry 12 is about 12 * 0.016667 / 0.4 = 0.5. The last entry,
    // 23, is still about 0.96, and 1 is reached only by the frame after it.
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], static_cast<float>(i) * 0.016667f / 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1);
    EXPECT_TRUE(fade->IsCovering());
    EXPECT_FALSE(fade->group->Interactable());
}

TEST_F(TransitionViewFadeTest, AnUncoverRampsDownAndPutsTheCoverAway) {
    fade->HideImmediately();
    EXPECT_FLOAT_EQ(fade->Opacity(), 1);
    EXPECT_TRUE(fade->IsCovering());
    std::vector<float> seen;
    EXPECT_EQ(RunFrames(fade->ShowAsync(), &seen), 24);
    EXPECT_FLOAT_EQ(seen.front(), 1);
    EXPECT_NEAR(seen[12], 1 - 12 * 0.016667f / 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(fade->Opacity(), 0);
    EXPECT_FALSE(fade->IsCovering());
    EXPECT_TRUE(fade->group->Interactable());
}

TEST_F(TransitionViewFadeTest, ASlowerFadeTakesMoreFrames) {
    TransitionExtensions::SetDuration(*fade, 1.0f);
    EXPECT_EQ(RunFrames(fade->HideAsync()), 60);
    EXPECT_EQ(RunFrames(fade->ShowAsync()), 60);
}

TEST_F(TransitionViewFadeTest, ADurationOfZeroJumpsToTheEndWithoutAFrame) {
    fade->SetDuration(0);
    // Start runs the task up to its first wait. No frame is run here, so being done at once proves
    // that a zero duration waits for nothing, and also that the end state is set all the same.
    auto hide = fade->HideAsync();
    hide.Start();
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FLOAT_EQ(fade->Opacity(), 1);
    EXPECT_TRUE(fade->IsCovering());
    auto show = fade->ShowAsync();
    show.Start();
    EXPECT_TRUE(show.IsDone());
    EXPECT_FLOAT_EQ(fade->Opacity(), 0);
    EXPECT_FALSE(fade->IsCovering());
}

TEST_F(TransitionViewFadeTest, WhileUpTheCoverTakesTheTouches) {
    fade->HideImmediately();
    Frame();
    Tap(100, 100);
    EXPECT_TRUE(clicks.empty());
    // Once the fade out is over the cover no longer takes touches, so the same tap now reaches the
    // button.
    RunFrames(fade->ShowAsync());
    Tap(100, 100);
    EXPECT_THAT(clicks, ::testing::ElementsAre("Below"));
}

TEST_F(TransitionViewFadeTest, SetColorTakesHtmlColoursAndIgnoresEverythingElse) {
    TransitionExtensions::SetColor(*fade, "#FFFFFFFF");
    EXPECT_EQ(fade->FadeColor(), (Color{1, 1, 1, 1}));
    // In turn: a colour name, too few digits, an odd number of digits, no "#", nothing, and digits
    // that are not hexadecimal. White was set first, so a bad value that fell back to the default
    // colour would be noticed as well.
    for (const char* bad : {"white", "#FFF", "#12345", "FFFFFFFF", "", "#GG0000FF"}) {
        SCOPED_TRACE(bad);
        TransitionExtensions::SetColor(*fade, bad);
        EXPECT_EQ(fade->FadeColor(), (Color{1, 1, 1, 1}));
    }
    TransitionExtensions::SetColor(*fade, std::string(TransitionViewFade::DefaultColor));
    EXPECT_EQ(fade->FadeColor(), *Color::FromHtml("#101010FF"));
}

TEST_F(TransitionViewFadeTest, TheExtensionsLeaveOtherTransitionsAlone) {
    // A transition of another type. Both calls accept it but change nothing.
    RecordingTransition other;
    const Color before = other.color;
    const float duration = other.duration;
    TransitionExtensions::SetColor(other, "#FF0000FF");
    TransitionExtensions::SetDuration(other, 3);
    EXPECT_EQ(other.color, before);
    EXPECT_EQ(other.duration, duration);
}

}  // namespace
}  // namespace larkspur::testing
