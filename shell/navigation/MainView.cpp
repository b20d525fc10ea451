/*
 * Runs the main screen: it fits the viewport to the screen, swaps pages in it and opens dialogs
 * over them. NavigateTo spawns a sequence that removes the old page and creates the new one,
 * behind the cover if a fade is asked for, holding input meanwhile. OpenAsync adds a dialog and
 * returns a task that ends when it closes. Pages and dialogs both come from Create. LateUpdate
 * polls: it renews a stale layout, restarts the loading turn and drops the entries of freed
 * dialogs.
 */
#include "shell/navigation/MainView.h"

#include <functional>
#include <stdexcept>

#include "assets/ResourceProvider.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/ProjectSettings.h"
#include "core/async/CompletionSource.h"
#include "core/services/ISoundMixer.h"
#include "services/AdvertisingService.h"
#include "services/IPlatformSdks.h"
#include "shell/dialogs/MessageRequest.h"
#include "shell/startup/Screens.h"
#include "shell/view/Lifecycle.h"
#include "shell/view/Tween.h"
#include "shell/view/ViewTemplate.h"
#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

// A loading indicator that stays up for longer than this just starts another turn.
constexpr float kSpinSeconds = 600;
constexpr float kSpinDegreesPerSecond = 360;

// The co_return is never reached, but it makes this a coroutine, so the failure travels in the
// returned task instead of being thrown at the caller.
template <typename T>
Task<T> Rethrow(std::exception_ptr failure) {
    std::rethrow_exception(failure);
    co_return T{};
}

struct CountDown {
    size_t& count;
    ~CountDown() { --count; }
};

}  // namespace

void MainView::Describe(ClassBuilder<MainView>& c) {
    c.Field("uIView", &MainView::uIView)
        .Field("uiCanvas", &MainView::uiCanvas)
        .Field("viewport", &MainView::viewport)
        .Field("loading", &MainView::loading)
        .Field("loadingPaw", &MainView::loadingPaw)
        .Field("transition", &MainView::transition)
        .Field("referenceResolution", &MainView::referenceResolution);
}

// --- lifecycle ---

void MainView::Awake() {
    for (auto [field, name] : {std::pair<const void*, const char*>{uIView, "uIView"},
                               {uiCanvas, "uiCanvas"},
                               {viewport, "viewport"},
                               {loading, "loading"},
                               {transition, "transition"}})
        if (!field) throw std::logic_error(std::string("MainView needs its '") + name + "'");

    auto& c = DependencyContainer::Instance();
    c.Register<MainView>(*this);
    c.Register<INavigator>(*this);
    viewportService_.view = viewport;

    if (!CachedService<ProjectSettings>()) {
        // The main screen was opened on its own: start the game the proper way.
        auto* screens = CachedService<Screens>();
        if (!screens) throw std::logic_error("MainView: no settings and no screens to start from");
        screens->LoadSingle(std::string(BootstrapScreen));
    }
    // Before the first page is made: its page change holds input already.
    Subscriptions() += Model().InteractableChanged().Subscribe([this](const bool& on) { OnInteractableChanged(on); });
    // Applies the present state too, so input already held before this view woke is held on the
    // canvas.
    OnInteractableChanged(Model().IsInputOn());
}

// started_ is set last, so LateUpdate does not judge the layout before this first arrangement has
// filled layout_ and laidOutFor_.
void MainView::Start() {
    targetResolution_ = referenceResolution;
    if (ViewTree* tree = Tree()) DependencyContainer::Instance().Register<ViewTree>(*tree);
    layout_.aspectRate = TargetAspectRate();
    ArrangeLayout();
    started_ = true;
}

void MainView::LateUpdate() {
    if (started_ && LayoutIsStale()) ArrangeLayout();
    if (IsLoading() && !spin_.IsPlaying()) SpinLoading(true);
    // A dialog's close subject lives until the dialog itself has been freed.
    dialogs_.remove_if([](const OpenDialog& d) { return !d.view.Is(d.raw); });
}

void MainView::OnDestroy() {
    spin_.Kill();
    auto& c = DependencyContainer::Instance();
    c.Unregister<INavigator>(*this);
    c.Unregister<MainView>(*this);
    c.Unregister<Viewport>(viewportService_);
    c.Unregister<CanvasScaler>(scaler_);
}

