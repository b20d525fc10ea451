/*
 * Runs the story's state: which scene is shown, how the player got there, what is carried and
 * which boards are solved. Lasting values are written through Data(), with related writes grouped
 * in a transaction, and views learn of changes through the subjects published here.
 * InitializeAsync has to run first, since scene lookups throw until the registry is filled.
 * GetTransitionAsync pushes a scene and its direction as a pair and GoBack pops them as a pair, so
 * the two histories must keep equal length.
 */
#include "model/GameModel.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "core/Constants.h"
#include "core/Logger.h"
#include "core/StringFormat.h"
#include "core/async/Scheduler.h"
#include "core/services/IAnalyticsService.h"
#include "core/services/INavigator.h"
#include "core/services/IResourceProvider.h"
#include "core/services/ISoundMixer.h"
#include "core/services/TransitionViewBase.h"
#include "save/DataModel.h"

namespace larkspur {

GameModel::GameModel(SceneTable scenes) : table_(std::move(scenes)) {}
GameModel::~GameModel() = default;

const std::vector<Item>& GameModel::EmptyItems() {
    static const std::vector<Item> empty(Constants::MaxItemCount, Item::None);
    return empty;
}

// --- registry ---

void GameModel::InitializeStates() {
    states_.clear();
    transitions_.clear();
    registrationOrder_.clear();
    auto table = table_;
    // Sorts a copy, leaving table_ as given. The sort is stable, so among entries for one scene
    // the first in the table wins, for the node and for the handler alike.
    std::stable_sort(table.begin(), table.end(),
                     [](const SceneRegistration& a, const SceneRegistration& b) { return a.state < b.state; });
    for (const auto& entry : table) {
        if (entry.state == State::None || states_.count(entry.state)) continue;
        auto node = entry.createNode();
        // Later code looks handlers and scenes up by what node->State() reports, so a node that
        // disagrees with its key would lead to the wrong scene.
        if (!node || node->State() != entry.state)
            throw std::logic_error(Format("scene table: the node registered for {0} is of another scene",
                                          EnumName(entry.state)));
        states_.emplace(entry.state, std::move(node));
        // The order is by ascending State value, not by place in the table, because the copy was
        // sorted.
        registrationOrder_.push_back(entry.state);
    }
    // A second pass, because each handler is built on a reference to its node, which states_ must
    // already own.
    for (const auto& entry : table) {
        if (transitions_.count(entry.state)) continue;
        if (auto it = states_.find(entry.state); it != states_.end())
            transitions_.emplace(entry.state, entry.createTransition(*it->second));
    }
}

StateBase& GameModel::GetState(State state) const {
    auto it = states_.find(state);
    if (it == states_.end()) throw std::out_of_range(Format("no scene is registered for {0}", ToInt(state)));
    return *it->second;
}

TransitionBase& GameModel::GetTransition(State state) const {
    auto it = transitions_.find(state);
    if (it == transitions_.end()) throw std::out_of_range(Format("no handler is registered for {0}", ToInt(state)));
    return *it->second;
}

Task<void> GameModel::InitializeAsync() {
    // Comes first: the search for the last puzzle and GiveWayBack both read the registry.
    InitializeStates();
    Resources().ChangeLanguage(Data().Language());
    selectedItem_ = Item::None;
    lastPuzzle_ = State::None;
    // Each hit overwrites the one before, so the puzzle with the highest State value stays:
    // puzzles at values 5, 9 and 12 give the one at 12.
    for (State s : registrationOrder_)
        if (dynamic_cast<PuzzleBase*>(&GetState(s))) lastPuzzle_ = s;
    auto action = Data().BeginTransaction();
    GiveWayBack();
    RestoreItems();
    co_return;
}

// A saved game from before the history was kept (or one edited by hand) can stand in a close-up
// with nothing to go back to, and the player would have no way out but a new game. The way in is
// rebuilt from the tap areas instead: the shortest walk from a spot that reaches the scene.
void GameModel::GiveWayBack() {
    const State here = Data().CurrentState();
    auto& states = Data().StateHistories();
    if (!states.empty() || !IsRegistered(here)) return;
    if (GetState(here).Directions().Contains(Direction::North)) return;  // a spot: nowhere to go back to

    struct Step {
        State from;
        larkspur::Direction facing;
    };
    // Serves as the visited set and as the trail back. Spots are entered with State::None as their
    // origin, which later ends the walk along the trail.
    std::unordered_map<State, Step, StateComparer, StateComparer> cameFrom;
    std::vector<State> frontier;
    for (State s : registrationOrder_)
        if (GetState(s).Directions().Contains(Direction::North)) {
            cameFrom.emplace(s, Step{State::None, Direction::None});
            frontier.push_back(s);
        }
    // A breadth-first search from all spots at once. The list grows while it is walked, so it is
    // read by index and `from` is a copy; push_back may move the elements.
    for (size_t i = 0; i < frontier.size() && !cameFrom.count(here); ++i) {
        const State from = frontier[i];
        // In a fixed order (facing, then scene), so the way back is the same at every start.
        std::vector<DirectionalState> targets;
        for (const auto& [target, area] : GetState(from).AllTapAreas()) targets.push_back(target);
        std::sort(targets.begin(), targets.end(), [](const DirectionalState& a, const DirectionalState& b) {
            return std::tuple(ToInt(a.Direction), ToInt(a.State), a.Index) <
                   std::tuple(ToInt(b.Direction), ToInt(b.State), b.Index);
        });
        for (const auto& target : targets) {
            if (target.State == from || !IsRegistered(target.State) || cameFrom.count(target.State)) continue;
            // The tap area's direction is kept as the facing in `from`, the one GoBack will
            // restore there.
            cameFrom.emplace(target.State, Step{from, target.Direction});
            frontier.push_back(target.State);
        }
    }
    auto found = cameFrom.find(here);
    if (found == cameFrom.end()) return;
    std::vector<Step> path;
    // Collects the steps from the scene back to its spot. For spot A, then B, then here, path
    // holds B, A; the reversed loop below writes A, B, so GoBack pops B first.
    for (Step step = found->second; step.from != State::None; step = cameFrom.at(step.from)) path.push_back(step);
    auto& directions = Data().DirectionHistories();
    // Only the scene history is known to be empty; leftover directions would break the pairing.
    directions.clear();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        states.push_back(it->from);
        directions.push_back(it->facing);
    }
    Logger::LogErrorFormat("saved scene {0} had no way back; it now leads back to {1}", EnumName(here),
                           EnumName(states.front()));
    Data().SaveHistories();
}

