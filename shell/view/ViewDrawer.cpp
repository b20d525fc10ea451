// Drawing the tree: a view, then its children in order, each through the projection to pixels.
#include <algorithm>
#include <cmath>

#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The largest rectangle of the texture's aspect centred inside `r`.
Rect Fit(const Rect& r, const ITexture& texture) {
    // An empty rectangle or texture has no usable aspect, and the divisions below need nonzero
    // sizes.
    if (texture.Width() <= 0 || texture.Height() <= 0 || r.size.x == 0 || r.size.y == 0) return r;
    const float aspect = static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
    Vec2 size = r.size;
    // A 200 x 100 rectangle is wider than a square texture, so the height is kept and the picture
    // becomes 100 x 100.
    if (std::fabs(r.size.x / r.size.y) > aspect)
        size.x = r.size.y * aspect;
    else
        size.y = r.size.x / aspect;
    return Rect{r.Center() - size * 0.5f, size};
}

// Walks the tree for one Draw call, passing opacity down the recursion and sending each rectangle
// through the projection to the renderer. It holds only references, so the tree and renderer must
// outlive it.
class Drawer {
public:
    Drawer(ViewTree& tree, IRenderer& renderer) : tree_(tree), renderer_(renderer), projection_(tree.GetProjection()) {}

    void DrawView(View& v, float parentAlpha) {
        // ActiveSelf is enough because the walk never goes below an inactive view. Destroyed views
        // can still be in the tree until the end of the frame, so they are passed over here.
        if (v.IsDestroyed() || !v.ActiveSelf()) return;
        // Groups multiply: 0.5 inside 0.5 draws at 0.25. At 0 the whole subtree is skipped. An
        // image's own alpha and a button's tint do not reach the children.
        const float alpha = parentAlpha * (v.GetOpacityGroup() ? v.GetOpacityGroup()->Alpha() : 1.0f);
        if (alpha <= 0) return;
        // The first such read in a pass also performs any layout still pending.
        const Rect r = v.LocalRect();
        const Color tint = v.GetButton() ? v.GetButton()->Tint() : Color{};
        if (Image* image = v.GetImage()) DrawImage(v, *image, r, tint, alpha);
        // On a view with both, the button's tint goes to the image and the label keeps its own
        // colour.
        if (Label* label = v.GetLabel()) DrawLabel(v, *label, r, v.GetImage() ? Color{} : tint, alpha);
        for (size_t i = 0; i < v.ChildCount(); ++i) DrawView(v.Child(i), alpha);
    }

private:
    void DrawImage(View& v, Image& image, const Rect& r, const Color& tint, float alpha) {
        Color color = Multiply(image.GetColor(), tint);
        color.a *= alpha;
        if (color.a <= 0 || r.size.x == 0 || r.size.y == 0) return;
        if (const ITexture* texture = image.Resolve(tree_.Textures())) {
            // Slicing wins over tiling, and either one ignores PreserveAspect.
            if (image.SliceBorder() > 0) {
                DrawSliced(v, *texture, image.SliceBorder(), r, color);
                return;
            }
            if (image.Tiled()) {
                DrawTiled(v, *texture, r, color);
                return;
            }
            const Rect area = image.PreserveAspect() ? Fit(r, *texture) : r;
            renderer_.DrawTexture(*texture, projection_.QuadFor(v, area), color);
        } else if (!image.HasPicture()) {
            // Only an image without a picture becomes a plain coloured rectangle. One that has a
            // picture but resolved to no texture draws nothing.
            renderer_.FillRect(projection_.QuadFor(v, r), color);
        }
    }

    // Whole tiles from the top-left corner, the last ones in each row and column cut to the
    // rectangle; tiles off the window are skipped (a wallpaper reaches far past the screen).
    void DrawTiled(View& v, const ITexture& texture, const Rect& r, const Color& color) {
        const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
        // A tile size of 0 would also keep the loops below from ever moving on.
        if (tw <= 0 || th <= 0 || r.size.x <= 0 || r.size.y <= 0) return;
        // Rounded up, so a partly covered pixel at the far edge still counts as inside the window.
        const PixelSize window{static_cast<int>(std::ceil(projection_.canvasSize.x * projection_.pixelsPerUnit)),
                               static_cast<int>(std::ceil(projection_.canvasSize.y * projection_.pixelsPerUnit))};
        const float top = r.Max().y;
        // y points up, so rows run downwards from the top. One texture pixel covers one layout
        // unit: a height of 250 with tiles of 100 gives rows of 100, 100 and 50.
        for (float y1 = top; y1 > r.min.y; y1 -= th) {
            const float y0 = std::max(r.min.y, y1 - th);
            for (float x0 = r.min.x; x0 < r.Max().x; x0 += tw) {
                const float x1 = std::min(r.Max().x, x0 + tw);
                const Rect piece{{x0, y0}, {x1 - x0, y1 - y0}};
                const PixelRect b = projection_.BoundsFor(v, piece);
                if (b.x >= window.width || b.y >= window.height || b.x + b.width <= 0 || b.y + b.height <= 0) continue;
                // The source is as large as the piece, so a cut tile shows part of the picture at
                // its normal scale instead of a squeezed whole.
                const PixelRect source{0, 0, x1 - x0, y1 - y0};  // from the tile's own top-left
                renderer_.DrawTextureRegion(texture, source, projection_.QuadFor(v, piece), color);
            }
        }
    }

