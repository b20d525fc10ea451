#include "puzzles/Puzzle04View.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/names/AudioNames.h"
#include "model/GameModel.h"
#include "core/async/Scheduler.h"
#include "core/services/IAnalyticsService.h"
#include "core/services/ISoundMixer.h"
#include "save/DataModel.h"
#include "shell/view/View.h"

namespace larkspur {

namespace {

constexpr float kDegreesPerStep = 30;

double RoundHalfToEven(double x) {
    const double low = std::floor(x);
    const double rest = x - low;
    if (rest > 0.5) return low + 1;
    if (rest < 0.5) return low;
    return std::fmod(low, 2.0) == 0 ? low : low + 1;
}

}  // namespace

void Puzzle04View::Awake() {
    if (hands.size() != AnswerReadings.size())
        throw std::invalid_argument("Puzzle04View on '" + GetView().Path() + "': the dial needs " +
                                    std::to_string(AnswerReadings.size()) + " hands, the template gives " +
                                    std::to_string(hands.size()));
    if (!centerGroup) throw std::invalid_argument("Puzzle04View on '" + GetView().Path() + "': 'centerGroup' is not set");
}

void Puzzle04View::Start() {
    center_ = centerGroup->LocalToWorld(Vec2{0, 0});
    // The game model may have rewritten the readings since the last visit (the hour hand was off).
    const std::vector<int32_t> saved = Data().InputPuzzle04();
    for (size_t i = 0; i < hands.size() && i < saved.size(); ++i)
        hands[i]->SetRotation(static_cast<float>(saved[i]) * kDegreesPerStep);
}

float Puzzle04View::PointerAngle(Vec2 center, Vec2 pointer, bool reversal) {
    const double r = reversal ? 180.0 : 0.0;
    const double degrees = std::atan2(pointer.x - center.x, pointer.y - center.y) * 57.29578;
    return static_cast<float>(std::fmod(r + 360.0 + degrees, 360.0));
}

int32_t Puzzle04View::SnapSteps(float angle) {
    return static_cast<int32_t>(RoundHalfToEven(static_cast<double>(angle) / kDegreesPerStep));
}

int32_t Puzzle04View::Reading(const View& hand) {
    // Readings count counter-clockwise rotations, as the dial was designed: 12 - steps.
    float ccw = std::fmod(-hand.Rotation(), 360.0f);
    if (ccw < 0) ccw += 360.0f;
    const auto reading = 12 - static_cast<int32_t>(std::lround(ccw / kDegreesPerStep));
    return reading <= 0 ? reading + 12 : reading;
}

void Puzzle04View::OnPointerDown(View&) {
    if (!inputPosition_) return;
    Sound().PlaySound(AudioNames::Knock);
}

void Puzzle04View::Turn(View& sender, const PointerEventData& data, bool reversal) {
    if (!inputPosition_) return;
    sender.SetRotation(PointerAngle(center_, data.worldPosition, reversal));
}

void Puzzle04View::OnDrag(View& sender, const PointerEventData& data) { Turn(sender, data, false); }
void Puzzle04View::OnDragReversal(View& sender, const PointerEventData& data) { Turn(sender, data, true); }
void Puzzle04View::OnPointerUp(View& sender, const PointerEventData& data) { Release(sender, data, false); }
void Puzzle04View::OnPointerUpReversal(View& sender, const PointerEventData& data) { Release(sender, data, true); }

void Puzzle04View::Release(View& sender, const PointerEventData& data, bool reversal) {
    if (!inputPosition_) return;
    const InputHold hold = Model().HoldInput();
    const int32_t steps = SnapSteps(PointerAngle(center_, data.worldPosition, reversal));
    sender.SetRotation(static_cast<float>(steps) * kDegreesPerStep);
    Sound().PlaySound(AudioNames::Knock);
    Validate();
}

void Puzzle04View::Validate() {
    std::vector<int32_t> readings;
    for (const View* hand : hands) readings.push_back(Reading(*hand));
    auto action = Data().BeginTransaction();
    Data().SetInputPuzzle04(readings);
    if (!std::equal(readings.begin(), readings.end(), AnswerReadings.begin(), AnswerReadings.end())) return;

    inputPosition_ = false;
    // A solved dial keeps input off: the watch's sequence gives it back when the rabbit has fled,
    // so neither a tap nor the back key can cut it short and land in the wrong scene.
    InputHold hold = Model().HoldInput();
    Sound().PlaySound(AudioNames::Correct);
    Data().SetSolvedPuzzle04(true);
    // Through the interface the game model logs its solved puzzles with, so both land in one place.
    DependencyObject::Firebase().LogEvent("Puzzle04");
    Spawn(SolvedAnimationAsync(std::move(hold)), "Puzzle04 solved");
}

Task<void> Puzzle04View::SolvedAnimationAsync(InputHold held) {
    // Goes when the sequence ends, or with its frame when the board goes first.
    const InputHold hold = std::move(held);
    co_await Delay(1000);
    Model().Shake(ShakeMs);
    Sound().PlaySound(AudioNames::Bell);
    co_await Delay(2200);
    Sound().PlaySound(AudioNames::Flee);
    // Out of the watch close-up first when the dial was opened from there: one move, one commit.
    auto action = Data().BeginTransaction();
    const auto& states = Data().StateHistories();
    if (!states.empty() && states.back() == State::Zoom04) Model().GoBack(false);
    Model().GoBack(false);
}

// --- the grip ---

void ClockHand::Awake() {
    if (!hand) hand = &GetView();
    if (!board) board = GetView().GetBehaviourInParent<Puzzle04View>();
    if (!board) throw std::invalid_argument("ClockHand on '" + GetView().Path() + "': no Puzzle04View above it");
}

void ClockHand::OnPointerDown(const PointerEventData&) { board->OnPointerDown(*hand); }

void ClockHand::OnDrag(const PointerEventData& data) {
    if (reversal)
        board->OnDragReversal(*hand, data);
    else
        board->OnDrag(*hand, data);
}

void ClockHand::OnPointerUp(const PointerEventData& data) {
    if (reversal)
        board->OnPointerUpReversal(*hand, data);
    else
        board->OnPointerUp(*hand, data);
}

}  // namespace larkspur
