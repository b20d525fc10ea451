// The saved game's costs: loading a complete saved game at start-up, and a flag change written
// through and committed (compare with the bare SQLite upsert in store_bench).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/store/SqlitePreferenceStore.h"
#include "save/DataModel.h"

namespace larkspur {
namespace {

// The process id keeps simultaneous runs in separate directories. The directory is created on
// every call because each benchmark deletes it when it ends.
std::filesystem::path BenchFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("larkspur-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Every key present, as after a long play.
void FillCompleteSave(DataModel& d) {
    d.SetLanguage(Language::English);
    d.SetMuteBGM(true);
    d.SetMuteSound(true);
    d.SetConfirmStartMessage(true);
    d.SetConfirmMovieReward(true);
    d.SetSeeCameraInstruction(true);
    d.SetIsPersonalizable(true);
    d.SetCurrentState(State::Zoom33);
    d.SetCurrentDirection(Direction::None);
    d.SetCurrentSubImages({StateImage::Zoom33, StateImage::Zoom33A});
    d.SetItems({Item::Trump, Item::Coin, Item::Sword, Item::Club, Item::Grail, Item::Screw, Item::None});
    std::vector<Memo> memos(7, Memo{StateImage::Spot02_1, StateImage::Spot02_1A, StateImage::Spot02_1C});
    d.SetMemos(memos);
    d.SetMemoIndex(3);
    // The hint sets and histories are edited in place through references, so each group of edits
    // is followed by its own save call.
    for (int h = 1; h <= 15; ++h) d.UnlockHints().Add(static_cast<HintImage>(h));
    d.SaveUnlockHints();
    for (int k = 63; k <= 87; ++k) d.ConfirmHints().Add(static_cast<LocalizeResource>(k));
    d.SaveConfirmHints();
    for (int i = 0; i < 30; ++i) {
        d.StateHistories().push_back(State::Spot02);
        d.DirectionHistories().push_back(Direction::West);
    }
    d.SaveHistories();
    for (const auto& f : kFlags) d.Set(f.flag, true);
    for (int n = 1; n <= 15; ++n) {
        // Each puzzle has its own input length, so the vector is sized per puzzle and filled with
        // 3s.
        std::vector<int32_t> v(static_cast<size_t>(DataModel::InputPuzzleLength(n)), 3);
        d.SetInputPuzzle(n, v);
    }
    d.Save();
}

void BM_LoadCompleteSave(benchmark::State& state) {
    const auto file = BenchFile("load.db");
    {
        // This scope ends the writing model and then its store, in reverse order of declaration,
        // before the file is opened again for the measurement.
        auto opened = SqlitePreferenceStore::Open(file);
        DataModel d(*opened.store);
        d.Load();
        FillCompleteSave(d);
    }
    auto opened = SqlitePreferenceStore::Open(file);
    for (auto _ : state) {
        // A new model in each pass makes Load fill an empty object rather than one already loaded.
        // The store stays open across passes, so opening the database is not part of the measured
        // time.
        DataModel d(*opened.store);
        d.Load();
        // Using the result keeps the optimiser from discarding it.
        benchmark::DoNotOptimize(d.Items());
    }
    // The store is released first, so its database file is no longer held when the directory is
    // removed.
    opened.store.reset();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_LoadCompleteSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FlagSetterWrittenThrough(benchmark::State& state) {
    const auto file = BenchFile("flag.db");
    // The library may call this function several times, and each call starts with a new file since
    // the previous one removed the directory. Opening and loading stay outside the timed loop.
    auto opened = SqlitePreferenceStore::Open(file);
    DataModel d(*opened.store);
    d.Load();
    bool value = false;
    for (auto _ : state) {
        value = !value;
        d.SetSeeVS(value);  // a change every time: written and committed
    }
    opened.store.reset();
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_FlagSetterWrittenThrough)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace larkspur
