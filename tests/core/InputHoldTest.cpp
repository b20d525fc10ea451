/*
 * Checks that input is off exactly while at least one hold on an InputGate exists, and that
 * observers hear only the changes between the two states. Holds are taken directly or inside
 * coroutines, where the hold is a local variable and so ends with the coroutine, whether that
 * finishes, throws or is cancelled. The fixture records what the gate publishes and what is logged
 * as an error, and steps a virtual clock for the sequences that wait.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DependencyContainer.h"
#include "core/InputHold.h"
#include "core/Logger.h"
#include "core/async/Scheduler.h"
#include "core/async/TaskScope.h"

namespace larkspur {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class InputHoldTest : public ::testing::Test {
protected:
    InputHoldTest() {
        DependencyContainer::Instance().Reset();
        DependencyContainer::Instance().Register<Scheduler>(scheduler);
        // The sink writes into this fixture, so the destructor has to put the earlier one back
        // before the members go.
        previousSink_ = Logger::SetSink([this](Logger::Level level, std::string_view message) {
            if (level == Logger::Level::Error) errors.emplace_back(message);
        });
    }
    ~InputHoldTest() override {
        // Cancelling first destroys the coroutines and the holds inside them while the gate, its
        // observer and the error sink are still there.
        scheduler.Detached().CancelAll();
        Logger::SetSink(std::move(previousSink_));
        DependencyContainer::Instance().Reset();
    }
    void FramesFor(int64_t ms) {
        // Compares whole milliseconds and steps whole frames, so it can overshoot: for 20 ms, one
        // frame reaches 16 and the second 33, where it stops.
        for (int64_t until = NowMs() + ms; NowMs() < until;) {
            clock.Advance(VirtualClock::kFrameUs);
            scheduler.RunFrame();
        }
    }
    int64_t NowMs() const { return clock.GameTimeUs() / 1000; }

    VirtualClock clock;
    Scheduler scheduler{clock};
    InputGate gate;
    std::vector<bool> said;  // what the gate told its observers
    // Declared after the vector it writes to, so it is destroyed first and cannot report into a
    // dead one.
    Subscription watching = gate.Changed().Subscribe([this](bool on) { said.push_back(on); });
    std::vector<std::string> errors;

private:
    Logger::Sink previousSink_;
};

Task<void> HoldFor(InputGate& gate, int64_t ms) {
    // Tasks are lazy, so the hold is taken when the task starts, not when HoldFor is called. It
    // lives in the coroutine frame and is given back when the body ends or the frame is destroyed.
    const InputHold hold = gate.Hold();
    co_await Delay(ms);
}

Task<void> FailWhileHolding(InputGate& gate) {
    const InputHold hold = gate.Hold();
    co_await NextFrame();
    throw std::runtime_error("the handler failed");
}

TEST_F(InputHoldTest, OverlappingHoldsTurnInputOffOnceAndOnAgainWithTheLast) {
    EXPECT_TRUE(gate.IsOpen());
    InputHold transition = gate.Hold();
    InputHold run = gate.Hold();
    EXPECT_THAT(said, ElementsAre(false));

    // The first one taken may go first: the later one still holds.
    transition.Release();
    // Releasing the same hold twice must count once; otherwise the count would reach zero here
    // while the second hold is still out.
    transition.Release();
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_THAT(said, ElementsAre(false));

    run.Release();
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_THAT(said, ElementsAre(false, true));
}

TEST_F(InputHoldTest, AMovedHoldIsStillOneHold) {
    InputHold taken = gate.Hold();
    InputHold handedOn = std::move(taken);
    EXPECT_FALSE(taken.IsHeld());
    EXPECT_TRUE(handedOn.IsHeld());
    { const InputHold last = std::move(handedOn); }
    EXPECT_TRUE(gate.IsOpen()) << "it goes with its last owner";

    InputHold replaced = gate.Hold();
    InputHold other = gate.Hold();
    // Two holds are out before this. The assignment releases the one that was in the target and
    // moves the other in, so one is left and input stays off.
    replaced = std::move(other);
    EXPECT_FALSE(gate.IsOpen()) << "assigning lets go of the old hold only";
    replaced.Release();
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_THAT(said, ElementsAre(false, true, false, true));
}

TEST_F(InputHoldTest, ASequenceCancelledWhileItHoldsInputGivesItBack) {
    {
        TaskScope view;
        view.Spawn(HoldFor(gate, 10'000));
        view.Spawn(HoldFor(gate, 500));
        // Sixty frames: the 500 ms hold is over, the 10,000 ms one still waits.
        FramesFor(1000);
        EXPECT_EQ(view.RunningCount(), 1u) << "the short one has ended";
        EXPECT_FALSE(gate.IsOpen());
    }  // the view goes while the long one waits
    EXPECT_TRUE(gate.IsOpen());
    EXPECT_THAT(said, ElementsAre(false, true));
}

TEST_F(InputHoldTest, AFailingHandlerGivesInputBackBeforeItsCallerHearsOfTheFailure) {
    bool openWhenCaught = false;
    std::string caught;
    scheduler.Detached().Spawn([](InputGate& g, bool& open, std::string& what) -> Task<void> {
        try {
            co_await FailWhileHolding(g);
        } catch (const std::runtime_error& e) {
            // Unwinding destroys the hold inside the failing coroutine before the exception
            // reaches this awaiter, so a handler may already show something that needs input.
            open = g.IsOpen();
            what = e.what();
        }
    }(gate, openWhenCaught, caught));
    EXPECT_FALSE(gate.IsOpen());

    // Two frames, enough for the NextFrame wait after which the handler throws.
    FramesFor(20);
    EXPECT_EQ(caught, "the handler failed");
    EXPECT_TRUE(openWhenCaught);
    EXPECT_THAT(said, ElementsAre(false, true));
}

TEST_F(InputHoldTest, AnObserverThatFailsLeavesTheCountRight) {
    // Throws only on the change to off, so taking a hold fails but giving it back does not.
    Subscription failing = gate.Changed().Subscribe([](bool on) {
        if (!on) throw std::runtime_error("the page is gone");
    });
    EXPECT_THROW((void)gate.Hold(), std::runtime_error) << "taking one tells the taker";
    EXPECT_TRUE(gate.IsOpen()) << "and the hold it could not hand out goes back";

    // Assigning drops the earlier subscription, so the next Hold succeeds and only the change back
    // to on throws.
    failing = gate.Changed().Subscribe([](bool on) {
        if (on) throw std::runtime_error("the canvas is gone");
    });
    { const InputHold hold = gate.Hold(); }  // letting go is a destructor's work: it must not throw
    EXPECT_TRUE(gate.IsOpen());
    // Just the failure during release is logged; the one during Hold went to the caller instead.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("the canvas is gone"));
}

TEST(InputHoldAlone, AHoldThatOutlivesItsGateReleasesNothing) {
    InputHold hold;
    EXPECT_FALSE(hold.IsHeld());
    {
        InputGate gone;
        hold = gone.Hold();
        EXPECT_TRUE(hold.IsHeld());
    }
    // The hold notices that its gate has gone, so the Release below has nothing to reach into.
    EXPECT_FALSE(hold.IsHeld());
    hold.Release();
}

}  // namespace
}  // namespace larkspur
