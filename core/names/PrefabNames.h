// Every view template of the game by its resource path.
#pragma once

#include <array>
#include <string_view>

namespace larkspur {

// The paths are what INavigator takes to open a page or a dialog. Like the sound names, they are
// views over literals and stay valid for the whole run; a new template needs its constant and its
// entry in GetItems.
struct PrefabNames {
    // INavigator::OpenAsync takes a std::string, and a string_view does not convert to one by
    // itself, so a dialog's path is passed as std::string(PrefabNames::MemoDialog).
    static constexpr std::string_view CaptureDialog = "Prefabs/Dialogs/CaptureDialog";
    static constexpr std::string_view ExplanationDialog = "Prefabs/Dialogs/ExplanationDialog";
    static constexpr std::string_view HintDialog = "Prefabs/Dialogs/HintDialog";
    static constexpr std::string_view ImageDialog = "Prefabs/Dialogs/ImageDialog";
    static constexpr std::string_view InstructionDialog = "Prefabs/Dialogs/InstructionDialog";
    static constexpr std::string_view MemoDialog = "Prefabs/Dialogs/MemoDialog";
    static constexpr std::string_view MessageDialog = "Prefabs/Dialogs/MessageDialog";
    static constexpr std::string_view SettingsDialog = "Prefabs/Dialogs/SettingsDialog";
    // NavigateTo takes a string_view, so page paths can be passed as they are.
    static constexpr std::string_view EndingPage = "Prefabs/Pages/EndingPage";
    static constexpr std::string_view GamePage = "Prefabs/Pages/GamePage";
    static constexpr std::string_view OpeningPage = "Prefabs/Pages/OpeningPage";
    static constexpr std::string_view OptoutPage = "Prefabs/Pages/OptoutPage";
    static constexpr std::string_view TitlePage = "Prefabs/Pages/TitlePage";
    // Fifteen boards, the same range of 1 to 15 that GameModel::SolvePuzzle accepts for its solved
    // flags.
    static constexpr std::string_view Puzzle01 = "Prefabs/Puzzles/Puzzle01";
    static constexpr std::string_view Puzzle02 = "Prefabs/Puzzles/Puzzle02";
    static constexpr std::string_view Puzzle03 = "Prefabs/Puzzles/Puzzle03";
    static constexpr std::string_view Puzzle04 = "Prefabs/Puzzles/Puzzle04";
    static constexpr std::string_view Puzzle05 = "Prefabs/Puzzles/Puzzle05";
    static constexpr std::string_view Puzzle06 = "Prefabs/Puzzles/Puzzle06";
    static constexpr std::string_view Puzzle07 = "Prefabs/Puzzles/Puzzle07";
    static constexpr std::string_view Puzzle08 = "Prefabs/Puzzles/Puzzle08";
    static constexpr std::string_view Puzzle09 = "Prefabs/Puzzles/Puzzle09";
    static constexpr std::string_view Puzzle10 = "Prefabs/Puzzles/Puzzle10";
    static constexpr std::string_view Puzzle11 = "Prefabs/Puzzles/Puzzle11";
    static constexpr std::string_view Puzzle12 = "Prefabs/Puzzles/Puzzle12";
    static constexpr std::string_view Puzzle13 = "Prefabs/Puzzles/Puzzle13";
    static constexpr std::string_view Puzzle14 = "Prefabs/Puzzles/Puzzle14";
    static constexpr std::string_view Puzzle15 = "Prefabs/Puzzles/Puzzle15";
    static constexpr std::string_view HintImageButton = "Prefabs/HintImageButton";
    static constexpr std::string_view TapAreaOverlay = "Prefabs/TapAreaOverlay";

    // All of them, in load order.
    static constexpr std::array<std::string_view, 30> GetItems() {
        // 8 dialogs, 5 pages, 15 puzzles and 2 single templates make the 30 of the array's size.
        // With fewer entries than the size it still compiles, and the rest are empty paths.
        return {CaptureDialog, ExplanationDialog, HintDialog, ImageDialog, InstructionDialog, MemoDialog, MessageDialog, SettingsDialog, EndingPage, GamePage, OpeningPage, OptoutPage, TitlePage, Puzzle01, Puzzle02, Puzzle03, Puzzle04, Puzzle05, Puzzle06, Puzzle07, Puzzle08, Puzzle09, Puzzle10, Puzzle11, Puzzle12, Puzzle13, Puzzle14, Puzzle15, HintImageButton, TapAreaOverlay};
    }
};

}  // namespace larkspur
