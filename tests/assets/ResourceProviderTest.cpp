/*
 * Checks how the resource provider loads the game's assets in two stages, the initial load and the
 * additional one, and what it hands out afterwards. The files live in memory and the renderer and
 * audio device are headless, so a test decides which assets exist and which are spoilt. A load
 * observer notes each request with its frame, and a log sink collects the error messages; the
 * tests compare both with the provider's own tables. Loads are coroutines that make progress while
 * the test world runs its frames, so nothing can be checked until the world has been run.
 */
#include "assets/ResourceProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "assets/AudioNames.h"
#include "assets/PrefabNames.h"
#include "core/Logger.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessRenderer.h"
#include "shell/layers/AnimationClip.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"
#include "tests/shell/support/MemoryAssets.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One request as the observer saw it. It is noted even when the file does not exist, which lets
// the order and the paths be tested with almost no assets in memory.
struct Load {
    AssetKind kind;
    std::string path;
    uint64_t frame;
};

// Both text tables, complete, each text naming its key and language.
std::string TextTable(std::string_view language, std::string_view leaveOut = {}, std::string_view extraKey = {}) {
    nlohmann::json table = nlohmann::json::object();
    for (int32_t i = 0; i < EnumCount<LocalizeResource>(); ++i) {
        const auto key = std::string(EnumName(static_cast<LocalizeResource>(i)));
        // Title is a picture and has no text; a table that contains it is refused, so a complete
        // table has to go without it.
        if (key == "Title" || key == leaveOut) continue;
        table[key] = std::string(language) + ":" + key;
    }
    // Added after the loop, so that even "Title", which the loop skips, can be put into a table as
    // an unwanted key.
    if (!extraKey.empty()) table[std::string(extraKey)] = "x";
    return table.dump();
}

class ResourceProviderTest : public ::testing::Test {
protected:
    // The two text tables are the one thing the initial load cannot do without: it throws if
    // either is missing. Other assets that are not there are logged and passed over, so each test
    // adds just the ones it looks at.
    ResourceProviderTest() {
        assets.AddText(AssetKind::TextTable, "Texts/Japanese", TextTable("ja"));
        assets.AddText(AssetKind::TextTable, "Texts/English", TextTable("en"));
        provider.SetLoadObserver([this](AssetKind kind, std::string_view path) {
            // The path comes as a view, so it is copied into a string that can outlive the call.
            loads.push_back({kind, std::string(path), Frame()});
        });
        // SetSink hands back the sink it replaces, and the destructor puts that one back. Without
        // this the logger would go on calling a lambda whose this is gone.
        logSink = Logger::SetSink([this](Logger::Level level, std::string_view m) {
            if (level == Logger::Level::Error) errors.emplace_back(m);
        });
    }
    ~ResourceProviderTest() override { Logger::SetSink(logSink); }

