/*
 * Cuts convex shapes into pieces and appends them to a draw list as triangle fans. Shapes arrive
 * in the space set by Place, are turned into pixels, and then pass through Fill, Clip, Repeat and
 * Emit, which change them in place. Their uv counts in whole pictures until Emit maps it to the
 * sprite's part of the texture. BeginView has to come before any drawing, because it sets the
 * scale and sees to it that there is a batch to add to.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace topsy {
namespace {

constexpr Rect kWholePicture{0, 0, 1, 1};

// The corners go round in order, so that each one and the next make a side, as Picture needs for
// its fringes.
Convex Quad(const Rect& area, const Rect& uv) {
    const auto corner = [&](Vector2 at) { return Corner{area.At(at), uv.At(at)}; };
    return {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
}

Pixel Premultiplied(Color color) {
    // Written so that a NaN gives 0.
    const auto unit = [](float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; };
    // Colour is scaled by alpha before it is rounded: a red of 0.5 at alpha 0.5 gives 0.5 * 127.5
    // + 0.5 = 64.25, stored as 64, and the alpha becomes 128.
    const float alpha = unit(color.a) * 255;
    const auto byte = [&](float value) { return static_cast<std::uint8_t>(unit(value) * alpha + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

/// How much one coordinate of uv changes over a pixel, in the direction where it changes most.
float UvPerPixel(const Convex& shape, int axis) {
    // Summed over the whole fan, because cutting can leave any one triangle without area.
    const auto corners = shape.Corners();
    // Each triangle adds twice its area, and the uv gradient times that, turned by a right angle,
    // which leaves its length alone. A square of 10 by 10 pixels with uv from 0 to 1 sums to an
    // area of 200 and a slope of length 20, so uv changes by 0.1 a pixel.
    float area = 0;
    Vector2 slope(0);
    for (std::size_t last = 2; last < corners.size(); ++last) {
        const Corner& a = corners[last - 1];
        const Corner& b = corners[last];
        const Vector2 toA = a.position - corners[0].position;
        const Vector2 toB = b.position - corners[0].position;
        area += Cross(toA, toB);
        slope += toA * (b.uv - corners[0].uv)[axis] - toB * (a.uv - corners[0].uv)[axis];
    }
    return std::abs(area) > 1e-6f ? glm::length(slope) / std::abs(area) : 0;
}

/// A level stays in use until it is shown at half its size: down to there filtering skips no texel, and the next level
/// would only blur. The flat picture makes this the same all over a shape, and a software driver is spared finding it
/// for each pixel.
std::uint8_t LevelFor(const Sprite& sprite, const Convex& shape) {
    const Vector2 texels = glm::abs(sprite.uv.Size()) * sprite.texture->size.ToVector();
    float texelsPerPixel = std::sqrt(UvPerPixel(shape, 0) * texels.x * UvPerPixel(shape, 1) * texels.y);
    std::uint8_t level = 0;
    // At 8 texels to a pixel this halves twice and stops at level 2, where 2 texels are left to a
    // pixel.
    for (; texelsPerPixel > 2 && level + 1 < sprite.texture->levels; texelsPerPixel /= 2) ++level;
    return level;
}

/// Beyond its outline a sprite is clear, so a shape that it covers is cut down to the outline, in the picture's uv.
/// Where the picture repeats, a shape's uv lies beyond the outline's.
void KeepWithinOutline(const Paint& paint, Convex& shape) {
    if (!paint.sprite || paint.repeats) return;
    const std::vector<Vector2>& outline = paint.sprite->outline;
    for (std::size_t i = 0; i < outline.size() && !shape.IsEmpty(); ++i) {
        const Vector2 from = outline[i];
        const Vector2 edge = outline[(i + 1) % outline.size()] - from;
        // Each edge keeps the side on which the cross product is positive, so the outline must be
        // convex and turn from the u axis towards the v axis.
        shape.Keep([&](const Corner& corner) { return Cross(edge, corner.uv - from); });
    }
}

}  // namespace

void Painter::BeginView(const Rect& seen, const Rect& viewport, std::optional<Color> background) {
    const Vector2 scale = viewport.Size() / seen.Size();
    // If x from -5 to 5 is seen in a viewport from 0 to 800, the scale is 80 and the shift 0 + 5 *
    // 80 = 400, where the world's 0 lands.
    worldToPixels_ = {{scale.x, 0, 0}, {0, scale.y, 0}, {0, 0, 1}, {viewport.Min() - seen.Min() * scale, 0}};
    toPixels_ = worldToPixels_;
    // A view with the same viewport and no background goes on in the last batch.
    if (list_.batches.empty() || viewport != viewport_ || background) {
        list_.batches.push_back({viewport, background, nullptr, 0, static_cast<std::uint32_t>(list_.indices.size())});
    }
    viewport_ = viewport;
}

void Painter::Place(const Matrix& toWorld) {
    const Vector3 scale(worldToPixels_[0].x, worldToPixels_[1].y, 1);
    // The product of both matrices, written out: the view only scales and shifts, and the shift
    // concerns the position alone.
    toPixels_ = {toWorld[0] * scale, toWorld[1] * scale, toWorld[2] * scale, Transform(worldToPixels_, toWorld[3])};
}

float Painter::PixelsPerUnit() const {
    return std::max(glm::length(Vector2(toPixels_[0])), glm::length(Vector2(toPixels_[1])));
}

void Painter::Picture(const Paint& paint, const Rect& area) {
    if (paint.sprite && paint.sprite->margin != Vector2(0) && !paint.repeats) {
        if (const auto& outline = paint.sprite->outline; !outline.empty()) {
            // The shape is the outline itself, so it skips the cutting that Polygon would do.
            Convex shape(outline, [&](Vector2 uv) { return Corner{area.At(uv), uv}; });
            return Outlined(paint, shape);
        }
        const Vector2 margin = paint.sprite->margin;
        // Area and uv grow by the same fraction, so the picture keeps its scale: with a margin of
        // 0.1, an area 2 wide gains 0.2 on each side, and uv runs from -0.1 to 1.1.
        return Polygon(paint, Quad(area.Grown(margin * area.Size()), kWholePicture.Grown(margin)));
    }
    const Convex quad = Quad(area, kWholePicture);
    // Polygon works on a copy. The fringes need the corners as they were, not yet in pixels.
    Polygon(paint, quad);
    for (std::size_t i = 0; i < 4; ++i) Fringe(paint, quad.Corners()[i], quad.Corners()[(i + 1) % 4], area.Center());
}

void Painter::SlicedPicture(const Paint& paint, const Rect& area, float unitsPerPixel) {
    if (!paint.sprite) return Picture(paint, area);
    const Sprite& sprite = *paint.sprite;
    const Vector2 size = sprite.pixelBounds.Size();
    // Borders that do not fit shrink, both ways alike so that round corners stay round.
    const Vector2 room = area.Size() / glm::max(sprite.borderMin + sprite.borderMax, Vector2(1e-6f));
    // Two borders of 10 pixels at 0.1 units a pixel need 2 units. In an area 1 wide the room is 1
    // / 20 = 0.05, so each shrinks to 0.5 and the middle column has no width.
    const float scale = std::min({unitsPerPixel, room.x, room.y});

    const Rect outer = area.Grown(sprite.margin * size * scale);
    const std::array lines{outer.Min(), area.Min() + sprite.borderMin * scale, area.Max() - sprite.borderMax * scale,
                           outer.Max()};
    // These match the four grid lines one for one, so a change to either list needs the same
    // change in the other.
    const std::array uvs{-sprite.margin, sprite.borderMin / size, 1.0f - sprite.borderMax / size, 1.0f + sprite.margin};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto corner = [&](std::size_t x, std::size_t y) {
                return Corner{{lines[column + x].x, lines[row + y].y}, {uvs[column + x].x, uvs[row + y].y}};
            };
            Polygon(paint, {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
        }
    }
}

void Painter::Polygon(const Paint& paint, Convex shape) {
    KeepWithinOutline(paint, shape);
    Outlined(paint, shape);
}

void Painter::Outlined(const Paint& paint, Convex& shape) {
    for (Corner& corner : shape.Corners()) corner.position = Transform(toPixels_, corner.position);
    Fill(paint, shape, 0);
}

void Painter::Fringe(const Paint& paint, Corner a, Corner b, Vector2 inside) {
    a.position = Transform(toPixels_, a.position);
    b.position = Transform(toPixels_, b.position);
    const Vector2 edge = b.position - a.position;
    // An upright or level edge has no steps to hide, and stays crisp.
    constexpr float kStraight = 0.01f;
    // This also drops an edge of no length, which has no outward direction.
    if (std::abs(edge.x) < kStraight || std::abs(edge.y) < kStraight) return;

    const float side = Cross(edge, Transform(toPixels_, inside) - a.position);
    // The perpendicular points to the negative side of the edge and is flipped if `inside` lies
    // there, so the edge may run either way. Its length of 1 is the fringe's width in pixels.
    const Vector2 outward = Normalized(Vector2(edge.y, -edge.x)) * std::copysign(1.0f, side);
    const auto faded = [&](Corner corner) {
        corner.position += outward;
        corner.color.a = 0;
        return corner;
    };
    Convex fringe{a, b, faded(b), faded(a)};
    KeepWithinOutline(paint, fringe);
    Fill(paint, fringe, 0);
}

void Painter::Fill(const Paint& paint, Convex& shape, int axis) {
    if (shape.IsEmpty() || paint.tint.a <= 0) return;
    if (axis == 2) return Clip(paint, shape);
    const float level = paint.fill[axis];
    if (level >= 1) return Fill(paint, shape, axis + 1);
    if (level <= 0) return;

    const float halfPixel = UvPerPixel(shape, axis) / 2;
    // With a level of 0.5 and uv changing by 0.02 a pixel, all above 0.51 goes, the shape keeps
    // what is below 0.49, and the strip between fades from full alpha to none.
    shape.CutOff([&](const Corner& corner) { return level + halfPixel - corner.uv[axis]; });
    Convex surface = shape.CutOff([&](const Corner& corner) { return level - halfPixel - corner.uv[axis]; });
    Fill(paint, shape, axis + 1);
    // Where uv does not change there is no strip to fade, and the division below would be by zero.
    if (halfPixel == 0) return;
    for (Corner& corner : surface.Corners()) corner.color.a *= (level + halfPixel - corner.uv[axis]) / (2 * halfPixel);
    Fill(paint, surface, axis + 1);
}

void Painter::Clip(const Paint& paint, Convex& shape) {
    // The device clips to the viewport anyway, but repeats outside it are not worth making.
    if (clip_ || paint.repeats) {
        const Rect clip = clip_.value_or(viewport_);
        for (int axis = 0; axis < 2; ++axis) {
            shape.CutOff([&](const Corner& corner) { return corner.position[axis] - clip.Min()[axis]; });
            shape.CutOff([&](const Corner& corner) { return clip.Max()[axis] - corner.position[axis]; });
        }
    }
    if (!paint.repeats || !paint.sprite) return Emit(paint, shape);
    // Whole pictures of offset change nothing visible, so 7.25 counts as 0.25 and uv stays small
    // however far a picture has scrolled. Filling came earlier and so measured uv before tiling.
    for (Corner& corner : shape.Corners()) corner.uv = corner.uv * paint.tiling + glm::fract(paint.offset);
    Repeat(paint, shape, 0);
}

void Painter::Repeat(const Paint& paint, Convex& shape, int axis) {
    constexpr int kMostRepeats = 256;
    if (shape.IsEmpty()) return;
    if (axis == 2) return Emit(paint, shape);

    const auto coordinate = [axis](const Corner& corner) { return corner.uv[axis]; };
    float start = std::floor(coordinate(std::ranges::min(shape.Corners(), {}, coordinate)));
    for (int count = 0; count < kMostRepeats && !shape.IsEmpty(); ++count, ++start) {
        Convex piece = shape;
        // The piece keeps what lies below the next whole number, and the rest is left for the next
        // round. From 0.25 to 2.25 the pieces end at 1, 2 and 2.25. What remains after
        // kMostRepeats is not drawn.
        shape = piece.CutOff([&](const Corner& corner) { return start + 1 - corner.uv[axis]; });
        // Back within 0 to 1, so that Emit reads this sprite and not its neighbours in the
        // texture.
        for (Corner& corner : piece.Corners()) corner.uv[axis] -= start;
        Repeat(paint, piece, axis + 1);
    }
}

void Painter::Emit(const Paint& paint, const Convex& shape) {
    if (shape.IsEmpty()) return;
    const Sprite* const sprite = paint.sprite;
    if (sprite) {
        if (const auto& bound = list_.batches.back().texture; bound && bound != sprite->texture) {
            // The new batch has no background, since that belongs to the start of a view. Plain
            // shapes need no texture and join whichever batch is last.
            list_.batches.push_back({viewport_, {}, nullptr, 0, static_cast<std::uint32_t>(list_.indices.size())});
        }
        if (!list_.batches.back().texture) list_.batches.back().texture = sprite->texture;
        list_.batches.back().pages |= std::uint64_t{1} << sprite->page;
    }

    const auto page = static_cast<std::uint8_t>(sprite ? sprite->page : 0);
    const std::uint8_t level = sprite ? LevelFor(*sprite, shape) : 0;
    const auto first = static_cast<std::uint32_t>(list_.vertices.size());
    for (const Corner& corner : shape.Corners()) {
        list_.vertices.push_back({corner.position, sprite ? sprite->uv.At(corner.uv) : Vector2(0),
                                  Premultiplied(corner.color * paint.tint), page, level, !sprite});
    }
    // Four corners starting at vertex 10 give the triangles 10, 11, 12 and 10, 12, 13.
    for (std::uint32_t last = first + 2; last < list_.vertices.size(); ++last) {
        list_.indices.insert(list_.indices.end(), {first, last - 1, last});
        list_.batches.back().indexCount += 3;
    }
}

}  // namespace topsy
