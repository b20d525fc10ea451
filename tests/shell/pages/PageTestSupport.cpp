/*
 * Runs the game's services over simulated SDKs and a headless tree that tests step by hand.
 * PageWorld builds the services and registers them in the shared DependencyContainer, where
 * behaviours and fakes look them up. Time passes only through Frame, on which the other waiting
 * helpers are built, so the coroutines here, such as an open dialog or a screen capture, move on
 * only while a test runs frames. The fakes record what they were asked in the order it happened,
 * for tests to compare afterwards.
 */
#include "tests/shell/pages/PageTestSupport.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "core/async/CompletionSource.h"
#include "shell/dialogs/MessageRequest.h"
#include "shell/pages/PageBehaviours.h"

namespace larkspur::testing {

// The folder is fixed at compile time by a macro the build has to define.
std::filesystem::path AssetFolder() { return LARKSPUR_ASSET_DIR; }

// --- PageLog ---

PageLog::PageLog() {
    // The sink captures this object, so it must be taken out before the log dies. Any level other
    // than Error lands in infos.
    previous_ = Logger::SetSink([this](Logger::Level level, std::string_view message) {
        (level == Logger::Level::Error ? errors : infos).emplace_back(message);
    });
}

// Puts back the sink that was active before, so nested logs must end in the reverse order of their
// creation.
PageLog::~PageLog() { Logger::SetSink(std::move(previous_)); }

bool PageLog::Contains(std::string_view text) const {
    for (const auto* list : {&errors, &infos})
        for (const auto& line : *list)
            if (line.find(text) != std::string::npos) return true;
    return false;
}

// --- TextTables ---

TextTables::TextTables(const IAssetLoader& assets) {
    for (auto [lang, path] :
         {std::pair{Language::Japanese, "Texts/Japanese"}, std::pair{Language::English, "Texts/English"}}) {
        const auto bytes = assets.Read(path, AssetKind::TextTable);
        const auto json = nlohmann::json::parse(bytes.begin(), bytes.end());
        // A value that is not a string throws here, so a malformed table already fails the
        // construction.
        for (const auto& [key, value] : json.items()) tables_[lang][key] = value.get<std::string>();
    }
}

// The language is switched before the change is published, so a subscriber that asks for a text in
// its callback gets the new one. Choosing the current language again is recorded and published as
// well.
void TextTables::ChangeLanguage(larkspur::Language l) {
    language = l;
    changes.push_back(l);
    languageChanged.OnNext(l);
}

std::string TextTables::Text(larkspur::Language l, LocalizeResource key) const {
    const auto& table = tables_.at(l);
    auto it = table.find(EnumName(key));
    if (it == table.end()) throw std::out_of_range("no text for '" + std::string(EnumName(key)) + "'");
    return it->second;
}

bool TextTables::HasText(larkspur::Language l, LocalizeResource key) const {
    return tables_.at(l).count(EnumName(key)) != 0;
}

std::string TextTables::LocalizedText(LocalizeResource key) const { return Text(language, key); }

// Only the title has a picture. Any other key, or a title whose pictures are not known yet, gives
// an empty path.
std::string TextTables::LocalizedTexturePath(LocalizeResource key) const {
    if (!localizedLoaded || key != LocalizeResource::Title) return {};
    return language == Language::Japanese ? "Textures/Localize/Title_jp" : "Textures/Localize/Title_en";
}

Task<void> TextTables::AdditionalLoadAsync() {
    // Counts starts, not completions. If the release flag is already set, the load finishes
    // without waiting a frame; otherwise it looks at the flag once per frame.
    ++additionalLoads;
    while (!releaseLoad) co_await NextFrame();
    loadCompleted = true;
}

// --- RecordingScreenCapture ---

Task<void> RecordingScreenCapture::CaptureAsync(std::filesystem::path path) {
    auto* ads = DependencyContainer::Instance().Resolve<AdvertisingService>();
    // Recorded before the wait and the write, so the flag for an existing file speaks of an older
    // picture and not of this one. Without an advertising service the banner counts as hidden.
    captures.push_back({NowMs(), path, std::filesystem::exists(path), ads && ads->IsShowBanner()});
    co_await NextFrame();  // the backend writes after the next drawn frame
    std::ofstream(path, std::ios::binary) << "captured at " << NowMs();
}

// --- TreeNavigator ---

void TreeNavigator::NavigateTo(std::string_view path, std::any, bool fade, bool showInterstitial, InputHold held) {
    // A faded change to "P" with an interstitial is recorded as "P fade ad". The parameter is not
    // kept.
    navigations.push_back({NowMs(), std::string(path) + (fade ? " fade" : "") + (showInterstitial ? " ad" : "")});
    pageChangeHold = std::move(held);
}

std::vector<std::string> TreeNavigator::NavigationPaths() const {
    std::vector<std::string> out;
    for (const auto& n : navigations) out.push_back(n.what);
    return out;
}

void TreeNavigator::SetIsLoading(bool v) {
    loading = v;
    loadingChanges.emplace_back(NowMs(), v);
}

std::vector<View*> TreeNavigator::OpenDialogs() const {
    std::vector<View*> out;
    // Closed dialogs stay in the list as references that no longer resolve and are skipped here,
    // which keeps the rest in opening order.
    for (const auto& r : open_)
        if (View* v = r.Get()) out.push_back(v);
    return out;
}

Task<std::optional<int32_t>> TreeNavigator::OpenAsync(std::string path, std::any parameter) {
    // The parameter is copied into the record, because it is moved into the dialog further down.
    dialogs.push_back({NowMs(), path, parameter});
    View& view = library_.Instantiate(path, tree_.Root());
    auto* dialog = view.GetBehaviour<DialogBase>();
    if (!dialog) throw std::logic_error(path + " has no dialog behaviour");
    open_.push_back(view.GetRef());

    Subject<DialogBase::Result> close;
    CompletionSource<DialogBase::Result> done;
    // Read now, because the dialog is already marked for destruction when the close sound is
    // decided.
    const bool silent = dynamic_cast<ISupressCloseSoundDialog*>(dialog) != nullptr;
    Ref<View> ref = view.GetRef();
    auto subscription = close.Subscribe([&done, ref, silent](const DialogBase::Result& r) {
        if (!done.TrySetResult(r)) return;  // only the first result counts
        if (View* v = ref.Get()) v->Destroy();
        if (!silent) DependencyObject::Sound().PlaySound(AudioNames::Close);
    });
    // Connected before the parameter is handed over, so a result the dialog publishes while taking
    // it is not lost.
    dialog->SetClose(&close);
    dialog->SetParameter(std::move(parameter));
    // Whatever happens to this wait, the dialog must not publish into a subject that is gone.
    struct Unhook {
        // A weak reference, since the dialog is usually destroyed by its own result first. The
        // guard is declared last and so runs first on exit, while the subject, the subscription
        // and the completion source still exist.
        Ref<Behaviour> dialog;
        ~Unhook() {
            if (auto* d = dynamic_cast<DialogBase*>(dialog.Get())) d->SetClose(nullptr);
        }
    } unhook{dialog->GetRef()};

    auto result = co_await done.WaitAsync();
    // Results are stored in closing order and dialogs in opening order, so with nested dialogs
    // equal indexes need not belong together.
    results.push_back(result);
    co_return result;
}

Task<std::optional<int32_t>> TreeNavigator::OpenMessageAsync(LocalizeResource message,
                                                             std::vector<LocalizeResource> options,
                                                             std::string subMessage) {
    co_return co_await OpenAsync(std::string(PrefabNames::MessageDialog),
                                 MessageRequest(message, std::move(options), std::move(subMessage)));
}

Task<std::optional<int32_t>> TreeNavigator::OpenMessageAsync(std::string message, std::vector<LocalizeResource> options,
                                                             std::string subMessage) {
    co_return co_await OpenAsync(std::string(PrefabNames::MessageDialog),
                                 MessageRequest(std::move(message), std::move(options), std::move(subMessage)));
}

std::shared_ptr<PendingAnswer> Start(TaskScope& scope, Task<std::optional<int32_t>> task) {
    auto answer = std::make_shared<PendingAnswer>();
    // The task and the record are passed as parameters because a coroutine keeps its parameters in
    // its frame, while captures would die with this temporary lambda. If the inner task throws,
    // done stays false.
    scope.Spawn([](Task<std::optional<int32_t>> inner, std::shared_ptr<PendingAnswer> out) -> Task<void> {
        out->value = co_await std::move(inner);
        out->done = true;
    }(std::move(task), answer));
    return answer;
}

// --- PageWorld ---

PageWorld::PageWorld(PageWorldOptions options) : world({}, options.deviceLanguage), system(options.locale) {
    world.settings.AndroidAdMobBannerId = "banner-unit";
    world.settings.AndroidAdMobInterstitialId = "interstitial-unit";
    world.settings.AndroidAdMobMovieId = "video-unit";
    world.settings.IOSApplicationUri = "https://apps.example.com/larkspur-ios";
    world.settings.AndroidApplicationUri = "https://play.google.com/store/apps/details?id=com.example.larkspur";
    world.settings.DocumentBaseUri = "file:///opt/larkspur/assets/";
    advertising = std::make_unique<AdvertisingService>(ads, mainThread, region, network);
    firebase = std::make_unique<FirebaseService>(analyticsSdk, mainThread);
    native = std::make_unique<NativeService>(system, shareSheet);
    // Set directly instead of through ChangeLanguage, so the starting language does not appear
    // among the recorded changes.
    texts.language = world.data->Language();
    // Must be set before RegisterServices, which dereferences it.
    mixer_ = &world.sound;

    // The behaviour classes have to be known before the library loads a template that names them.
    RegisterPageBehaviours(registry);
    tree.SetTextMeasurer(&measurer);
    tree.SetTextureCache(&textures);
    tree.SetCanvas({720, 1280}, 1);
    RegisterServices();
    native->Initialize();
}

PageWorld::~PageWorld() {
    // Sequences nobody waits for (the second load, captures) end before the services they use.
    world.scheduler.Detached().CancelAll();
}

void PageWorld::RegisterServices() {
    auto& c = DependencyContainer::Instance();
    // The container is shared, so registering starts from an empty one, and a second world
    // replaces the services of the first.
    c.Reset();
    c.Register<Scheduler>(world.scheduler);
    c.Register<ProjectSettings>(world.settings);
    c.Register<DataModel>(*world.data);
    c.Register<GameModel>(*world.model);
    c.Register<IResourceProvider>(texts);
    c.Register<RandomGenerator>(world.random);
    c.Register<INavigator>(navigator);
    c.Register<ISoundMixer>(*mixer_);
    c.Register<IAnalyticsService>(*firebase);
    c.Register<AdvertisingService>(*advertising);
    c.Register<FirebaseService>(*firebase);
    c.Register<NativeService>(*native);
    c.Register<ISystemServices>(system);
    c.Register<INetworkReachability>(network);
    c.Register<IScreenCapture>(capture);
}

// The mixer is not owned and has to outlive its use by this world. All services are registered
// again because registering resets the container.
void PageWorld::UseSoundMixer(ISoundMixer& mixer) {
    mixer_ = &mixer;
    RegisterServices();
}

void PageWorld::Frame() {
    // What the ad worker posts at the end of one frame is delivered here in the next, before the
    // clock moves and the tree runs.
    mainThread.Drain();
    world.clock.Advance(VirtualClock::kFrameUs);
    tree.RunFrame();
    worker.RunDue();
}

void PageWorld::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void PageWorld::Advance(int64_t ms) {
    // Milliseconds become microseconds, so 1200 gives 1,200,000. Only whole frames run, so the
    // clock can pass the end by part of a frame; zero runs none.
    const int64_t end = world.clock.GameTimeUs() + ms * 1000;
    while (world.clock.GameTimeUs() < end) Frame();
}

void PageWorld::InitializeAds() {
    bool done = false;
    world.scheduler.Detached().Spawn([](AdvertisingService& a, bool& flag) -> Task<void> {
        co_await a.InitializeAsync();
        flag = true;
    }(*advertising, done));
    // Waits for both the task and the service's own flag, but at most 600 frames, so a start that
    // hangs fails below instead of blocking the run.
    for (int i = 0; i < 600 && !(done && advertising->Initialized()); ++i) Frame();
    ASSERT_TRUE(advertising->Initialized());
}

void PageWorld::SettleAds() {
    // Work can bounce between the ad worker and the main thread, so both must be empty at once.
    // After 600 frames it gives up without a failure.
    for (int i = 0; i < 600 && (worker.PendingCount() > 0 || mainThread.HasPending()); ++i) Frame();
    Frame();
}

// Only a page becomes the navigator's current one. Unlike in the navigator's OpenAsync, a dialog's
// result is only recorded: the view stays open until the test destroys it, and further results are
// recorded too.
View& PageWorld::Open(std::string_view path, std::any parameter, View* parent) {
    View& view = library.Instantiate(path, parent ? *parent : tree.Root());
    if (auto* page = view.GetBehaviour<NavigatableBase>()) {
        page->SetParameter(std::move(parameter));
        if (auto* dialog = dynamic_cast<DialogBase*>(page)) {
            // Held by pointer, so the address the dialog keeps stays valid when the vector grows.
            closeSubjects_.push_back(std::make_unique<Subject<DialogBase::Result>>());
            subscriptions_ +=
                closeSubjects_.back()->Subscribe([this](const DialogBase::Result& r) { closes.push_back(r); });
            dialog->SetClose(closeSubjects_.back().get());
        } else {
            navigator.current = page;
        }
    }
    return view;
}

void PageWorld::TapAt(Vec2 at) {
    const PixelPoint p = tree.WorldToPixel(at);
    // Press and release are queued together and handled within the one frame run below.
    tree.PostPointer({PointerEvent::Type::Down, p});
    tree.PostPointer({PointerEvent::Type::Up, p});
    Frame();
}

void PageWorld::Tap(const View& view) {
    const auto c = view.WorldCorners();
    // The midpoint of two opposite corners: (100, 200) and (300, 280) give (200, 240).
    TapAt({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
}

View& PageWorld::Find(View& root, std::string_view path) {
    View* v = root.Find(path);
    if (!v) {
        // Records which path was missing under which view, then throws, because there is no view
        // to return a reference to.
        ADD_FAILURE() << "no view '" << path << "' under '" << root.Path() << "'";
        throw std::runtime_error("view not found");
    }
    return *v;
}

std::vector<DrawCall> PageWorld::Draw() {
    // Draws the tree as it stands without running a frame, so changes that need one must have had
    // it before.
    tree.Draw(renderer);
    return renderer.LastFrame();
}

}  // namespace larkspur::testing
