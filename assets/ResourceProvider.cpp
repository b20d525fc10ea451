/*
 * Loads the game's assets in two stages and answers lookups from the tables they fill.
 * InitializeAsync brings fonts, texts, title pictures, view templates and sounds;
 * AdditionalLoadAsync brings the pictures, puzzles and animations of the room. Nearly every load
 * first awaits Step, which spreads the work over frames. Most loaders log a failure and leave an
 * empty entry, while text tables throw, and RequireEssentials turns certain empty entries into an
 * error. Texts and title pictures are looked up by the current language.
 */
#include "assets/ResourceProvider.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "core/Constants.h"
#include "core/DependencyContainer.h"
#include "core/Logger.h"
#include "core/async/CompletionSource.h"
#include "core/async/Scheduler.h"
#include "assets/AnimationClip.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"

namespace larkspur {

namespace {

// A view into the bytes, not a copy: the vector must outlive its use.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Lets the loading loops skip the "None" value of an enum, which has no asset behind it.
template <typename E>
bool IsNoneMember(E value) {
    return EnumName(value) == "None";
}

}  // namespace

ResourceProvider::ResourceProvider(const IAssetLoader& assets, TemplateLibrary& templates, TextureCache& textures,
                                   IAudioDevice& audio)
    : assets_(assets), templates_(templates), textureCache_(textures), audio_(audio) {}

ResourceProvider::~ResourceProvider() = default;

std::string ResourceProvider::StateImagePath(StateImage image) {
    const std::string_view name = EnumName(image);
    // Base pictures end in a digit ("Spot01_1"); overlays and Empty do not ("Spot01_1A").
    const bool base = !name.empty() && name.back() < 58;
    // 58 is the character code just after '9'. So "Spot01_1" gives "Textures/Spot01_1" and
    // "Spot01_1A" gives "Textures/SubImages/Spot01_1A".
    return (base ? "Textures/" : "Textures/SubImages/") + std::string(name);
}

// --- pacing ---

Task<void> ResourceProvider::Step() {
    auto& scheduler = Scheduler::Current();
    // Starts a new count when the frame has changed since the last load, and does nothing within
    // the same frame.
    auto sync = [&] {
        if (scheduler.FrameCount() == frame_) return;
        frame_ = scheduler.FrameCount();
        loadsThisFrame_ = 0;
        frameStart_ = std::chrono::steady_clock::now();
    };
    sync();
    // Zero switches this limit off. With a limit of 16, the seventeenth load of a frame waits for
    // the next one.
    const bool countFull = pacing_.maxLoadsPerFrame > 0 && loadsThisFrame_ >= pacing_.maxLoadsPerFrame;
    // At least one load passes in each frame, since the budget is tested only after the first;
    // even a tiny budget cannot stall loading.
    const bool timeFull = pacing_.frameBudget.count() > 0 && loadsThisFrame_ > 0 &&
                          std::chrono::steady_clock::now() - frameStart_ >= pacing_.frameBudget;
    if (countFull || timeFull) {
        co_await NextFrame();
        // The wait has moved to another frame, so the count must be renewed or this load would be
        // charged to the old one.
        sync();
    }
    // Counts the load the caller is about to do, which is why Step comes before the load and not
    // after it.
    ++loadsThisFrame_;
}

void ResourceProvider::Notify(AssetKind kind, std::string_view path) {
    if (observer_) observer_(kind, path);
}

// Keeps the cause under the asset's path for RequireEssentials to quote; a later failure of the
// same path replaces it.
void ResourceProvider::Failed(std::string_view path, const std::string& cause) {
    failures_.insert_or_assign(std::string(path), cause);
}

// Throws for the first essential asset found missing, with the recorded cause if there is one and
// the fallback word if not. It must run after fonts, title pictures, templates and the title
// background have been tried, since it judges by what those loads left behind.
void ResourceProvider::RequireEssentials() const {
    auto fail = [this](std::string_view path, std::string_view fallback) {
        auto it = failures_.find(path);
        std::string cause(it == failures_.end() ? fallback : std::string_view(it->second));
        // One line, whatever the parser said.
        for (char& c : cause)
            if (c == '\n' || c == '\r') c = ' ';
        throw std::runtime_error(std::string(path) + ": " + cause);
    };
    // LoadFont answers a missing font with an empty path, so an entry alone does not prove the
    // font is there.
    for (const auto& font : Constants::Fonts)
        if (auto it = fonts_.find(font.Language); it == fonts_.end() || it->second.path.empty())
            fail(font.Path, "missing");
    for (const auto path : {PrefabNames::TitlePage, PrefabNames::GamePage, PrefabNames::MessageDialog})
        if (auto it = prefabs_.find(path); it == prefabs_.end() || !it->second) fail(path, "missing");
    for (const auto& [language, table] : textures_)
        if (auto it = table.find(LocalizeResource::Title); it == table.end() || !it->second)
            fail(language == larkspur::Language::Japanese ? JapaneseTitlePath : EnglishTitlePath, "missing");
    // The background has no table in this class, so a recorded failure is the only sign that it is
    // missing.
    if (failures_.count(TitleBackgroundPath)) fail(TitleBackgroundPath, "missing");
}

// --- one asset ---

std::shared_ptr<ITexture> ResourceProvider::LoadTexture(std::string_view path) {
    // A failure becomes null instead of an exception, so one bad picture does not stop the loads
    // after it.
    Notify(AssetKind::Texture, path);
    try {
        return textureCache_.Get(path);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("ResourceProvider: texture '{0}' left empty: {1}", path, e.what());
        Failed(path, e.what());
        return nullptr;
    }
}

std::shared_ptr<const ViewTemplate> ResourceProvider::LoadTemplate(std::string_view path) {
    Notify(AssetKind::ViewTemplate, path);
    try {
        return templates_.Load(path);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("ResourceProvider: view template '{0}' left empty: {1}", path, e.what());
        Failed(path, e.what());
        return nullptr;
    }
}

// Music is opened as a stream, from a file when the loader can name one and from bytes in memory
// otherwise; other sounds are loaded as whole clips. Failures are logged but not recorded, as
// RequireEssentials does not ask about sounds.
std::shared_ptr<IAudioClip> ResourceProvider::LoadAudio(std::string_view path) {
    Notify(AssetKind::AudioClip, path);
    try {
        std::shared_ptr<IAudioClip> clip;
        if (!AudioNames::IsMusic(path)) {
            clip = audio_.LoadClip(std::string(path), assets_.Read(path, AssetKind::AudioClip));
        } else if (auto file = assets_.FilePath(path, AssetKind::AudioClip)) {
            clip = audio_.OpenStream(std::string(path), *file);
        } else {
            clip = audio_.OpenStream(std::string(path), assets_.Read(path, AssetKind::AudioClip));
        }
        // The device can also refuse the data by returning null without throwing, which would
        // otherwise go unreported.
        if (!clip) Logger::LogErrorFormat("ResourceProvider: audio clip '{0}' left empty: not a sound file", path);
        return clip;
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("ResourceProvider: audio clip '{0}' left empty: {1}", path, e.what());
        return nullptr;
    }
}

std::shared_ptr<const AnimationClip> ResourceProvider::LoadClip(std::string_view path) {
    Notify(AssetKind::AnimationClip, path);
    try {
        const auto bytes = assets_.Read(path, AssetKind::AnimationClip);
        // Passing the loader makes the parser check that every picture of the clip exists, so a
        // wrong name shows up here and not during play.
        return ParseAnimationClip(std::string(path), AsText(bytes), &assets_);
    } catch (const std::exception& e) {
        Logger::LogErrorFormat("ResourceProvider: animation clip '{0}' left empty: {1}", path, e.what());
        return nullptr;
    }
}

// Only checks that the font exists; nothing is read from it here. The returned path is what marks
// it as present.
FontAsset ResourceProvider::LoadFont(std::string_view path) {
    Notify(AssetKind::Font, path);
    if (assets_.Exists(path, AssetKind::Font)) return FontAsset{std::string(path)};
    Logger::LogErrorFormat("ResourceProvider: font '{0}' left empty: no such font in the assets", path);
    Failed(path, "no such font in the assets");
    return {};
}

// Stricter than the other loaders: an unknown key, a text for Title, a value that is not a string
// or a missing key throws, with the file named in the message.
LocalizeTexts ResourceProvider::ReadTextTable(std::string_view path) const {
    const std::string file = std::string(path) + ".json";
    const auto bytes = assets_.Read(path, AssetKind::TextTable);  // AssetError names the path
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(AsText(bytes));
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number past a double's range
        throw std::runtime_error(file + ": malformed JSON: " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(file + ": a text table is an object of key: text");

    LocalizeTexts table;
    for (const auto& [key, value] : doc.items()) {
        const auto member = EnumFromName<LocalizeResource>(key);
        if (!member) throw std::runtime_error(file + ": '" + key + "' is no text key");
        if (*member == LocalizeResource::Title)
            throw std::runtime_error(file + ": 'Title' has no text (the title is a picture)");
        if (!value.is_string()) throw std::runtime_error(file + ": the text of '" + key + "' is not a string");
        table.emplace(*member, value.get<std::string>());
    }
    // The loop above rejects keys that do not belong; this one finds those left out. It relies on
    // the enum's values running from 0 without gaps.
    for (int32_t i = 0; i < EnumCount<LocalizeResource>(); ++i) {
        const auto key = static_cast<LocalizeResource>(i);
        if (key != LocalizeResource::Title && !table.count(key))
            throw std::runtime_error(file + ": the text of '" + std::string(EnumName(key)) + "' is missing");
    }
    return table;
}

// --- the loads ---

void ResourceProvider::LoadLocalizedTexts() {
    Notify(AssetKind::TextTable, JapaneseTextsPath);
    auto japanese = ReadTextTable(JapaneseTextsPath);
    Notify(AssetKind::TextTable, EnglishTextsPath);
    auto english = ReadTextTable(EnglishTextsPath);
    // Stored only once both files have been read, so an error in the English one does not leave
    // the Japanese table behind alone.
    texts_[larkspur::Language::Japanese] = std::move(japanese);
    texts_[larkspur::Language::English] = std::move(english);
}

Task<void> ResourceProvider::LoadLocalizedTexturesAsync() {
    co_await Step();
    LocalizeTextures japanese;
    // A picture that failed is stored as null, which RequireEssentials and LocalizedTexturePath
    // both check for.
    japanese[LocalizeResource::Title] = LoadTexture(JapaneseTitlePath);
    textures_[larkspur::Language::Japanese] = std::move(japanese);
    co_await Step();
    LocalizeTextures english;
    english[LocalizeResource::Title] = LoadTexture(EnglishTitlePath);
    textures_[larkspur::Language::English] = std::move(english);
}

// Once loading has succeeded, a further call loads nothing and only signals again. An exception on
// the way leaves isInitialized_ unset, so another call would start from the fonts.
Task<void> ResourceProvider::InitializeAsync() {
    if (!isInitialized_) {
        for (const auto& font : Constants::Fonts) {
            co_await Step();
            fonts_[font.Language] = LoadFont(font.Path);
        }
        LoadLocalizedTexts();
        co_await LoadLocalizedTexturesAsync();
        // Widgets made while loading pick up their texts now.
        languageChanged_.OnNext(language_);
        for (const auto path : PrefabNames::GetItems()) {
            co_await Step();
            prefabs_[std::string(path)] = LoadTemplate(path);
        }
        // Checked before the sounds, so a start that cannot succeed ends without loading them
        // first.
        if (requireEssentials_) {
            co_await Step();
            LoadTexture(TitleBackgroundPath);  // kept by the cache for the title page
            RequireEssentials();
        }
        for (const auto path : AudioNames::GetItems()) {
            co_await Step();
            audios_[std::string(path)] = LoadAudio(path);
        }
        isInitialized_ = true;
    }
    initialized_.OnNext(true);
}

// One run loads while later callers wait for it; after a completed run, a call goes straight to
// the signal at the end.
Task<void> ResourceProvider::AdditionalLoadAsync() {
    if (additionalRunning_) {
        // Started twice (the title page shown again meanwhile): wait for the first one.
        CompletionSource<void> running = additionalDone_;
        co_await running.WaitAsync();
    } else if (!isLoadCompleted_) {
        additionalRunning_ = true;
        additionalDone_ = CompletionSource<void>();
        // Runs on every way out of the block, exceptions included, so the running flag is cleared
        // and waiters are not left hanging. On success isLoadCompleted_ is already set by then.
        struct Finish {
            ResourceProvider& self;
            ~Finish() {
                self.additionalRunning_ = false;
                // Waiters resume through the scheduler; at shutdown there may be none left.
                if (DependencyContainer::Instance().Resolve<Scheduler>()) self.additionalDone_.TrySetResult();
            }
        } finish{*this};
        // The room's pictures may still be arriving (a web page): the title page waits with them.
        while (!assets_.AllArrived()) co_await NextFrame();
        for (int32_t i = 0; i < EnumCount<StateImage>(); ++i) {
            const auto image = static_cast<StateImage>(i);
            co_await Step();
            stateImages_[image] = LoadTexture(StateImagePath(image));
        }
        for (int32_t i = 0; i < EnumCount<HintImage>(); ++i) {
            const auto hint = static_cast<HintImage>(i);
            if (IsNoneMember(hint)) continue;
            co_await Step();
            hintImages_[hint] = LoadTexture("Textures/Hints/" + std::string(EnumName(hint)));
        }
        for (int32_t i = 0; i < EnumCount<Item>(); ++i) {
            const auto item = static_cast<Item>(i);
            if (IsNoneMember(item)) continue;
            co_await Step();
            itemImages_[item] = LoadTexture("Textures/Items/" + std::string(EnumName(item)));
        }
        for (int32_t i = 0; i < EnumCount<Puzzle>(); ++i) {
            const std::string_view name = EnumName(static_cast<Puzzle>(i));
            // Puzzles are stored under the scene of the same name, so each Puzzle name must also
            // be a State name. A mismatch is a mistake in the enums, not in the assets, and
            // therefore throws.
            const auto state = EnumFromName<State>(name);
            if (!state) throw std::logic_error("puzzle '" + std::string(name) + "' names no scene");
            co_await Step();
            puzzles_[*state] = LoadTemplate("Prefabs/Puzzles/" + std::string(name));
        }
        for (int32_t i = 0; i < EnumCount<AnimationType>(); ++i) {
            const auto animation = static_cast<AnimationType>(i);
            if (IsNoneMember(animation)) continue;
            co_await Step();
            animations_[animation] = LoadClip("Animations/" + std::string(EnumName(animation)));
        }
        isLoadCompleted_ = true;
    }
    loadCompleted_.OnNext(true);
}

// --- language ---

void ResourceProvider::ChangeLanguage(larkspur::Language language) {
    // Set before the signal, so that subscribers asking for a text in their handler get the new
    // language.
    language_ = language;
    languageChanged_.OnNext(language);
}

const LocalizeTexts& ResourceProvider::CurrentLocalizeTexts() const {
    // Static, so the returned reference stays valid when the language has no table yet.
    static const LocalizeTexts none;
    auto it = texts_.find(language_);
    return it == texts_.end() ? none : it->second;
}

const LocalizeTextures& ResourceProvider::CurrentLocalizeTextures() const {
    static const LocalizeTextures none;
    auto it = textures_.find(language_);
    return it == textures_.end() ? none : it->second;
}

// Asking for Title throws even when everything is loaded, because ReadTextTable never lets it into
// a table.
std::string ResourceProvider::LocalizedText(LocalizeResource key) const {
    const auto& table = CurrentLocalizeTexts();
    auto it = table.find(key);
    if (it == table.end())
        throw std::out_of_range("there is no " + std::string(EnumName(language_)) + " text for '" +
                                std::string(EnumName(key)) + "'" + (isInitialized_ ? "" : " (texts not loaded yet)"));
    return it->second;
}

std::string ResourceProvider::LocalizedTexturePath(LocalizeResource key) const {
    const auto& table = CurrentLocalizeTextures();
    auto it = table.find(key);
    // Unlike LocalizedText this does not throw: an unknown key and a picture that failed to load
    // both give an empty path.
    return it != table.end() && it->second ? it->second->Path() : std::string();
}

// --- lookups ---

const ViewTemplate& ResourceProvider::Prefab(std::string_view path) const {
    // The two errors tell a path that was never loaded from one whose load failed and left null.
    // The returned reference is not an owner: AddPrefab with the same path can release the
    // template behind it.
    auto it = prefabs_.find(path);
    if (it == prefabs_.end())
        throw std::out_of_range("no view template '" + std::string(path) + "' among the loaded templates");
    if (!it->second) throw std::out_of_range("view template '" + std::string(path) + "' failed to load");
    return *it->second;
}

// Null covers both an unknown path and a sound that failed to load, so callers must be ready for
// it.
std::shared_ptr<IAudioClip> ResourceProvider::FindAudio(std::string_view path) const {
    auto it = audios_.find(path);
    return it == audios_.end() ? nullptr : it->second;
}

// Replaces what is stored under the path. InitializeAsync in turn overwrites an entry added before
// it if the path is in PrefabNames.
void ResourceProvider::AddPrefab(std::string path, std::shared_ptr<const ViewTemplate> view) {
    prefabs_[std::move(path)] = std::move(view);
}

}  // namespace larkspur
