/*
 * Holds the state of a view's image, label, button and opacity group, and asks the owning view for
 * a redraw through Component::Changed when something drawn changes. Two results are worked out on
 * demand and kept: the image's texture, loaded from its path unless one was set directly, and the
 * label's lines, which Relayout marks stale when text, font, size or wrapping changes. A button's
 * tint is derived from its flags on each call.
 */
#include <exception>
#include <stdexcept>

#include "core/Logger.h"
#include "shell/view/Button.h"
#include "shell/view/Image.h"
#include "shell/view/Label.h"
#include "shell/view/LineBreaker.h"
#include "shell/view/OpacityGroup.h"
#include "shell/view/TextureCache.h"
#include "shell/view/View.h"

namespace larkspur {

void Component::Changed() { owner_->Invalidate(); }

// --- Image ---

void Image::SetTexturePath(std::string path) {
    // Setting the same path again keeps the loaded texture, and also a recorded failure, so it
    // does not retry a failed load. With a direct texture in place the call goes on, since that
    // texture hides the path.
    if (path == path_ && !texture_) return;
    path_ = std::move(path);
    texture_.reset();
    loaded_.reset();
    failed_ = false;
    Changed();
}

// Takes precedence over the path in Resolve; passing null brings the path's texture back.
void Image::SetTexture(std::shared_ptr<ITexture> texture) {
    texture_ = std::move(texture);
    Changed();
}

void Image::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void Image::SetTiled(bool value) {
    tiled_ = value;
    Changed();
}

void Image::SetPreserveAspect(bool value) {
    preserveAspect_ = value;
    Changed();
}

void Image::SetSliceBorder(float border) {
    if (sliceBorder_ == border) return;
    sliceBorder_ = border < 0 ? 0 : border;
    Changed();
}

const ITexture* Image::Resolve(TextureCache* cache) {
    if (texture_) return texture_.get();
    if (path_.empty() || failed_) return nullptr;
    if (!loaded_) {
        try {
            if (!cache) throw std::runtime_error("no texture cache to load '" + path_ + "' from");
            loaded_ = cache->Get(path_);
        } catch (const std::exception& e) {
            // Remembered so that a bad path is logged once and later calls return null without
            // asking the cache again, until SetTexturePath resets it.
            failed_ = true;
            Logger::LogErrorFormat("image on '{}': {}", Owner().Path(), e.what());
        }
    }
    return loaded_.get();
}

// --- Label ---

void Label::Relayout() {
    linesValid_ = false;
    Changed();
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Relayout();
}
void Label::SetFont(std::string font) {
    if (font == font_) return;
    font_ = std::move(font);
    Relayout();
}
void Label::SetSize(float size) {
    size_ = size;
    Relayout();
}
void Label::SetColor(const Color& color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}
// Alignment, line spacing and overflow play no part in line breaking, so their setters keep the
// cached lines.
void Label::SetAlignment(TextAlign align) {
    align_ = align;
    Changed();
}
void Label::SetVerticalAlignment(VerticalAlign align) {
    valign_ = align;
    Changed();
}
void Label::SetWrap(bool wrap) {
    wrap_ = wrap;
    Relayout();
}
void Label::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
}
void Label::SetOverflow(VerticalOverflow overflow) {
    overflow_ = overflow;
    Changed();
}

float Label::LineWidth(const ITextMeasurer& measurer, std::string_view font, std::string_view line,
                       float pixelScale) const {
    if (pixelScale <= 0) return measurer.Width(font, size_, line);
    // Measures at the pixel size the text is drawn at, then converts back to unscaled units: 90
    // pixels at scale 1.5 count as 60.
    return measurer.PixelWidth(font, ITextMeasurer::DrawnPixelSize(size_, pixelScale), line) / pixelScale;
}

const std::vector<std::string>& Label::Lines(const ITextMeasurer& measurer, std::string_view font, float width,
                                             float pixelScale) const {
    // The cache holds one result, good for the same width, scale, font and measurer object. The
    // returned reference is to that cache, so a later call with other values overwrites what it
    // shows.
    if (linesValid_ && linesWidth_ == width && linesScale_ == pixelScale && linesFont_ == font &&
        linesMeasurer_ == &measurer)
        return lines_;
    if (wrap_) {
        lines_ = BreakLines(text_, width, [this, &measurer, font, pixelScale](std::string_view s) {
            return LineWidth(measurer, font, s, pixelScale);
        });
    } else {
        lines_ = SplitParagraphs(text_);
    }
    linesValid_ = true;
    linesWidth_ = width;
    linesScale_ = pixelScale;
    // An owned copy, because the characters behind the caller's string_view may be gone by the
    // next call.
    linesFont_ = std::string(font);
    linesMeasurer_ = &measurer;
    return lines_;
}

// --- Button ---

void Button::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    Changed();
}
void Button::SetPressedColor(const Color& color) {
    pressedColor_ = color;
    Changed();
}
void Button::SetDisabledColor(const Color& color) {
    disabledColor_ = color;
    Changed();
}

void Button::SetHandler(std::string name, std::function<void()> action, std::optional<int32_t> argument) {
    handlerName_ = std::move(name);
    action_ = std::move(action);
    argument_ = argument;
}

// Does not look at interactable_; with no handler bound it does nothing.
void Button::Invoke() const {
    // A copy, so a handler may rebind its own button.
    if (auto action = action_) action();
}

Color Button::Tint() const {
    // Disabled wins over pressed: a button disabled while held shows disabledColor_, with alpha
    // 0.5 by default, not the pressed colour.
    if (!interactable_) return disabledColor_;
    if (pressed_) return pressedColor_;
    return Color{};
}

void Button::SetPressed(bool pressed) {
    if (pressed == pressed_) return;
    pressed_ = pressed;
    Changed();
}

// --- OpacityGroup ---

void OpacityGroup::SetAlpha(float alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    Changed();
}

void OpacityGroup::SetInteractable(bool value) {
    interactable_ = value;
    Changed();
}

}  // namespace larkspur
