// The one place that loads assets. Two loads, each one asset at a time in a fixed order: the
// initial one at start-up (fonts, texts, title pictures, view templates, sounds) and the
// additional one behind the title page (scene pictures, hints, items, boards, clips). Everything
// is kept in tables for the whole run, with both languages' texts and title pictures, so that a
// change of language reloads nothing.
//
// A missing or mistyped asset leaves an empty entry under its key (logged) and the load goes on.
// A broken text table is a failure: it ends the initial load, whose flag stays false.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Enums.h"
#include "core/Subject.h"
#include "core/async/CompletionSource.h"
#include "core/async/Task.h"
#include "core/services/IResourceProvider.h"
#include "platform/IAssetLoader.h"
#include "platform/IAudio.h"
#include "platform/IRenderer.h"
#include "core/services/IResourceLoading.h"

namespace larkspur {

class AnimationClip;
class TemplateLibrary;
class TextureCache;
class ViewTemplate;

// A font is opened by the renderer and the text measurer from its resource path; the provider
// checks that it is there.
struct FontAsset {
    std::string path;
};

using LocalizeTexts = std::map<LocalizeResource, std::string>;
using LocalizeTextures = std::map<LocalizeResource, std::shared_ptr<ITexture>>;

// When a load gives the frame back: after `maxLoadsPerFrame` loads (0: no limit) or once it has
// used `frameBudget` of wall time in this frame (0: no limit). The game keeps to a time budget so
// the loading indicator turns; tests count loads, so every run takes the same frames.
struct LoadPacing {
    int maxLoadsPerFrame = 0;
    std::chrono::microseconds frameBudget{8000};
};

class ResourceProvider final : public IResourceProvider, public IResourceLoading {
public:
    static constexpr std::string_view JapaneseTextsPath = "Texts/Japanese";
    static constexpr std::string_view EnglishTextsPath = "Texts/English";
    static constexpr std::string_view JapaneseTitlePath = "Textures/Localize/Title_jp";
    static constexpr std::string_view EnglishTitlePath = "Textures/Localize/Title_en";
    static constexpr std::string_view TitleBackgroundPath = "Textures/UI/TitleBackground";

    // Everything given must outlive the provider.
    ResourceProvider(const IAssetLoader& assets, TemplateLibrary& templates, TextureCache& textures,
                     IAudioDevice& audio);
    ~ResourceProvider() override;
    ResourceProvider(const ResourceProvider&) = delete;
    ResourceProvider& operator=(const ResourceProvider&) = delete;

    // --- the two loads ---
    // Throws std::runtime_error, one line naming the file and the cause, when an asset the game
    // cannot start without is missing or damaged: the fonts, the text tables, the title page's
    // template and pictures, the game page and message dialog templates. Any other asset that
    // fails is logged and left empty.
    Task<void> InitializeAsync();
    Task<void> AdditionalLoadAsync() override;
    void LoadLocalizedTexts();
    Task<void> LoadLocalizedTexturesAsync();

    bool IsInitialized() const { return isInitialized_; }
    bool IsLoadCompleted() const override { return isLoadCompleted_; }
    Subject<bool>& Initialized() { return initialized_; }
    Subject<bool>& LoadCompleted() { return loadCompleted_; }

    void SetPacing(LoadPacing pacing) { pacing_ = pacing; }
    // The game's own start (off for tests that load a handful of assets).
    void SetRequireEssentials(bool require) { requireEssentials_ = require; }
    // Told of every load as it starts (kind, resource path): for the tests and the debug console.
    void SetLoadObserver(std::function<void(AssetKind, std::string_view)> observer) { observer_ = std::move(observer); }

    // --- language ---
    larkspur::Language Language() const override { return language_; }
    void ChangeLanguage(larkspur::Language language) override;
    Subject<larkspur::Language>& LanguageChanged() override { return languageChanged_; }
    // The tables of the current language. Empty until the initial load has filled them.
    const LocalizeTexts& CurrentLocalizeTexts() const;
    const LocalizeTextures& CurrentLocalizeTextures() const;
    // Throws std::out_of_range naming the key and the language when the table has no such text.
    std::string LocalizedText(LocalizeResource key) const override;
    std::string LocalizedTexturePath(LocalizeResource key) const override;

