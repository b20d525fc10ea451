/*
 * Builds the game's objects in dependency order, registers them in the service container and loads
 * the first screen, all within the constructor. From then on the program drives it: frames, input,
 * pauses and resizes are passed to the view tree, the services and the mixer. The start-up
 * behaviour gets pointers to the host's settings and status, which is how its progress becomes
 * readable from outside. Save failures come back through SaveWatch and reach the player as a
 * notice. Once TearDown has set `tornDown_`, the frame and input calls do nothing, because the
 * objects behind them are gone.
 */
#include "shell/startup/GameHost.h"

#include <cctype>
#include <chrono>

#include "assets/SoundMixer.h"
#include "core/Constants.h"
#include "core/DependencyContainer.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/RandomGenerator.h"
#include "core/async/Scheduler.h"
#include "save/DataModel.h"
#include "shell/navigation/MainView.h"
#include "shell/pages/IScreenCapture.h"
#include "shell/startup/BehaviourRegistration.h"
#include "shell/startup/Screens.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/TemplateLibrary.h"
#include "shell/view/TextureCache.h"
#include "shell/view/View.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

constexpr std::string_view MainTemplate = "Prefabs/Main";
constexpr Color ScreenColor{16 / 255.0f, 16 / 255.0f, 16 / 255.0f, 1};

uint32_t TickSeed() {
    // Ticks of 100 ns, as the seed has always been taken.
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The low 32 bits of the tick count repeat after 2^32 x 100 ns, about 429.5 seconds.
    return static_cast<uint32_t>(static_cast<uint64_t>(ns / 100) & 0xFFFFFFFFu);
}

}  // namespace

// Looks at the language part alone, in either case: "ja", "JA" and "ja-JP" give Japanese, while
// "jav" does not, because a third letter makes it another code. Everything else, an empty locale
// included, gives English. The casts to unsigned char matter because the cctype functions are
// undefined for negative values.
Language GameHost::LanguageOfLocale(std::string_view locale) {
    const bool japanese = locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'j' &&
                          std::tolower(static_cast<unsigned char>(locale[1])) == 'a' &&
                          (locale.size() == 2 || !std::isalpha(static_cast<unsigned char>(locale[2])));
    return japanese ? Language::Japanese : Language::English;
}

// `settings_` is copied from the member `options_`, not from the parameter, which has been moved
// from by then. This relies on `options_` being declared before `settings_`.
GameHost::GameHost(GameBackends backends, GameHostOptions options)
    : backends_(backends), options_(std::move(options)), settings_(options_.settings) {
    auto& c = DependencyContainer::Instance();
    c.Reset();

    scheduler_ = std::make_unique<Scheduler>(backends_.clock);
    c.Register<Scheduler>(*scheduler_);

    // Every class is known before the first template is read.
    registry_ = std::make_unique<BehaviourRegistry>();
    RegisterShellClasses(*registry_);
    // The game's classes go in after the shell's and the extra ones last; both callbacks may be
    // empty.
    if (options_.content.registerClasses) options_.content.registerClasses(*registry_);
    if (options_.registerExtraBehaviours) options_.registerExtraBehaviours(*registry_);
    c.Register<BehaviourRegistry>(*registry_);

    templates_ = std::make_unique<TemplateLibrary>(backends_.assets, *registry_);
    c.Register<TemplateLibrary>(*templates_);
    textures_ = std::make_unique<TextureCache>(backends_.assets, backends_.renderer);
    c.Register<TextureCache>(*textures_);

    tree_ = std::make_unique<ViewTree>(*scheduler_);
    tree_->SetTextMeasurer(&backends_.textMeasurer);
    tree_->SetTextureCache(textures_.get());
    // The Japanese face has Latin letters and digits too: a text without a font still shows.
    tree_->SetDefaultFont(std::string(Constants::FontOf(Language::Japanese)));
    tree_->SetClearColor(ScreenColor);
    c.Register<ViewTree>(*tree_);

    // Computed before a screen is loaded, so that the first layout has real sizes to work with.
    UpdateMetrics(options_.window, options_.safeArea);
    c.Register<ScreenMetrics>(metrics_);
    screens_ = std::make_unique<Screens>(*tree_);
    c.Register<Screens>(*screens_);
    if (backends_.screenCapture) c.Register<IScreenCapture>(*backends_.screenCapture);

    CreateServices();
    DefineScreens();
    // Has to come last: the screen factories use the registry, the templates and the status set up
    // above. A `firstScreen` that was not defined throws std::out_of_range.
    screens_->LoadSingle(options_.firstScreen);
}

