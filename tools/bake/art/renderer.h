#pragma once

#include <filesystem>
#include <string>

#include "bake/art/geometry.h"
#include "bake/art/image.h"
#include "bake/art/sheet.h"

namespace topsy::bake {

/// The area, relative to the pivot, that a drawing's shapes and strokes span. Filters may paint beyond it.
Area MeasureShapes(const Sheet& sheet, const Drawing& drawing);

/// Paints one drawing alone, so that `view`, relative to its pivot, fills an image of `size`.
Image Render(const Sheet& sheet, const Drawing& drawing, const Area& view, Size size);

/// Paints a whole SVG document so that its view box fills an image of `size`, as an icon is drawn at each of its sizes.
Image RenderDocument(const std::filesystem::path& file, Size size);

std::string RendererVersion();

}  // namespace topsy::bake
