// Drawing the tree: a view, then its children in order, each through the projection to pixels.
#include <cmath>

#include "shell/view/ViewTree.h"

namespace larkspur {

namespace {

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The largest rectangle of the texture's aspect centred inside `r`.
Rect Fit(const Rect& r, const ITexture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0 || r.size.x == 0 || r.size.y == 0) return r;
    const float aspect = static_cast<float>(texture.Width()) / static_cast<float>(texture.Height());
    Vec2 size = r.size;
    if (std::fabs(r.size.x / r.size.y) > aspect)
        size.x = r.size.y * aspect;
    else
        size.y = r.size.x / aspect;
    return Rect{r.Center() - size * 0.5f, size};
}

class Drawer {
public:
    Drawer(ViewTree& tree, IRenderer& renderer) : tree_(tree), renderer_(renderer), projection_(tree.GetProjection()) {}

    void DrawView(View& v, float parentAlpha) {
        if (v.IsDestroyed() || !v.ActiveSelf()) return;
        const float alpha = parentAlpha * (v.GetOpacityGroup() ? v.GetOpacityGroup()->Alpha() : 1.0f);
        if (alpha <= 0) return;
        const Rect r = v.LocalRect();
        const Color tint = v.GetButton() ? v.GetButton()->Tint() : Color{};
        if (Image* image = v.GetImage()) DrawImage(v, *image, r, tint, alpha);
        if (Label* label = v.GetLabel()) DrawLabel(v, *label, r, v.GetImage() ? Color{} : tint, alpha);
        for (size_t i = 0; i < v.ChildCount(); ++i) DrawView(v.Child(i), alpha);
    }

private:
    void DrawImage(View& v, Image& image, const Rect& r, const Color& tint, float alpha) {
        Color color = Multiply(image.GetColor(), tint);
        color.a *= alpha;
        if (color.a <= 0 || r.size.x == 0 || r.size.y == 0) return;
        if (const ITexture* texture = image.Resolve(tree_.Textures())) {
            const Rect area = image.PreserveAspect() ? Fit(r, *texture) : r;
            renderer_.DrawTexture(*texture, projection_.QuadFor(v, area), color);
        } else if (!image.HasPicture()) {
            renderer_.FillRect(projection_.QuadFor(v, r), color);
        }
    }

    void DrawLabel(View& v, Label& label, const Rect& r, const Color& tint, float alpha) {
        const ITextMeasurer* measurer = tree_.TextMeasurer();
        if (!measurer || label.Text().empty()) return;
        Color color = Multiply(label.GetColor(), tint);
        color.a *= alpha;
        if (color.a <= 0) return;
        const std::string& font = label.Font().empty() ? tree_.DefaultFont() : label.Font();
        const auto& lines = label.Lines(*measurer, font, r.size.x);
        const float lineHeight = measurer->LineHeight(font, label.Size()) * label.LineSpacing();
        if (lineHeight <= 0) return;
        size_t count = lines.size();
        if (label.Overflow() == VerticalOverflow::Truncate)
            count = std::min(count, static_cast<size_t>(std::floor(r.size.y / lineHeight + 1e-4f)));
        const float block = lineHeight * static_cast<float>(count);
        float top = r.Max().y;
        if (label.VerticalAlignment() == VerticalAlign::Middle)
            top = r.Center().y + block / 2;
        else if (label.VerticalAlignment() == VerticalAlign::Bottom)
            top = r.min.y + block;

        for (size_t i = 0; i < count; ++i) {
            const std::string& line = lines[i];
            if (line.empty()) continue;
            const float width = measurer->Width(font, label.Size(), line);
            float x = r.min.x;
            if (label.Alignment() == TextAlign::Center)
                x = r.Center().x - width / 2;
            else if (label.Alignment() == TextAlign::Right)
                x = r.Max().x - width;
            const Rect box{{x, top - lineHeight * static_cast<float>(i + 1)}, {width, lineHeight}};
            const DrawQuad quad = projection_.QuadFor(v, box);
            // The font grows with the view's scale and the canvas scale.
            const float pixelSize = label.Size() * quad.rect.height / lineHeight;
            renderer_.DrawText(TextRun{font, pixelSize, line}, quad, color);
        }
    }

    ViewTree& tree_;
    IRenderer& renderer_;
    const Projection& projection_;
};

}  // namespace

void ViewTree::Draw(IRenderer& renderer) {
    renderer.BeginFrame(clear_);
    Drawer(*this, renderer).DrawView(*root_, 1.0f);
    renderer.EndFrame();
    dirty_ = false;
}

}  // namespace larkspur
