// A whole game core with the pages' services for shell tests: the real advertising, analytics and
// native services over the simulated SDKs, the real text tables from the cooked assets, the cooked
// templates instantiated in a headless view tree, and a navigator that opens dialogs in that tree
// the way the root view does and records every page change.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/services/IResourceProvider.h"
#include "platform/ads/AdWorker.h"
#include "platform/ads/ScriptedAdPresenter.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/IAnalyticsSdk.h"
#include "platform/files/FileAssetLoader.h"
#include "platform/headless/HeadlessRenderer.h"
#include "platform/headless/HeadlessTextMeasurer.h"
#include "platform/native/INetworkReachability.h"
#include "platform/native/IShareSheet.h"
#include "platform/native/RecordingSystemServices.h"
#include "services/AdvertisingService.h"
#include "services/FirebaseService.h"
#include "services/MainThread.h"
#include "services/NativeService.h"
#include "services/RegionQuery.h"
#include "shell/navigation/NavigatableBase.h"
#include "core/services/IResourceLoading.h"
#include "shell/pages/IScreenCapture.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"
#include "shell/view/ViewTree.h"
#include "tests/support/TestWorld.h"

namespace larkspur::testing {

// The cooked asset folder of this build.
std::filesystem::path AssetFolder();

// Collects what the game logs while it lives.
class PageLog {
public:
    PageLog();
    ~PageLog();
    bool Contains(std::string_view text) const;
    std::vector<std::string> errors, infos;

private:
    Logger::Sink previous_;
};

// Both text tables as the resource provider serves them, with the second load under the test's
// control: it runs until `releaseLoad` is set.
class TextTables final : public IResourceProvider, public IResourceLoading {
public:
    explicit TextTables(const IAssetLoader& assets);

    larkspur::Language Language() const override { return language; }
    void ChangeLanguage(larkspur::Language l) override;
    Subject<larkspur::Language>& LanguageChanged() override { return languageChanged; }
    // Throws std::out_of_range for a key without a text (Title), as the provider does.
    std::string LocalizedText(LocalizeResource key) const override;
    std::string LocalizedTexturePath(LocalizeResource key) const override;
    std::string Text(larkspur::Language l, LocalizeResource key) const;
    bool HasText(larkspur::Language l, LocalizeResource key) const;

    bool IsLoadCompleted() const override { return loadCompleted; }
    Task<void> AdditionalLoadAsync() override;

    larkspur::Language language = Language::Japanese;
    std::vector<larkspur::Language> changes;
    Subject<larkspur::Language> languageChanged;
    bool localizedLoaded = true;  // the title pictures are known
    bool loadCompleted = false;
    bool releaseLoad = false;
    int additionalLoads = 0;

private:
    std::map<larkspur::Language, std::map<std::string, std::string, std::less<>>> tables_;
};

class RecordingAnalyticsSdk final : public IAnalyticsSdk {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        done(DependencyStatus::Available);
    }
    void SetLogLevel(SdkLogLevel) override {}
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.emplace_back(name);
        parameterCounts.push_back(parameters.size());
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        if (failCollectionSwitch) throw std::runtime_error("analytics collection switch unavailable");
        collection.push_back(enabled);
    }
    void SetDefaults(const std::map<std::string, RemoteValue>&) override {}
    void FetchAsync(std::chrono::seconds, std::function<void()> done) override { done(); }
    LastFetchStatus GetLastFetchStatus() const override { return LastFetchStatus::Failure; }
    bool Activate() override { return false; }
    int64_t GetLong(std::string_view) const override { return 0; }
    std::string GetString(std::string_view) const override { return {}; }

    std::vector<std::string> events;
    std::vector<size_t> parameterCounts;
    std::vector<bool> collection;
    bool failCollectionSwitch = false;
};

struct SharedItem {
    int64_t atMs;
    std::string text, link, imagePath;
};

class RecordingShareSheet final : public IShareSheet {
public:
    void Share(std::string_view text, std::string_view link, std::string_view imagePath) override {
        shares.push_back({NowMs(), std::string(text), std::string(link), std::string(imagePath)});
    }
    std::vector<SharedItem> shares;
};

struct CaptureRecord {
    int64_t atMs;
    std::filesystem::path path;
    bool oldFileWasThere;  // when the capture started
    bool bannerShown;      // whether the banner was on screen for the picture
};

// Writes a stand-in picture where it is asked to, and remembers when and what the screen showed.
class RecordingScreenCapture final : public IScreenCapture {
public:
    explicit RecordingScreenCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path PersistentDataPath() const override { return folder_; }
    Task<void> CaptureAsync(std::filesystem::path path) override;
    std::vector<CaptureRecord> captures;

private:
    std::filesystem::path folder_;
};

struct DialogRecord {
    int64_t atMs;
    std::string path;
    std::any parameter;
};