// --- current scene ---

StateBase& GameModel::CurrentState() const { return GetState(Data().CurrentState()); }

larkspur::Direction GameModel::CurrentDirection() const { return Data().CurrentDirection(); }

void GameModel::SetCurrentDirection(larkspur::Direction d) {
    if (Data().CurrentDirection() != d) Data().SetCurrentDirection(d);
}

void GameModel::SetSelectedItem(Item item) {
    if (selectedItem_ == item) return;
    selectedItem_ = item;
    itemsChanged_.OnNext(item);
}

int GameModel::SelectedItemIndex() const {
    // None also fills the empty slots, so it must be ruled out before the lookup.
    if (selectedItem_ == Item::None) return -1;
    return Data().Items().IndexOf(selectedItem_);
}

bool GameModel::IsBackMovable() const { return !Data().StateHistories().empty(); }

void GameModel::ChangeState(State state) {
    if (state == Data().CurrentState()) return;
    // Written first, because CurrentState() on the next line reads it back. Listeners are told
    // last, when scene and direction agree.
    Data().SetCurrentState(state);
    SetCurrentDirection(CurrentState().Direction());
    stateChanged_.OnNext(state);
}

void GameModel::SetIsLocked(bool v) {
    if (v == IsLocked()) return;
    if (v)
        lock_ = HoldInput();
    else
        lock_.Release();
}