    // Nine pieces: corners as drawn, edges stretched along one axis, the middle along both. A rect
    // smaller than two borders shrinks the borders with it.
    void DrawSliced(View& v, const ITexture& texture, float border, const Rect& r, const Color& color) {
        const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
        // At most half the texture, so opposite borders do not overlap in the source.
        const float src = std::min({border, tw / 2, th / 2});
        // A border of 20 on a 64 x 64 texture in a 30 x 100 rectangle gives src 20, bx 15 and by
        // 20: the corners still take 20 pixels of the texture but are squeezed to 15 units wide.
        // The middle column then has no width and is skipped.
        const float bx = std::min(src, std::fabs(r.size.x) / 2), by = std::min(src, std::fabs(r.size.y) / 2);
        // Columns and rows in layout units (y up) and in texture pixels (y down).
        const float xs[4] = {r.min.x, r.min.x + bx, r.Max().x - bx, r.Max().x};
        const float ys[4] = {r.min.y, r.min.y + by, r.Max().y - by, r.Max().y};
        const float us[4] = {0, src, tw - src, tw};
        // Runs backwards because row 0 is the bottom row, and the bottom of the texture has the
        // largest y. With th 64 and src 20, row 0 reads from y = 44 for 20 pixels.
        const float vs[4] = {th, th - src, src, 0};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const Rect piece{{xs[col], ys[row]}, {xs[col + 1] - xs[col], ys[row + 1] - ys[row]}};
                if (piece.size.x <= 0 || piece.size.y <= 0) continue;
                const PixelRect source{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
                // A border of half the texture leaves no pixels for the middle, so those pieces
                // are left out.
                if (source.width <= 0 || source.height <= 0) continue;
                renderer_.DrawTextureRegion(texture, source, projection_.QuadFor(v, piece), color);
            }
        }
    }

    void DrawLabel(View& v, Label& label, const Rect& r, const Color& tint, float alpha) {
        const ITextMeasurer* measurer = tree_.TextMeasurer();
        if (!measurer || label.Text().empty()) return;
        Color color = Multiply(label.GetColor(), tint);
        color.a *= alpha;
        if (color.a <= 0) return;
        const std::string& font = label.Font().empty() ? tree_.DefaultFont() : label.Font();
        const float lineHeight = measurer->LineHeight(font, label.Size()) * label.LineSpacing();
        if (lineHeight <= 0) return;
        // Pixels to the layout unit here (the view's scale and the canvas scale): the text is
        // drawn at a whole pixel size, and measured at that same size to be broken into lines.
        const DrawQuad probe = projection_.QuadFor(v, Rect{r.min, {r.size.x, lineHeight}});
        const float scale = probe.rect.height / lineHeight;
        // Written as a negation so that NaN is refused as well as zero and negative scales.
        if (!(scale > 0)) return;
        const int pixelSize = ITextMeasurer::DrawnPixelSize(label.Size(), scale);
        const auto& lines = label.Lines(*measurer, font, r.size.x, scale);
        size_t count = lines.size();
        // Keeps whole lines only: a height of 50 with lines of 20 shows 2. The small addition
        // keeps a line that fits exactly from being lost to rounding.
        if (label.Overflow() == VerticalOverflow::Truncate)
            count = std::min(count, static_cast<size_t>(std::floor(r.size.y / lineHeight + 1e-4f)));
        // Counts only the lines to be drawn, so the alignment below places the visible block.
        // Without truncation, a middle-aligned block that is too tall spills equally over top and
        // bottom.
        const float block = lineHeight * static_cast<float>(count);
        float top = r.Max().y;
        if (label.VerticalAlignment() == VerticalAlign::Middle)
            top = r.Center().y + block / 2;
        else if (label.VerticalAlignment() == VerticalAlign::Bottom)
            top = r.min.y + block;

        for (size_t i = 0; i < count; ++i) {
            const std::string& line = lines[i];
            // An empty line still takes up its height, because positions come from i.
            if (line.empty()) continue;
            // Measured at the scale used for breaking the lines, so that centred and right-aligned
            // text matches its drawn width.
            const float width = label.LineWidth(*measurer, font, line, scale);
            float x = r.min.x;
            if (label.Alignment() == TextAlign::Center)
                x = r.Center().x - width / 2;
            else if (label.Alignment() == TextAlign::Right)
                x = r.Max().x - width;
            // y is the bottom of the line: with top at 100 and a line height of 20, the first box
            // spans 80 to 100 and the second 60 to 80.
            const Rect box{{x, top - lineHeight * static_cast<float>(i + 1)}, {width, lineHeight}};
            const DrawQuad quad = projection_.QuadFor(v, box);
            renderer_.DrawText(TextRun{font, static_cast<float>(pixelSize), line}, quad, color);
        }
    }

    ViewTree& tree_;
    IRenderer& renderer_;
    const Projection& projection_;
};

}  // namespace

void ViewTree::Draw(IRenderer& renderer) {
    renderer.BeginFrame(clear_);
    // The walk starts at full opacity. If the root is inactive or destroyed, the frame is still
    // begun and ended, with no view drawn.
    Drawer(*this, renderer).DrawView(*root_, 1.0f);
    renderer.EndFrame();
    dirty_ = false;
}

}  // namespace larkspur
