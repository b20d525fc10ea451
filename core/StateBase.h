// A scene node: which pictures a scene shows, which targets it offers and where they lie, in
// which directions it can be viewed and which animation runs while it is shown. One node per
// scene lives for the whole run, so its facing survives leaving and re-entering the scene.
#pragma once

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/DirectionalState.h"
#include "core/Enums.h"
#include "core/OrderedSet.h"
#include "core/SceneTarget.h"
#include "core/TapArea.h"

namespace larkspur {

class DataModel;
class GameModel;
class ISoundMixer;

class StateBase {
public:
    virtual ~StateBase() = default;
    StateBase(const StateBase&) = delete;
    StateBase& operator=(const StateBase&) = delete;

    larkspur::Direction Direction() const { return direction_; }
    void SetDirection(larkspur::Direction d) { direction_ = d; }

    virtual larkspur::State State() const = 0;
    // Called each time the scene's pictures are about to be drawn.
    virtual void Initialize() {}
    // Throws std::invalid_argument("Direction not found") unless a scene knows its picture.
    virtual StateImage GetBaseImage() const;
    // Looking and offering may have effects: some scenes note in the saved game that the player
    // has seen something. Hence none of these four is const.
    // Base picture first, then the overlays in drawing order; no duplicates.
    virtual std::vector<StateImage> GetImages();
    // The targets offered now, in priority order; no duplicates. By default the rows of the
    // scene's target table whose test holds, in table order; a spot offers only those of its
    // current facing.
    virtual std::vector<DirectionalState> GetTransitableStates();
    // The first offered target whose area contains the point, or (None, None, 0).
    virtual DirectionalState GetNextState(int32_t x, int32_t y);
    virtual AnimationType GetAnimation() { return AnimationType::None; }
    virtual void TurnLeft();
    virtual void TurnRight();

    bool IsLeftMovable() const;
    bool IsRightMovable() const;
    // The areas of the offered targets that have one, in offer order (the hotspot outline).
    std::vector<TapArea> GetTapAreas();
    const std::unordered_map<DirectionalState, TapArea>& AllTapAreas() const { return tapAreas; }
    const OrderedSet<larkspur::Direction>& Directions() const { return directions; }
    // What a tap leading to `scene` runs, or null when the table has no target there. All targets
    // that lead to one scene run the same step.
    const TargetStep* StepTo(larkspur::State scene) const;

protected:
    StateBase() = default;

    // Takes the scene's target table (SceneTarget.h), in priority order: where two areas overlap,
    // the target offered first wins. A table that contradicts itself (a target twice, a step for
    // another scene than its row's, two steps for one scene) is a std::logic_error.
    template <typename Node, size_t N>
    void UseTargets(const SceneTarget<Node> (&table)[N]) {
        for (const auto& row : table) {
            AddTarget(row.target, row.area, row.step,
                      [this, offered = row.offered] { return offered(Data(), static_cast<const Node&>(*this)); });
        }
    }
    // The item selected in the item bar; the scenes leave item checks to their handlers.
    static Item SelectedItem();

    void PlaySound(std::string_view audioName) const;
    static DataModel& Data();
    static GameModel& Model();
    static ISoundMixer& Sound();

    // Spots: the four compass directions, facing North first.
    void UseCompassDirections();

    OrderedSet<larkspur::Direction> directions;
    std::unordered_map<DirectionalState, TapArea> tapAreas;

private:
    struct Target {
        DirectionalState target;
        TargetStep step;
        std::function<bool()> offered;
    };
    void AddTarget(DirectionalState target, std::optional<TapArea> area, TargetStep step,
                   std::function<bool()> offered);

    larkspur::Direction direction_ = Direction::None;
    std::vector<Target> targets_;
};

// Marks a scene that carries a puzzle board.
class PuzzleBase : public StateBase {
protected:
    PuzzleBase() = default;
};

}  // namespace larkspur