    // --- the tables (an entry may be empty: that asset failed to load) ---
    const std::map<larkspur::Language, FontAsset>& Fonts() const { return fonts_; }
    const std::map<std::string, std::shared_ptr<const ViewTemplate>, std::less<>>& Prefabs() const { return prefabs_; }
    const std::map<std::string, std::shared_ptr<IAudioClip>, std::less<>>& Audios() const { return audios_; }
    const std::map<StateImage, std::shared_ptr<ITexture>>& StateImages() const { return stateImages_; }
    const std::map<HintImage, std::shared_ptr<ITexture>>& HintImages() const { return hintImages_; }
    const std::map<Item, std::shared_ptr<ITexture>>& ItemImages() const { return itemImages_; }
    const std::map<State, std::shared_ptr<const ViewTemplate>>& Puzzles() const { return puzzles_; }
    const std::map<AnimationType, std::shared_ptr<const AnimationClip>>& Animations() const { return animations_; }
    const std::map<larkspur::Language, LocalizeTexts>& LocalizedTexts() const { return texts_; }
    const std::map<larkspur::Language, LocalizeTextures>& LocalizedTextures() const { return textures_; }

    // The view template at `path`. Throws std::out_of_range when the table has none or its load
    // failed, naming the path.
    const ViewTemplate& Prefab(std::string_view path) const;
    // The sound mixer's lookup: the clip, or nothing (also for an entry that failed to load).
    std::shared_ptr<IAudioClip> FindAudio(std::string_view path) const;
    // Adds a template made in code under `path` (tests, the debug console).
    void AddPrefab(std::string path, std::shared_ptr<const ViewTemplate> view);

    // Where a picture of the scene is: "Textures/" + name for names ending in a digit (the base
    // pictures), else "Textures/SubImages/" + name.
    static std::string StateImagePath(StateImage image);

private:
    // One asset each; failures leave nothing (null) and are logged.
    std::shared_ptr<ITexture> LoadTexture(std::string_view path);
    std::shared_ptr<const ViewTemplate> LoadTemplate(std::string_view path);
    std::shared_ptr<IAudioClip> LoadAudio(std::string_view path);
    std::shared_ptr<const AnimationClip> LoadClip(std::string_view path);
    FontAsset LoadFont(std::string_view path);
    LocalizeTexts ReadTextTable(std::string_view path) const;
    void Notify(AssetKind kind, std::string_view path);
    void Failed(std::string_view path, const std::string& cause);
    void RequireEssentials() const;
    // Between two loads: gives the frame back when the pacing says so.
    Task<void> Step();

    const IAssetLoader& assets_;
    TemplateLibrary& templates_;
    TextureCache& textureCache_;
    IAudioDevice& audio_;

    // Why each asset that failed to load failed, by resource path.
    std::map<std::string, std::string, std::less<>> failures_;
    bool requireEssentials_ = false;
    bool isInitialized_ = false;
    bool isLoadCompleted_ = false;
    bool additionalRunning_ = false;
    CompletionSource<void> additionalDone_;
    Subject<bool> initialized_;
    Subject<bool> loadCompleted_;
    larkspur::Language language_ = larkspur::Language::Japanese;
    Subject<larkspur::Language> languageChanged_;

    std::map<larkspur::Language, FontAsset> fonts_;
    std::map<std::string, std::shared_ptr<const ViewTemplate>, std::less<>> prefabs_;
    std::map<std::string, std::shared_ptr<IAudioClip>, std::less<>> audios_;
    std::map<StateImage, std::shared_ptr<ITexture>> stateImages_;
    std::map<HintImage, std::shared_ptr<ITexture>> hintImages_;
    std::map<Item, std::shared_ptr<ITexture>> itemImages_;
    std::map<State, std::shared_ptr<const ViewTemplate>> puzzles_;
    std::map<AnimationType, std::shared_ptr<const AnimationClip>> animations_;
    std::map<larkspur::Language, LocalizeTexts> texts_;
    std::map<larkspur::Language, LocalizeTextures> textures_;

    LoadPacing pacing_;
    std::function<void(AssetKind, std::string_view)> observer_;
    int loadsThisFrame_ = 0;
    uint64_t frame_ = ~uint64_t{0};
    std::chrono::steady_clock::time_point frameStart_;
};

}  // namespace larkspur