void GameModel::Pause() { paused_.OnNext(true); }
void GameModel::Resume() { resumed_.OnNext(true); }

Task<void> GameModel::GetTransitionAsync(DirectionalState target) {
    // Everything the story writes on the way (the history, items, flags, the new scene) lands in
    // one commit when the transition has done its writing.
    auto action = Data().BeginTransaction();
    const InputHold hold = HoldInput();
    // All three lookups come before the history is touched, so an unregistered target throws
    // without leaving a stray entry.
    StateBase& current = CurrentState();
    TransitionBase& handler = GetTransition(current.State());
    StateBase& next = GetState(target.State);
    // A turn within the same scene adds nothing to go back to.
    if (target.State != current.State()) {
        Data().StateHistories().push_back(current.State());
        Data().DirectionHistories().push_back(current.Direction());
        Data().SaveHistories();
    }
    co_await handler.TransitAsync(target, next);
}

void GameModel::GoBack(bool skipFade) {
    auto& states = Data().StateHistories();
    auto& directions = Data().DirectionHistories();
    if (states.empty() || directions.empty()) throw std::logic_error("GoBack with an empty history");
    auto action = Data().BeginTransaction();
    skipFade_ = skipFade;
    StateBase& node = GetState(states.back());
    states.pop_back();
    const auto direction = directions.back();
    directions.pop_back();
    // Must precede ChangeState, which copies the node's direction into the saved game.
    node.SetDirection(direction);
    Data().SetCurrentDirection(direction);
    Data().SaveHistories();
    RestoreItems();
    ChangeState(node.State());
    // Cleared only after ChangeState has published, so a listener called from there still sees the
    // caller's choice.
    skipFade_ = false;
}

// --- puzzles and the ending ---

// The board is saved as solved the moment it is, with what its board did to the history; the
// sequence that follows (a second of the correct sound, then the way on) is an action of its own.
void GameModel::SolvePuzzle(State puzzle) {
    {
        auto action = Data().BeginTransaction();
        // The last board runs the ending instead of its handler and is never noted as solved.
        const int number = ToInt(puzzle) - ToInt(State::Puzzle01) + 1;
        // Relies on the solved flags being consecutive: Puzzle04 gives number 4 and so the flag
        // three after SolvedPuzzle01.
        if (number >= 1 && number <= 15 && puzzle != lastPuzzle_)
            Data().Set(static_cast<Flag>(static_cast<int>(Flag::SolvedPuzzle01) + number - 1), true);
        Data().SaveHistories();
    }
    puzzleSolved_.OnNext(puzzle);
}

Task<void> GameModel::GetSolvedAsync() {
    InputHold hold = HoldInput();
    // Read before the wait, so the event, the test and the handler all mean the same board.
    const State current = Data().CurrentState();
    Firebase().LogEvent(EnumName(current));
    co_await Delay(1000);
    if (current != lastPuzzle_) {
        // Opened after the one-second delay, so the transaction spans only the handler's work.
        auto action = Data().BeginTransaction();
        co_await GetTransition(current).SolvedAsync();
        co_return;
    }
    co_await RunEndingAsync(std::move(hold));
}

// Input stays off from the last board into the ending page: the page change takes the hold over.
Task<void> GameModel::RunEndingAsync(InputHold hold) {
    Sound().StopMusic();
    Sound().PlaySound("Audios/Common/clear");
    co_await Delay(850);
    Sound().PlaySound("Audios/Common/bingo");
    co_await Delay(2500);
    Sound().PlaySound("Audios/Common/roll");
    co_await Delay(100);
    animationChanged_.OnNext(AnimationType::Ending);  // CurrentAnimation stays as it was
    co_await Delay(2300);
    auto& transition = Navigator().Transition();
    transition.SetDuration(1.0f);
    transition.SetColor(*Color::FromHtml("#FFFFFFFF"));
    // Fades, shows no interstitial and hands the hold on, 5750 ms after the first sound (850 +
    // 2500 + 100 + 2300).
    Navigator().NavigateTo(EndingPagePath, {}, true, false, std::move(hold));
}

