// Each player action reaches the disk in one commit, so a kill at any instant leaves the saved
// game as it was before the action or as it is after it. The store is watched from in between:
// after every commit the files on disk are copied, exactly what a kill at that instant leaves,
// and each copy is later opened as a restart would open it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DirectionExtentions.h"
#include "scenes/SceneTable.h"
#include "tests/support/TapPoint.h"
#include "tests/support/TestWorld.h"

namespace larkspur {
namespace {

namespace fs = std::filesystem;
using S = State;
using D = Direction;

// Passes everything on; after each flush that changed something, copies the saved game's files
// into a folder of their own.
class CommitWatcher final : public IPreferenceStore {
public:
    CommitWatcher(std::unique_ptr<IPreferenceStore> inner, fs::path file, std::function<void(const fs::path&)> onCommit)
        : inner_(std::move(inner)), file_(std::move(file)), onCommit_(std::move(onCommit)) {}

    bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    int32_t GetInt(std::string_view key, int32_t fallback) const override { return inner_->GetInt(key, fallback); }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_->GetString(key, fallback);
    }
    void SetInt(std::string_view key, int32_t value) override {
        dirty_ = dirty_ || !inner_->HasKey(key) || inner_->GetInt(key, value + 1) != value;
        inner_->SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        dirty_ = dirty_ || !inner_->HasKey(key) || inner_->GetString(key, "\x01") != value;
        inner_->SetString(key, value);
    }
    void DeleteKey(std::string_view key) override {
        dirty_ = dirty_ || inner_->HasKey(key);
        inner_->DeleteKey(key);
    }
    void Flush() override {
        inner_->Flush();
        if (!std::exchange(dirty_, false)) return;
        ++commits;
        if (onCommit_) onCommit_(file_);
    }
    void SetErrorHandler(ErrorHandler handler) override { inner_->SetErrorHandler(std::move(handler)); }

