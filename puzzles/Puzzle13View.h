// The weights board: four slots before the balance, into which the player puts the four gold
// ornaments from the item bar, lightest to heaviest. Placed ornaments leave the item bar; a full
// wrong row hands them all back.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/Enums.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"

namespace larkspur {

class View;

class Puzzle13View final : public ViewBase {
public:
    // Per slot, its four pictures in the order of Weights.
    std::vector<View*> Images1, Images2, Images3, Images4;

    static constexpr std::array<Item, 4> Weights{Item::Coin, Item::Sword, Item::Club, Item::Grail};
    static constexpr std::array<Item, 4> AnswerItems{Item::Club, Item::Grail, Item::Coin, Item::Sword};

    static void Describe(ClassBuilder<Puzzle13View>& c) {
        c.Field("Images1", &Puzzle13View::Images1);
        c.Field("Images2", &Puzzle13View::Images2);
        c.Field("Images3", &Puzzle13View::Images3);
        c.Field("Images4", &Puzzle13View::Images4);
        c.Handler("OnButtuonClicked", &Puzzle13View::OnButtuonClicked);
    }

    // A press on slot `index` (0 to 3).
    void OnButtuonClicked(int32_t index);
    // The ornament in each slot; None for an empty one.
    const std::array<Item, 4>& Input() const { return input_; }

protected:
    void Awake() override;
    void Start() override { Initialize(); }

private:
    // Back to four empty slots, every found ornament in the item bar.
    void Initialize();
    void RefreshSlot(size_t slot);
    static bool IsWeight(Item item);

    std::array<const std::vector<View*>*, 4> images_{};
    std::array<Item, 4> input_{Item::None, Item::None, Item::None, Item::None};
};

}  // namespace larkspur