    uint64_t Frame() const { return world.scheduler.FrameCount(); }
    std::vector<std::string> Paths(AssetKind kind) const {
        std::vector<std::string> out;
        for (const auto& l : loads)
            if (l.kind == kind) out.push_back(l.path);
        return out;
    }
    // Looks for a part of a message, and among errors alone, since the sink drops the other
    // levels.
    bool Logged(std::string_view text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    TestWorld world;
    MemoryAssets assets;
    HeadlessRenderer renderer;
    HeadlessAudioDevice audio;
    BehaviourRegistry registry;
    // These three are built from the members above them, and provider from templates and textures
    // too, so the declaration order has to stay.
    TemplateLibrary templates{assets, registry};
    TextureCache textures{assets, renderer};
    ResourceProvider provider{assets, templates, textures, audio};
    std::vector<Load> loads;
    std::vector<std::string> errors;
    Logger::Sink logSink;
};

TEST_F(ResourceProviderTest, TheInitialLoadGoesInItsOrderAndPublishesTheLanguageBeforeTheTemplates) {
    std::vector<std::string> events;
    // Each event is written down with the number of loads so far, which ties the moment of
    // publishing to a place in the load order. A value delivered at subscription would show up as
    // an extra entry in the list.
    auto sub = provider.LanguageChanged().Subscribe([&](const Language& l) {
        events.push_back("language " + std::string(EnumName(l)) + " after " + std::to_string(loads.size()) + " loads");
    });
    auto done = provider.Initialized().Subscribe([&](const bool& v) { events.push_back(v ? "initialized" : "?"); });
    world.Run(provider.InitializeAsync());

    ASSERT_GE(loads.size(), 6u);
    EXPECT_EQ(loads[0].path, "Fonts/Antonio-Regular");
    EXPECT_EQ(loads[1].path, "Fonts/cinecaption2.28");
    EXPECT_EQ(loads[2].path, "Texts/Japanese");
    EXPECT_EQ(loads[3].path, "Texts/English");
    EXPECT_EQ(loads[4].path, "Textures/Localize/Title_jp");
    EXPECT_EQ(loads[5].path, "Textures/Localize/Title_en");

    const auto prefabs = PrefabNames::GetItems();
    EXPECT_EQ(Paths(AssetKind::ViewTemplate), std::vector<std::string>(prefabs.begin(), prefabs.end()));
    const auto audios = AudioNames::GetItems();
    EXPECT_EQ(Paths(AssetKind::AudioClip), std::vector<std::string>(audios.begin(), audios.end()));
    EXPECT_EQ(loads.size(), 6u + prefabs.size() + audios.size());
    // Templates come before sounds.
    EXPECT_EQ(loads[6].kind, AssetKind::ViewTemplate);
    EXPECT_EQ(loads.back().kind, AssetKind::AudioClip);

    // Six loads are the two fonts, the two text tables and the two title pictures. The language is
    // out before the first template is read, and Initialized comes last.
    EXPECT_THAT(events, ElementsAre("language Japanese after 6 loads", "initialized"));
    EXPECT_TRUE(provider.IsInitialized());
    EXPECT_FALSE(provider.IsLoadCompleted());
}

TEST_F(ResourceProviderTest, TheAdditionalLoadFollowsThePathRuleAndSkipsTheNoneMembers) {
    // The additional load runs here without an initial one before it, so neither the count nor the
    // indexes below include fonts, tables or title pictures.
    world.Run(provider.AdditionalLoadAsync());

    const auto textures = Paths(AssetKind::Texture);
    // 172 state images, 15 hints and 8 items, loaded in that order. So the hints take the indexes
    // 172 to 186 and the items 187 to 194.
    ASSERT_EQ(textures.size(), 172u + 15u + 8u);
    EXPECT_EQ(textures[0], "Textures/SubImages/Empty");
    EXPECT_EQ(textures[1], "Textures/Spot01_1");
    EXPECT_EQ(textures[2], "Textures/SubImages/Spot01_1A");
    EXPECT_EQ(textures[171], "Textures/Puzzle15");
    EXPECT_EQ(textures[172], "Textures/Hints/HintPuzzle01");
    EXPECT_EQ(textures[186], "Textures/Hints/HintPuzzle15");
    EXPECT_EQ(textures[187], "Textures/Items/Carrot");
    EXPECT_EQ(textures[194], "Textures/Items/Screw");
    for (const auto& l : loads) EXPECT_THAT(l.path, ::testing::Not(HasSubstr("None"))) << "no load for a None member";

    // Every base picture (name ending in a digit) from Textures/, every other one from SubImages/.
    for (int32_t i = 0; i < EnumCount<StateImage>(); ++i) {
        // The images are loaded in the order of the enum, so the same number serves as enum value
        // and as index. Spot01_1 ends in a digit and gives Textures/Spot01_1; Spot01_1A does not
        // and gives Textures/SubImages/Spot01_1A.
        const std::string name(EnumName(static_cast<StateImage>(i)));
        // The cast is needed because isdigit is undefined for a negative char.
        const bool base = std::isdigit(static_cast<unsigned char>(name.back()));
        EXPECT_EQ(textures[static_cast<size_t>(i)], (base ? "Textures/" : "Textures/SubImages/") + name);
    }

    auto boards = Paths(AssetKind::ViewTemplate);
    ASSERT_EQ(boards.size(), 15u);
    EXPECT_EQ(boards.front(), "Prefabs/Puzzles/Puzzle01");
    EXPECT_EQ(boards.back(), "Prefabs/Puzzles/Puzzle15");
    EXPECT_THAT(Paths(AssetKind::AnimationClip),
                ElementsAre("Animations/MouseRun1", "Animations/MouseRun2", "Animations/MouseRun3",
                            "Animations/MouseRun4", "Animations/MouseRun5", "Animations/Spark", "Animations/Ending"));
    // The boards are kept under their scenes.
    EXPECT_EQ(provider.Puzzles().size(), 15u);
    EXPECT_TRUE(provider.Puzzles().count(State::Puzzle01));
    EXPECT_TRUE(provider.Puzzles().count(State::Puzzle15));
    EXPECT_FALSE(provider.HintImages().count(HintImage::None));
    EXPECT_FALSE(provider.ItemImages().count(Item::None));
    EXPECT_FALSE(provider.Animations().count(AnimationType::None));
    EXPECT_TRUE(provider.IsLoadCompleted());
}

// One good picture, one that is no picture and one clip that is refused, with everything else
// missing. A user of these maps must therefore test the entry for null, as finding the key proves
// nothing.
TEST_F(ResourceProviderTest, MissingAndMistypedAssetsLeaveEmptyEntriesAndTheLoadGoesOn) {
    assets.Add(AssetKind::Texture, "Textures/Spot01_1", PngHeader(512, 512));
    assets.AddText(AssetKind::Texture, "Textures/SubImages/Spot01_1A", "not a picture");
    assets.AddText(AssetKind::AnimationClip, "Animations/Spark", R"({"duration": 1, "tracks": []})");
    world.Run(provider.AdditionalLoadAsync());

    // An ASSERT, because the next line dereferences the entry.
    ASSERT_TRUE(provider.StateImages().at(StateImage::Spot01_1));
    EXPECT_EQ(provider.StateImages().at(StateImage::Spot01_1)->Width(), 512);
    EXPECT_EQ(provider.StateImages().at(StateImage::Spot01_1A), nullptr) << "a mistyped picture is an empty entry";
    EXPECT_EQ(provider.StateImages().at(StateImage::Empty), nullptr) << "a missing picture is an empty entry";
    EXPECT_EQ(provider.StateImages().size(), 172u) << "every key is there, empty or not";
    EXPECT_EQ(provider.Animations().at(AnimationType::Spark), nullptr);
    EXPECT_TRUE(provider.IsLoadCompleted());
    EXPECT_TRUE(Logged("Textures/SubImages/Spot01_1A"));
    EXPECT_TRUE(Logged("Animations/Spark.json")) << "the clip's problem names its file";
}

// The two lookups fail in different ways: FindAudio returns null and Prefab throws
// std::out_of_range. Neither tells a path it has not heard of from a file that would not load, so
// the log is where the reason is found.
TEST_F(ResourceProviderTest, SoundsAndTemplatesAreKeptByPathAndLookedUpByIt) {
    assets.Add(AssetKind::AudioClip, "Audios/Common/click", WavHeader());
    assets.AddText(AssetKind::AudioClip, "Audios/Bgm", "no sound in here");
    assets.AddText(AssetKind::ViewTemplate, "Prefabs/Pages/TitlePage", R"({"name": "TitlePage"})");
    // A template with an unknown property is refused as a whole, not loaded without it.
    assets.AddText(AssetKind::ViewTemplate, "Prefabs/Pages/GamePage", R"({"name": "GamePage", "oops": 1})");
    world.Run(provider.InitializeAsync());

    ASSERT_NE(provider.FindAudio("Audios/Common/click"), nullptr);
    EXPECT_EQ(provider.FindAudio("Audios/Common/click")->Path(), "Audios/Common/click");
    EXPECT_EQ(provider.FindAudio("Audios/Bgm"), nullptr) << "not a sound file";
    EXPECT_EQ(provider.FindAudio("Audios/unheard-of"), nullptr);
    // One playable sound was supplied, yet all 43 names have an entry.
    EXPECT_EQ(provider.Audios().size(), 43u);

    EXPECT_EQ(provider.Prefab("Prefabs/Pages/TitlePage").Path(), "Prefabs/Pages/TitlePage");
    EXPECT_THROW(provider.Prefab("Prefabs/Pages/GamePage"), std::out_of_range) << "it failed to load";
    // Caught by hand rather than with EXPECT_THROW, since the message has to name the path that
    // was asked for.
    try {
        provider.Prefab("Prefabs/Pages/NoSuchPage");
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("Prefabs/Pages/NoSuchPage"));
    }
    EXPECT_TRUE(Logged("Prefabs/Pages/GamePage.json")) << "the template's own error names its file";
    EXPECT_TRUE(Logged("Fonts/Antonio-Regular")) << "a missing font is logged too";
}

