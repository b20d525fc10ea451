// The page the game is played on: the scene picture in six layers, taps on it turned into scene
// coordinates for the current scene, the turn and back buttons, the item bar, the hint, camera,
// memo and settings buttons, the puzzle board of a puzzle scene, and the reactions to everything
// the game model announces.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "core/async/Task.h"
#include "core/Enums.h"
#include "core/Subject.h"
#include "shell/navigation/NavigatableBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/Geometry.h"

namespace larkspur {

class Button;
class DummyGraphic;
class ItemButton;
class View;
struct CanvasScaler;
struct Viewport;

class GamePage : public NavigatableBase {
public:
    static constexpr float GapX = 360.0f;
    static constexpr float TapRate = 0.711f;
    // From the top of the viewport to the top of the scene picture, in layout units.
    static constexpr float PictureTop = 140.0f;
    static constexpr int32_t FadeStep = 32;
    static constexpr int64_t StartMessageDelayMs = 1000;
    static constexpr float ShakeOffset = 48.0f;
    static constexpr int32_t ShakeHalfCycleMs = 100;

    struct ScenePoint {
        int32_t x = 0, y = 0;
        friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
    };
    // A point of the page (layout units, origin at the page centre, y up) in scene coordinates,
    // for a viewport `viewportHeight` units high. 32-bit float arithmetic, halves away from zero.
    static ScenePoint ToScenePoint(Vec2 local, float viewportHeight);

    // Debug: outline the tap areas of the scene on every game page. The program's
    // --show-tap-areas sets it, its H key flips it; live pages follow at once.
    static bool DebugShowTapAreas();
    static void SetDebugShowTapAreas(bool show);

    // --- fields set in the template ---
    Button* cameraButton = nullptr;
    Button* memoButton = nullptr;
    View* contnetLayer = nullptr;
    View* backMaterial = nullptr;
    View* frontMaterial = nullptr;
    DummyGraphic* fade = nullptr;
    View* puzzleLayer = nullptr;
    std::vector<ItemButton*> itemButtons;
    Button* leftButton = nullptr;
    Button* rightButton = nullptr;
    Button* backButton = nullptr;
    View* cover = nullptr;
    bool showTapAreas = false;
    View* tapArea = nullptr;

    // Found at start, as the navigator registered them; without them (a page built on its own)
    // the page's parent and the canvas stand in.
    const Viewport* viewport = nullptr;
    const CanvasScaler* scaler = nullptr;

    static void Describe(ClassBuilder<GamePage>& c);

    // Whether the page takes input: the input cover is down.
    bool IsInteractable() const;
    void SetIsInteractable(bool value);

    // --- bound in the template ---
    Task<void> OnTapped();
    void OnItemButtonClicked(int32_t index);
    void OnLeftButtonClicked();
    void OnRightButtonClicked();
    void OnBackButtonClicked();
    // Presses the back button, when a player could press it now.
    BackKeyResult OnBackKey(const std::function<void()>& quit) override;
    Task<void> OnHintButtonClicked();
    Task<void> OnCameraButtonClicked();
    Task<void> OnMemoButtonClicked();
    Task<void> OnSettingsButtonClicked();

    void NoteLook();
    // Starts a redraw of the current scene and returns; redraws run side by side to their ends.
    void UpdateImage(bool fade);
    void SetImages(const std::vector<StateImage>& images);
    void UpdateItems();
    void UpdateTapAreas();
    Task<void> OnPuzzleSolved(State state);
    Task<void> ZoomItem(Item item);
    Task<void> ShakeAsync(int32_t duration);

    // The scene point under a window pixel, as a tap there would compute it.
    ScenePoint ScenePointAt(PixelPoint pixel) const;
    // How many redraws are still running.
    int RunningRedraws() const { return runningRedraws_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Task<void> TransitionImageAsync(bool fade);
    Task<void> ShowStartMessageAsync();
    void SetFadeColor(int32_t alpha);
    void SetFadeShown(bool shown);
    // Input follows the model, but not while a redraw is under way.
    void RefreshInput(int redrawsRunning);
    static void LogFailure(const char* what, const std::exception& error);
    void ClearTapAreas();
    float ViewportHeight() const;
    void SetShakeOffset(float x);
    static Subject<bool>& DebugTapAreasChanged();

    int runningRedraws_ = 0;
    bool startMessageShowing_ = false;
};

}  // namespace larkspur