void GameModel::ChangeStateImages(std::vector<StateImage> images) { stateImagesChanged_.OnNext(images); }

void GameModel::ChangeAnimation(AnimationType animation) {
    if (animation == currentAnimation_) return;
    currentAnimation_ = animation;
    animationChanged_.OnNext(animation);
}

void GameModel::Shake(int32_t duration) { shaked_.OnNext(duration); }

// --- inventory ---

OrderedSet<Item> GameModel::BuildInventory(const std::vector<Item>& realItems) {
    std::vector<Item> slots;
    for (Item i : realItems)
        if (i != Item::None) slots.push_back(i);
    // Appends a full set of empty slots, then cuts to size, so the list always has MaxItemCount
    // slots. With a maximum of 4, Carrot, None, Coin becomes Carrot, Coin, None, None; real items
    // beyond the maximum are dropped.
    slots.insert(slots.end(), EmptyItems().begin(), EmptyItems().end());
    slots.resize(Constants::MaxItemCount);
    return OrderedSet<Item>(slots.begin(), slots.end());
}

void GameModel::AddItem(Item item) {
    if (Data().Items().Contains(item)) return;
    // Asked before GetItem sets the flag on the next line; the other way round, a first find would
    // never be announced.
    if (!Data().IsGetItem(item)) itemGet_.OnNext(item);
    Data().GetItem(item, true);
    auto items = Data().Items().Values();
    // With the empty slots gone, the new item lands right behind the last real one.
    std::erase(items, Item::None);
    items.push_back(item);
    Data().SetItems(BuildInventory(items));
    SetSelectedItem(Item::None);
    itemsChanged_.OnNext(item);
    Sound().PlaySound("Audios/Common/get");
}

void GameModel::RemoveItem(Item item) {
    if (!Data().Items().Contains(item)) return;
    auto items = Data().Items().Values();
    // BuildInventory closes the gap, so later items move up one slot.
    std::erase(items, item);
    Data().SetItems(BuildInventory(items));
    SetSelectedItem(Item::None);
}

void GameModel::RestoreItems() {
    auto& data = Data();
    auto action = data.BeginTransaction();
    // Until the hour hand is set, this puzzle's input goes back to its starting values on every
    // restore.
    if (!data.SetHourHand()) data.SetInputPuzzle04({0, 3, 11});
    auto items = data.Items();
    // An item that was got but not yet used up is put back, even if it had left the inventory.
    if (data.GetCarrot() && !data.GiveCarrot()) items.Add(Item::Carrot);
    if (data.GetHourHand() && !data.SetHourHand()) items.Add(Item::HourHand);
    if (data.GetTrump() && !data.GiveTrump()) items.Add(Item::Trump);
    // These four share one condition: they return together until puzzle 13 is solved.
    if (!data.SolvedPuzzle13()) {
        if (data.GetCoin()) items.Add(Item::Coin);
        if (data.GetSword()) items.Add(Item::Sword);
        if (data.GetClub()) items.Add(Item::Club);
        if (data.GetGrail()) items.Add(Item::Grail);
    }
    if (data.GetScrew() && !data.SetScrew()) items.Add(Item::Screw);
    // Items added above stand behind the padding; BuildInventory moves them forward and restores
    // the fixed size.
    data.SetItems(BuildInventory(items.Values()));
    // None stands for a general refresh, not for one item.
    itemsChanged_.OnNext(Item::None);
}

}  // namespace larkspur
