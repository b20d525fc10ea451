/*
 * Parses small JSON clips, samples them at chosen times and checks the values, the wrapping or
 * holding of time, and the text of the errors a faulty clip raises. The first tests go through
 * Parse, which names a made-up path and hands over no assets. The last ones use GameClip, which
 * reads the game's cooked clips from disk and parses them together with their pictures, then
 * compares their lengths with the time the scenes give them.
 */
#include "shell/layers/AnimationClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/Enums.h"
#include "tests/shell/support/MemoryAssets.h"
#include "tests/shell/support/ShellWorld.h"

namespace larkspur::testing {
namespace {

using ::testing::HasSubstr;

// No asset loader is passed, so pictures are not looked up and names such as "A" need no file.
// EveryPictureMustBeThere calls the parser itself because it needs that check.
std::shared_ptr<const AnimationClip> Parse(std::string_view json) {
    return ParseAnimationClip("Animations/Test", json);
}

TEST(AnimationClip, EachPropertyMovesBetweenItsOwnKeysByTheLaterKeysEase) {
    // Every key sets only some properties, so each property has its own timeline. Position and
    // rotation have keys at 0 and 1 only; the opacity key at 0.5 between them must not split their
    // movement.
    auto clip = Parse(R"({
      "duration": 2, "tracks": [ { "name": "T", "size": [10, 10], "keys": [
        { "time": 0,   "picture": "A", "position": [0, 0], "rotation": 0 },
        { "time": 0.5, "opacity": 0.2 },
        { "time": 1,   "picture": "B", "position": [100, -50], "rotation": 100, "ease": "outCubic" },
        { "time": 1.5, "scale": 2, "ease": "step" },
        { "time": 2,   "scale": [1, 3] } ] } ] })");
    const ClipTrack& t = clip->tracks[0];

    auto at = [&](float time) { return clip->Sample(t, time); };
    // Before a property's first key it has that key's value; after its last, the last.
    EXPECT_FLOAT_EQ(at(0).opacity, 0.2f);
    EXPECT_FLOAT_EQ(at(2).opacity, 0.2f);
    // outCubic: half-way there is 1 - 0.5^3 = 0.875 of the way.
    EXPECT_NEAR(at(0.5f).position.x, 87.5f, 1e-3f);
    EXPECT_NEAR(at(0.5f).position.y, -43.75f, 1e-3f);
    EXPECT_NEAR(at(0.5f).rotation, 87.5f, 1e-3f);
    EXPECT_FLOAT_EQ(at(1.2f).position.x, 100);
    // The picture flips at its key and never blends.
    EXPECT_EQ(at(0.999f).picture, "A");
    EXPECT_EQ(at(1.0f).picture, "B");
    // A step holds the old value up to its key; scale defaults to 1 before its first key.
    EXPECT_FLOAT_EQ(at(1.0f).scale.x, 2) << "scale's first key is at 1.5";
    // Half-way from the key at 1.5 to the one at 2. The single number 2 stands for both axes, so x
    // goes from 2 to 1 and gives 1.5, while y goes from 2 to 3 and gives 2.5. The later key names
    // no ease and moves evenly; the "step" of the key at 1.5 has no say after that key.
    EXPECT_FLOAT_EQ(at(1.75f).scale.x, 1.5f);
    EXPECT_FLOAT_EQ(at(1.75f).scale.y, 2.5f);
}

TEST(AnimationClip, AStepKeyJumpsAtItsTime) {
    auto clip = Parse(R"({ "duration": 1, "tracks": [ { "name": "T", "size": [1, 1], "keys": [
        { "time": 0, "opacity": 0 }, { "time": 0.5, "opacity": 1, "ease": "step" } ] } ] })");
    // The ease on the second key rules the stretch before it, so opacity stays 0 until just short
    // of 0.5 and is already 1 at exactly 0.5.
    EXPECT_FLOAT_EQ(clip->Sample(clip->tracks[0], 0.49f).opacity, 0);
    EXPECT_FLOAT_EQ(clip->Sample(clip->tracks[0], 0.5f).opacity, 1);
}