TEST_F(ResourceProviderTest, ChangingTheLanguageSwitchesTheTablesWithoutLoadingAnything) {
    // The pictures have to exist here: a missing one would be a null entry, and the test calls
    // Path on it further down.
    assets.Add(AssetKind::Texture, "Textures/Localize/Title_jp", PngHeader(600, 200));
    assets.Add(AssetKind::Texture, "Textures/Localize/Title_en", PngHeader(600, 200));
    world.Run(provider.InitializeAsync());
    std::vector<Language> published;
    auto sub = provider.LanguageChanged().Subscribe([&](const Language& l) { published.push_back(l); });
    const size_t loaded = loads.size();

    EXPECT_EQ(provider.Language(), Language::Japanese);
    EXPECT_EQ(provider.CurrentLocalizeTexts().at(LocalizeResource::NewGame), "ja:NewGame");
    EXPECT_EQ(provider.LocalizedTexturePath(LocalizeResource::Title), "Textures/Localize/Title_jp");

    // No frame is run after this call: the tables are switched and the new language is published
    // by the time it returns.
    provider.ChangeLanguage(Language::English);
    EXPECT_THAT(published, ElementsAre(Language::English));
    EXPECT_EQ(provider.CurrentLocalizeTexts().at(LocalizeResource::NewGame), "en:NewGame");
    EXPECT_EQ(provider.LocalizedText(LocalizeResource::ClearWithHintsFormat), "en:ClearWithHintsFormat");
    EXPECT_EQ(provider.CurrentLocalizeTextures().at(LocalizeResource::Title)->Path(), "Textures/Localize/Title_en");
    EXPECT_EQ(provider.LocalizedTexturePath(LocalizeResource::Title), "Textures/Localize/Title_en");
    EXPECT_EQ(provider.LocalizedTexturePath(LocalizeResource::NewGame), "") << "only the title has a picture";
    EXPECT_EQ(loads.size(), loaded) << "both languages were in memory already";

    EXPECT_EQ(provider.CurrentLocalizeTexts().size(), static_cast<size_t>(EnumCount<LocalizeResource>() - 1)) << "every key but Title";
    // Asking for the text of Title is an error in either language, as neither table may hold one.
    // The message names both the key and the language in use.
    try {
        provider.LocalizedText(LocalizeResource::Title);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("Title"));
        EXPECT_THAT(e.what(), HasSubstr("English"));
    }
}

