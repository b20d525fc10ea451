/*
 * Supplies the room's scenes and puzzle registration as one GameContent, and builds settings whose
 * ad ids are derived from the build's name.
 */
#include "app/Composition.h"

#include <utility>

#include "puzzles/PuzzleBehaviours.h"
#include "scenes/SceneTable.h"

namespace larkspur {

GameContent RoomContent() { return GameContent{RoomScenes(), RegisterPuzzleBehaviours}; }

ProjectSettings SimulatedSdkSettings(std::string_view build, std::string documentBaseUri) {
    ProjectSettings s;
    s.DocumentBaseUri = std::move(documentBaseUri);
    s.AndroidApplicationUri = "https://play.google.com/store/apps/details?id=com.morrowlane.larkspur";
    // For "desktop" the ids become "desktop-app", "desktop-banner" and so on.
    const std::string unit(build);
    s.AndroidAdMobAppId = unit + "-app";
    s.AndroidAdMobBannerId = unit + "-banner";
    s.AndroidAdMobInterstitialId = unit + "-interstitial";
    s.AndroidAdMobMovieId = unit + "-video";
    return s;
}

}  // namespace larkspur
