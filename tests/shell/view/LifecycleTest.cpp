#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/async/CompletionSource.h"
#include "tests/shell/view/ViewTestSupport.h"

namespace larkspur::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every notification it gets into a shared journal, prefixed with its name.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void Note(const char* what) { journal_.push_back(name_ + " " + what); }

    std::vector<std::string>& journal_;
    std::string name_;
};

class LifecycleTest : public ViewTest {
protected:
    // The recorders write into `journal` until they are gone, so they go first.
    ~LifecycleTest() override {
        for (size_t i = 0; i < tree.Root().ChildCount(); ++i) tree.Root().Child(i).Destroy();
        Frame();
    }
    std::vector<std::string> journal;
};

TEST_F(LifecycleTest, NotificationsComeInOrderOverAViewsLife) {
    View& page = tree.Root().CreateChild("Page");
    page.AddBehaviour<Recorder>(journal, "page");
    EXPECT_THAT(journal, ElementsAre("page Awake", "page OnEnable"));

    journal.clear();
    Frame();
    Frame();
    EXPECT_THAT(journal, ElementsAre("page Start", "page Update", "page LateUpdate", "page Update", "page LateUpdate"));

    journal.clear();
    page.SetActive(false);
    Frame();  // no frame notifications while inactive
    tree.Root().SetActive(false);
    page.SetActive(true);  // still inactive in the hierarchy
    tree.Root().SetActive(true);
    tree.SetApplicationPaused(true);
    tree.SetApplicationPaused(false);
    page.Destroy();
    page.Destroy();  // once is enough
    Frame();
    EXPECT_THAT(journal, ElementsAre("page OnDisable", "page OnEnable", "page Pause", "page Resume", "page OnDisable",
                                     "page OnDestroy"));
}

TEST_F(LifecycleTest, StartWaitsForTheFirstActiveFrame) {
    View& hidden = tree.Root().CreateChild("Hidden");
    hidden.SetActive(false);
    hidden.AddBehaviour<Recorder>(journal, "hidden");
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("hidden Awake"));  // awake, but never enabled nor started
    hidden.SetActive(true);
    Frame();
    EXPECT_THAT(journal,
                ElementsAre("hidden Awake", "hidden OnEnable", "hidden Start", "hidden Update", "hidden LateUpdate"));
}

// Creates another recorder from its own Update.
class Spawner : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Update() override {
        Recorder::Update();
        if (!spawned_) GetView().CreateChild("Late").AddBehaviour<Recorder>(journal_, "late");
        spawned_ = true;
    }
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ABehaviourCreatedByAClickStartsThatFrameOneCreatedInUpdateTheNext) {
    View& button = ButtonBox(tree.Root(), "Open", 0, 0, 100, 100);
    button.GetButton()->SetHandler("OnOpen",
                                   [&] { tree.Root().CreateChild("Page").AddBehaviour<Spawner>(journal, "page"); });
    Tap(50, 1230);
    EXPECT_THAT(journal, ElementsAre("page Awake", "page OnEnable", "page Start", "page Update", "late Awake",
                                     "late OnEnable", "page LateUpdate"));
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("late Start", "page Update", "late Update", "page LateUpdate", "late LateUpdate"));
}

// A dialog-like behaviour whose close button destroys its own view from inside the handler.
class SelfClosing : public Behaviour {
public:
    void Awake() override {
        GetView().AddButton().SetHandler("OnCloseButtonClicked", [this] {
            GetView().Destroy();
            ++pings;  // still safe to touch: freed at the end of the frame
        });
        Subscriptions().Add(ping.Subscribe([this](const int&) { ++pings; }));
    }
    static inline Subject<int> ping;
    int pings = 0;
};

TEST_F(LifecycleTest, DestroyingAViewFromItsOwnHandlerIsSafe) {
    View& dialog = Box(tree.Root(), "Dialog", 0, 0, 720, 1280);
    auto& behaviour = dialog.AddBehaviour<SelfClosing>();
    const Ref<View> ref = dialog.GetRef();
    const Ref<Behaviour> behaviourRef = behaviour.GetRef();
    SelfClosing::ping.OnNext(1);
    EXPECT_EQ(behaviour.pings, 1);

    Press(300, 300);
    Release(300, 300);
    tree.RunFrame();  // the click destroys the dialog; the end of this frame frees it
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviourRef);
    EXPECT_EQ(tree.Root().ChildCount(), 0u);
    EXPECT_EQ(SelfClosing::ping.ObserverCount(), 0u);  // its subscriptions ended with it
    SelfClosing::ping.OnNext(2);
    tree.Draw(renderer);
    EXPECT_THAT(renderer.LastFrame(), IsEmpty());
}