// english is the whole content of the English file, and message is a part of what the exception
// must say.
struct BrokenTable {
    const char* name;
    std::string english;
    const char* message;
};

TEST_F(ResourceProviderTest, ABrokenTextTableEndsTheInitialLoadNamingTheFileAndTheKey) {
    // The number case is valid by JSON's grammar, but 1111e11111 does not fit a double and the
    // parser throws for it. It has to be reported like any other malformed file, with the path in
    // front.
    const BrokenTable cases[] = {
        {"missing key", TextTable("en", "StartGame"), "Texts/English.json: the text of 'StartGame' is missing"},
        {"unknown key", TextTable("en", {}, "StartGames"), "Texts/English.json: 'StartGames' is no text key"},
        {"a title text", TextTable("en", {}, "Title"), "Texts/English.json: 'Title' has no text"},
        {"not a string", R"({"NewGame": 3})", "Texts/English.json: the text of 'NewGame' is not a string"},
        {"malformed", R"({"NewGame": "New)", "Texts/English.json: malformed JSON"},
        {"number past a double", R"({"NewGame": 1111e11111})", "Texts/English.json: malformed JSON"},
        {"an array", R"(["NewGame"])", "Texts/English.json: a text table is an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own files, caches and provider, so nothing loaded by an earlier one
        // can hide the broken table. The Japanese table is good and is read first, which leaves
        // the English one as the cause.
        MemoryAssets files;
        files.AddText(AssetKind::TextTable, "Texts/Japanese", TextTable("ja"));
        files.AddText(AssetKind::TextTable, "Texts/English", c.english);
        TemplateLibrary lib{files, registry};
        TextureCache cache{files, renderer};
        ResourceProvider p{files, lib, cache, audio};
        try {
            world.Run(p.InitializeAsync());
            // Adds a failure without leaving the test, unlike FAIL, so the remaining cases are
            // still tried.
            ADD_FAILURE() << "the load went on";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
        EXPECT_FALSE(p.IsInitialized());
        // Templates come after the texts in the load order, so an empty map shows that the load
        // stopped at the table.
        EXPECT_TRUE(p.Prefabs().empty()) << "nothing after the texts was loaded";
    }
    // A missing table names its path too.
    MemoryAssets none;
    TemplateLibrary lib{none, registry};
    TextureCache cache{none, renderer};
    ResourceProvider p{none, lib, cache, audio};
    // Two checks in one: the inner catch looks at the message and throws again, so that the outer
    // macro can see the type. The Japanese path is the one named because that table is asked for
    // first; the fonts before it are missing too, but that does not end the load.
    EXPECT_THROW(
        {
            try {
                world.Run(p.InitializeAsync());
            } catch (const AssetError& e) {
                EXPECT_THAT(e.what(), HasSubstr("Texts/Japanese"));
                throw;
            }
        },
        AssetError);
}

TEST_F(ResourceProviderTest, ASecondCallOfEitherLoadOnlyPublishesAgain) {
    world.Run(provider.InitializeAsync());
    world.Run(provider.AdditionalLoadAsync());
    const size_t loaded = loads.size();
    int initialized = 0, completed = 0;
    // Subscribed after the first round, so the counters see just what the second calls publish.
    auto a = provider.Initialized().Subscribe([&](const bool&) { ++initialized; });
    auto b = provider.LoadCompleted().Subscribe([&](const bool&) { ++completed; });

    world.Run(provider.InitializeAsync());
    world.Run(provider.AdditionalLoadAsync());
    EXPECT_EQ(loads.size(), loaded);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(ResourceProviderTest, TwoAdditionalLoadsAtOnceLoadEverythingOnce) {
    // At 4 loads a frame the 217 files need about 55 frames, which leaves the first load
    // unfinished when the second call is made and stays well within the 200 frames allowed below.
    provider.SetPacing({4, std::chrono::microseconds(0)});
    int completed = 0;
    auto b = provider.LoadCompleted().Subscribe([&](const bool&) { ++completed; });
    TaskScope scope;
    bool firstDone = false, secondDone = false;
    // The task is taken by value, so the coroutine owns it while it waits. done is a reference
    // into the test and has to outlive the coroutine.
    auto track = [](Task<void> t, bool& done) -> Task<void> {
        co_await std::move(t);
        done = true;
    };
    scope.Spawn(track(provider.AdditionalLoadAsync(), firstDone));
    // Gives the first load a frame to get under way, so the second call meets it half done and not
    // finished.
    world.Frame();
    scope.Spawn(track(provider.AdditionalLoadAsync(), secondDone));
    for (int i = 0; i < 200 && !(firstDone && secondDone); ++i) world.Frame();
    EXPECT_TRUE(firstDone && secondDone);
    // 217 is 195 textures, 15 boards and 7 clips, the full set once.
    EXPECT_EQ(loads.size(), 217u) << "the second call waited for the first instead of loading again";
    EXPECT_EQ(completed, 2) << "each call ends by publishing";
}

TEST_F(ResourceProviderTest, LoadsGiveTheFrameBackAsThePacingSays) {
    provider.SetPacing({8, std::chrono::microseconds(0)});
    world.Run(provider.InitializeAsync());
    std::map<uint64_t, int> perFrame;
    for (const auto& l : loads)
        if (l.kind != AssetKind::TextTable) ++perFrame[l.frame];
    int most = 0;
    for (const auto& [frame, n] : perFrame) most = std::max(most, n);
    EXPECT_EQ(most, 8);
    // Nine full frames take 72 of the 77, and the tenth takes the last 5.
    EXPECT_EQ(perFrame.size(), 10u) << "77 loads, 8 a frame";

    // Without a limit everything happens in one go.
    TemplateLibrary lib{assets, registry};
    TextureCache cache{assets, renderer};
    // A fresh provider is needed, since the fixture's has finished its initial load and would only
    // publish again.
    ResourceProvider unpaced{assets, lib, cache, audio};
    unpaced.SetPacing({0, std::chrono::microseconds(0)});
    std::set<uint64_t> frames;
    unpaced.SetLoadObserver([&](AssetKind, std::string_view) { frames.insert(world.scheduler.FrameCount()); });
    world.Run(unpaced.InitializeAsync());
    // A count of 0 means no limit, so all loads carry the same frame number.
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
}  // namespace larkspur::testing