void MainView::OnApplicationPause(bool paused) {
    if (paused)
        Model().Pause();
    else
        Model().Resume();
}

// --- layout ---

bool MainView::LayoutIsStale() const {
    const ScreenMetrics* screen = CachedService<ScreenMetrics>();
    const ScreenMetrics now = screen ? *screen : ScreenMetrics{};
    if (now.size.x / now.size.y != layout_.aspectRate) return true;
    if (!(now.safeArea == layout_.safeArea)) return true;
    if (now.windowPixelsPerPixel != laidOutFor_.windowPixelsPerPixel) return true;
    if (auto* ads = CachedService<AdvertisingService>()) {
        const float banner = ads->BannerHeight() / now.windowPixelsPerPixel;
        // A height of 0 means none is known and the layout used its default, such as 89.6 on a
        // 720-wide screen. Without the first test, 0 would differ from that every frame and the
        // layout would be redone without end.
        if (banner > 0 && banner != layout_.bannerHeight) return true;
    }
    return false;
}

void MainView::ArrangeLayout() {
    const ScreenMetrics* screen = CachedService<ScreenMetrics>();
    const ScreenMetrics now = screen ? *screen : ScreenMetrics{};
    auto* ads = CachedService<AdvertisingService>();

    LayoutInput in;
    in.screenWidth = now.size.x;
    in.screenHeight = now.size.y;
    in.safeArea = now.safeArea;
    // The ad network measures its banner in window pixels.
    in.advertisedBannerHeight = ads ? ads->BannerHeight() / now.windowPixelsPerPixel : 0;
    in.target = TargetResolution();
    layout_ = larkspur::ArrangeLayout(in);
    laidOutFor_ = now;

    scaler_.referenceResolution = layout_.referenceResolution;
    scaler_.matchWidthOrHeight = layout_.matchWidthOrHeight;
    scaler_.scaleFactor = layout_.scaleFactor;
    if (ViewTree* tree = Tree()) tree->SetCanvas(layout_.canvasSize, layout_.scaleFactor * now.windowPixelsPerPixel);

    viewport->SetAnchors({0, 0}, {1, 1});
    // With the anchors on the parent's corners, the offsets are insets. A 720 x 1280 screen with a
    // full safe area, the same target and no advertised banner gets 134.4 at the bottom and 0 on
    // the other sides.
    viewport->SetOffsets(layout_.offsetMin, layout_.offsetMax);
    auto& c = DependencyContainer::Instance();
    c.Register<Viewport>(viewportService_);
    c.Register<CanvasScaler>(scaler_);

    if (ads && ads->IsShowBanner()) {
        // Placed anew under the new layout.
        ads->HideBanner();
        ads->ShowBanner();
    }
}

// --- input and loading ---

void MainView::OnInteractableChanged(bool isEnabled) { uiCanvas->SetInteractable(isEnabled); }
bool MainView::IsInteractable() const { return uiCanvas->Interactable(); }

BackKeyResult MainView::Back(const std::function<void()>& quit) {
    // Asked first, and a true result ends the search, so one press does not also close the dialog
    // or page beneath the advert.
    if (auto* sdks = CachedService<IPlatformSdks>(); sdks && sdks->TakeBackKey())
        return {BackKeyResult::Action::ClosedAdvert, {}};
    // A dialog takes its input even while the game holds the page's (a story line is closable).
    if (const auto open = OpenDialogs(); !open.empty()) return open.back()->OnBackKey(quit);
    if (!IsInteractable()) return {BackKeyResult::Action::None, "input is held (a page change or a story step)"};
    NavigatableBase* page = Current();
    if (!page) return {BackKeyResult::Action::None, "no page is shown"};
    return page->OnBackKey(quit);
}

bool MainView::IsLoading() const { return loading->ActiveSelf(); }

void MainView::SetIsLoading(bool on) {
    loading->SetActive(on);
    SpinLoading(on);
}

