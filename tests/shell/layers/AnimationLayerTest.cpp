/*
 * Runs an AnimationLayer in a headless view tree and checks which track views it shows, where they
 * stand and when they stop moving. The fixture loads two small clips through the resource
 * provider, and MakeLayer then builds the layer from a JSON template. Tests choose an animation
 * through the model or on the layer itself, and move time on with Frame, which advances a virtual
 * clock before it runs the tree. A new layer has no player until its first frame; later changes
 * take effect at once.
 */
#include "shell/layers/AnimationLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "assets/ResourceProvider.h"
#include "model/GameModel.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "assets/AnimationClip.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"
#include "shell/view/ViewTree.h"
#include "tests/shell/support/MemoryAssets.h"
#include "tests/shell/view/ViewTestSupport.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {
namespace {

// A dot that crosses the stage in one second, and a two-track clip.
constexpr const char* kRun = R"({ "size": [720, 720], "duration": 1, "loop": true, "tracks": [
  { "name": "Dot", "size": [100, 100], "keys": [
    { "time": 0, "picture": "Textures/Test/Dot", "position": [-100, 0] },
    { "time": 1, "position": [100, 0] } ] } ] })";
// Each track has a single key, so nothing moves and only the duration decides when the clip is
// finished. It has no "loop", and its two tracks show that views follow the order of the tracks.
constexpr const char* kSpark = R"({ "duration": 0.5, "tracks": [
  { "name": "Flash", "size": [50, 50], "keys": [ { "time": 0, "picture": "Textures/Test/Dot", "opacity": 0.5 } ] },
  { "name": "Bolt", "size": [20, 80], "keys": [ { "time": 0, "picture": "Textures/Test/Bolt" } ] } ] })";
constexpr const char* kLayer = R"({ "name": "Animation",
  "behaviours": [ { "class": "AnimationLayer", "fields": { "image": "Clip" } } ],
  "children": [ { "name": "Clip", "image": { "texture": "Textures/SubImages/Empty" } } ] })";

class AnimationLayerTest : public ::testing::Test {
protected:
    // The assets are added before the provider loads them. Only MouseRun1 and Spark get a clip,
    // and AClipThatDidNotLoadShowsNothingAndSaysSo relies on MouseRun2 having none.
    AnimationLayerTest() {
        assets.Add(AssetKind::Texture, "Textures/SubImages/Empty", PngHeader(512, 512));
        assets.Add(AssetKind::Texture, "Textures/Test/Dot", PngHeader(16, 16));
        assets.Add(AssetKind::Texture, "Textures/Test/Bolt", PngHeader(16, 64));
        assets.AddText(AssetKind::AnimationClip, "Animations/MouseRun1", kRun);
        assets.AddText(AssetKind::AnimationClip, "Animations/Spark", kSpark);
        provider.SetPacing({0, std::chrono::microseconds(0)});
        world.Run(provider.AdditionalLoadAsync());
        DependencyContainer::Instance().Register<ResourceProvider>(provider);
        // The template names its behaviour by this string, so it must be registered before
        // MakeLayer instantiates the template.
        registry.Register<AnimationLayer>("AnimationLayer");
        tree.SetCanvas({720, 720}, 1);
        tree.SetTextureCache(&textures);
    }