TEST(AnimationClip, ALoopWrapsItsTimeAndAClipThatDoesNotHoldsItsEnd) {
    auto looping = Parse(R"({ "duration": 1.2, "loop": true, "tracks": [ { "name": "T", "size": [1, 1],
        "keys": [ { "time": 0, "rotation": 0 } ] } ] })");
    // One whole turn is taken off: 1.5 - 1.2 = 0.3. The tolerance allows for float rounding in the
    // wrap.
    EXPECT_NEAR(looping->LocalTime(1.5f), 0.3f, 1e-5f);
    EXPECT_FALSE(looping->IsFinishedAt(100));
    auto once = Parse(R"({ "duration": 1.2, "tracks": [ { "name": "T", "size": [1, 1],
        "keys": [ { "time": 0, "rotation": 0 } ] } ] })");
    // Without "loop" the time is held at the duration, and the clip counts as finished from
    // exactly that moment, not only after it.
    EXPECT_FLOAT_EQ(once->LocalTime(5), 1.2f);
    EXPECT_FALSE(once->IsFinishedAt(1.1f));
    EXPECT_TRUE(once->IsFinishedAt(1.2f));
    EXPECT_EQ(once->stage, (Vec2{720, 720})) << "the scene picture's stage unless the clip says";
}

// One clip that must be refused. The message is a part of the error text, not all of it, so a row
// can check just the piece that matters.
struct BadClip {
    const char* name;
    const char* json;
    const char* message;
};

TEST(AnimationClip, AFaultyClipNamesItsFileAndWhereInIt) {
    // Rows that begin with the path show that ".json" is added to the name given to Parse. Keys
    // are counted from 0, so the second key, out of order at 0.2 after 0.5, is reported as "key
    // 1". A number too large for a double is reported as malformed JSON too, so callers need to
    // catch only ClipError for it.
    const BadClip cases[] = {
        {"malformed", R"({"duration": )", "Animations/Test.json: malformed JSON"},
        {"number past a double", R"({"duration": 1111e11111})", "Animations/Test.json: malformed JSON"},
        {"no duration", R"({"tracks": [{"name": "T", "size": [1, 1], "keys": [{"time": 0, "opacity": 1}]}]})",
         "Animations/Test.json: a clip needs a 'duration'"},
        {"unknown key", R"({"duration": 1, "speed": 2, "tracks": []})", "unknown key 'speed'"},
        {"no tracks", R"({"duration": 1, "tracks": []})", "a non-empty 'tracks' array"},
        {"track without size", R"({"duration": 1, "tracks": [{"name": "Dot", "keys": [{"time": 0, "opacity": 1}]}]})",
         "track 'Dot': a track needs a 'size'"},
        {"key out of order",
         R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [
             {"time": 0.5, "opacity": 1}, {"time": 0.2, "opacity": 0}]}]})",
         "track 'Dot', key 1: 'time' must be later than the previous key's"},
        {"key past the end",
         R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [{"time": 1.5, "opacity": 1}]}]})",
         "track 'Dot', key 0: 'time' 1.5 lies outside the clip"},
        {"opacity too big",
         R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [{"time": 0, "opacity": 1.5}]}]})",
         "track 'Dot', key 0: 'opacity' must be between 0 and 1, got 1.5"},
        {"empty key", R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [{"time": 0}]}]})",
         "a key must set at least one of"},
        {"unknown ease",
         R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [
             {"time": 0, "opacity": 1, "ease": "bounce"}]}]})",
         "'ease' must be one of"},
        {"mirrored",
         R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [{"time": 0, "scale": [-1, 1]}]}]})",
         "'scale' cannot be negative"},
        {"two tracks of a name",
         R"({"duration": 1, "tracks": [{"name": "Dot", "size": [1, 1], "keys": [{"time": 0, "opacity": 1}]},
                                        {"name": "Dot", "size": [1, 1], "keys": [{"time": 0, "opacity": 1}]}]})",
         "track 'Dot': two tracks have this name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Parse(c.json);
            // Does not leave the test as FAIL would, so the remaining rows still run. An exception
            // of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ClipError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(AnimationClip, EveryPictureMustBeThere) {
    MemoryAssets assets;
    assets.Add(AssetKind::Texture, "Textures/Dot", PngHeader(8, 8));
    // Three keys for three cases: a picture that exists, one that does not, and an empty name. The
    // error must therefore name key 1.
    const char* json = R"({"duration": 1, "tracks": [{"name": "Dot", "size": [8, 8], "keys": [
        {"time": 0, "picture": "Textures/Dot"}, {"time": 0.5, "picture": "Textures/Gone"},
        {"time": 0.7, "picture": ""}]}]})";
    try {
        ParseAnimationClip("Animations/Test", json, &assets);
        FAIL();
    } catch (const ClipError& e) {
        EXPECT_THAT(e.what(), HasSubstr("track 'Dot', key 1: picture 'Textures/Gone' does not exist"));
    }
    // The same text now parses once the missing picture is added, which shows that the empty name
    // in the third key was never a fault.
    assets.Add(AssetKind::Texture, "Textures/Gone", PngHeader(8, 8));
    EXPECT_NO_THROW(ParseAnimationClip("Animations/Test", json, &assets)) << "\"\" (no picture) needs no file";
}

