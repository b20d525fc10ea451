// A scene's target table: what it offers, what a tap on a target runs, and the tables it refuses
// when the node is built.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "save/DataModel.h"
#include "scenes/zooms/Zoom03.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

using D = Direction;
using S = State;

// A spot with targets in two facings, one of them offered only once the carrot is found.
class TableSpot final : public StateBase {
public:
    // The body follows kSpotTargets below: the table is typed on this class, and the constructor
    // needs the table.
    TableSpot();
    larkspur::State State() const override { return S::Spot01; }
    StateImage GetBaseImage() const override { return StateImage::Empty; }
};

// A close-up whose own tap count switches its target off, with a target that has no area.
class TableCloseUp final : public StateBase {
public:
    TableCloseUp();
    larkspur::State State() const override { return S::Zoom01; }
    StateImage GetBaseImage() const override { return StateImage::Empty; }
    // Public so that a test can move it. The Zoom01 row reads it through the node: 0 and 1 offer
    // the target, 2 withdraws it.
    int32_t taps = 0;
};

// Has no table. It is registered so that Zoom02, where rows of the other two scenes lead, has a
// node for GetState to return.
class PlainCloseUp final : public StateBase {
public:
    larkspur::State State() const override { return S::Zoom02; }
    StateImage GetBaseImage() const override { return StateImage::Empty; }
};

// Adds nothing to its base, so whatever a tap does in these tests comes from the base class and
// the scene's table.
class TableHandler final : public TransitionBase {
public:
    using TransitionBase::TransitionBase;
};

constexpr SceneTarget<TableSpot> kSpotTargets[] = {
    {D::North, S::Zoom01, {0, 0, 100, 100}, Always, ChangeScene},
    {D::North, S::Zoom02, {50, 50, 100, 100}, [](const DataModel& data) { return data.GetCarrot(); }, ChangeScene},
    {D::East, S::Zoom02, {0, 0, 512, 512}, Always, ChangeScene},
};
TableSpot::TableSpot() {
    UseCompassDirections();
    UseTargets(kSpotTargets);
}

constexpr SceneTarget<TableCloseUp> kCloseUpTargets[] = {
    {S::Zoom01, {0, 0, 512, 512}, [](const DataModel&, const TableCloseUp& self) { return self.taps < 2; },
     ChangeScene},
    {S::Zoom02, NoTapArea, Always, Unhandled},
};
TableCloseUp::TableCloseUp() { UseTargets(kCloseUpTargets); }

// Builds one temporary node just to read which scene it stands for; the two factories then make
// the real node and its handler. Node therefore needs a default constructor without arguments.
template <typename Node>
SceneRegistration Register() {
    return {Node().State(), []() -> std::unique_ptr<StateBase> { return std::make_unique<Node>(); },
            [](StateBase& n) -> std::unique_ptr<TransitionBase> { return std::make_unique<TableHandler>(n); }};
}

std::vector<DirectionalState> Targets(std::initializer_list<DirectionalState> targets) { return targets; }

class TargetTableTest : public ::testing::Test {
protected:
    TargetTableTest() { w.NewGame(); }
    // Hands the target straight to the handler of the scene left, with no hit test and no check
    // that it is offered. The current scene is set first, so an ignored target shows as an
    // unchanged scene.
    void Transit(S from, DirectionalState target) {
        w.data->SetCurrentState(from);
        w.Run(w.model->GetTransition(from).TransitAsync(target, w.model->GetState(target.State)));
    }
    StateBase& Spot() { return w.model->GetState(S::Spot01); }
    TableCloseUp& CloseUp() { return dynamic_cast<TableCloseUp&>(w.model->GetState(S::Zoom01)); }

    // As a member it is built before the constructor's body runs, so NewGame finds the three
    // scenes registered.
    testing::TestWorld w{{Register<TableSpot>(), Register<TableCloseUp>(), Register<PlainCloseUp>()}};
};

TEST_F(TargetTableTest, ASpotOffersTheRowsOfItsFacingWhoseTestHoldsInTableOrder) {
    struct Case {
        D facing;
        bool carrot;
        std::vector<DirectionalState> offered;
    };
    const Case cases[] = {
        {D::North, false, Targets({{D::North, S::Zoom01}})},
        {D::North, true, Targets({{D::North, S::Zoom01}, {D::North, S::Zoom02}})},
        {D::East, false, Targets({{D::East, S::Zoom02}})},
        {D::South, true, {}},
    };
    // One world serves all rows, so both the carrot and the facing are set anew each time. South
    // has no row in the table and stays empty even with the carrot.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.facing)) + (c.carrot ? " with the carrot" : ""));
        w.data->SetGetCarrot(c.carrot);
        Spot().SetDirection(c.facing);
        EXPECT_EQ(Spot().GetTransitableStates(), c.offered);
    }
}

