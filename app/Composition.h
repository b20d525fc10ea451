// What the game is made of beyond the shell, put together in one place for every caller of the
// host: the program, the headless test world and the benchmarks. The room's scenes and the
// boards' classes are the same in every build; the desktop's SDKs are in DesktopSdks.
//
//     DesktopSdks sdks(system, presenter, sdkOptions);
//     GameHostOptions options;
//     options.content = RoomContent();
//     GameHost host(GameBackends{..., system, sdks}, std::move(options));
#pragma once

#include "shell/startup/GameHost.h"

namespace larkspur {

// The room's scenes and the classes of its puzzle boards and their buttons.
GameContent RoomContent();

}  // namespace larkspur
