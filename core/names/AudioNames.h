// Every sound of the game by its resource path. The rest of the game names sounds only through these.
#pragma once

#include <array>
#include <string_view>

namespace larkspur {

// Views over string literals, which live for the whole run, so a view may be kept or copied
// freely. A new sound needs two edits, its constant here and its entry in GetItems, because
// nothing ties the two together but the array's size.
struct AudioNames {
    // GameModel.cpp spells the paths of Bingo, Clear, Get and Roll as literals, so a change to one
    // of these four has to be made there too.
    static constexpr std::string_view Bingo = "Audios/Common/bingo";
    static constexpr std::string_view Camera = "Audios/Common/camera";
    static constexpr std::string_view Cancel = "Audios/Common/cancel";
    // Opens the ending: played once the music has stopped, 850 ms before Bingo.
    static constexpr std::string_view Clear = "Audios/Common/clear";
    static constexpr std::string_view Click = "Audios/Common/click";
    static constexpr std::string_view Close = "Audios/Common/close";
    static constexpr std::string_view Correct = "Audios/Common/correct";
    static constexpr std::string_view Dora = "Audios/Common/dora";
    static constexpr std::string_view Get = "Audios/Common/get";
    static constexpr std::string_view Hint = "Audios/Common/hint";
    static constexpr std::string_view Knock = "Audios/Common/knock";
    static constexpr std::string_view Meow = "Audios/Common/meow";
    static constexpr std::string_view Meow2 = "Audios/Common/meow2";
    static constexpr std::string_view Meow3 = "Audios/Common/meow3";
    static constexpr std::string_view Reset = "Audios/Common/reset";
    // Follows Bingo by 2500 ms in the ending, 100 ms before the ending animation is announced.
    static constexpr std::string_view Roll = "Audios/Common/roll";
    static constexpr std::string_view Switch = "Audios/Common/switch";
    static constexpr std::string_view Tap = "Audios/Common/tap";
    static constexpr std::string_view Unlock = "Audios/Common/unlock";
    static constexpr std::string_view Whiff = "Audios/Common/whiff";
    // From here on the paths sit directly under Audios, without the Common folder.
    static constexpr std::string_view Angry = "Audios/angry";
    static constexpr std::string_view Bell = "Audios/bell";
    // The one path IsMusic accepts. The comparison is by content and case-sensitive, so
    // "Audios/bgm" would count as an effect.
    static constexpr std::string_view Bgm = "Audios/Bgm";
    static constexpr std::string_view Crash = "Audios/crash";
    static constexpr std::string_view Dash = "Audios/dash";
    static constexpr std::string_view Flee = "Audios/flee";
    static constexpr std::string_view Mouse = "Audios/mouse";
    static constexpr std::string_view OpenBox = "Audios/open-box";
    static constexpr std::string_view OpenCover = "Audios/open-cover";
    static constexpr std::string_view OpenDoor = "Audios/open-door";
    static constexpr std::string_view OpenDrawer = "Audios/open-drawer";
    static constexpr std::string_view OpenPlastic = "Audios/open-plastic";
    static constexpr std::string_view OpenShelf = "Audios/open-shelf";
    static constexpr std::string_view OpenWood = "Audios/open-wood";
    static constexpr std::string_view Pomp = "Audios/pomp";
    static constexpr std::string_view Rocket = "Audios/rocket";
    static constexpr std::string_view Screw = "Audios/screw";
    static constexpr std::string_view Spark = "Audios/spark";
    static constexpr std::string_view Splash = "Audios/splash";
    static constexpr std::string_view Stand = "Audios/stand";
    static constexpr std::string_view SwitchOff = "Audios/switch-off";
    static constexpr std::string_view Trump = "Audios/trump";
    static constexpr std::string_view UnlockBoard = "Audios/unlock-board";

    // The music: streamed from its file as it plays, where the effects are decoded whole.
    static constexpr bool IsMusic(std::string_view path) { return path == Bgm; }

    // All of them, in load order.
    static constexpr std::array<std::string_view, 43> GetItems() {
        // The size is written by hand: 20 sounds from Common and 23 others make 43. One entry too
        // many does not compile, but one too few does, and leaves an empty path at the end of the
        // array, so the number must change with the list.
        return {Bingo, Camera, Cancel, Clear, Click, Close, Correct, Dora, Get, Hint, Knock, Meow, Meow2, Meow3, Reset, Roll, Switch, Tap, Unlock, Whiff, Angry, Bell, Bgm, Crash, Dash, Flee, Mouse, OpenBox, OpenCover, OpenDoor, OpenDrawer, OpenPlastic, OpenShelf, OpenWood, Pomp, Rocket, Screw, Spark, Splash, Stand, SwitchOff, Trump, UnlockBoard};
    }
};

}  // namespace larkspur
