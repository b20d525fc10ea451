// What the game is made of beyond the shell, put together in one place for every caller of the
// host: the program, the headless test world and the benchmarks. The room's scenes and the
// boards' classes are the same in every build; the desktop's SDKs are in DesktopSdks.
//
//     DesktopSdks sdks(system, presenter, sdkOptions);
//     GameHostOptions options;
//     options.content = RoomContent();
//     GameHost host(GameBackends{..., system, sdks}, std::move(options));
#pragma once

#include <string>
#include <string_view>

#include "core/ProjectSettings.h"
#include "shell/startup/GameHost.h"

namespace larkspur {

// The room's scenes and the classes of its puzzle boards and their buttons.
GameContent RoomContent();

// The game's record for a build without a phone's SDKs (`build`: "desktop", "web"): the simulated
// ad network serves any unit named after the build, and the store link names the game's Android
// package, which the review button opens in the browser. The privacy pages are at `documentBaseUri`.
ProjectSettings SimulatedSdkSettings(std::string_view build, std::string documentBaseUri);

}  // namespace larkspur
