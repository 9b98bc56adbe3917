#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bake/art/geometry.h"
#include "bake/error.h"

namespace topsy::bake {

inline constexpr std::string_view kSvgNamespace = "http://www.w3.org/2000/svg";

/// What gives a sprite its bounds, and so what fills its gutter.
enum class Framing { Ink, Box, Tile };

/// A group of a sheet that is to become a sprite.
struct Drawing {
    std::string id;
    Place place;
    Point pivot;  ///< On the sheet.
    double pixelsPerUnit = 100;
    double scale = 2;  ///< Texels per sheet pixel.
    Framing framing = Framing::Ink;
    Area frame;  ///< The box or tile, relative to the pivot.
    Border border;
};

struct Sheet {
    /// The root element, changed so that inside another `<svg>` it neither scales nor clips its content.
    std::string markup;
    std::vector<Drawing> drawings;
};

/// Reads and checks the SVG `text` of `file`.
Sheet ReadSheet(const std::filesystem::path& file, std::string_view text);

}  // namespace topsy::bake
