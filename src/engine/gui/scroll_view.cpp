/*
 * Scrolls content with the finger, lets it glide on afterwards, and stacks child rectangles from
 * the top down. Drag marks the frame as held, and OnLateFrame glides only in a frame without that
 * mark; both move through MoveBy, which keeps the limits.
 */
#include "engine/gui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/gui/graphic.h"

namespace topsy {
namespace {

/// A rectangle's area as its parent sees it, about the rectangle's own position.
Rect ScaledArea(const GuiRect& rect) {
    const Vector2 scale(rect.Object().LocalScale());
    return Rect::Between(rect.Area().Min() * scale, rect.Area().Max() * scale);
}

void SetHeight(GuiRect& rect, float height) {
    rect.SetSize({rect.Area().width, height});
}

template <class Visitor>
void ForEachChildRect(const SceneObject& parent, Visitor&& visit) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const Ref<GuiRect> rect = parent.Child(i)->GetComponent<GuiRect>();
        if (rect && rect->Object().IsActiveSelf()) visit(*rect);
    }
}

}  // namespace

void ScrollView::Validate() const {
    if (!content || content->Object().Parent() != Object()) throw std::invalid_argument("content must be a child");
}

void ScrollView::Drag(float distance) {
    held_ = true;
    // Halfway to the newest speed: from rest, 10 units in 0.02 seconds give 250. A finger that
    // stops halves it every frame, so little glide is left.
    if (Time::RealDelta() > 0) speed_ = Lerp(speed_, distance / Time::RealDelta(), 0.5f);
    MoveBy(distance);
}

void ScrollView::OnLateFrame() {
    constexpr float kSpeedLeftAfterASecond = 0.03f;
    constexpr float kRestingSpeed = 5;
    if (std::exchange(held_, false)) return;
    // The power makes the slowing independent of the frame rate: 1000 falls to 30 in a second.
    speed_ = std::abs(speed_) > kRestingSpeed ? speed_ * std::pow(kSpeedLeftAfterASecond, Time::RealDelta()) : 0;
    MoveBy(speed_ * Time::RealDelta());
}

void ScrollView::MoveBy(float distance) {
    if (!content) return;
    const Rect window = GuiRect::AreaOf(Object());
    const Rect area = ScaledArea(*content);
    const float lowest = window.Max().y - area.Max().y;
    // Content no taller than the window has both limits equal and stays at the top.
    const float highest = lowest + std::max(area.height - window.height, 0.0f);

    Vector3 position = content->Object().LocalPosition();
    const float wanted = position.y + distance;
    position.y = std::clamp(wanted, lowest, highest);
    if (position.y != wanted) speed_ = 0;
    content->Object().SetLocalPosition(position);
}

void VerticalLayout::Arrange() {
    // One gap fewer than children: three of height 100 with padding 10 and spacing 5 give 330.
    float height = 2 * padding - spacing;
    ForEachChildRect(Object(), [&](GuiRect& child) {
        if (const auto inner = child.Object().GetComponent<VerticalLayout>()) inner->Arrange();
        if (const auto text = child.Object().GetComponent<Text>()) SetHeight(child, text->PreferredHeight());
        height += ScaledArea(child).height + spacing;
    });
    if (const auto own = Object().GetComponent<GuiRect>(); own && fitHeight) SetHeight(*own, std::max(height, 0.0f));

    // Taken only now, because fitting the height may have moved the top edge.
    float top = GuiRect::AreaOf(Object()).Max().y - padding;
    ForEachChildRect(Object(), [&](GuiRect& child) {
        Vector3 position = child.Object().LocalPosition();
        position.y = top - ScaledArea(child).Max().y;
        child.Object().SetLocalPosition(position);
        top -= ScaledArea(child).height + spacing;
    });
}

}  // namespace topsy
