// Input held off for as long as a sequence runs: the game model is told "not interactable" when
// the block is made and "interactable" when it goes, also when the sequence fails or is ended.
#pragma once

#include "model/DependencyObject.h"
#include "model/GameModel.h"

namespace larkspur {

class InputBlock {
public:
    InputBlock() { DependencyObject::Model().ChangeInteractable(false); }
    ~InputBlock() {
        try {
            if (auto* model = CachedService<GameModel>()) model->ChangeInteractable(true);
        } catch (...) {
            // a destructor that runs while a view goes must not throw
        }
    }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
};

}  // namespace larkspur
