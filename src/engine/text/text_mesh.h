#pragma once

#include "engine/render/renderer.h"
#include "engine/text/text_layout.h"

namespace topsy {

/// Text in the world, aligned on the object's origin.
class TextMesh final : public Renderer, public Tinted {
public:
    std::string text;
    float size = 0.2f;  ///< Of an em, in the object's units.
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    COMPONENT(TextMesh, Renderer, text, size, color, align, verticalAlign)

    Rect Bounds() override;
    void Draw(Painter& painter) override;

private:
    TextLayout layout_;
};

}  // namespace topsy
