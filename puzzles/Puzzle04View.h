// The clock dial: three hands turned by dragging and snapped to the twelve hours on release. The
// hands reading 6, 4 and 9 stop the watch: the board runs its own solved sequence (the bell, the
// rabbit fleeing, back to the rabbit's close-up) instead of the game model's.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/InputHold.h"
#include "core/async/Task.h"
#include "shell/view/ViewBase.h"
#include "shell/view/BehaviourRegistry.h"
#include "shell/view/Geometry.h"
#include "shell/view/InputHandlers.h"

namespace larkspur {

class View;

class Puzzle04View final : public ViewBase {
public:
    // The three hands, in the order of the saved readings; each turns about its pivot, which lies
    // on the dial's centre. Rotation 0 points at 12.
    std::vector<View*> hands;
    // Sits on the dial's centre: the point the pointer's angle is measured from.
    View* centerGroup = nullptr;
    // The dial's panel.
    View* uiView = nullptr;

    static constexpr std::array<int32_t, 3> AnswerReadings{6, 4, 9};
    static constexpr int32_t ShakeMs = 1900;

    static void Describe(ClassBuilder<Puzzle04View>& c) {
        c.Field("hands", &Puzzle04View::hands);
        c.Field("centerGroup", &Puzzle04View::centerGroup);
        c.Field("uiView", &Puzzle04View::uiView);
    }

    // What a hand's grip (ClockHand) forwards; `sender` is the hand.
    void OnPointerDown(View& sender);
    void OnDrag(View& sender, const PointerEventData& data);
    void OnDragReversal(View& sender, const PointerEventData& data);
    void OnPointerUp(View& sender, const PointerEventData& data);
    void OnPointerUpReversal(View& sender, const PointerEventData& data);

    // The hour a hand shows, 1 to 12.
    static int32_t Reading(const View& hand);
    // Clockwise degrees from straight up, in [0, 360), of `pointer` seen from `center` (layout units,
    // y up); the reversal variant serves grips on the far side of the centre.
    static float PointerAngle(Vec2 center, Vec2 pointer, bool reversal);
    // Hour steps for an angle: angle / 30 rounded to the nearest whole number, halves to even.
    static int32_t SnapSteps(float angle);

    Vec2 Center() const { return center_; }
    // Whether the dial takes pointer input (off while disabled and once solved).
    bool IsInputEnabled() const { return inputPosition_; }

protected:
    void Awake() override;
    void OnEnable() override { inputPosition_ = true; }
    void OnDisable() override { inputPosition_ = false; }
    void Start() override;

private:
    void Turn(View& sender, const PointerEventData& data, bool reversal);
    void Release(View& sender, const PointerEventData& data, bool reversal);
    void Validate();
    Task<void> SolvedAnimationAsync(InputHold held);

    Vec2 center_;
    bool inputPosition_ = false;
};

// The grip of one hand: forwards the pointer and drag events that land on it to the board.
class ClockHand final : public ViewBase, public IPointerHandler, public IDragHandler {
public:
    Puzzle04View* board = nullptr;  // default: the board above it
    View* hand = nullptr;           // the hand it turns; default: its own view
    bool reversal = false;          // the grip lies on the far side of the centre

    static void Describe(ClassBuilder<ClockHand>& c) {
        c.Field("board", &ClockHand::board);
        c.Field("hand", &ClockHand::hand);
        c.Field("reversal", &ClockHand::reversal);
    }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

protected:
    void Awake() override;
};

}  // namespace larkspur
