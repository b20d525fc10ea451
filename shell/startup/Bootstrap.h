// The start-up behaviour. It lives on the start-up screen's long-lived object (`dontDestloies`),
// which leaves the screen when it wakes, so its sequence runs on after the screen is unloaded.
// On its first frame it initialises the services in their fixed order, swaps the start-up
// screen for the main one, loads the assets behind the loading indicator and shows the first
// page: the consent page when the player never answered and the region asks for consent,
// otherwise the title page.
#pragma once

#include <string>
#include <string_view>

#include "core/ProjectSettings.h"
#include "platform/IRenderer.h"
#include "shell/view/ViewBase.h"

namespace larkspur {

// How far the start-up got; the host reads it, the program reports a failure.
struct StartupStatus {
    enum class Phase { Running, FirstPageRequested, Failed };
    Phase phase = Phase::Running;
    std::string firstPage;  // the page it navigated to
    std::string error;      // what ended it, when it failed
};

class Bootstrap final : public ViewBase {
public:
    static constexpr std::string_view SceneName = "Main";
    static constexpr std::string_view StartupScreen = "Bootstrap";
    static constexpr float MaxHeight = 1280.0f;

    ProjectSettings* settings = nullptr;
    View* dontDestloies = nullptr;
    StartupStatus* status = nullptr;

    // The rendering resolution for a screen: devices less than 1280 pixels high render at 1280
    // high, the width scaled alike (both truncated); taller ones keep their size.
    static PixelSize RenderResolution(PixelSize screen);

protected:
    void Awake() override;
    void Start() override;

private:
    Task<void> RunAsync();
};

}  // namespace larkspur
