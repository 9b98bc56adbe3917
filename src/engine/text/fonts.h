#pragma once

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/run_service.h"
#include "engine/render/sprite.h"

namespace topsy {

/// One picture of one of the typefaces.
struct Glyph {
    int face = 0;
    unsigned index = 0;

    auto operator<=>(const Glyph&) const = default;
};

/// A line of text as it is seen from left to right. Lengths are in ems: a font size of 1.
struct ShapedLine {
    struct Placed {
        Glyph glyph;
        Vector2 position;  ///< From the left end of the baseline.
    };

    std::vector<Placed> glyphs;
    float width = 0;
    bool rightToLeft = false;
};

/// Shapes text and draws its glyphs. There is one typeface, with a second behind it for Arabic. They are opened on
/// first use.
class Fonts : public RunService<Fonts> {
public:
    Fonts();
    ~Fonts();

    ShapedLine Shape(std::u32string_view text, bool rightToLeft);
    /// The glyph in white, fine enough to be shown `pixelsPerEm` large, with its bounds in ems. Null for a blank.
    const Sprite* Picture(Glyph glyph, float pixelsPerEm);

private:
    class Faces;

    /// The texture that new glyphs go into, row by row.
    struct Page {
        std::shared_ptr<Bitmap> bitmap;
        std::shared_ptr<Texture> texture;
        int x = 0;
        int y = 0;
        int rowHeight = 0;
    };

    Faces& OpenFaces();
    Sprite Rasterize(Glyph glyph, int pixelsPerEm);
    /// Moves the page's cursor to a free cell of that size, on a new page if need be.
    void MakeRoom(PixelSize cell);

    std::unique_ptr<Faces> faces_;
    std::map<std::pair<Glyph, int>, Sprite> pictures_;
    Page page_;
};

}  // namespace topsy
