// Press-sequence boards: plain buttons that must be pressed in one exact order. The presses are
// kept only while the board is open; a wrong or overlong sequence plays the reset sound and
// starts over.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/names/AudioNames.h"
#include "core/Enums.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class SequencePuzzleView : public ViewBase {
public:
    // Each button passes its own index, from 0.
    void OnButtuonClicked(int32_t index);

    const std::vector<int32_t>& Input() const { return input_; }
    const std::vector<int32_t>& Answer() const { return answer_; }

    template <typename C>
    static void DescribeBoard(ClassBuilder<C>& c) {
        c.Handler("OnButtuonClicked", &SequencePuzzleView::OnButtuonClicked);
    }

protected:
    SequencePuzzleView(State puzzle, std::vector<int32_t> answer, std::string_view openingSound)
        : puzzle_(puzzle), answer_(std::move(answer)), openingSound_(openingSound) {}

private:
    State puzzle_;
    std::vector<int32_t> answer_;
    std::string_view openingSound_;
    std::vector<int32_t> input_;
};

// Flamingos (1) and hedgehogs (0) in the order they stood.
class Puzzle10View final : public SequencePuzzleView {
public:
    Puzzle10View() : SequencePuzzleView(State::Puzzle10, {1, 0, 0, 0, 1, 0}, AudioNames::OpenDrawer) {}
    static void Describe(ClassBuilder<Puzzle10View>& c) { DescribeBoard(c); }
};

class Puzzle14View final : public SequencePuzzleView {
public:
    Puzzle14View() : SequencePuzzleView(State::Puzzle14, {1, 0, 2, 1, 1, 0}, AudioNames::OpenCover) {}
    static void Describe(ClassBuilder<Puzzle14View>& c) { DescribeBoard(c); }
};

}  // namespace larkspur
