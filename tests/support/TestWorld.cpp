/*
 * Builds a running game around a temporary save file and drives it on a virtual clock. Open()
 * opens the store, loads the data model from it, makes the game model, registers everything in the
 * shared container and then runs the model's start-up; teardown goes the other way. Advance, Run
 * and TapScene move time through Frame(), so no real waiting is involved. The container is one per
 * process, so a second world alive at the same time would replace the first one's entries.
 */
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <unistd.h>

#include "core/async/TaskScope.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace larkspur::testing {

// The process id and the counter keep parallel test processes, and several folders within one
// test, apart. Parameterised tests have '/' in their names, which would otherwise make nested
// folders.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "larkspur";
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() /
            ("larkspur-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestWorld::TestWorld(SceneTable scenes, Language deviceLanguage)
    : scenes_(std::move(scenes)), deviceLanguage_(deviceLanguage) {
    DependencyContainer::Instance().Reset();
    Open();
}

TestWorld::~TestWorld() {
    // Detached tasks are cancelled before the objects they may still refer to go away. `dir` is
    // declared first, so its folder is removed after the store has closed.
    scheduler.Detached().CancelAll();
    model.reset();
    data.reset();
    store.reset();
    DependencyContainer::Instance().Reset();
}

void TestWorld::Open() {
    auto opened = SqlitePreferenceStore::Open(StorePath());
    // Without a file on disk, Restart() would have nothing to reopen.
    if (!opened.persistent) throw std::runtime_error("test store could not be opened on disk");
    store = std::move(opened.store);
    if (interpose) store = interpose(std::move(store));
    data = std::make_unique<DataModel>(*store, deviceLanguage_);
    data->Load();
    model = std::make_unique<GameModel>(scenes_);
    RegisterAll();
    Run(model->InitializeAsync());
}

void TestWorld::RegisterAll() {
    auto& c = DependencyContainer::Instance();
    c.Reset();
    c.Register<Scheduler>(scheduler);
    c.Register<ProjectSettings>(settings);
    c.Register<DataModel>(*data);
    c.Register<GameModel>(*model);
    c.Register<IResourceProvider>(resources);
    c.Register<RandomGenerator>(random);
    c.Register<INavigator>(navigator);
    c.Register<ISoundMixer>(sound);
    c.Register<IAnalyticsService>(analytics);
}

void TestWorld::Restart(const std::function<void()>& whileClosed) {
    scheduler.Detached().CancelAll();
    model.reset();
    data.reset();
    store.reset();
    // `model`, `data` and `store` are null during this call, so the callback can work on the file
    // but not on them.
    if (whileClosed) whileClosed();
    Open();
}

void TestWorld::NewGame() {
    auto action = data->BeginTransaction();
    data->Initialize();
    data->Save();
    model->RestoreItems();
}

void TestWorld::Frame() {
    clock.Advance(VirtualClock::kFrameUs);
    scheduler.RunFrame();
}

// Whole frames only: Advance(20) takes two 60 Hz frames and ends about 13 ms late.
void TestWorld::Advance(int64_t ms) {
    const int64_t end = clock.GameTimeUs() + ms * 1000;
    while (clock.GameTimeUs() < end) Frame();
}

int64_t TestWorld::Run(Task<void> task, int64_t maxMs) {
    const int64_t start = clock.GameTimeUs();
    std::exception_ptr failure;
    bool done = false;
    // Sets `done` after an exception too, or the loop below would run on to the time limit; the
    // exception is rethrown to the caller at the end.
    auto wrapper = [](Task<void> inner, bool& doneFlag, std::exception_ptr& error) -> Task<void> {
        try {
            co_await std::move(inner);
        } catch (...) {
            error = std::current_exception();
        }
        doneFlag = true;
    };
    // Declared after `done` and `failure`, so destroyed before them: the wrapper holds references
    // to both.
    TaskScope scope;
    scope.Spawn(wrapper(std::move(task), done, failure));
    while (!done) {
        if (clock.GameTimeUs() - start > maxMs * 1000) {
            ADD_FAILURE() << "a sequence was still running after " << maxMs << " ms of game time";
            throw std::runtime_error("sequence did not finish");
        }
        Frame();
    }
    if (failure) std::rethrow_exception(failure);
    // Rounded down to whole milliseconds: a single frame counts as 16.
    return (clock.GameTimeUs() - start) / 1000;
}

std::vector<StateImage> TestWorld::Redraw() {
    auto& node = model->CurrentState();
    auto look = data->BeginTransaction();
    node.Initialize();
    return node.GetImages();
}

DirectionalState TestWorld::TapScene(int32_t x, int32_t y) {
    const auto target = model->CurrentState().GetNextState(x, y);
    if (target.IsNone()) {
        sound.PlaySound("Audios/Common/whiff");
        return target;
    }
    Run(model->GetTransitionAsync(target));
    return target;
}

}  // namespace larkspur::testing