// Opens dialogs from the cooked templates in the tree, as the root view does: the dialog gets a
// Close subject and its parameter, the first result closes it (with the close sound unless the
// dialog suppresses it) and completes the task. Page changes are only recorded.
class TreeNavigator final : public INavigator {
public:
    TreeNavigator(ViewTree& tree, TemplateLibrary& library) : tree_(tree), library_(library) {}

    NavigatableBase* Current() const override { return current; }
    void NavigateTo(std::string_view path, std::any parameter, bool fade, bool showInterstitial,
                    InputHold held) override;
    Task<std::optional<int32_t>> OpenAsync(std::string path, std::any parameter) override;
    Task<std::optional<int32_t>> OpenMessageAsync(LocalizeResource message, std::vector<LocalizeResource> options,
                                                  std::string subMessage) override;
    Task<std::optional<int32_t>> OpenMessageAsync(std::string message, std::vector<LocalizeResource> options,
                                                  std::string subMessage) override;
    bool IsLoading() const override { return loading; }
    void SetIsLoading(bool v) override;
    TransitionViewBase& Transition() override { return transition; }

    // The dialogs open now, oldest first.
    std::vector<View*> OpenDialogs() const;
    std::vector<std::string> NavigationPaths() const;

    NavigatableBase* current = nullptr;
    std::vector<TimedEvent> navigations;  // "<path>[ fade][ ad]"
    InputHold pageChangeHold;             // what a real page change would keep until its page shows
    std::vector<DialogRecord> dialogs;
    std::vector<std::optional<int32_t>> results;
    std::vector<std::pair<int64_t, bool>> loadingChanges;
    bool loading = false;
    RecordingTransition transition;

private:
    ViewTree& tree_;
    TemplateLibrary& library_;
    std::vector<Ref<View>> open_;
};

// A dialog's answer, once its task has completed.
struct PendingAnswer {
    bool done = false;
    std::optional<int32_t> value;
};
// Starts a dialog task in `scope`; the answer lands in the returned record.
std::shared_ptr<PendingAnswer> Start(TaskScope& scope, Task<std::optional<int32_t>> task);

struct PageWorldOptions {
    std::string locale = "ja-JP";  // "de-DE" asks for consent
    Language deviceLanguage = Language::Japanese;
};

class PageWorld {
public:
    explicit PageWorld(PageWorldOptions options = {});
    ~PageWorld();

    // Registers every service again (after swapping one in).
    void RegisterServices();
    // A real sound mixer over a headless device instead of the recording one.
    void UseSoundMixer(ISoundMixer& mixer);

    // One frame of the game loop: SDK events, then the tree's frame (with the scheduler), then the
    // simulated ad network.
    void Frame();
    void Frames(int n);
    void Advance(int64_t ms);
    int64_t NowMs() const { return world.NowMs(); }
    void InitializeAds();
    void SettleAds();

    // Instantiates a cooked template as a page (or dialog) under `parent` (the tree's root when
    // none) and hands it its parameter, as the navigator would; a dialog's results go to `closes`.
    View& Open(std::string_view path, std::any parameter = {}, View* parent = nullptr);
    std::vector<std::optional<int32_t>> closes;

    // Taps the middle of a view, routed through the tree in the next frame.
    void Tap(const View& view);
    void TapAt(Vec2 world);
    // A descendant by path; fails the test when there is none.
    static View& Find(View& root, std::string_view path);
    // Every text on screen, in drawing order (after a draw).
    std::vector<DrawCall> Draw();

    TestWorld world;
    MainThread mainThread;
    NetworkSwitch network;
    SteppedAdWorker worker{[this] { return world.clock.RealTimeUs() / 1000; }};
    ScriptedAdPresenter presenter;
    SimulatedAdNetwork ads{worker, presenter, network,
                           [this](std::function<void()> fn) { mainThread.Post(std::move(fn)); },
                           SimulatedAdNetworkOptions{100, 500, true, 720}};
    RecordingSystemServices system;
    RegionQuery region{system};
    std::unique_ptr<AdvertisingService> advertising;
    RecordingAnalyticsSdk analyticsSdk;
    std::unique_ptr<FirebaseService> firebase;
    RecordingShareSheet shareSheet;
    std::unique_ptr<NativeService> native;

    FileAssetLoader assets{AssetFolder()};
    TextTables texts{assets};
    RecordingScreenCapture capture{world.dir.Path()};
    HeadlessTextMeasurer measurer;
    HeadlessRenderer renderer;
    TextureCache textures{assets, renderer};
    BehaviourRegistry registry;
    TemplateLibrary library{assets, registry};
    // Before the tree: the dialogs opened by Open() publish into these until the tree is gone.
    std::vector<std::unique_ptr<Subject<DialogBase::Result>>> closeSubjects_;
    SubscriptionBag subscriptions_;
    ViewTree tree{world.scheduler};
    TreeNavigator navigator{tree, library};

private:
    ISoundMixer* mixer_ = nullptr;
};

}  // namespace larkspur::testing
