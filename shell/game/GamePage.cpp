#include "shell/game/GamePage.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/names/AudioNames.h"
#include "core/names/PrefabNames.h"
#include "model/GameModel.h"
#include "core/Logger.h"
#include "core/services/INavigator.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "services/AdvertisingService.h"
#include "shell/game/GameResources.h"
#include "shell/game/SceneLayers.h"
#include "shell/game/TapAreaOverlay.h"
#include "shell/navigation/Screen.h"
#include "shell/view/HitTest.h"
#include "shell/view/ViewTree.h"
#include "shell/widgets/DummyGraphic.h"
#include "shell/widgets/ItemButton.h"

namespace larkspur {

namespace {

bool& DebugTapAreasFlag() {
    static bool show = false;
    return show;
}

// Clears a flag when a sequence ends, however it ends.
struct FlagReset {
    bool& flag;
    ~FlagReset() { flag = false; }
};


}  // namespace

void GamePage::Describe(ClassBuilder<GamePage>& c) {
    c.Field("cameraButton", &GamePage::cameraButton)
        .Field("memoButton", &GamePage::memoButton)
        .Field("contnetLayer", &GamePage::contnetLayer)
        .Field("backMaterial", &GamePage::backMaterial)
        .Field("frontMaterial", &GamePage::frontMaterial)
        .Field("fade", &GamePage::fade)
        .Field("puzzleLayer", &GamePage::puzzleLayer)
        .Field("itemButtons", &GamePage::itemButtons)
        .Field("leftButton", &GamePage::leftButton)
        .Field("rightButton", &GamePage::rightButton)
        .Field("backButton", &GamePage::backButton)
        .Field("cover", &GamePage::cover)
        .Field("showTapAreas", &GamePage::showTapAreas)
        .Field("tapArea", &GamePage::tapArea);
    c.Handler("OnTapped", &GamePage::OnTapped)
        .Handler("OnItemButtonClicked", &GamePage::OnItemButtonClicked)
        .Handler("OnLeftButtonClicked", &GamePage::OnLeftButtonClicked)
        .Handler("OnRightButtonClicked", &GamePage::OnRightButtonClicked)
        .Handler("OnBackButtonClicked", &GamePage::OnBackButtonClicked)
        .Handler("OnHintButtonClicked", &GamePage::OnHintButtonClicked)
        .Handler("OnCameraButtonClicked", &GamePage::OnCameraButtonClicked)
        .Handler("OnMemoButtonClicked", &GamePage::OnMemoButtonClicked)
        .Handler("OnSettingsButtonClicked", &GamePage::OnSettingsButtonClicked);
}

// --- the tap conversion ---

GamePage::ScenePoint GamePage::ToScenePoint(Vec2 local, float viewportHeight) {
    const float x = (local.x + GapX) * TapRate;
    const float y = (viewportHeight * 0.5f - PictureTop - local.y) * TapRate;
    // std::round rounds halves away from zero, as the scene coordinates want.
    return {static_cast<int32_t>(std::round(x)), static_cast<int32_t>(std::round(y))};
}

float GamePage::ViewportHeight() const {
    // The reference height of the canvas, less what the viewport gives up at its top and bottom
    // (safe area, banner): the page is laid out in the viewport.
    const float reference = scaler ? scaler->referenceResolution.y : Tree() ? Tree()->CanvasSize().y : 1280.0f;
    if (viewport && viewport->view) return viewport->Height(reference);
    const View* parent = GetView().Parent();
    return parent ? reference + parent->OffsetMax().y - parent->OffsetMin().y : reference;
}

GamePage::ScenePoint GamePage::ScenePointAt(PixelPoint pixel) const {
    const Vec2 world = Tree()->PixelToWorld(pixel);
    const auto local = GetView().WorldToLocal(world);
    if (!local) throw std::runtime_error("the game page is scaled to nothing");
    return ToScenePoint(*local, ViewportHeight());
}

// --- the debug tap areas ---

bool GamePage::DebugShowTapAreas() { return DebugTapAreasFlag(); }

void GamePage::SetDebugShowTapAreas(bool show) {
    DebugTapAreasFlag() = show;
    DebugTapAreasChanged().OnNext(show);
}

Subject<bool>& GamePage::DebugTapAreasChanged() {
    static Subject<bool> changed;
    return changed;
}

void GamePage::ClearTapAreas() {
    for (size_t i = 0; i < tapArea->ChildCount(); ++i) tapArea->Child(i).Destroy();
}

void GamePage::UpdateTapAreas() {
    ClearTapAreas();
    StateBase& node = Model().CurrentState();
    const auto& areas = node.AllTapAreas();
    // What GetTapAreas() yields, with the target beside each area for its label.
    for (const DirectionalState& target : node.GetTransitableStates()) {
        const auto it = areas.find(target);
        if (it == areas.end()) continue;
        const TapArea& area = it->second;
        View& outline = InstantiatePrefab(PrefabNames::TapAreaOverlay, *tapArea);
        outline.SetScale(1);
        outline.SetAnchors({0, 1}, {0, 1});
        outline.SetPivot({0, 1});
        outline.SetAnchoredPosition({static_cast<float>(area.X) / TapRate, -static_cast<float>(area.Y) / TapRate});
        outline.SetSizeDelta({static_cast<float>(area.Width) / TapRate, static_cast<float>(area.Height) / TapRate});
        if (auto* overlay = outline.GetBehaviour<TapAreaOverlay>()) overlay->SetTarget(target);
    }
}

// --- life ---

void GamePage::Awake() {
    std::string missing;
    auto need = [&missing](const void* field, const char* name) {
        if (!field) missing += std::string(missing.empty() ? "" : ", ") + name;
    };
    need(cameraButton, "cameraButton");
    need(memoButton, "memoButton");
    need(contnetLayer, "contnetLayer");
    need(backMaterial, "backMaterial");
    need(frontMaterial, "frontMaterial");
    need(fade, "fade");
    need(puzzleLayer, "puzzleLayer");
    need(leftButton, "leftButton");
    need(rightButton, "rightButton");
    need(backButton, "backButton");
    need(cover, "cover");
    need(tapArea, "tapArea");
    if (!missing.empty())
        throw std::runtime_error("GamePage on '" + GetView().Path() + "' lacks its fields " + missing);
    showTapAreas = showTapAreas || DebugShowTapAreas();
}

void GamePage::Start() {
    // Placed anew: the page below may have hidden it.
    Advertising().HideBanner();
    Advertising().ShowBanner();
    viewport = CachedService<Viewport>();
    scaler = CachedService<CanvasScaler>();

    GameModel& model = Model();
    Subscriptions() += model.StateChanged().Subscribe([this](State) {
        NoteLook();
        UpdateImage(!Model().SkipFade());
    });
    Subscriptions() += model.ItemsChanged().Subscribe([this](Item) { UpdateItems(); });
    Subscriptions() += model.PuzzleSolved().Subscribe([this](State s) { Spawn(OnPuzzleSolved(s), "OnPuzzleSolved"); });
    Subscriptions() += model.InteractableChanged().Subscribe([this](bool) { RefreshInput(runningRedraws_); });
    Subscriptions() += model.StateImagesChanged().Subscribe([this](const std::vector<StateImage>& images) {
        SetImages(images);
    });
    Subscriptions() += model.ItemGet().Subscribe([this](Item item) { Spawn(ZoomItem(item), "ZoomItem"); });
    Subscriptions() += model.Shaked().Subscribe([this](int32_t ms) { Spawn(ShakeAsync(ms), "ShakeAsync"); });
    Subscriptions() += DebugTapAreasChanged().Subscribe([this](bool show) {
        showTapAreas = show;
        if (show)
            UpdateTapAreas();
        else
            ClearTapAreas();
    });

    model.CurrentState().SetDirection(Data().CurrentDirection());
    Data().SaveCurrentState();
    memoButton->SetInteractable(!Data().Memos().empty());
    UpdateImage(false);
    Sound().PlayMusic(AudioNames::Bgm);
}

// --- input ---

bool GamePage::IsInteractable() const { return !cover->ActiveSelf(); }

void GamePage::SetIsInteractable(bool value) { cover->SetActive(!value); }

// The page takes input when the model allows it and no redraw is under way: a transition's end
// may come while its fade still runs, and a tap then must not start another one beneath it.
void GamePage::RefreshInput(int redraws) {
    SetIsInteractable(Model().IsInputOn() && redraws <= 0);
}

Task<void> GamePage::OnTapped() {
    // A tap is one action with one commit: what the scene notes when asked for its targets (some
    // note what the player has seen) lands with the move it leads to.
    auto action = Data().BeginTransaction();
    SetIsInteractable(false);
    State tapped = State::None;
    DirectionalState target;
    try {
        const ScenePoint p = ScenePointAt(Tree()->PointerPosition());
        StateBase& node = Model().CurrentState();
        tapped = node.State();
        target = node.GetNextState(p.x, p.y);
    } catch (const std::exception& e) {
        RefreshInput(runningRedraws_);
        Logger::LogErrorFormat("game page: the tap failed: {}", e.what());
        co_return;
    }
    RefreshInput(runningRedraws_);
    if (target.IsNone()) {
        Sound().PlaySound(AudioNames::Whiff);
        co_return;
    }
    try {
        co_await Model().GetTransitionAsync(target);
    } catch (const std::exception& e) {
        // Its input hold went with it: say what failed and let the player carry on.
        LogFailure("the transition", e);
        co_return;
    }
    // A tap on something inside the scene: the model did not change scene, so nothing redrew.
    if (tapped == target.State) {
        UpdateImage(false);
        UpdateItems();
    }
}

void GamePage::LogFailure(const char* what, const std::exception& error) {
    Logger::LogErrorFormat("game page: {} failed: {}; input is released", what, error.what());
}

void GamePage::OnItemButtonClicked(int32_t index) {
    Sound().PlaySound(AudioNames::Click);
    if (index < 0 || static_cast<size_t>(index) >= itemButtons.size()) {
        Logger::LogErrorFormat("game page: there is no item slot {}", index);
        return;
    }
    Model().SetSelectedItem(itemButtons[static_cast<size_t>(index)]->Item());
    UpdateItems();
}

void GamePage::OnLeftButtonClicked() {
    Sound().PlaySound(AudioNames::Click);
    StateBase& node = Model().CurrentState();
    node.TurnLeft();
    Model().SetCurrentDirection(node.Direction());
    UpdateImage(false);
}

void GamePage::OnRightButtonClicked() {
    Sound().PlaySound(AudioNames::Click);
    StateBase& node = Model().CurrentState();
    node.TurnRight();
    Model().SetCurrentDirection(node.Direction());
    UpdateImage(false);
}

void GamePage::OnBackButtonClicked() {
    Sound().PlaySound(AudioNames::Click);
    // The button is off with an empty history; a click that slipped through must not pop nothing.
    if (!Model().IsBackMovable()) return;
    Model().GoBack(false);
}

BackKeyResult GamePage::OnBackKey(const std::function<void()>&) {
    if (!IsInteractable() || !backButton || !backButton->Interactable() || !GroupsInteractable(backButton->Owner()))
        return {BackKeyResult::Action::None, "the game page's back button cannot be pressed now"};
    backButton->Invoke();
    return {BackKeyResult::Action::WentBack, {}};
}

Task<void> GamePage::OnHintButtonClicked() { co_await Navigator().OpenAsync(std::string(PrefabNames::HintDialog)); }

Task<void> GamePage::OnCameraButtonClicked() {
    co_await Navigator().OpenAsync(std::string(PrefabNames::CaptureDialog));
    memoButton->SetInteractable(!Data().Memos().empty());
}

Task<void> GamePage::OnMemoButtonClicked() { co_await Navigator().OpenAsync(std::string(PrefabNames::MemoDialog)); }

Task<void> GamePage::OnSettingsButtonClicked() {
    co_await Navigator().OpenAsync(std::string(PrefabNames::SettingsDialog));
}

// --- drawing the scene ---

// Looking at a scene notes what was seen (some scenes set flags when asked for their pictures).
// That is part of the move that led here, so it is noted now, inside the move's commit, not after
// the fade as a commit of its own.
void GamePage::NoteLook() {
    auto look = Data().BeginTransaction();
    Model().CurrentState().GetImages();
}

void GamePage::UpdateImage(bool withFade) { Spawn(TransitionImageAsync(withFade), "TransitionImageAsync"); }

void GamePage::SetFadeColor(int32_t alpha) {
    fade->SetColor(Color{16 / 255.0f, 16 / 255.0f, 16 / 255.0f, static_cast<float>(alpha) / 255.0f});
}

void GamePage::SetFadeShown(bool shown) { fade->GetView().SetActive(shown); }

Task<void> GamePage::TransitionImageAsync(bool withFade) {
    ++runningRedraws_;
    // Counted out however the redraw ends, also when its page goes first.
    struct Done {
        int& count;
        ~Done() { --count; }
    } done{runningRedraws_};
    StateBase* node = nullptr;
    try {
        Model().ChangeAnimation(AnimationType::None);
        SetIsInteractable(false);
        if (withFade) {
            SetFadeShown(true);
            for (int32_t alpha = 0; alpha <= 254; alpha += FadeStep) {
                SetFadeColor(alpha);
                co_await NextFrame();
            }
            SetFadeColor(255);
        }

        node = &Model().CurrentState();
        {
            // Looking notes what was seen: one commit for the whole look.
            auto look = Data().BeginTransaction();
            node->Initialize();
            SetImages(node->GetImages());
        }

        // One board at a time: whatever an earlier redraw left goes.
        for (size_t i = 0; i < puzzleLayer->ChildCount(); ++i) puzzleLayer->Child(i).Destroy();
        const bool isPuzzle = dynamic_cast<PuzzleBase*>(node) != nullptr;
        cameraButton->SetInteractable(!isPuzzle);
        if (isPuzzle) InstantiatePuzzleBoard(node->State(), *puzzleLayer);

        if (showTapAreas) UpdateTapAreas();

        if (withFade) {
            for (int32_t alpha = 255; alpha > 0; alpha -= FadeStep) {
                SetFadeColor(alpha);
                co_await NextFrame();
            }
            SetFadeColor(0);
            SetFadeShown(false);
        }

        leftButton->SetInteractable(node->IsLeftMovable());
        rightButton->SetInteractable(node->IsRightMovable());
        backButton->SetInteractable(Model().IsBackMovable());
        UpdateItems();
        RefreshInput(runningRedraws_ - 1);
        Model().ChangeAnimation(node->GetAnimation());
    } catch (const std::exception& e) {
        // A scene whose picture or board cannot be shown must not leave the page frozen under
        // its cover: lift the fade and give the buttons back, so the player can turn or go back.
        Logger::LogErrorFormat("game page: the redraw of {} failed: {}; input is released",
                               node ? EnumName(node->State()) : std::string_view("the scene"), e.what());
        SetFadeColor(0);
        SetFadeShown(false);
        if (node) {
            leftButton->SetInteractable(node->IsLeftMovable());
            rightButton->SetInteractable(node->IsRightMovable());
        }
        backButton->SetInteractable(Model().IsBackMovable());
        RefreshInput(runningRedraws_ - 1);
        co_return;
    }
    // Once per new game, and once even when redraws follow each other within the second.
    if (!Data().ConfirmStartMessage() && !startMessageShowing_) Spawn(ShowStartMessageAsync(), "StartMessage");
}

Task<void> GamePage::ShowStartMessageAsync() {
    startMessageShowing_ = true;
    FlagReset reset{startMessageShowing_};
    co_await Delay(StartMessageDelayMs);
    co_await Navigator().OpenMessageAsync(LocalizeResource::StartGame);
    Data().SetConfirmStartMessage(true);
}

void GamePage::SetImages(const std::vector<StateImage>& images) { SceneLayers::Apply(*backMaterial, *frontMaterial, images); }

void GamePage::UpdateItems() {
    const int selected = Model().SelectedItemIndex();
    const auto& items = Data().Items();
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton& slot = *itemButtons[i];
        slot.SetIsSelected(static_cast<int>(i) == selected);
        slot.SetItem(i < items.size() ? items[i] : Item::None);
        slot.UpdateImage();
    }
}

// --- the model's other news ---

Task<void> GamePage::OnPuzzleSolved(State state) {
    (void)state;  // the solved sequence works on the current scene
    Sound().PlaySound(AudioNames::Correct);
    try {
        co_await Model().GetSolvedAsync();
    } catch (const std::exception& e) {
        LogFailure("the solved sequence", e);
    }
}

Task<void> GamePage::ZoomItem(Item item) {
    co_await Navigator().OpenAsync(std::string(PrefabNames::ImageDialog), ItemButton::PicturePath(item));
}

void GamePage::SetShakeOffset(float x) {
    contnetLayer->SetOffsetMin({x, contnetLayer->OffsetMin().y});
    contnetLayer->SetOffsetMax({x, contnetLayer->OffsetMax().y});
}

Task<void> GamePage::ShakeAsync(int32_t duration) {
    for (int32_t i = 0; i < duration; i += 2 * ShakeHalfCycleMs) {
        SetShakeOffset(ShakeOffset);
        co_await Delay(ShakeHalfCycleMs);
        SetShakeOffset(-ShakeOffset);
        co_await Delay(ShakeHalfCycleMs);
    }
    SetShakeOffset(0);
}

}  // namespace larkspur
