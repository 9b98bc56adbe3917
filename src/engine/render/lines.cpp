/*
 * Builds a band of quads along a path and softens its edges. Bounds and Draw each empty path_ and
 * have Trace fill it again through AddPoint, so no path is carried over between calls. Rib then
 * turns a point of that path into the band's two edge corners.
 */
#include "engine/render/lines.h"

#include <algorithm>

#include "engine/core/time.h"

namespace topsy {
namespace {

/// A sharp bend widens the band by at most this much.
constexpr float kLongestMitre = 2;

}  // namespace

Rect Stroke::Bounds() {
    path_.clear();
    Trace();
    // An empty path gives an empty area at the object. Starting from a real point otherwise keeps
    // the object's own position out of the bounds.
    Rect bounds = Rect::Around(path_.empty() ? Vector2(Object().Position()) : path_.front(), {0, 0});
    for (const Vector2 point : path_) bounds = bounds.Union(Rect::Around(point, {0, 0}));
    return bounds.Grown(Vector2(std::max(startWidth, endWidth) / 2 * kLongestMitre));
}

void Stroke::Draw(Painter& painter) {
    path_.clear();
    Trace();
    painter.Place(Matrix(1));
    ForEachCoat({.tint = color}, [&](const Paint& paint) {
        // Fewer than two points draw nothing, which also keeps Rib from dividing by a `last` of 0.
        for (std::size_t i = 1; i < path_.size(); ++i) {
            const auto [fromLeft, fromRight] = Rib(i - 1);
            const auto [toLeft, toRight] = Rib(i);
            const Vector2 middle = (path_[i - 1] + path_[i]) / 2.0f;
            painter.Polygon(paint, {fromRight, toRight, toLeft, fromLeft});
            painter.Fringe(paint, fromLeft, toLeft, middle);
            painter.Fringe(paint, fromRight, toRight, middle);
            // A closed band has no ends to soften.
            if (path_.front() == path_.back()) continue;
            if (i == 1) painter.Fringe(paint, fromLeft, fromRight, middle);
            if (i + 1 == path_.size()) painter.Fringe(paint, toLeft, toRight, middle);
        }
    });
}

// Skips a point equal to the one before it, as a step of no length has no direction for Rib.
void Stroke::AddPoint(Vector2 inWorld) {
    if (path_.empty() || path_.back() != inWorld) path_.push_back(inWorld);
}

std::pair<Corner, Corner> Stroke::Rib(std::size_t index) const {
    const std::size_t last = path_.size() - 1;
    const bool closed = path_.front() == path_.back();
    const Vector2 point = path_[index];
    // On a closed path the first and last points are the same, so the neighbour across the seam is
    // last - 1 here and 1 below.
    const Vector2 in = Normalized(point - path_[index > 0 ? index - 1 : closed ? last - 1 : 0]);
    const Vector2 out = Normalized(path_[index < last ? index + 1 : closed ? 1 : last] - point);
    const Vector2 heading = Normalized(in + out);
    // Keeps the width even through a bend: a right angle gives 1 / 0.707, about 1.41. Turns beyond
    // 120 degrees stop at 2.
    const float mitre = 1 / std::max({glm::dot(heading, in), glm::dot(heading, out), 1 / kLongestMitre});

    // Counts points, not distance: the middle one of three gets 0.5 wherever it lies.
    const float along = static_cast<float>(index) / static_cast<float>(last);
    const Vector2 left = Vector2(-heading.y, heading.x) * (Lerp(startWidth, endWidth, along) / 2 * mitre);
    const Color tint = Lerp(Color::White(), endTint, along);
    return {{point + left, {along, 1}, tint}, {point - left, {along, 0}, tint}};
}

void LineRenderer::Trace() {
    for (const Vector3 point : points) AddPoint(Vector2(worldSpace ? point : Transform(Object().ToWorld(), point)));
}

void TrailRenderer::OnLateFrame() {
    constexpr float kShortestStep = 0.02f;
    // Ageing comes before adding, so a new mark starts at 0 and lasts its full time.
    for (Mark& mark : marks_) mark.age += Time::Delta();
    std::erase_if(marks_, [&](const Mark& mark) { return mark.age > seconds; });
    const Vector2 position(Object().Position());
    if (marks_.empty() || glm::distance(marks_.back().position, position) > kShortestStep) {
        marks_.push_back({position, 0});
    }
}

void TrailRenderer::Trace() {
    // Newest first, so startWidth applies at the object's end.
    for (auto mark = marks_.rbegin(); mark != marks_.rend(); ++mark) AddPoint(mark->position);
}

}  // namespace topsy