void MainView::SpinLoading(bool on) {
    if (!on || !loadingPaw || !Tree()) {
        spin_.Kill();
        return;
    }
    if (spin_.IsPlaying()) return;
    loadingPaw->SetRotation(0);
    // 600 s at 360 degrees make 216000 degrees, 600 whole turns, so the restart from 0 that
    // LateUpdate asks for begins at the angle where this one ends.
    spin_ = Tree()->Tweens().Play(tween::Rotate(*loadingPaw, kSpinSeconds * kSpinDegreesPerSecond, kSpinSeconds));
}

TransitionViewBase& MainView::Transition() { return *transition; }

// --- pages ---

ResourceProvider& MainView::Provider() const { return RequiredService<ResourceProvider>("ResourceProvider"); }

// The cast relies on ShowAsync storing a NavigatableBase's own reference in current_. Null once
// the page is gone.
NavigatableBase* MainView::Current() const { return static_cast<NavigatableBase*>(current_.Get()); }

View* MainView::CurrentPageView() const {
    // Child 0 is the fixed content; the next live child is the page.
    bool fixedSeen = false;
    for (size_t i = 0; i < viewport->ChildCount(); ++i) {
        View& child = viewport->Child(i);
        // A destroyed view can still be in the list: with fixed content, a destroyed page and a
        // new page, the new one is returned.
        if (child.IsDestroyed()) continue;
        if (!fixedSeen) {
            fixedSeen = true;
            continue;
        }
        return &child;
    }
    return nullptr;
}

// Builds the view detached, gives its behaviour the parameter and runs beforeWake, and only then
// adds it to the viewport and wakes it, so start-up code can rely on both. Without an index the
// view stays where AddChild puts it.
template <typename T>
T& MainView::Create(std::string_view path, std::any parameter, std::optional<size_t> index,
                    const std::function<void(T&)>& beforeWake) {
    const ViewTemplate& view = Provider().Prefab(path);
    auto built = view.Build();
    T* behaviour = built->GetBehaviour<T>();
    if (!behaviour)
        throw std::runtime_error(view.File() + ": the root node has no " +
                                 (std::is_same_v<T, DialogBase> ? "dialog" : "page") + " behaviour");
    // Before the page's own start-up code runs.
    behaviour->SetParameter(std::move(parameter));
    if (beforeWake) beforeWake(*behaviour);
    View& added = viewport->AddChild(std::move(built));
    if (index) added.SetSiblingIndex(*index);
    try {
        Lifecycle::Wake(added);
    } catch (...) {
        // A view that failed to wake must not stay in the viewport, where CurrentPageView could
        // take it for the page.
        added.Destroy();
        throw;
    }
    return *behaviour;
}

// Does not wait for the sequence it spawns. With no page up there is nothing to hide, so ShowAsync
// runs directly and showInterstitial has no effect. The path is copied, since a coroutine may run
// on after the text behind the caller's string_view has gone.
void MainView::NavigateTo(std::string_view path, std::any parameter, bool fade, bool showInterstitial,
                          InputHold held) {
    lastRequested_ = std::string(path);
    Task<void> sequence = CurrentPageView() ? HideAndShowAsync(CurrentPageView()->GetRef(), std::string(path),
                                                               std::move(parameter), fade, showInterstitial,
                                                               std::move(held))
                                            : ShowAsync(std::string(path), std::move(parameter), fade, Ref<View>{});
    Spawn(Counted(std::move(sequence)), "navigation to " + std::string(path));
}

Task<void> MainView::Counted(Task<void> sequence) {
    ++navigations_;
    CountDown done{navigations_};
    co_await std::move(sequence);
}

// With a fade the cover goes up before the page is made, so its start-up is not seen. The hold
// lasts until the coroutine ends, which is after the cover has gone.
Task<void> MainView::ShowAsync(std::string path, std::any parameter, bool fade, Ref<View> replaced) {
    const InputHold hold = Model().HoldInput();
    try {
        if (fade) transition->HideImmediately();
        // Index 1 is right after the fixed content, where CurrentPageView looks, and ahead of
        // dialogs that are already open.
        NavigatableBase& page = Create<NavigatableBase>(path, std::move(parameter), size_t{1});
        current_ = page.GetRef();
        currentPath_ = path;
        if (View* old = replaced.Get()) old->Destroy();
        if (fade) co_await transition->ShowAsync();
    } catch (...) {
        // Without a page the cover would hide an empty screen for good and take every touch.
        if (fade) transition->ShowImmediately();
        throw;
    }
}

