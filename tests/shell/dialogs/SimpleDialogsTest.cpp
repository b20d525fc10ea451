/*
 * Opens the picture, instruction and explanation dialogs through the navigator and checks what
 * they show, which sound greets the player and that they close without a value. The opening helper
 * stores the pending answer that the closing helper then inspects, so the two are used as a pair,
 * one dialog at a time. The picture dialog is tried with each kind of parameter it accepts and
 * with one it does not.
 */
#include <gtest/gtest.h>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "shell/view/Image.h"
#include "shell/view/Label.h"
#include "tests/shell/pages/PageTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;

class SimpleDialogsTest : public ::testing::Test {
protected:
    // Expects no other dialog to be open, because it returns the first in the list.
    View& OpenDialog(std::string_view path, std::any parameter = {}) {
        answer = Start(scope, w.navigator.OpenAsync(std::string(path), std::move(parameter)));
        w.Frame();
        return *w.navigator.OpenDialogs().at(0);
    }
    // Call it right after the closing tap. A failed ASSERT leaves just this helper, and the
    // calling test runs on.
    void ExpectClosedEmptyWithTheCloseSound() {
        w.Frames(2);
        ASSERT_TRUE(answer->done);
        EXPECT_EQ(answer->value, std::nullopt);
        EXPECT_TRUE(w.navigator.OpenDialogs().empty());
        EXPECT_EQ(w.world.sound.SoundPaths().back(), AudioNames::Close);
    }
    PageWorld w;
    TaskScope scope;
    std::shared_ptr<PendingAnswer> answer;
};

TEST_F(SimpleDialogsTest, ThePictureDialogShowsAPictureGivenByPathOrByTexture) {
    View& byPath = OpenDialog(PrefabNames::ImageDialog, std::string("Textures/UI/CatFace"));
    EXPECT_EQ(PageWorld::Find(byPath, "Panel/Preview").GetImage()->TexturePath(), "Textures/UI/CatFace");
    EXPECT_THAT(w.world.sound.SoundPaths(), ElementsAre(AudioNames::Knock));
    bool drawn = false;
    // Goes through the recorded draw calls, to show that the picture reaches the screen and is not
    // merely set on the view.
    for (const auto& call : w.Draw())
        drawn |= call.kind == DrawCall::Kind::Texture && call.texture == "Textures/UI/CatFace";
    EXPECT_TRUE(drawn);
    w.Tap(PageWorld::Find(byPath, "Backdrop"));
    ExpectClosedEmptyWithTheCloseSound();

    // A loaded texture instead of a path; the check below expects the very same one back.
    auto texture = w.textures.Get("Textures/UI/ButtonHint");
    View& byTexture = OpenDialog(PrefabNames::ImageDialog, texture);
    EXPECT_EQ(PageWorld::Find(byTexture, "Panel/Preview").GetImage()->Texture(), texture);
    w.Tap(PageWorld::Find(byTexture, "Panel/Close"));
    ExpectClosedEmptyWithTheCloseSound();
}

TEST_F(SimpleDialogsTest, ThePictureDialogWithoutAPictureShowsNothing) {
    // A number is neither a path nor a texture, so the preview falls back to the empty picture.
    View& dialog = OpenDialog(PrefabNames::ImageDialog, 42);
    EXPECT_EQ(PageWorld::Find(dialog, "Panel/Preview").GetImage()->TexturePath(), "Textures/SubImages/Empty");
}

TEST_F(SimpleDialogsTest, TheInstructionsKnockAndClose) {
    View& dialog = OpenDialog(PrefabNames::InstructionDialog);
    EXPECT_THAT(w.world.sound.SoundPaths(), ElementsAre(AudioNames::Knock));
    EXPECT_EQ(PageWorld::Find(dialog, "Panel/Tap/Text").GetLabel()->Text(),
              w.texts.Text(Language::Japanese, LocalizeResource::InstructionTap));
    w.Tap(PageWorld::Find(dialog, "Panel/Close"));
    ExpectClosedEmptyWithTheCloseSound();
}

TEST_F(SimpleDialogsTest, TheExplanationPlaysTheHintSoundAndTellsTheGrinningCat) {
    // Set before opening, so the heading and the description are looked up in English from the
    // start.
    w.texts.ChangeLanguage(Language::English);
    View& dialog = OpenDialog(PrefabNames::ExplanationDialog);
    EXPECT_THAT(w.world.sound.SoundPaths(), ElementsAre(AudioNames::Hint));
    EXPECT_EQ(PageWorld::Find(dialog, "Panel/Heading").GetLabel()->Text(), "A Grin without a Cat");
    EXPECT_EQ(PageWorld::Find(dialog, "Panel/Description").GetLabel()->Text(),
              w.texts.Text(Language::English, LocalizeResource::CatDescription));
    w.Tap(PageWorld::Find(dialog, "Backdrop"));
    ExpectClosedEmptyWithTheCloseSound();
}

}  // namespace
}  // namespace larkspur::testing
