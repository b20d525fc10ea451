// Switch boards: a row of switch buttons whose indices are saved after every step and compared
// with the board's answer (indices, or the shown texts on letter and digit boards). A right
// answer reports the puzzle solved and, a second later, plays the sound of the opened lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/Subject.h"
#include "puzzles/ISwitchButton.h"
#include "puzzles/SwitchButtons.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

// What tells one switch board from another, besides its answer.
struct SwitchPuzzleRule {
    State puzzle = State::None;
    int inputNumber = 0;              // the saved entry list, InputPuzzleNN
    bool needsEveryLetter = false;    // a button left at index 0 means the word is not complete
    std::string_view openingSound;    // empty: none
};

class SwitchPuzzleViewBase : public ViewBase {
public:
    const SwitchPuzzleRule& Rule() const { return rule_; }

protected:
    explicit SwitchPuzzleViewBase(SwitchPuzzleRule rule) : rule_(rule) {}

    // The template must give exactly as many buttons as the saved list has entries.
    void Awake() override;
    // Restores the saved indices (quietly) and starts listening to the buttons.
    void Start() override;
    void OnDestroy() override { disposable.Dispose(); }

    virtual size_t ButtonCount() const = 0;
    virtual ISwitchButton* ButtonAt(size_t index) const = 0;
    virtual bool IsAnswer() const = 0;
    // Just before the puzzle is reported solved.
    virtual void OnBeforeSolved() {}

    SubscriptionBag disposable;

private:
    void OnButtonChanged();

    SwitchPuzzleRule rule_;
};

// Boards that compare the buttons' indices with the answer.
template <typename TButton>
class IndexPuzzleView : public SwitchPuzzleViewBase {
public:
    std::vector<TButton*> buttons;
    const std::vector<int32_t>& Answer() const { return answer_; }

    template <typename C>
    static void DescribeBoard(ClassBuilder<C>& c) {
        c.Field("buttons", &IndexPuzzleView::buttons);
    }

protected:
    IndexPuzzleView(SwitchPuzzleRule rule, std::vector<int32_t> answer)
        : SwitchPuzzleViewBase(rule), answer_(std::move(answer)) {}

    size_t ButtonCount() const override { return buttons.size(); }
    ISwitchButton* ButtonAt(size_t index) const override { return buttons.at(index); }
    bool IsAnswer() const override {
        if (buttons.size() != answer_.size()) return false;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->Index() != answer_[i]) return false;
        return true;
    }

private:
    std::vector<int32_t> answer_;
};

// Letter and digit boards: they compare the texts the buttons show.
class TextPuzzleView : public SwitchPuzzleViewBase {
public:
    std::vector<SwitchButtonText*> buttons;
    const std::vector<std::string>& Answer() const { return answer_; }

    template <typename C>
    static void DescribeBoard(ClassBuilder<C>& c) {
        c.Field("buttons", &TextPuzzleView::buttons);
    }

protected:
    TextPuzzleView(SwitchPuzzleRule rule, std::vector<std::string> answer)
        : SwitchPuzzleViewBase(rule), answer_(std::move(answer)) {}

    size_t ButtonCount() const override { return buttons.size(); }
    ISwitchButton* ButtonAt(size_t index) const override { return buttons.at(index); }
    bool IsAnswer() const override;

private:
    std::vector<std::string> answer_;
};

}  // namespace larkspur