TEST_F(LifecycleTest, DestroyingAViewHidesItAtOnceAndFreesItAtTheEndOfTheFrame) {
    View& parent = tree.Root().CreateChild("Parent");
    View& child = parent.CreateChild("Child");
    child.AddImage();
    child.AddBehaviour<Recorder>(journal, "child");
    const Ref<View> childRef = child.GetRef();
    Subject<int> news;
    int heard = 0;
    child.BehaviourAt(0).Subscriptions().Add(news.Subscribe([&](const int&) { ++heard; }));
    journal.clear();

    parent.Destroy();
    news.OnNext(1);
    EXPECT_EQ(heard, 0);  // its subscriptions end at once, not with the frame
    EXPECT_TRUE(child.IsDestroyed());  // the whole subtree
    EXPECT_THAT(journal, ElementsAre("child OnDisable", "child OnDestroy"));
    EXPECT_EQ(tree.Root().ChildCount(), 1u);  // still there until the frame ends
    tree.Draw(renderer);
    EXPECT_THAT(renderer.LastFrame(), IsEmpty());
    Frame();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(tree.Root().ChildCount(), 0u);
    EXPECT_THROW(tree.Root().Destroy(), std::logic_error);
}

// A board whose sequences outlive nothing: one destroys the view, the others must never resume.
class Sequencer : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    CompletionSource<void> never;

    void Awake() override {
        Spawn(CloseLater(), "close");
        Spawn(WaitForever(), "forever");
    }

private:
    Task<void> CloseLater() {
        co_await Delay(100);
        journal->push_back("closing");
        GetView().Destroy();
        journal->push_back("after destroy, same step");
        co_await Delay(100);
        journal->push_back("resumed after destroy");  // must never happen
    }
    Task<void> WaitForever() {
        co_await never.WaitAsync();
        journal->push_back("forever resumed");  // must never happen
    }
};

TEST_F(LifecycleTest, DestroyingAViewFromItsOwnSequenceEndsAllOfItsSequences) {
    View& board = tree.Root().CreateChild("Board");
    auto& sequencer = board.AddBehaviour<Sequencer>();
    sequencer.journal = &journal;  // set before the first wait resumes
    EXPECT_EQ(sequencer.Scope().RunningCount(), 2u);

    Frames(10);  // 167 ms: the close runs at 100 ms
    EXPECT_THAT(journal, ElementsAre("closing", "after destroy, same step"));
    EXPECT_EQ(tree.Root().ChildCount(), 0u);
    Frames(20);  // the second wait would be due here; its frame is gone
    EXPECT_THAT(journal, ElementsAre("closing", "after destroy, same step"));
    EXPECT_FALSE(scheduler.HasForegroundWork());
}

TEST_F(LifecycleTest, AFailingNotificationIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Behaviour {
        void Update() override { throw std::runtime_error("faulty update"); }
    };
    LogCapture log;
    tree.Root().CreateChild("Faulty").AddBehaviour<Faulty>();
    tree.Root().CreateChild("Fine").AddBehaviour<Recorder>(journal, "fine");
    journal.clear();
    Frame();
    EXPECT_THAT(journal, ElementsAre("fine Start", "fine Update", "fine LateUpdate"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("faulty update"), std::string::npos);
    EXPECT_NE(log.errors[0].find("Root/Faulty"), std::string::npos);
}

TEST_F(LifecycleTest, MovingAViewKeepsItsBehavioursAndFollowsTheNewParentsActivity) {
    View& shown = tree.Root().CreateChild("Shown");
    View& hidden = tree.Root().CreateChild("Hidden");
    hidden.SetActive(false);
    View& item = shown.CreateChild("Item");
    item.AddBehaviour<Recorder>(journal, "item");
    journal.clear();
    item.SetParent(hidden);
    item.SetParent(shown);
    EXPECT_THAT(journal, ElementsAre("item OnDisable", "item OnEnable"));
    EXPECT_EQ(item.Path(), "Root/Shown/Item");
    EXPECT_THROW(shown.SetParent(item), std::logic_error);
}

}  // namespace
}  // namespace larkspur::testing
