// The run-time heart of the game: the scene registry, the current scene and selected item,
// changes of scene, the history for the back button, the inventory and the solved and ending
// sequences. Persistent state lives in DataModel; every change is announced on a subject.
#pragma once

#include <unordered_map>
#include <memory>
#include <vector>

#include "model/DependencyObject.h"
#include "core/DirectionalState.h"
#include "core/Enums.h"
#include "core/InputHold.h"
#include "core/OrderedSet.h"
#include "model/SceneRegistration.h"
#include "model/StateBase.h"
#include "core/Subject.h"
#include "model/TransitionBase.h"
#include "core/async/Task.h"
#include "core/Comparers.h"

namespace larkspur {

class GameModel : public DependencyObject {
public:
    static constexpr std::string_view EndingPagePath = "Prefabs/Pages/EndingPage";

    explicit GameModel(SceneTable scenes = {});
    ~GameModel();

    // --- subjects ---
    Subject<bool>& Paused() { return paused_; }
    Subject<bool>& Resumed() { return resumed_; }
    // false when the player's input goes off, true when it comes back.
    Subject<bool>& InteractableChanged() { return input_.Changed(); }
    Subject<State>& StateChanged() { return stateChanged_; }
    Subject<Item>& ItemsChanged() { return itemsChanged_; }
    Subject<AnimationType>& AnimationChanged() { return animationChanged_; }
    Subject<State>& PuzzleSolved() { return puzzleSolved_; }
    Subject<std::vector<StateImage>>& StateImagesChanged() { return stateImagesChanged_; }
    Subject<Item>& ItemGet() { return itemGet_; }
    Subject<int32_t>& Shaked() { return shaked_; }

    // --- state ---
    StateBase& CurrentState() const;
    larkspur::Direction CurrentDirection() const;
    void SetCurrentDirection(larkspur::Direction d);
    Item SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(Item item);
    int SelectedItemIndex() const;
    bool IsBackMovable() const;
    AnimationType CurrentAnimation() const { return currentAnimation_; }
    bool IsInputOn() const { return input_.IsOpen(); }
    // Input stays off while the model is locked, whatever else lets go.
    bool IsLocked() const { return lock_.IsHeld(); }
    void SetIsLocked(bool v);
    bool SkipFade() const { return skipFade_; }
    void SetSkipFade(bool v) { skipFade_ = v; }
    float LatestVersion() const { return latestVersion_; }
    void SetLatestVersion(float v) { latestVersion_ = v; }
    State LastPuzzle() const { return lastPuzzle_; }
    static const std::vector<Item>& EmptyItems();

    // The node and handler registered for a scene; std::out_of_range for one that is not.
    StateBase& GetState(State state) const;
    TransitionBase& GetTransition(State state) const;
    bool IsRegistered(State state) const { return states_.count(state) != 0; }

    // --- operations ---
    Task<void> InitializeAsync();
    void InitializeStates();
    void ChangeState(State state);
    // Input is off until the hold goes (and every other one with it).
    [[nodiscard]] InputHold HoldInput() { return input_.Hold(); }
    void Pause();
    void Resume();
    Task<void> GetTransitionAsync(DirectionalState target);
    void GoBack(bool skipFade);
    void SolvePuzzle(State puzzle);
    Task<void> GetSolvedAsync();
    void ChangeStateImages(std::vector<StateImage> images);
    void ChangeAnimation(AnimationType animation);
    void AddItem(Item item);
    void RemoveItem(Item item);
    void RestoreItems();
    void Shake(int32_t duration);
    OrderedSet<HintImage> GetUnveilHints() const;
    LocalizeResource GetMessageHint() const;

private:
    // Real items in order, then `extra`, padded with None and cut to the inventory size.
    static OrderedSet<Item> BuildInventory(const std::vector<Item>& realItems);
    Task<void> RunEndingAsync(InputHold hold);
    void GiveWayBack();

    SceneTable table_;
    std::unordered_map<State, std::unique_ptr<StateBase>, StateComparer, StateComparer> states_;
    std::unordered_map<State, std::unique_ptr<TransitionBase>, StateComparer, StateComparer> transitions_;
    std::vector<State> registrationOrder_;

    Subject<bool> paused_, resumed_;
    InputHold lock_;  // before the gate, so that it goes after it and tells nobody
    InputGate input_;
    Subject<State> stateChanged_, puzzleSolved_;
    Subject<Item> itemsChanged_, itemGet_;
    Subject<AnimationType> animationChanged_;
    Subject<std::vector<StateImage>> stateImagesChanged_;
    Subject<int32_t> shaked_;

    Item selectedItem_ = Item::None;
    AnimationType currentAnimation_ = AnimationType::None;
    bool skipFade_ = false;
    float latestVersion_ = 1.0f;
    State lastPuzzle_ = State::None;
};

}  // namespace larkspur
