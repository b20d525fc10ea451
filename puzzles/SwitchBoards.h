// The eleven switch boards: which buttons they hold, their answers and their opening sounds.
#pragma once

#include "core/names/AudioNames.h"
#include "puzzles/SwitchPuzzleView.h"

namespace larkspur {

// The marks on the book spines.
class Puzzle01View final : public IndexPuzzleView<SwitchButtonImage> {
public:
    Puzzle01View() : IndexPuzzleView({State::Puzzle01, 1, false, AudioNames::OpenShelf}, {3, 2, 1, 4}) {}
    static void Describe(ClassBuilder<Puzzle01View>& c) { DescribeBoard(c); }
};

// The medicine bottles on the rabbit box. Solving continues in the box's inside (Zoom06), so that
// close-up goes on the history first and back from it leads to the box.
class Puzzle02View final : public IndexPuzzleView<SwitchButtonImage> {
public:
    Puzzle02View() : IndexPuzzleView({State::Puzzle02, 2, false, AudioNames::OpenCover}, {2, 3, 4, 2, 1}) {}
    static void Describe(ClassBuilder<Puzzle02View>& c) { DescribeBoard(c); }

protected:
    void OnBeforeSolved() override;
};

class Puzzle03View final : public TextPuzzleView {
public:
    Puzzle03View() : TextPuzzleView({State::Puzzle03, 3, true, AudioNames::OpenCover}, {"B", "U", "N", "N", "Y"}) {}
    static void Describe(ClassBuilder<Puzzle03View>& c) { DescribeBoard(c); }
};

class Puzzle05View final : public TextPuzzleView {
public:
    Puzzle05View() : TextPuzzleView({State::Puzzle05, 5, false, AudioNames::OpenDrawer}, {"1", "8", "6", "5"}) {}
    static void Describe(ClassBuilder<Puzzle05View>& c) { DescribeBoard(c); }
};

class Puzzle06View final : public TextPuzzleView {
public:
    Puzzle06View()
        : TextPuzzleView({State::Puzzle06, 6, true, AudioNames::OpenPlastic}, {"E", "A", "T", "M", "E"}) {}
    static void Describe(ClassBuilder<Puzzle06View>& c) { DescribeBoard(c); }
};

class Puzzle07View final : public IndexPuzzleView<SwitchButtonImage> {
public:
    Puzzle07View() : IndexPuzzleView({State::Puzzle07, 7, false, AudioNames::OpenDrawer}, {4, 2, 6, 1}) {}
    static void Describe(ClassBuilder<Puzzle07View>& c) { DescribeBoard(c); }
};

class Puzzle08View final : public IndexPuzzleView<SwitchButtonColor> {
public:
    Puzzle08View() : IndexPuzzleView({State::Puzzle08, 8, false, AudioNames::OpenBox}, {3, 0, 1, 2}) {}
    static void Describe(ClassBuilder<Puzzle08View>& c) { DescribeBoard(c); }
};

class Puzzle09View final : public TextPuzzleView {
public:
    Puzzle09View() : TextPuzzleView({State::Puzzle09, 9, false, AudioNames::OpenDrawer}, {"2", "5", "4", "3"}) {}
    static void Describe(ClassBuilder<Puzzle09View>& c) { DescribeBoard(c); }
};

class Puzzle11View final : public TextPuzzleView {
public:
    Puzzle11View() : TextPuzzleView({State::Puzzle11, 11, false, AudioNames::OpenDrawer}, {"7", "6"}) {}
    static void Describe(ClassBuilder<Puzzle11View>& c) { DescribeBoard(c); }
};

class Puzzle12View final : public IndexPuzzleView<SwitchButtonImage> {
public:
    Puzzle12View() : IndexPuzzleView({State::Puzzle12, 12, false, AudioNames::OpenDrawer}, {5, 2, 1, 5}) {}
    static void Describe(ClassBuilder<Puzzle12View>& c) { DescribeBoard(c); }
};

// The last keyword: solving it ends the game, so no lock opens.
class Puzzle15View final : public TextPuzzleView {
public:
    Puzzle15View() : TextPuzzleView({State::Puzzle15, 15, false, {}}, {"C", "E", "S", "R", "E"}) {}
    static void Describe(ClassBuilder<Puzzle15View>& c) { DescribeBoard(c); }
};

}  // namespace larkspur