GameHost::~GameHost() { TearDown(); }

// The start-up routine that runs before the start-up screen: the saved game first, then the
// services in the order the rest expects them.
void GameHost::CreateServices() {
    auto& c = DependencyContainer::Instance();
    // The locale is asked for only when the options name no language.
    const Language device =
        options_.deviceLanguage ? *options_.deviceLanguage : LanguageOfLocale(backends_.system.GetPreferredLocale());
    data_ = std::make_unique<DataModel>(backends_.store, device);
    data_->Load();
    c.Register<DataModel>(*data_);
    // Both callbacks capture the host, and the retry flushes `data_`, so the watch must go before
    // the saved game does.
    saveWatch_ = std::make_unique<SaveWatch>(
        backends_.store, [this] { data_->Flush(); }, [this](LocalizeResource message) { TellPlayer(message); });

    model_ = std::make_unique<GameModel>(options_.content.scenes);
    c.Register<GameModel>(*model_);

    resources_ = std::make_unique<ResourceProvider>(backends_.assets, *templates_, *textures_, backends_.audio);
    resources_->SetPacing(options_.loadPacing);
    resources_->SetRequireEssentials(true);
    c.Register<ResourceProvider>(*resources_);
    c.Register<IResourceProvider>(*resources_);
    c.Register<IResourceLoading>(*resources_);

    random_ = std::make_unique<RandomGenerator>(options_.randomSeed ? *options_.randomSeed : TickSeed());
    c.Register<RandomGenerator>(*random_);

    services_ = std::make_unique<GameServices>(backends_.system, backends_.sdks, options_.region);
    services_->Register();
    // The SDKs get the size in window pixels, not in the scaled rendering size.
    backends_.sdks.WindowResized(options_.window);

    // The mixer plays what the provider has loaded; a path it lacks stays silent.
    sound_ = std::make_unique<SoundMixer>(
        backends_.audio, [provider = resources_.get()](std::string_view path) { return provider->FindAudio(path); });
    c.Register<SoundMixer>(*sound_);
    c.Register<ISoundMixer>(*sound_);

    // TellPlayer adds to this same list later, while no page is up yet.
    for (const auto& notice : options_.notices) notices_.Add(notice);
    c.Register<StartupNotices>(notices_);
}

// Only stores the factories; they run when a screen is loaded and capture the host, so they must
// not be used after it is gone.
void GameHost::DefineScreens() {
    screens_->Define(std::string(Bootstrap::StartupScreen), [this](View& root) -> View& {
        View& screen = root.CreateChild(std::string(Bootstrap::StartupScreen));
        screen.AddImage().SetColor(ScreenColor);
        View& keep = screen.CreateChild("DontDestroy");
        const BehaviourClass* cls = registry_->Find("Bootstrap");
        auto behaviour = cls->Create();
        auto& bootstrap = static_cast<Bootstrap&>(*behaviour);
        // The pointers are set before the view adopts the behaviour, so Awake and Start find them
        // whenever the view calls them.
        bootstrap.settings = &settings_;
        bootstrap.dontDestloies = &keep;
        bootstrap.status = &status_;
        keep.AdoptBehaviour(std::move(behaviour), cls, true);
        return screen;
    });
    screens_->Define(std::string(Bootstrap::SceneName),
                     [this](View& root) -> View& { return templates_->Instantiate(MainTemplate, root); });
}

void GameHost::UpdateMetrics(PixelSize window, std::optional<PixelRect> safeArea) {
    renderSize_ = Bootstrap::RenderResolution(window);
    // Without a usable window height the factor is 1, which also keeps the reciprocal below
    // finite.
    const float toRender =
        window.height > 0 ? static_cast<float>(renderSize_.height) / static_cast<float>(window.height) : 1.0f;
    metrics_.size = {static_cast<float>(renderSize_.width), static_cast<float>(renderSize_.height)};
    metrics_.windowPixelsPerPixel = 1.0f / toRender;
    if (safeArea) {
        // Window pixels from the top-left, to rendering pixels from the bottom-left.
        const float bottom = static_cast<float>(window.height) - (safeArea->y + safeArea->height);
        // For a 360 x 640 window the factor is 2. A safe area at y 40 with height 580 leaves 640 -
        // 620 = 20 window pixels below it, so it starts at y 40 in rendering pixels and is 1160
        // high, with 80 left at the top.
        metrics_.safeArea = {{safeArea->x * toRender, bottom * toRender},
                             {safeArea->width * toRender, safeArea->height * toRender}};
    } else {
        metrics_.safeArea = {{0, 0}, metrics_.size};
    }
}

