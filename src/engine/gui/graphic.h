#pragma once

#include "engine/gui/gui_rect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/text/text_layout.h"

namespace topsy {

/// Something that a canvas shows.
class Graphic : public Component, public Tinted {
public:
    /// Whether a finger on its area is on the GUI, however clear the colour is.
    bool takesTouches = true;
    COMPONENT(Graphic, Component, color, takesTouches)

    /// In the object's own space.
    virtual Rect Area() const { return GuiRect::AreaOf(Object()); }
    virtual void Draw(Painter& painter) = 0;
};

enum class FillDirection { Rightward, Upward };

/// A sprite, or without one a plain colour, over the object's GuiRect. On an object without a GuiRect a sprite has its
/// own size and pivot, one sheet pixel to the unit.
class Image final : public Graphic, public Pictured {
public:
    Fit fit = Fit::Stretched;
    float fillAmount = 1;  ///< The part that is shown.
    FillDirection fillDirection = FillDirection::Rightward;
    COMPONENT(Image, Graphic, sprite, fit, fillAmount, fillDirection)

    /// Gives the GuiRect the sprite's own size.
    void SetNativeSize();

    Rect Area() const override;
    void Draw(Painter& painter) override;
};

/// Text, wrapped to the width of the object's area. It takes no touches unless told to.
class Text final : public Graphic {
public:
    std::string text;
    float size = 48;  ///< Of an em, in canvas units.
    /// With this, text that does not fit its area shrinks until it does, but no further than here.
    std::optional<float> smallestSize;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    COMPONENT(Text, Graphic, text, size, smallestSize, align, verticalAlign)

    Text() { takesTouches = false; }

    /// The height that the wrapped text takes.
    float PreferredHeight();
    /// Whether all of the text lies inside its area, with no word broken.
    bool Fits();
    void Draw(Painter& painter) override;

private:
    void LayOut();
    bool FitsAsLaidOut() const;

    TextLayout layout_;
    float shownSize_ = 0;
    // What the layout was made for.
    std::string laidOutText_;
    std::tuple<Vector2, float, std::optional<float>> laidOutFor_;
};

}  // namespace topsy