// A saved game edited by hand can leave a close-up with a facing; its targets stay offered.
TEST_F(TargetTableTest, ACloseUpOffersItsRowsInWhateverDirectionItWasLeft) {
    // Both targets come back with no direction, so the node's facing neither filters these rows
    // nor is copied into them.
    CloseUp().SetDirection(D::North);
    EXPECT_EQ(CloseUp().GetTransitableStates(), Targets({{D::None, S::Zoom01}, {D::None, S::Zoom02}}));
}

TEST_F(TargetTableTest, ARowMayAskTheNodeAndARowWithoutAreaIsOfferedButNeverHit) {
    auto& closeUp = CloseUp();
    // With taps at 0 the full-size Zoom01 row is offered and hit. At 2 the test 2 < 2 fails, and
    // the same point falls through to nothing, though Zoom02 is still offered.
    EXPECT_EQ(closeUp.GetNextState(10, 10), DirectionalState(D::None, S::Zoom01));
    closeUp.taps = 2;
    EXPECT_EQ(closeUp.GetTransitableStates(), Targets({{D::None, S::Zoom02}}));
    EXPECT_TRUE(closeUp.GetNextState(10, 10).IsNone());
    // GetTapAreas follows what is offered now. AllTapAreas still counts the withdrawn Zoom01 row,
    // but not the row with NoTapArea.
    EXPECT_TRUE(closeUp.GetTapAreas().empty());
    EXPECT_EQ(closeUp.AllTapAreas().size(), 1u);
}

// The handler goes by the scene a target leads to, whatever its facing or index.
TEST_F(TargetTableTest, ATapRunsTheStepOfTheSceneItLeadsToAndNothingElse) {
    // The table has no row facing West or with index 7, and the carrot is not found, yet the
    // change of scene runs.
    Transit(S::Spot01, {D::West, S::Zoom02, 7});
    EXPECT_EQ(w.data->CurrentState(), S::Zoom02);

    Transit(S::Zoom01, {D::None, S::Zoom02});
    EXPECT_EQ(w.data->CurrentState(), S::Zoom01) << "an unhandled row runs nothing";

    Transit(S::Zoom01, {D::None, S::Spot01});
    EXPECT_EQ(w.data->CurrentState(), S::Zoom01) << "a scene the table has no row for is ignored";
}

// Stands for a scene whose table is written wrong.
class BrokenNode final : public StateBase {
public:
    template <size_t N>
    explicit BrokenNode(const SceneTarget<BrokenNode> (&table)[N]) {
        // Called from this class's own constructor body, where State() already answers Zoom03, the
        // name that opens each refusal below.
        UseTargets(table);
    }
    larkspur::State State() const override { return S::Zoom03; }
};

constexpr SceneTarget<BrokenNode> kTwice[] = {
    {S::Zoom02, {0, 0, 10, 10}, Always, ChangeScene},
    {S::Zoom02, {20, 20, 10, 10}, Always, ChangeScene},
};
// The indexes 0 and 1 keep these rows from being duplicates; what clashes is ChangeScene beside
// Unhandled for one scene.
constexpr SceneTarget<BrokenNode> kTwoSteps[] = {
    {S::Zoom02, 0, {0, 0, 10, 10}, Always, ChangeScene},
    {S::Zoom02, 1, {20, 20, 10, 10}, Always, Unhandled},
};
constexpr SceneTarget<BrokenNode> kAnotherScenesStep[] = {
    {S::Zoom02, {0, 0, 10, 10}, Always, Step<&Zoom03Transition::ToZoom03Async>},
};

TEST(TargetTable, ATableThatContradictsItselfIsRefusedWhenItsNodeIsBuilt) {
    // Turns the outcome into text, so a table wrongly accepted shows up as "(built)" in the
    // comparison. Exceptions other than logic_error pass through and fail the test.
    const auto refusal = [](auto build) {
        try {
            build();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("(built)");
    };
    EXPECT_EQ(refusal([] { BrokenNode{kTwice}; }), "Zoom03: the target Zoom02 is declared twice");
    EXPECT_EQ(refusal([] { BrokenNode{kTwoSteps}; }),
              "Zoom03: the target Zoom02 runs another step than the target before it to the same scene");
    EXPECT_EQ(refusal([] { BrokenNode{kAnotherScenesStep}; }), "Zoom03: the target Zoom02 runs the step for Zoom03");
}

}  // namespace
}  // namespace larkspur