// --- the frame loop ---

void GameHost::RunFrame() {
    if (tornDown_) return;
    // The services take their turn first, so the views can react to their changes within the same
    // frame.
    services_->Frame();
    tree_->RunFrame();
}

bool GameHost::NeedsRedraw() const { return !tornDown_ && tree_->NeedsRedraw(); }

void GameHost::Draw() {
    if (!tornDown_) tree_->Draw(backends_.renderer);
}

bool GameHost::HasPendingWork() const {
    if (tornDown_) return false;
    return scheduler_->HasForegroundWork() || tree_->IsAnimating() || services_->Main().HasPending();
}

// Background waits count too: the loop sleeps until exactly the next one instead of looking.
int64_t GameHost::NextWakeUs() const { return tornDown_ ? -1 : scheduler_->NextDueUs(); }

void GameHost::SetWakeHandler(std::function<void()> wake) { services_->Main().SetWakeHandler(std::move(wake)); }

void GameHost::PostPointer(const PointerEvent& event) {
    if (!tornDown_) tree_->PostPointer(event);
}

BackKeyResult GameHost::Back() {
    MainView* main = Navigator();
    // Before the main screen is up, and after the teardown, the key does nothing and the result
    // says so.
    if (!main) return {BackKeyResult::Action::None, "the main screen is not up yet"};
    // An empty `quit` is passed on as it is: it marks a platform where the system handles leaving.
    BackKeyResult result = main->Back(options_.quit);
    if (const std::string did = result.Did(); !did.empty()) Logger::Log("back key: " + did);
    return result;
}

void GameHost::SetApplicationPaused(bool paused) {
    if (tornDown_) return;
    sound_->SetApplicationPaused(paused);
    tree_->SetApplicationPaused(paused);
}

void GameHost::Resize(PixelSize window, std::optional<PixelRect> safeArea) {
    if (tornDown_) return;
    // The options are kept in step with the window, since they hold the size the host was last
    // given.
    options_.window = window;
    options_.safeArea = safeArea;
    // The root view sees the change at the end of the next frame and lays the screen out anew.
    UpdateMetrics(window, safeArea);
    backends_.sdks.WindowResized(window);
    tree_->Invalidate();
}

MainView* GameHost::Navigator() const { return tornDown_ ? nullptr : CachedService<MainView>(); }

void GameHost::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // The flush has to precede the teardown, which destroys the saved game. The destructor calls
    // TearDown alone and so commits nothing.
    SaveNow();
    TearDown();
}

void GameHost::SaveNow() {
    if (!tornDown_) data_->Flush();
}

// Runs once, whether Shutdown or the destructor comes first. The flag is set before anything is
// destroyed, so a call that comes back into the host meanwhile sees it as gone, and Navigator()
// returns null.
void GameHost::TearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    // Sequences first, then the views (their goodbyes still find every service), then the
    // services in the reverse of their making.
    scheduler_->Detached().CancelAll();
    // Takes its handlers off the store, which outlives the host, while the data its retry flushes
    // still exists.
    saveWatch_.reset();
    tree_.reset();
    // The mixer looks sounds up through a plain pointer to the resource provider, so it goes
    // before the provider.
    sound_.reset();
    services_.reset();
    random_.reset();
    resources_.reset();
    model_.reset();
    data_.reset();
    screens_.reset();
    textures_.reset();
    templates_.reset();
    registry_.reset();
    DependencyContainer::Instance().Reset();
    // Goes last, because the view tree was built on it and the sequences run through it.
    scheduler_.reset();
}

void GameHost::TellPlayer(LocalizeResource message) {
    // Before a page is up the title page shows it with the start-up's notices; during play it
    // opens over whatever the player is doing.
    MainView* main = Navigator();
    if (!main || !main->Current()) {
        notices_.Add({message, {}});
        return;
    }
    // Spawned rather than awaited, so the store's error handler returns at once. TearDown cancels
    // the detached sequences before it destroys the view tree.
    scheduler_->Detached().Spawn(ShowNoticeAsync(main, message), "saved game notice");
}

Task<void> GameHost::ShowNoticeAsync(INavigator* navigator, LocalizeResource message) {
    co_await navigator->OpenMessageAsync(message);
}

}  // namespace larkspur