    AnimationLayer& MakeLayer() {
        View& v = library.LoadFromText("Tests/Animation", kLayer)->Instantiate(tree.Root());
        return *v.GetBehaviour<AnimationLayer>();
    }
    void Frame() {
        // The clock goes first so that the tree runs at the new time; the other way round, each
        // frame would show the moment before.
        world.clock.Advance(VirtualClock::kFrameUs);
        tree.RunFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Track views now under the stage (destroyed ones left out).
    std::vector<std::string> Pictures(const AnimationLayer& layer) const {
        std::vector<std::string> names;
        // The track views are children of the view that carries the layer's image. A destroyed
        // child is still counted until the next frame, so it has to be skipped here.
        const View& stage = layer.image->Owner();
        for (size_t i = 0; i < stage.ChildCount(); ++i)
            if (!stage.Child(i).IsDestroyed()) names.push_back(stage.Child(i).Name());
        return names;
    }

    // Members are built from top to bottom and several hold references to earlier ones: the
    // library to the assets and registry, the provider to four of them, the tree to the world's
    // scheduler. Keep each below what it uses. The log comes first, so it is there before the
    // others are built and outlives them.
    LogCapture log;
    TestWorld world;
    MemoryAssets assets;
    HeadlessRenderer renderer;
    HeadlessAudioDevice audio;
    BehaviourRegistry registry;
    TemplateLibrary library{assets, registry};
    TextureCache textures{assets, renderer};
    ResourceProvider provider{assets, library, textures, audio};
    ViewTree tree{world.scheduler};
};

TEST_F(AnimationLayerTest, ItStartsWithTheModelsAnimationAndFollowsItsChanges) {
    world.model->ChangeAnimation(AnimationType::MouseRun1);
    AnimationLayer& layer = MakeLayer();
    EXPECT_EQ(layer.Player(), nullptr) << "nothing before its first frame";
    Frame();
    ASSERT_NE(layer.Player(), nullptr);
    EXPECT_EQ(layer.CurrentAnimationType(), AnimationType::MouseRun1);
    EXPECT_THAT(Pictures(layer), ::testing::ElementsAre("Dot"));

    // No frame is run between this change and the checks: the old views are marked destroyed and
    // the new ones made, with their first opacity and picture, inside the call.
    world.model->ChangeAnimation(AnimationType::Spark);
    EXPECT_EQ(layer.Player()->Clip().path, "Animations/Spark");
    EXPECT_THAT(Pictures(layer), ::testing::ElementsAre("Flash", "Bolt")) << "the old clip's pictures went";
    EXPECT_FLOAT_EQ(layer.Player()->TrackView(0)->GetImage()->GetColor().a, 0.5f);
    EXPECT_EQ(layer.Player()->TrackView(1)->GetImage()->TexturePath(), "Textures/Test/Bolt");
}

TEST_F(AnimationLayerTest, NoneStopsTheClipAndShowsTheBlankPicture) {
    AnimationLayer& layer = MakeLayer();
    Frame();
    world.model->ChangeAnimation(AnimationType::MouseRun1);
    Frames(5);
    world.model->ChangeAnimation(AnimationType::None);
    EXPECT_EQ(layer.Player(), nullptr);
    EXPECT_TRUE(Pictures(layer).empty());
    EXPECT_EQ(layer.image->TexturePath(), "Textures/SubImages/Empty");
    // Pictures() was already empty because it skips destroyed views; it takes one more frame for
    // them to leave the child list.
    Frame();
    EXPECT_EQ(layer.image->Owner().ChildCount(), 0u) << "its pictures are freed";
    EXPECT_FALSE(tree.IsAnimating()) << "nothing moves any more";
}

TEST_F(AnimationLayerTest, TheClipMovesWithTheFramesAndLoops) {
    AnimationLayer& layer = MakeLayer();
    Frame();
    layer.ChangeAnimation(AnimationType::MouseRun1);
    View* dot = layer.Player()->TrackView(0);
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().x, -100);
    EXPECT_TRUE(tree.IsAnimating()) << "the frame loop keeps drawing while a clip moves";
    // That leaves 30 frames of 1/60 s, or 0.5 s. Half-way from -100 to 100 is 0.
    Frames(31);  // the first frame after starting only begins the clip
    EXPECT_NEAR(layer.Player()->Elapsed(), 0.5f, 1e-3f);
    EXPECT_NEAR(dot->AnchoredPosition().x, 0, 0.5f);
    EXPECT_EQ(dot->SizeDelta(), (Vec2{100, 100})) << "a 720 stage on a 720 layer: one unit each";
    // 75 counted frames make 1.25 s, which wraps to 0.25 in a clip of one second: -100 + 200 *
    // 0.25 = -50.
    Frames(45);
    EXPECT_NEAR(layer.Player()->LocalTime(), 0.25f, 1e-3f);
    EXPECT_NEAR(dot->AnchoredPosition().x, -50, 0.5f);
}

TEST_F(AnimationLayerTest, TheStageIsFittedIntoTheLayer) {
    tree.SetCanvas({360, 720}, 1);  // the layer is half as wide as the stage
    AnimationLayer& layer = MakeLayer();
    Frame();
    layer.ChangeAnimation(AnimationType::MouseRun1);
    View* dot = layer.Player()->TrackView(0);
    // The scale is 360 / 720 = 0.5 and applies to both axes, so the dot stays square: position
    // -100 becomes -50 and size 100 becomes 50.
    EXPECT_FLOAT_EQ(dot->AnchoredPosition().x, -50);
    EXPECT_EQ(dot->SizeDelta(), (Vec2{50, 50}));
}

TEST_F(AnimationLayerTest, TheSameAnimationAgainStartsFromItsBeginning) {
    AnimationLayer& layer = MakeLayer();
    Frame();
    layer.ChangeAnimation(AnimationType::MouseRun1);
    Frames(20);
    EXPECT_GT(layer.Player()->Elapsed(), 0.2f);
    layer.ChangeAnimation(AnimationType::MouseRun1);
    // Asking for the animation already playing is not ignored: the time is back at 0 without a
    // frame, and the first set of views is replaced.
    EXPECT_FLOAT_EQ(layer.Player()->Elapsed(), 0);
    EXPECT_THAT(Pictures(layer), ::testing::ElementsAre("Dot")) << "one set of pictures, not two";
}

TEST_F(AnimationLayerTest, AClipThatDidNotLoadShowsNothingAndSaysSo) {
    AnimationLayer& layer = MakeLayer();
    Frame();
    // The model's call reaches the layer directly, so an exception from the missing clip would
    // come out here. The layer logs an error with the clip's name instead and is left without a
    // player.
    EXPECT_NO_THROW(world.model->ChangeAnimation(AnimationType::MouseRun2));
    EXPECT_EQ(layer.Player(), nullptr);
    EXPECT_TRUE(Pictures(layer).empty());
    bool said = false;
    for (const auto& e : log.errors) said = said || e.find("MouseRun2") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(AnimationLayerTest, AClipThatDoesNotLoopStopsMovingAtItsEnd) {
    AnimationLayer& layer = MakeLayer();
    Frame();
    layer.ChangeAnimation(AnimationType::Spark);
    // 39 counted frames are 0.65 s, past the clip's 0.5 s. The player is kept after the end,
    // unlike after None, so the last pictures stay up while the tree no longer needs to animate.
    Frames(40);
    EXPECT_TRUE(layer.Player()->IsFinished());
    EXPECT_FALSE(tree.IsAnimating());
    EXPECT_THAT(Pictures(layer), ::testing::ElementsAre("Flash", "Bolt")) << "it holds its last moment";
}

}  // namespace
}  // namespace larkspur::testing
