/*
 * Drives the view tree one frame at a time. RunFrame lets the scheduler resume its work, samples
 * the clocks, hands queued pointer events to the input router, runs the behaviours and tweens, and
 * last frees what was destroyed on the way. Destruction is therefore in two steps: views are only
 * marked during the frame, and RemoveDestroyed unlinks them once no loop over behaviours is
 * running.
 */
#include "shell/view/ViewTree.h"

#include <cmath>
#include <stdexcept>

#include "shell/view/HitTest.h"
#include "shell/view/Lifecycle.h"

namespace larkspur {

ViewTree::ViewTree(Scheduler& scheduler) : scheduler_(scheduler), root_(std::make_unique<View>("Root")), input_(*this) {
    root_->SetTreeRecursive(this);
}

ViewTree::~ViewTree() {
    // Goodbyes while the tree is whole, then free everything.
    Lifecycle::Shutdown(*root_);
    // Members are destroyed in reverse order, so root_ would outlive input_ and tweens_; resetting
    // it here frees the views while both still exist.
    root_.reset();
}

void ViewTree::SetCanvas(Vec2 size, float pixelsPerUnit) {
    if (!(size.x > 0 && size.y > 0 && pixelsPerUnit > 0))
        throw std::invalid_argument("the canvas needs a positive size and scale");
    projection_.canvasSize = size;
    projection_.pixelsPerUnit = pixelsPerUnit;
    root_->MarkLayoutDirty();
}

// With a reference of 800x600 and a 1600x600 screen the logs are 1 and 0: match 0 gives 2, match 1
// gives 1, and 0.5 gives 2^0.5, about 1.41.
float ViewTree::ScaleFactor(PixelSize screen, Vec2 referenceResolution, float match) {
    const float logWidth = std::log2(static_cast<float>(screen.width) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.height) / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

View* ViewTree::HitTest(PixelPoint p) { return FindCatcher(*root_, PixelToWorld(p)); }

void ViewTree::RunFrame() {
    if (inFrame_) throw std::logic_error("ViewTree::RunFrame called from inside a frame");
    inFrame_ = true;
    // Clears the flag on every way out, so a handler that throws does not block all later frames.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inFrame_};

    scheduler_.RunFrame();
    const int64_t gameUs = scheduler_.Now(TimeBase::Game), realUs = scheduler_.Now(TimeBase::Real);
    // The first frame has no earlier sample and reports 0; afterwards 16000 microseconds become
    // 0.016 seconds.
    deltaTime_ = timeSampled_ ? static_cast<float>(gameUs - lastGameUs_) / 1e6f : 0;
    unscaledDeltaTime_ = timeSampled_ ? static_cast<float>(realUs - lastRealUs_) / 1e6f : 0;
    lastGameUs_ = gameUs;
    lastRealUs_ = realUs;
    timeSampled_ = true;

    // Events a handler posts wait for the next frame.
    auto events = std::move(events_);
    // A moved-from deque has unspecified contents, so it is emptied explicitly.
    events_.clear();
    for (const auto& e : events) input_.Dispatch(e);

    UpdateBehaviours();
    // Tweens advance by the real clock's delta, not the game clock's.
    tweens_.Advance(unscaledDeltaTime_);
    RemoveDestroyed();
    ++frames_;
}

void ViewTree::UpdateBehaviours() {
    std::vector<Behaviour*> live;
    Lifecycle::CollectEnabled(*root_, live);
    // Behaviours created from here on wait for the next frame; the checks inside skip those that
    // were disabled or destroyed meanwhile.
    for (Behaviour* b : live) Lifecycle::Start(*b);
    for (Behaviour* b : live) Lifecycle::Update(*b);
    for (Behaviour* b : live) Lifecycle::LateUpdate(*b);
}

void ViewTree::SetApplicationPaused(bool paused) {
    std::vector<Behaviour*> live;
    Lifecycle::CollectEnabled(*root_, live);
    for (Behaviour* b : live) Lifecycle::ApplicationPause(*b, paused);
}

void ViewTree::RemoveDestroyed() {
    if (!removalPending_) return;
    // Reset before the sweep, so a destruction noted while sequences end is kept for the next
    // frame's sweep.
    removalPending_ = false;
    std::vector<std::unique_ptr<View>> graveyard;
    std::vector<View*> stack{root_.get()};
    while (!stack.empty()) {
        View* v = stack.back();
        stack.pop_back();
        auto& children = v->children_;
        for (auto it = children.begin(); it != children.end();) {
            if ((*it)->destroyed_) {
                (*it)->parent_ = nullptr;
                // The view takes its whole subtree along, so its children need no visit.
                graveyard.push_back(std::move(*it));
                it = children.erase(it);
            } else {
                stack.push_back(it->get());
                ++it;
            }
        }
    }
    // Nothing to redraw: destroyed views were already left out. End every sequence of the removed views first, while
    // they are all still whole.
    for (auto& v : graveyard) Lifecycle::EndSequences(*v);
    graveyard.clear();
}

}  // namespace larkspur
