// The game page's templates and its dialogs', as cooked: they load with known classes, fields,
// handlers and text keys, their texts fit in both languages, every button is big enough for a
// finger, and only cooked pictures are drawn, with the texts in the language's font.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/names/PrefabNames.h"
#include "core/Constants.h"
#include "shell/game/CaptureDialog.h"
#include "shell/game/GameResources.h"
#include "shell/view/InputElements.h"
#include "shell/view/Label.h"
#include "shell/widgets/LocalizeText.h"
#include "tests/shell/game/GameShellWorld.h"

namespace larkspur::testing::game {
namespace {

// A button's width and height must each reach this value, measured in the units of the input
// elements' rects; a side of exactly 88 passes.
constexpr float kMinTouch = 88.0f;

// Visits v before its children, depth first, without testing whether a view is active, so hidden
// branches are visited as well. The callback must not add, remove or reorder children of a view
// being walked, because the index could then skip one or meet it twice.
void ForEachView(View& v, const std::function<void(View&)>& f) {
    f(v);
    for (size_t i = 0; i < v.ChildCount(); ++i) ForEachView(v.Child(i), f);
}

// Brings a template on screen the way the game shows it, with everything it can show visible.
View& Show(GameShellWorld& shell, std::string_view path) {
    // Both notices count as seen before the page opens. Otherwise the capture dialog would hold
    // its buttons back until the camera notice was closed.
    shell.world.data->SetConfirmStartMessage(true);
    shell.world.data->SetSeeCameraInstruction(true);
    FakeRoom::scenes[State::Spot01].images = {StateImage::Spot01_1};
    shell.OpenPage();
    shell.Settle();
    if (path == PrefabNames::GamePage) {
        shell.world.model->AddItem(Item::Carrot);
        shell.world.model->SetSelectedItem(Item::Carrot);  // with its enlarge button
        shell.Frame();
        return shell.page->GetView();
    }
    // These two are pieces of other screens and not dialogs, so they are instantiated straight
    // under the viewport instead of going through the navigator.
    if (path == PrefabNames::HintImageButton || path == PrefabNames::TapAreaOverlay) {
        View& v = InstantiatePrefab(path, shell.viewport);
        shell.Frame();
        return v;
    }
    if (path == PrefabNames::MemoDialog) {
        // Seven memos fill the viewer's seven slots, so no slot is left in its empty form.
        for (int i = 0; i < 7; ++i) shell.world.data->Memos().push_back({StateImage::Spot01_1});
        shell.world.data->SaveMemos();
    }
    if (path == PrefabNames::HintDialog) {
        // Every picture the game has, the most the grid must hold.
        for (int h = 1; h <= 15; ++h) shell.world.data->UnlockHints().Add(static_cast<HintImage>(h));
    }
    shell.OpenDialog(path);
    shell.Frame();
    // The dialog just opened is taken to be the viewport's last child. Anything that adds a view
    // above it would make the tests inspect the wrong tree.
    View& top = shell.viewport.Child(shell.viewport.ChildCount() - 1);
    // The capture buttons appear after the shutter has run, which takes about 1.3 s or some 78
    // frames. The bound of 400 leaves ample room and keeps a stuck shutter from hanging the test.
    if (auto* capture = top.GetBehaviour<CaptureDialog>())
        for (int i = 0; i < 400 && capture->IsShutterRunning(); ++i) shell.Frame();
    return top;
}

class GameTemplatesTest : public ::testing::TestWithParam<std::string_view> {
protected:
    // FakeRoom is static and outlives a test, so scenes set by an earlier one are dropped before
    // the test body builds its shell.
    GameTemplatesTest() { FakeRoom::Reset(); }
};

TEST_P(GameTemplatesTest, LoadsAndBindsEveryTextKeyOnItsOwnLabel) {
    GameShellWorld shell;
    const std::string path(GetParam());
    // Loading straight from the library first gives the loader's own message on failure. FAIL
    // leaves the test, so a broken template never reaches Show.
    try {
        shell.library.Load(path);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    EXPECT_NO_THROW(shell.provider.Prefab(path)) << "the provider did not load " << path;
    View& root = Show(shell, path);
    ForEachView(root, [&](View& v) {
        if (auto* text = v.GetBehaviour<LocalizeText>()) {
            // The pointers are compared: the behaviour has to drive the label of the view it sits
            // on, not one elsewhere in the tree.
            EXPECT_EQ(text->text, v.GetLabel()) << v.Path();
            EXPECT_NE(text->ResourceKey(), LocalizeResource::Empty) << v.Path();
            EXPECT_FALSE(v.GetLabel()->Text().empty()) << v.Path();
        }
    });
}

TEST_P(GameTemplatesTest, EveryTextFitsItsBoxInBothLanguages) {
    for (Language language : {Language::Japanese, Language::English}) {
        GameShellWorld shell;
        // The language is chosen before anything is shown, and a new shell per round keeps texts
        // and fonts of the first language out of the second.
        shell.provider.ChangeLanguage(language);
        View& root = Show(shell, GetParam());
        ForEachView(root, [&](View& v) {
            if (!v.GetLabel() || v.GetLabel()->Text().empty()) return;
            const Label& label = *v.GetLabel();
            const Rect box = v.LocalRect();
            const auto& lines = label.Lines(shell.measurer, label.Font(), box.size.x);
            for (const auto& line : lines)
                EXPECT_LE(shell.measurer.Width(label.Font(), label.Size(), line), box.size.x + 0.5f)
                    << v.Path() << " in " << EnumName(language) << ": \"" << line << "\"";
            // Three lines of height 40 with a spacing of 1.25 need 150, so a box 149.5 high still
            // passes through the half-unit allowance and one of 149 fails.
            const float height = static_cast<float>(lines.size()) * shell.measurer.LineHeight(label.Font(), label.Size()) *
                                 label.LineSpacing();
            EXPECT_LE(height, box.size.y + 0.5f) << v.Path() << " in " << EnumName(language);
        });
    }
}

TEST_P(GameTemplatesTest, EveryButtonIsBigEnoughForAFinger) {
    GameShellWorld shell;
    View& root = Show(shell, GetParam());
    // The trailing slash keeps siblings out: with a root at "A/Hint", the path "A/HintExtra/Close"
    // does not begin with "A/Hint/" and is skipped. The root itself has no slash after it and is
    // compared separately.
    const std::string prefix = root.Path() + "/";
    int buttons = 0;
    for (const auto& e : QueryInputElements(shell.tree)) {
        if (e.kind != InputElement::Kind::Button || (e.path != root.Path() && e.path.rfind(prefix, 0) != 0)) continue;
        ++buttons;
        EXPECT_GE(e.rect.width, kMinTouch) << e.path;
        EXPECT_GE(e.rect.height, kMinTouch) << e.path;
    }
    // The count guards against a filter that matches nothing, which would pass without checking a
    // size. The tap overlay is exempt and may have no button.
    if (GetParam() != PrefabNames::TapAreaOverlay) {
        EXPECT_GT(buttons, 0);
    }
}

TEST_P(GameTemplatesTest, DrawsOnlyCookedPicturesAndTheLanguagesFont) {
    for (Language language : {Language::Japanese, Language::English}) {
        GameShellWorld shell;
        shell.provider.ChangeLanguage(language);
        Show(shell, GetParam());
        // The whole tree is drawn, so the page behind a dialog is held to the same rules as the
        // dialog.
        shell.tree.Draw(shell.renderer);
        int pictures = 0;
        for (const auto& call : shell.renderer.LastFrame()) {
            if (call.kind == DrawCall::Kind::Texture) {
                ++pictures;
                EXPECT_TRUE(shell.assets.Exists(call.texture, AssetKind::Texture)) << call.texture;
            }
            if (call.kind == DrawCall::Kind::Text) {
                EXPECT_EQ(call.font, Constants::FontOf(language)) << call.text;
            }
        }
        EXPECT_GT(pictures, 0);
    }
}

// The test name is what follows the last slash, so "Prefabs/Dialogs/MemoDialog" becomes
// "MemoDialog". These last parts must differ from one another, since test names within a suite
// have to be unique.
INSTANTIATE_TEST_SUITE_P(Templates, GameTemplatesTest,
                         ::testing::Values(PrefabNames::GamePage, PrefabNames::HintDialog, PrefabNames::CaptureDialog,
                                           PrefabNames::MemoDialog, PrefabNames::HintImageButton,
                                           PrefabNames::TapAreaOverlay),
                         [](const auto& info) { return std::string(info.param.substr(info.param.rfind('/') + 1)); });

}  // namespace
}  // namespace larkspur::testing::game
