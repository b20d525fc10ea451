// The root view of the main screen and the game's navigator. It lays out the page area above the
// footer banner on any screen, swaps full-screen pages with a fade, stacks dialogs on top of the
// page and hands back their results, shows the loading indicator, blocks and releases input, and
// passes the application's pause and resume to the game model.
//
// The viewport's child 0 is fixed content; child 1 is the current page; dialogs follow, the
// latest on top.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/services/INavigator.h"
#include "shell/view/ViewBase.h"
#include "shell/layers/TransitionViewFade.h"
#include "shell/navigation/BackKey.h"
#include "shell/navigation/Layout.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/navigation/Screen.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/OpacityGroup.h"
#include "shell/view/TweenRunner.h"

namespace larkspur {

class ResourceProvider;
class ViewTemplate;

class MainView final : public ViewBase, public INavigator {
public:
    static constexpr std::string_view CloseSound = "Audios/Common/close";
    static constexpr std::string_view MessageDialogPath = "Prefabs/Dialogs/MessageDialog";
    static constexpr std::string_view BootstrapScreen = "Bootstrap";

    // --- set in the template ---
    View* uIView = nullptr;            // the user-interface root
    OpacityGroup* uiCanvas = nullptr;  // switches all user-interface input
    View* viewport = nullptr;          // where pages and dialogs are created
    View* loading = nullptr;           // the loading indicator, over everything
    View* loadingPaw = nullptr;        // its picture, turned while it shows
    TransitionViewFade* transition = nullptr;
    Vec2 referenceResolution{720, 1280};  // the canvas scaler's, as designed

    static void Describe(ClassBuilder<MainView>& c);

    // The reference resolution found at start-up, and its aspect.
    static Vec2 TargetResolution() { return targetResolution_; }
    static float TargetAspectRate() { return targetResolution_.x / targetResolution_.y; }

    // --- INavigator ---
    NavigatableBase* Current() const override;
    void NavigateTo(std::string_view path, std::any parameter = {}, bool fade = true,
                    bool showInterstitial = true, InputHold held = {}) override;
    Task<std::optional<int32_t>> OpenAsync(std::string path, std::any parameter = {}) override;
    Task<std::optional<int32_t>> OpenMessageAsync(LocalizeResource message,
                                                  std::vector<LocalizeResource> optionLabels = {},
                                                  std::string subMessage = {}) override;
    Task<std::optional<int32_t>> OpenMessageAsync(std::string message, std::vector<LocalizeResource> optionLabels = {},
                                                  std::string subMessage = {}) override;
    bool IsLoading() const override;
    void SetIsLoading(bool loading) override;
    TransitionViewBase& Transition() override;

    bool IsInteractable() const;

    // The back key, from the top of the screen down: an advert on show closes; else the topmost
    // dialog closes if it can (one that waits for an answer keeps the key); else, with input
    // open, the page takes it (the game page goes back, the title page asks whether to quit and
    // calls `quit` on a yes, or leaves the key to the system when `quit` is empty).
    BackKeyResult Back(const std::function<void()>& quit);

    // Lays the screen out again now (it also happens by itself when the screen changes).
    void ArrangeLayout();
    const LayoutResult& LastLayout() const { return layout_; }
    const CanvasScaler& Scaler() const { return scaler_; }

    // The path of the page asked for last, whether or not it could be shown, and of the current
    // page: for the debug console and the tests.
    const std::string& LastRequestedPage() const { return lastRequested_; }
    const std::string& CurrentPagePath() const { return currentPath_; }
    // The page's view: the viewport's first live child after the fixed content, or null.
    View* CurrentPageView() const;
    // Dialogs open now, the oldest first.
    std::vector<DialogBase*> OpenDialogs() const;
    // Sequences of page changes still running.
    size_t RunningNavigations() const { return navigations_; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct OpenDialog {
        Ref<View> view;
        View* raw = nullptr;  // to tell when the view has been freed, not just destroyed
        Ref<Behaviour> dialog;
        std::shared_ptr<Subject<DialogBase::Result>> close;
    };

    Task<void> Counted(Task<void> sequence);
    Task<void> ShowAsync(std::string path, std::any parameter, bool fade, Ref<View> replaced);
    Task<void> HideAndShowAsync(Ref<View> old, std::string path, std::any parameter, bool fade, bool showInterstitial,
                                InputHold held);
    // Builds `path` into the viewport with `parameter` set before it wakes; throws what the lookup
    // or the template throws.
    template <typename T>
    T& Create(std::string_view path, std::any parameter, std::optional<size_t> index,
              const std::function<void(T&)>& beforeWake = {});
    ResourceProvider& Provider() const;
    bool LayoutIsStale() const;
    void SpinLoading(bool on);
    void OnInteractableChanged(bool isEnabled);

    static inline Vec2 targetResolution_{720, 1280};

    CanvasScaler scaler_;
    Viewport viewportService_;
    LayoutResult layout_;
    ScreenMetrics laidOutFor_;
    float laidOutBanner_ = -1;
    bool started_ = false;
    Ref<Behaviour> current_;
    std::string currentPath_;
    std::string lastRequested_;
    std::list<OpenDialog> dialogs_;
    size_t navigations_ = 0;
    TweenHandle spin_;
};

}  // namespace larkspur
