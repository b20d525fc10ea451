// The route through the whole room, read from tests/route/room.route: the steps a player takes and
// what must hold after each. The model playthrough and the screen playthrough both play it, each
// with its own hands (the model's calls, the screen's taps) and its own eyes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "save/DataModel.h"

namespace larkspur::testing {

// A target as the route names it: the scene it leads to and, for details, its index.
struct RouteTarget {
    State state = State::None;
    int32_t index = 0;
};

// What must hold after a step; a check left empty is not looked at, except `said` and `got`
// (a step without them says nothing and gets nothing).
struct RouteChecks {
    std::optional<State> at;
    std::optional<Direction> facing;
    std::optional<std::vector<StateImage>> layers;
    std::optional<std::vector<RouteTarget>> offers;
    std::optional<std::vector<Item>> items;
    std::optional<std::vector<Flag>> gained;  // empty: no new flag
    std::optional<std::pair<LocalizeResource, std::vector<HintImage>>> hint;
    std::vector<LocalizeResource> said;
    std::vector<Item> got;
    std::optional<std::vector<std::string>> heard;
    std::optional<Item> selected;
    std::optional<std::pair<State, std::vector<int32_t>>> inputs;
    std::optional<int64_t> tookMs;
    std::optional<std::vector<StateImage>> pictures;
    std::optional<std::vector<AnimationType>> animations;
    std::optional<AnimationType> animation;
    std::optional<std::vector<int32_t>> shakes;
    bool noBack = false;
};

struct RouteStep {
    enum class Kind { NewGame, Tap, TapNothing, Back, Face, Select, Solve, Finish, Restart };
    enum class Board { Switches, Presses, Dial, Weights };

    Kind kind = Kind::NewGame;
    int line = 0;          // in the route file, for the failure messages
    std::string text;      // the step as written
    RouteTarget target;    // Tap
    int32_t x = 0, y = 0;  // TapNothing
    Direction facing = Direction::None;
    Item item = Item::None;
    State puzzle = State::None;  // Solve, Finish
    Board board = Board::Switches;
    std::vector<int32_t> answer;  // Switches, Presses, Dial
    std::vector<Item> weights;    // Weights
    RouteChecks after;
};

// The route's file, and the route read from it; a line that is not understood throws, naming
// the line and the word.
const char* RouteFile();
std::vector<RouteStep> ReadRoute(const std::string& path = RouteFile());

std::string Describe(const RouteTarget& target);

}  // namespace larkspur::testing
