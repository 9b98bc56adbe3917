#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter.h"
#include "engine/text/fonts.h"

namespace topsy {

/// Start is the side where reading begins: the right for Arabic, otherwise the left.
enum class TextAlign { Center, Left, Right, Start };
enum class VerticalAlign { Middle, Top, Bottom };

/// A UTF-8 text, shaped and broken into lines. Lengths are in ems.
class TextLayout {
public:
    static constexpr float kLineHeight = 1.3f;
    static constexpr float kNoWrap = std::numeric_limits<float>::infinity();

    /// Lines break at "\n", between words to fit `width`, and inside a word that is wider than that by itself. Asking
    /// for the same again costs only the comparison.
    void Set(std::string_view text, float width = kNoWrap);

    const std::vector<ShapedLine>& Lines() const { return lines_; }
    Vector2 Size() const;
    bool BreaksAWord() const { return breaksAWord_; }

    /// The area that the text takes when it is aligned in `box` with an em of `size`. The box may have no size.
    Rect Area(const Rect& box, float size, TextAlign align, VerticalAlign vertical) const;
    void Draw(Painter& painter, const Rect& box, float size, TextAlign align, VerticalAlign vertical,
              Color color) const;

private:
    void AddParagraph(std::u32string_view paragraph);

    std::string text_;
    float width_ = kNoWrap;
    std::vector<ShapedLine> lines_;
    bool breaksAWord_ = false;
};

}  // namespace topsy