    int commits = 0;

private:
    std::unique_ptr<IPreferenceStore> inner_;
    fs::path file_;
    std::function<void(const fs::path&)> onCommit_;
    bool dirty_ = false;
};

// Everything of the saved game that decides where and how play goes on.
std::string Fingerprint(const DataModel& d) {
    auto list = [](const auto& values) {
        std::string out;
        for (auto v : values) out += std::to_string(ToInt(v)) + ",";
        return out;
    };
    std::string out = "state " + std::string(EnumName(d.CurrentState())) + " facing " +
                      std::string(EnumName(d.CurrentDirection())) + "\nhistory " + list(d.StateHistories()) + " / " +
                      list(d.DirectionHistories()) + "\nitems " + list(d.Items().Values()) + "\nflags ";
    for (const auto& f : kFlags)
        if (d.Get(f.flag)) out += std::string(f.name) + " ";
    out += "\nentries ";
    for (int n = 1; n <= 15; ++n) out += DataModel::ToText(d.InputPuzzle(n)) + ";";
    out += "\nmemos " + DataModel::MemosToText(d.Memos()) + " hints " + list(d.UnlockHints().Values()) +
           " started " + std::to_string(d.ConfirmStartMessage());
    return out;
}

struct Move {
    std::string name;
    std::function<void()> play;
};

class ActionCommitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.interpose = [this](std::unique_ptr<IPreferenceStore> inner) {
            auto watched = std::make_unique<CommitWatcher>(std::move(inner), w.StorePath(),
                                                           [this](const fs::path& file) { Snapshot(file); });
            watcher = watched.get();
            return watched;
        };
        w.Restart();
    }

    // What a kill right now leaves on disk: the file and its log (the shared-memory index is
    // rebuilt from them).
    void Snapshot(const fs::path& file) {
        const fs::path folder = w.dir.Path() / ("kill-" + std::to_string(snapshots.size()));
        fs::create_directories(folder);
        for (const char* suffix : {"", "-wal"}) {
            const fs::path from = file.string() + suffix;
            if (fs::exists(from)) fs::copy_file(from, folder / from.filename());
        }
        snapshots.push_back({folder, currentMove});
    }

    Move Tap(S to, int32_t index = 0) {
        return {"tap " + std::string(EnumName(to)) + (index ? "#" + std::to_string(index) : ""), [this, to, index] {
                    StateBase& node = w.model->CurrentState();
                    const auto offered = node.GetTransitableStates();
                    std::vector<TapArea> winners;
                    for (const auto& target : offered) {
                        const auto area = node.AllTapAreas().find(target);
                        if (target.State == to && target.Index == index) {
                            ASSERT_NE(area, node.AllTapAreas().end());
                            const auto point = testing::FreePoint(area->second, winners);
                            ASSERT_TRUE(point);
                            const auto hit = w.TapScene(point->first, point->second);
                            ASSERT_EQ(hit.State, to);
                            return;
                        }
                        if (area != node.AllTapAreas().end()) winners.push_back(area->second);
                    }
                    FAIL() << EnumName(to) << " is not offered in " << EnumName(node.State());
                }};
    }
    Move Back() {
        return {"back", [this] { w.model->GoBack(false); }};
    }
    Move Look() {
        return {"look", [this] { w.Redraw(); }};
    }
    Move TurnRight() {
        return {"turn right", [this] {
                    StateBase& node = w.model->CurrentState();
                    node.TurnRight();
                    w.model->SetCurrentDirection(node.Direction());
                }};
    }
    Move Solve(S puzzle, bool boardAddsCover = false) {
        return {"solve " + std::string(EnumName(puzzle)), [this, puzzle, boardAddsCover] {
                    if (boardAddsCover) {  // what the switch board of the carrot's cupboard does first
                        w.data->StateHistories().push_back(S::Zoom06);
                        w.data->DirectionHistories().push_back(D::None);
                    }
                    w.model->SolvePuzzle(puzzle);
                }};
    }
    Move SolvedSequence() {
        return {"solved sequence", [this] { w.Run(w.model->GetSolvedAsync()); }};
    }
    Move Select(Item item) {
        return {"select " + std::string(EnumName(item)), [this, item] { w.model->SetSelectedItem(item); }};
    }
    Move NewGame() {
        return {"new game", [this] { w.NewGame(); }};
    }

    // Plays the moves; for each, what the saved game held before and after it, and how many
    // commits it took.
    struct Played {
        std::vector<std::string> before, after;
        std::vector<int> commits;
    };
    Played Play(const std::vector<Move>& moves) {
        Played p;
        for (size_t i = 0; i < moves.size(); ++i) {
            const ::testing::ScopedTrace trace(__FILE__, __LINE__, moves[i].name);
            currentMove = i;
            p.before.push_back(Fingerprint(*w.data));
            const int commitsBefore = watcher->commits;
            moves[i].play();
            p.commits.push_back(watcher->commits - commitsBefore);
            p.after.push_back(Fingerprint(*w.data));
        }
        return p;
    }

    testing::TestWorld w{RoomScenes()};
    CommitWatcher* watcher = nullptr;
    struct Kill {
        fs::path folder;
        size_t move;
    };
    std::vector<Kill> snapshots;
    size_t currentMove = 0;
};

TEST_F(ActionCommitsTest, EachActionIsOneCommit) {
    const std::vector<Move> moves = {NewGame(),          Look(),     Tap(S::Zoom08), Look(),
                                     Tap(S::Zoom09),     Look(),     Tap(S::Puzzle01), Look(),
                                     Solve(S::Puzzle01), SolvedSequence(), Look(), Back(),
                                     Look(),             Back(),     Look(),         TurnRight(),
                                     Look()};
    const auto played = Play(moves);
    for (size_t i = 0; i < moves.size(); ++i) {
        if (played.before[i] == played.after[i]) continue;  // a look that saw nothing new writes nothing
        EXPECT_EQ(played.commits[i], 1) << moves[i].name;
    }
    EXPECT_TRUE(w.data->SolvedPuzzle01());
}