Task<void> MainView::HideAndShowAsync(Ref<View> old, std::string path, std::any parameter, bool fade,
                                      bool showInterstitial, InputHold held) {
    co_await NextFrame();
    // Taken before the caller's hold is released, so input is not let through between the two. It
    // lasts through the nested ShowAsync.
    const InputHold hold = Model().HoldInput();
    held.Release();
    if (fade) co_await transition->HideAsync();
    if (View* page = old.Get()) page->Destroy();
    if (showInterstitial)
        if (auto* ads = CachedService<AdvertisingService>()) {
            co_await ads->ShowInterstitialAsync();
            co_await NextFrame();
        }
    co_await ShowAsync(std::move(path), std::move(parameter), fade, Ref<View>{});
}

// --- dialogs ---

Task<std::optional<int32_t>> MainView::OpenAsync(std::string path, std::any parameter) {
    // Not a coroutine: the dialog is made before the call returns, and a failure on the way comes
    // back as a failed task.
    try {
        // The dialog gets only a raw pointer to the subject; the entry in dialogs_ keeps it alive,
        // also while it is still calling the handler that destroys the dialog.
        auto close = std::make_shared<Subject<DialogBase::Result>>();
        DialogBase& dialog = Create<DialogBase>(path, std::move(parameter), std::nullopt,
                                                [&close](DialogBase& d) { d.SetClose(close.get()); });
        // A dialog takes its taps even while the game holds input for a story step: the message
        // a transition awaits must be closable.
        View& root = dialog.GetView();
        OpacityGroup& group = root.GetOpacityGroup() ? *root.GetOpacityGroup() : root.AddOpacityGroup();
        group.SetIgnoreParentGroups(true);
        CompletionSource<DialogBase::Result> result;
        // Read now, because the handler destroys the dialog before it decides on the sound.
        const bool silent = dynamic_cast<ISupressCloseSoundDialog*>(&dialog) != nullptr;
        const Ref<View> view = dialog.GetView().GetRef();
        // The handler has to dispose a subscription that exists only once Subscribe has returned,
        // hence the shared holder, filled after the handler has captured it.
        auto once = std::make_shared<Subscription>();
        *once = close->Subscribe([once, view, result, silent](const DialogBase::Result& value) mutable {
            // Comes first, so a second close value finds no handler.
            once->Dispose();
            if (View* v = view.Get()) v->Destroy();
            result.TrySetResult(value);
            if (!silent) Sound().PlaySound(CloseSound);
        });
        dialogs_.push_back({view, &dialog.GetView(), dialog.GetRef(), close});
        return result.WaitAsync();
    } catch (...) {
        return Rethrow<DialogBase::Result>(std::current_exception());
    }
}

Task<std::optional<int32_t>> MainView::OpenMessageAsync(LocalizeResource message,
                                                        std::vector<LocalizeResource> optionLabels,
                                                        std::string subMessage) {
    try {
        return OpenAsync(std::string(MessageDialogPath),
                         std::any(MessageRequest(message, std::move(optionLabels), std::move(subMessage))));
    } catch (...) {
        return Rethrow<DialogBase::Result>(std::current_exception());
    }
}

Task<std::optional<int32_t>> MainView::OpenMessageAsync(std::string message, std::vector<LocalizeResource> optionLabels,
                                                        std::string subMessage) {
    return OpenAsync(std::string(MessageDialogPath),
                     std::any(MessageRequest(std::move(message), std::move(optionLabels), std::move(subMessage))));
}

// In opening order, so Back takes the last as the topmost. Closed dialogs can stay in dialogs_
// until LateUpdate sweeps them, so entries whose view is gone are passed over.
std::vector<DialogBase*> MainView::OpenDialogs() const {
    std::vector<DialogBase*> open;
    for (const auto& d : dialogs_)
        if (d.view)
            if (auto* b = dynamic_cast<DialogBase*>(d.dialog.Get())) open.push_back(b);
    return open;
}

}  // namespace larkspur