// --- the game's own clips ---

std::shared_ptr<const AnimationClip> GameClip(const std::string& name, const IAssetLoader& assets) {
    // The bytes are passed on as a view with an explicit size, since they need not end in a zero.
    // `bytes` has to stay alive until the parser returns.
    const auto bytes = assets.Read("Animations/" + name, AssetKind::AnimationClip);
    return ParseAnimationClip("Animations/" + name,
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &assets);
}

TEST(GameClips, EveryClipLoadsWithAllItsPictures) {
    FileAssetLoader assets(CookedAssetFolder());
    // Value 0 is left out. The name of each enumerator tested is also its file name under
    // Animations/, so a new enumerator needs a clip of the same name.
    for (int32_t i = 1; i < EnumCount<AnimationType>(); ++i) {
        const std::string name(EnumName(static_cast<AnimationType>(i)));
        SCOPED_TRACE(name);
        auto clip = GameClip(name, assets);
        ASSERT_TRUE(clip);
        for (const auto& track : clip->tracks) EXPECT_FALSE(track.pictures.empty()) << track.name << " shows nothing";
    }
}

// The cut-scene shows each clip for a fixed time; a clip that runs longer would be cut off.
TEST(GameClips, TheirLengthsFitTheScenesThatShowThem) {
    FileAssetLoader assets(CookedAssetFolder());
    struct Shown {
        const char* clip;
        bool loop;
        float seconds;  // how long the game keeps it on
    };
    const Shown shown[] = {
        {"MouseRun1", true, 1.2f},   // one turn of the key per screw sound, 1200 ms apart
        {"MouseRun2", false, 1.0f},  // the squeak, 1000 ms
        {"MouseRun3", false, 1.0f},  // the dash and the stand, 750 + 250 ms
        {"MouseRun4", false, 2.2f},  // the dash and the crash, 1400 + 800 ms
        {"MouseRun5", false, 2.6f},  // the cards, 2600 ms
        {"Spark", true, 2.0f},       // loops while the scene is shown
        {"Ending", false, 3.4f},     // 2300 ms, then the one-second fade to white
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(s.clip);
        auto clip = GameClip(s.clip, assets);
        EXPECT_EQ(clip->loop, s.loop);
        // A looping clip must match its time exactly, or its turns would drift away from what the
        // game does alongside. One that plays once may be shorter, because it then holds its end;
        // MouseRun4, for example, may last up to 1.4 + 0.8 = 2.2 s.
        if (s.loop)
            EXPECT_FLOAT_EQ(clip->duration, s.seconds);
        else
            EXPECT_LE(clip->duration, s.seconds);
    }
    // The crash star bursts with the crash sound, 1400 ms into the dash.
    auto run4 = GameClip("MouseRun4", assets);
    // Points into the clip's own track list, so it is valid only while `run4` is alive. It stays
    // null if no track is called "Impact", which the assertion catches before it is used.
    const ClipTrack* impact = nullptr;
    for (const auto& t : run4->tracks)
        if (t.name == "Impact") impact = &t;
    ASSERT_TRUE(impact);
    // Only a jump passes both checks: an opacity that ramped up from an earlier key would already
    // be above 0 at 1.39.
    EXPECT_FLOAT_EQ(run4->Sample(*impact, 1.39f).opacity, 0);
    EXPECT_FLOAT_EQ(run4->Sample(*impact, 1.4f).opacity, 1);
}

}  // namespace
}  // namespace larkspur::testing
