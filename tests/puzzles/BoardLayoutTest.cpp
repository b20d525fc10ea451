// Every board as a player meets it: drawn from its cooked template with every picture found, its
// buttons inside the scene picture and big enough for a finger, and an untouched board showing
// the first look of every button.
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/HeadlessRenderer.h"
#include "puzzles/FloatingSpinButton.h"
#include "puzzles/SwitchButtons.h"
#include "shell/view/InputElements.h"
#include "shell/view/TextureCache.h"
#include "tests/puzzles/BoardTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::IsEmpty;

constexpr float kMinimumTouch = 88;

class BoardLayoutTest : public BoardTest, public ::testing::WithParamInterface<int> {
protected:
    BoardLayoutTest() { tree.SetTextureCache(&textures); }

    // The board's input elements: each inside the scene picture and at least a finger wide.
    void ExpectTappable(size_t minimumCount) {
        const std::string prefix = board->Path() + "/";
        size_t count = 0;
        for (const InputElement& e : QueryInputElements(tree)) {
            if (e.path.rfind(prefix, 0) != 0 || e.kind == InputElement::Kind::Blocker) continue;
            ++count;
            SCOPED_TRACE(e.path);
            EXPECT_GE(e.rect.x, kLayerLeft - 0.01f);
            EXPECT_GE(e.rect.y, 140 - 0.01f);
            EXPECT_LE(e.rect.x + e.rect.width, kLayerLeft + kLayerSize + 0.01f);
            EXPECT_LE(e.rect.y + e.rect.height, 140 + kLayerSize + 0.01f);
            EXPECT_GE(std::min(e.size.x, e.size.y), kMinimumTouch - 0.01f);
            EXPECT_TRUE(e.interactable);
        }
        EXPECT_GE(count, minimumCount);
    }

    static void ForEach(View& v, const std::function<void(View&)>& f) {
        f(v);
        for (size_t i = 0; i < v.ChildCount(); ++i) ForEach(v.Child(i), f);
    }

    HeadlessRenderer renderer;
    TextureCache textures{assets, renderer};
};

TEST_P(BoardLayoutTest, DrawsEveryPictureAndKeepsItsButtonsOnThePicture) {
    LogRecorder log;
    Open(GetParam());
    tree.Draw(renderer);
    EXPECT_THAT(log.errors, IsEmpty());
    size_t pictures = 0;
    for (const DrawCall& call : renderer.LastFrame()) {
        if (call.kind == DrawCall::Kind::Texture) ++pictures;
        if (call.kind == DrawCall::Kind::Text) {
            EXPECT_EQ(call.font, "Fonts/Antonio-Regular");
        }
    }
    EXPECT_GT(pictures, 1u);
    ExpectTappable(2);

    // The arrows of a letter or digit button, once shown, are on the picture too.
    if (auto* spin = board->GetBehaviourInChildren<FloatingSpinButton>()) {
        Tap(*spin->mainButton);
        ASSERT_TRUE(spin->upButton->ActiveSelf());
        ExpectTappable(4);
        tree.Draw(renderer);
        EXPECT_THAT(log.errors, IsEmpty());
    }
}

TEST_P(BoardLayoutTest, AnUntouchedBoardShowsTheFirstLookOfEveryButton) {
    Open(GetParam());
    ForEach(*board, [this](View& v) {
        SCOPED_TRACE(v.Path());
        if (auto* b = v.GetBehaviour<SwitchButtonImage>()) {
            EXPECT_EQ(b->image->TexturePath(), b->images.at(0));
            for (const auto& path : b->images) EXPECT_TRUE(assets.Exists(path, AssetKind::Texture)) << path;
        }
        if (auto* b = v.GetBehaviour<SwitchButtonText>()) {
            EXPECT_EQ(b->Text(), b->texts.at(0));
        }
        if (auto* b = v.GetBehaviour<SwitchButtonColor>()) {
            EXPECT_EQ(b->image->GetColor(), b->colors.at(0));
        }
        if (auto* b = v.GetBehaviour<SwitchButtonBase>()) {
            EXPECT_GE(b->LookCount(), 2u);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardLayoutTest, ::testing::Range(1, 16),
                         [](const auto& info) { return "Puzzle" + std::to_string(info.param); });

}  // namespace
}  // namespace larkspur::testing
