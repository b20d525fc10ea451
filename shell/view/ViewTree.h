// The root of the views on screen: the canvas they are laid out on, the frame they live by, input
// routing, tweens and drawing.
//
// One frame, RunFrame(): the scheduler's frame (sequences resume), then the pointer events posted
// since the last frame, then Start (for behaviours new to this frame) and Update, LateUpdate and
// the tweens, then views destroyed during the frame are freed. The frame loop then draws, when
// NeedsRedraw() says something changed or animates. Sequences wait through Scheduler::Current(),
// so the scheduler given here must also be the registered one.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/async/Scheduler.h"
#include "platform/IRenderer.h"
#include "platform/ITextMeasurer.h"
#include "shell/view/InputRouter.h"
#include "shell/view/Projection.h"
#include "shell/view/TweenRunner.h"
#include "shell/view/View.h"

namespace larkspur {

class TextureCache;

class ViewTree {
public:
    explicit ViewTree(Scheduler& scheduler);
    ~ViewTree();
    ViewTree(const ViewTree&) = delete;
    ViewTree& operator=(const ViewTree&) = delete;

    // The root view fills the canvas.
    View& Root() { return *root_; }
    const View& Root() const { return *root_; }

    // --- canvas: its size in layout units and how many window pixels one unit is ---
    void SetCanvas(Vec2 size, float pixelsPerUnit);
    Vec2 CanvasSize() const { return projection_.canvasSize; }
    float PixelsPerUnit() const { return projection_.pixelsPerUnit; }
    const Projection& GetProjection() const { return projection_; }
    Vec2 PixelToWorld(PixelPoint p) const { return projection_.ToWorld(p); }
    PixelPoint WorldToPixel(Vec2 world) const { return projection_.ToPixels(world); }
    // The scale a canvas scaler picks for a screen: matching the reference width (match 0), its
    // height (1) or a blend of the two, in log space.
    static float ScaleFactor(PixelSize screen, Vec2 referenceResolution, float match);

    // --- what drawing uses ---
    void SetTextMeasurer(const ITextMeasurer* measurer) { measurer_ = measurer; }
    const ITextMeasurer* TextMeasurer() const { return measurer_; }
    void SetTextureCache(TextureCache* cache) { textures_ = cache; }
    TextureCache* Textures() const { return textures_; }
    void SetDefaultFont(std::string font) { defaultFont_ = std::move(font); }
    const std::string& DefaultFont() const { return defaultFont_; }
    void SetClearColor(const Color& color) { clear_ = color; }

    // --- the frame ---
    void PostPointer(const PointerEvent& event) { events_.push_back(event); }
    void RunFrame();
    bool NeedsRedraw() const { return dirty_ || tweens_.IsAnimating(); }
    // Whether something moves by itself, so the frame loop must not sleep.
    bool IsAnimating() const { return tweens_.IsAnimating(); }
    void Draw(IRenderer& renderer);
    void Invalidate() { dirty_ = true; }
    // The application went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    uint64_t FrameCount() const { return frames_; }
    Scheduler& GetScheduler() { return scheduler_; }

    // --- input ---
    InputRouter& Input() { return input_; }
    PixelPoint PointerPosition() const { return input_.Position(); }
    // The topmost element that catches a touch at `p`, or null.
    View* HitTest(PixelPoint p);

    TweenRunner& Tweens() { return tweens_; }

    // Called by Destroy; the views are freed at the end of the frame.
    void NoteDestroyed() { removalPending_ = true; }

private:
    void UpdateBehaviours();
    void RemoveDestroyed();

    Scheduler& scheduler_;
    std::unique_ptr<View> root_;
    Projection projection_;
    const ITextMeasurer* measurer_ = nullptr;
    TextureCache* textures_ = nullptr;
    std::string defaultFont_;
    Color clear_{0, 0, 0, 1};
    InputRouter input_;
    TweenRunner tweens_;
    std::deque<PointerEvent> events_;
    bool dirty_ = true;
    bool removalPending_ = false;
    bool inFrame_ = false;
    bool timeSampled_ = false;
    int64_t lastGameUs_ = 0, lastRealUs_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace larkspur
