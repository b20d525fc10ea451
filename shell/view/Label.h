// A UTF-8 text drawn inside the view's rectangle, wrapped to its width.
#pragma once

#include <string>
#include <vector>

#include "core/Color.h"
#include "platform/ITextMeasurer.h"
#include "shell/view/Component.h"

namespace larkspur {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// What happens to lines below the box: drawn anyway, or left out.
enum class VerticalOverflow { Overflow, Truncate };

class Label final : public Component {
public:
    using Component::Component;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Font resource path; empty for the tree's default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font);
    float Size() const { return size_; }
    void SetSize(float size);
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color);
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align);
    VerticalAlign VerticalAlignment() const { return valign_; }
    void SetVerticalAlignment(VerticalAlign align);
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap);
    // Multiplies the font's line height.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    VerticalOverflow Overflow() const { return overflow_; }
    void SetOverflow(VerticalOverflow overflow);

    // The lines as laid out in a box `width` wide (cached until something changes). With
    // `pixelScale` (pixels to the unit) the words are measured at the whole pixel size the text is
    // drawn at, so that what fits the box when measured also fits it when drawn.
    const std::vector<std::string>& Lines(const ITextMeasurer& measurer, std::string_view font, float width,
                                          float pixelScale = 0) const;
    // The width of one line in layout units, measured as Lines() measures it.
    float LineWidth(const ITextMeasurer& measurer, std::string_view font, std::string_view line,
                    float pixelScale = 0) const;

private:
    void Relayout();

    std::string text_;
    std::string font_;
    float size_ = 32;
    Color color_{0.0625f, 0.0625f, 0.0625f, 1};
    TextAlign align_ = TextAlign::Center;
    VerticalAlign valign_ = VerticalAlign::Middle;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    VerticalOverflow overflow_ = VerticalOverflow::Overflow;

    mutable std::vector<std::string> lines_;
    mutable bool linesValid_ = false;
    mutable float linesWidth_ = 0;
    mutable float linesScale_ = 0;
    mutable std::string linesFont_;
    mutable const ITextMeasurer* linesMeasurer_ = nullptr;
};

}  // namespace larkspur
