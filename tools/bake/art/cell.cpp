#include "bake/art/cell.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bake/art/renderer.h"
#include "bake/error.h"

namespace topsy::bake {
namespace {

/// How far from the shapes the search for ink starts, in sheet pixels. A filter may leave a gap, as for a shadow.
constexpr double kPlainReach = 2;
constexpr double kFilterReach = 64;
/// Texels each way. More than a page, as clip paths may cut a large drawing down to a small sprite.
constexpr int kMaxSearchSize = 4 * kPageSize;
/// Keeps a product such as 40 * 1.1 from being rounded up past the whole number that it stands for.
constexpr double kRoundingSlack = 1e-6;

struct Picture {
    Image image;
    Area bounds;
};

/// Whole texels that cover `width` by `height`. Fails if either exceeds `limit`.
Size CheckedSize(const Drawing& drawing, double width, double height, int limit) {
    width = std::max(1.0, std::ceil(width - kRoundingSlack));
    height = std::max(1.0, std::ceil(height - kRoundingSlack));
    if (std::max(width, height) > limit) {
        Fail(drawing.place, "sprite '{}' is too large: {} x {} texels, where a page holds {}; lower its data-scale",
             drawing.id, width, height, kMaxSpriteSize);
    }
    return {static_cast<int>(width), static_cast<int>(height)};
}

Rect CheckedInk(const Drawing& drawing, const Image& image) {
    const Rect ink = image.InkBounds();
    if (ink.IsEmpty()) Fail(drawing.place, "sprite '{}' is empty", drawing.id);
    return ink;
}

Picture DrawFrame(const Sheet& sheet, const Drawing& drawing) {
    const Area& frame = drawing.frame;
    const Size size = CheckedSize(drawing, frame.width * drawing.scale, frame.height * drawing.scale, kMaxSpriteSize);
    Image image = Render(sheet, drawing, frame, {Aligned(size.width), Aligned(size.height)});
    CheckedInk(drawing, image);
    return {std::move(image), frame};
}

/// Widens the view until no ink touches its edge. The pivot always lies on a corner between texels.
Picture DrawInk(const Sheet& sheet, const Drawing& drawing) {
    const double scale = drawing.scale;
    const Area shapes = MeasureShapes(sheet, drawing);
    const bool mayFilter = sheet.markup.find("filter") != std::string::npos;
    for (double reach = mayFilter ? kFilterReach : kPlainReach;; reach *= 2) {
        const Area wanted = shapes.Grown(reach);
        const double left = std::floor(wanted.x * scale);
        const double top = std::floor(wanted.y * scale);
        const auto toArea = [&](const Rect& rect) {
            return Area{(left + rect.x) / scale, (top + rect.y) / scale, rect.width / scale, rect.height / scale};
        };
        const Size size =
            CheckedSize(drawing, wanted.Right() * scale - left, wanted.Bottom() * scale - top, kMaxSearchSize);
        const Rect canvas{0, 0, size.width, size.height};

        const Image image = Render(sheet, drawing, toArea(canvas), size);
        const Rect ink = CheckedInk(drawing, image);
        CheckedSize(drawing, ink.width, ink.height, kMaxSpriteSize);
        if (canvas.Contains(ink.Grown(1))) return {image.Cropped(ink), toArea(ink)};
    }
}

Image WithGutter(const Image& sprite, Framing framing) {
    const Size size = sprite.GetSize();
    Image cell(CellSize(size));
    if (framing == Framing::Ink) {
        cell.Paste(sprite, kGutter, kGutter);
        return cell;
    }
    const auto source = [framing](int inCell, int extent) {
        const int inSprite = inCell - kGutter;
        return framing == Framing::Tile ? (inSprite + extent) % extent : std::clamp(inSprite, 0, extent - 1);
    };
    for (int y = 0; y < cell.GetSize().height; ++y) {
        for (int x = 0; x < cell.GetSize().width; ++x) {
            cell.At(x, y) = sprite.At(source(x, size.width), source(y, size.height));
        }
    }
    return cell;
}

}  // namespace

Cell DrawCell(const Sheet& sheet, const Drawing& drawing) {
    const auto [image, bounds] = drawing.framing == Framing::Ink ? DrawInk(sheet, drawing) : DrawFrame(sheet, drawing);
    const Border& border = drawing.border;
    if (border.left + border.right > bounds.width + kRoundingSlack ||
        border.top + border.bottom > bounds.height + kRoundingSlack) {
        Fail(drawing.place, "sprite '{}': data-border does not fit in {} x {}", drawing.id, bounds.width,
             bounds.height);
    }
    return {WithGutter(image, drawing.framing), image.GetSize(), bounds};
}

}  // namespace topsy::bake
