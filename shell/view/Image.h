// A picture drawn into the view's rectangle, tinted by its colour. Without a texture it fills the
// rectangle with the colour (a plain coloured surface).
#pragma once

#include <memory>
#include <string>

#include "core/Color.h"
#include "platform/IRenderer.h"
#include "shell/view/Component.h"

namespace larkspur {

class TextureCache;

class Image final : public Component {
public:
    using Component::Component;

    // A texture by resource path, loaded through the tree's texture cache when first drawn.
    const std::string& TexturePath() const { return path_; }
    void SetTexturePath(std::string path);
    // A texture handle (from the resource provider's tables); it wins over the path.
    const std::shared_ptr<ITexture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<ITexture> texture);

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    // A panel that stretches without bending its corners: the outer `border` texture pixels stay
    // as drawn (one pixel is one layout unit, as the art is drawn at the reference size) and only
    // the middle stretches. 0 stretches the whole picture.
    // Repeated at its own size (one texture pixel a layout unit) from the rectangle's top-left
    // corner, instead of stretched: a wallpaper that fills any screen shape the same way.
    bool Tiled() const { return tiled_; }
    void SetTiled(bool value);
    float SliceBorder() const { return sliceBorder_; }
    void SetSliceBorder(float border);
    // Whether touches on the picture stop here (a dialog's backdrop) instead of passing through.
    bool CatchesTouches() const { return catchesTouches_; }
    void SetCatchesTouches(bool value) { catchesTouches_ = value; }

    // The texture to draw: the handle, else the path through `cache`. A path that fails to load is
    // logged once and then drawn as nothing. Null means "fill with the colour".
    const ITexture* Resolve(TextureCache* cache);
    bool HasPicture() const { return texture_ || !path_.empty(); }

private:
    std::string path_;
    std::shared_ptr<ITexture> texture_;
    std::shared_ptr<ITexture> loaded_;  // what `path_` resolved to
    bool failed_ = false;
    Color color_;
    bool preserveAspect_ = false;
    bool tiled_ = false;
    float sliceBorder_ = 0;
    bool catchesTouches_ = false;
};

}  // namespace larkspur
