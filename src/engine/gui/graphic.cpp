/*
 * Draws images and texts inside their areas. Measuring and drawing a text both go through LayOut,
 * which does its work again only when the text, the room or the sizes have changed.
 */
#include "engine/gui/graphic.h"

#include <algorithm>

namespace topsy {

void Image::SetNativeSize() {
    const Ref<GuiRect> rect = Object().GetComponent<GuiRect>();
    if (rect && sprite) rect->SetSize(sprite->pixelBounds.Size());
}

Rect Image::Area() const {
    return sprite && !Object().GetComponent<GuiRect>() ? sprite->pixelBounds : Base::Area();
}

void Image::Draw(Painter& painter) {
    Paint paint{sprite.get(), color};
    (fillDirection == FillDirection::Rightward ? paint.fill.x : paint.fill.y) = fillAmount;
    DrawFitted(painter, paint, Area(), fit, 1);
}

float Text::PreferredHeight() {
    LayOut();
    return layout_.Size().y * shownSize_;
}

bool Text::Fits() {
    LayOut();
    return FitsAsLaidOut();
}

void Text::Draw(Painter& painter) {
    LayOut();
    layout_.Draw(painter, Area(), shownSize_, align, verticalAlign, color);
}

void Text::LayOut() {
    const Vector2 room = Area().Size();
    const std::tuple wanted(room, size, smallestSize);
    if (text == laidOutText_ && wanted == laidOutFor_) return;
    laidOutText_ = text;
    laidOutFor_ = wanted;

    constexpr float kShrinkStep = 0.93f;
    const float smallest = std::max(smallestSize.value_or(size), 1.0f);
    // The wrap width is the room in ems of the size being tried. From 48 with a smallest of 40 it
    // tries 48, 44.64, about 41.5 and then 40, which is kept even if the text still overflows.
    for (shownSize_ = size;; shownSize_ = std::max(shownSize_ * kShrinkStep, smallest)) {
        layout_.Set(text, room.x > 0 ? room.x / shownSize_ : TextLayout::kNoWrap);
        if (shownSize_ <= smallest || FitsAsLaidOut()) return;
    }
}

bool Text::FitsAsLaidOut() const {
    constexpr float kRounding = 0.01f;
    return !layout_.BreaksAWord() && layout_.Size().y * shownSize_ <= Area().height + kRounding;
}

}  // namespace topsy