// A kill after any commit of a session that opens close-ups, goes back, turns, solves boards
// (one of which changes the history itself), takes an item, talks to the rabbit and gives it
// the carrot: each restart lands on the state before or after the move in flight.
TEST_F(ActionCommitsTest, AKillAfterAnyCommitRestartsBeforeOrAfterTheMove) {
    const std::vector<Move> moves = {
        NewGame(),        Look(),           Tap(S::Zoom08),     Look(),           Tap(S::Zoom09),
        Look(),           Tap(S::Puzzle01), Look(),             Solve(S::Puzzle01), SolvedSequence(),
        Look(),           Back(),           Look(),             Back(),           Look(),
        Tap(S::Zoom05),   Look(),           Tap(S::Puzzle02),   Look(),           Solve(S::Puzzle02, true),
        SolvedSequence(), Look(),           Tap(S::Zoom06, 0),  Look(),           Back(),
        Look(),           Back(),           Look(),             TurnRight(),      Look(),
        TurnRight(),      TurnRight(),      TurnRight(),        Look(),           Tap(S::Zoom01),
        Look(),           Tap(S::Zoom03),   Look(),             Tap(S::Zoom03, 0), Look(),
        Select(Item::Carrot), Tap(S::Zoom03, 0), Look(),        Back(),           Look(),
    };
    const auto played = Play(moves);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the session itself went wrong";
    ASSERT_TRUE(w.data->GiveCarrot());
    ASSERT_GE(snapshots.size(), 20u);

    const auto kills = snapshots;
    for (const auto& kill : kills) {
        const ::testing::ScopedTrace trace(__FILE__, __LINE__,
                                           "killed after " + kill.folder.filename().string() + ", during " +
                                               moves[kill.move].name);
        testing::TestWorld restarted{RoomScenes()};
        restarted.Restart([&] {
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(restarted.StorePath().string() + suffix);
            for (const auto& entry : fs::directory_iterator(kill.folder))
                fs::copy_file(entry.path(), restarted.dir.Path() / entry.path().filename());
        });
        const std::string landed = Fingerprint(*restarted.data);
        EXPECT_TRUE(landed == played.before[kill.move] || landed == played.after[kill.move])
            << "landed on\n" << landed << "\nbefore\n" << played.before[kill.move] << "\nafter\n"
            << played.after[kill.move];
        // Never stranded: a close-up always has a way back.
        if (!restarted.model->CurrentState().Directions().Contains(D::North)) {
            EXPECT_TRUE(restarted.model->IsBackMovable()) << landed;
        }
    }
}

// A saved game from before the history was kept, standing in a close-up: back leads out again,
// the way a player would have come in.
TEST_F(ActionCommitsTest, ACloseUpWithoutHistoryGetsAWayBackToItsSpot) {
    struct Case {
        S scene;
        S spot;
        D facing;
    };
    for (const Case c : {Case{S::Zoom09, S::Spot01, D::North}, Case{S::Zoom06, S::Spot01, D::North},
                         Case{S::Puzzle01, S::Spot01, D::North}}) {
        const ::testing::ScopedTrace trace(__FILE__, __LINE__, EnumName(c.scene));
        w.store->SetInt(DataModel::StateKey, ToInt(c.scene));
        w.store->SetInt(DataModel::DirectionKey, ToInt(D::None));
        w.store->DeleteKey(DataModel::StateHistoryKey);
        w.store->DeleteKey(DataModel::DirectionHistoryKey);
        w.store->Flush();
        w.Restart();
        ASSERT_EQ(w.data->CurrentState(), c.scene);
        ASSERT_TRUE(w.model->IsBackMovable());
        EXPECT_EQ(w.data->StateHistories().front(), c.spot);
        EXPECT_EQ(w.data->DirectionHistories().front(), c.facing);
        for (int steps = 0; w.model->IsBackMovable() && steps < 10; ++steps) w.model->GoBack(true);
        EXPECT_EQ(w.data->CurrentState(), c.spot);
        EXPECT_EQ(w.data->CurrentDirection(), c.facing);
        w.Restart();  // the way back was saved
        EXPECT_FALSE(w.model->IsBackMovable());
    }
}

}  // namespace
}  // namespace larkspur
