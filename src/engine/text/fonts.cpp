/*
 * Turns text into placed glyphs and glyphs into sprites on shared texture pages. Shaping happens
 * at one fixed size and gives lengths in ems, so its result serves every font size. Pictures are
 * rasterized on first request at one of a few sizes, packed into the current page and kept by
 * glyph and size. Both paths share the opened faces, whose current size changes with each use.
 */
#include "engine/text/fonts.h"

#include <ft2build.h>
#include <raqm.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "engine/core/owned.h"

namespace topsy {
namespace {

// The position here is the face number in a glyph, and the first font is the fallback.
constexpr std::array kFontFiles{"fonts/Comfortaa-Bold.ttf", "fonts/NotoSansArabic-Bold.ttf"};
/// Glyphs are drawn at the first of these sizes that is large enough, so text that grows or shrinks needs only a few.
constexpr std::array kRasterSizes{12, 16, 22, 30, 42, 58, 80, 112, 160};
constexpr int kShapingSize = 256;
constexpr int kPageSide = 1024;
// Clear pixels on each side of a glyph, so that smooth sampling at its edge does not pick up a
// neighbour.
constexpr int kGutter = 2;
/// Clear, but white like the glyphs.
constexpr Pixel kBlank{255, 255, 255, 0};

}  // namespace

class Fonts::Faces {
public:
    Faces() {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
        library_.reset(library);
        for (const std::string file : kFontFiles) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, Resources::Locate(file).value_or("").c_str(), 0, &face) != 0) {
                throw ContentError(file + ": the font is missing or damaged");
            }
            faces_.emplace_back(face);
        }
    }

    // The size is set on the shared face itself and holds until the next call for that face, so
    // finish with one size before asking for another.
    FT_Face Sized(int face, int pixelsPerEm) const {
        FT_Face sized = faces_[static_cast<std::size_t>(face)].get();
        const auto size = static_cast<FT_UInt>(pixelsPerEm);
        if (sized->size->metrics.y_ppem != size) FT_Set_Pixel_Sizes(sized, 0, size);
        return sized;
    }

    /// The first face that has the character, or else the first of all, which draws a box.
    int For(char32_t character) const {
        const auto has = [&](const auto& face) { return FT_Get_Char_Index(face.get(), character) != 0; };
        const auto found = std::ranges::find_if(faces_, has);
        return found == faces_.end() ? 0 : static_cast<int>(found - faces_.begin());
    }

private:
    // Declared before the faces so that it is destroyed after them; closing the library first
    // would leave their handles dangling.
    Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
    std::vector<Owned<FT_FaceRec_, FT_Done_Face>> faces_;
};

// Defined here because the owning pointer needs the complete Faces type.
Fonts::Fonts() = default;
Fonts::~Fonts() = default;

Fonts::Faces& Fonts::OpenFaces() {
    if (!faces_) faces_ = std::make_unique<Faces>();
    return *faces_;
}

ShapedLine Fonts::Shape(std::u32string_view text, bool rightToLeft) {
    ShapedLine line{.rightToLeft = rightToLeft};
    if (text.empty()) return line;

    const Faces& faces = OpenFaces();
    const std::vector<std::uint32_t> characters(text.begin(), text.end());
    const Owned<raqm_t, raqm_destroy> shaper(raqm_create());
    raqm_set_text(shaper.get(), characters.data(), characters.size());
    raqm_set_par_direction(shaper.get(), rightToLeft ? RAQM_DIRECTION_RTL : RAQM_DIRECTION_LTR);
    raqm_set_freetype_load_flags(shaper.get(), FT_LOAD_NO_HINTING);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each character gets its own face, so one line can mix both fonts. All are set to the
        // same size, which nothing changes before the layout is done.
        raqm_set_freetype_face_range(shaper.get(), faces.Sized(faces.For(text[i]), kShapingSize), i, 1);
    }
    if (!raqm_layout(shaper.get())) return line;

    std::size_t count = 0;
    const raqm_glyph_t* const shaped = raqm_get_glyphs(shaper.get(), &count);
    // FreeType counts in 64ths of a pixel, so an em is 256 * 64 = 16384 units and an advance of
    // 8192 becomes 0.5.
    constexpr float kUnitsPerEm = kShapingSize * 64;
    for (const raqm_glyph_t& glyph : std::span(shaped, count)) {
        const Vector2 offset = Vector2(glyph.x_offset, glyph.y_offset) / kUnitsPerEm;
        // The cluster is the index of the character that the glyph came from, which leads back to
        // its face. The offset shifts only this glyph; the advance alone moves the next one.
        line.glyphs.push_back({{faces.For(text[glyph.cluster]), glyph.index}, Vector2(line.width, 0) + offset});
        line.width += static_cast<float>(glyph.x_advance) / kUnitsPerEm;
    }
    return line;
}

const Sprite* Fonts::Picture(Glyph glyph, float pixelsPerEm) {
    const auto enough =
        std::ranges::find_if(kRasterSizes, [&](int size) { return static_cast<float>(size) >= pixelsPerEm; });
    // A request for 24 takes size 30; one for 200 exceeds them all and takes 160, to be enlarged
    // when drawn.
    const std::pair key(glyph, enough == kRasterSizes.end() ? kRasterSizes.back() : *enough);
    auto known = pictures_.find(key);
    if (known == pictures_.end()) known = pictures_.emplace(key, Rasterize(glyph, key.second)).first;
    // Blanks are kept too, as sprites without a texture, so a space is not rasterized each time.
    // Map entries stay in place, so the pointer outlives later additions.
    return known->second.texture ? &known->second : nullptr;
}

Sprite Fonts::Rasterize(Glyph glyph, int pixelsPerEm) {
    FT_Face face = OpenFaces().Sized(glyph.face, pixelsPerEm);
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return {};
    const FT_Bitmap& coverage = face->glyph->bitmap;
    const PixelSize size{static_cast<int>(coverage.width), static_cast<int>(coverage.rows)};
    const PixelSize cell{size.width + 2 * kGutter, size.height + 2 * kGutter};
    if (size.width == 0 || size.height == 0 || std::max(cell.width, cell.height) > kPageSide) return {};

    MakeRoom(cell);
    // MakeRoom has left the cursor at the cell's corner. This moves it past the cell, while the
    // glyph itself starts inside the gutter.
    const int left = std::exchange(page_.x, page_.x + cell.width) + kGutter;
    const int top = page_.y + kGutter;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Only alpha is written, as the page is already white. Rows are a pitch apart, which
            // may exceed the width.
            page_.bitmap->At(left + x, top + y).a = coverage.buffer[y * coverage.pitch + x];
        }
    }
    ++page_.texture->version;

    // The bitmap's top is measured up from the baseline: a top of 20 and a height of 25 put the
    // lower edge at -5.
    const Vector2 lowerLeft(face->glyph->bitmap_left, face->glyph->bitmap_top - size.height);
    constexpr float kSide = kPageSide;
    return {.pixelBounds = Rect::Between(lowerLeft, lowerLeft + size.ToVector()),
            .pixelsPerUnit = static_cast<float>(pixelsPerEm),
            .texture = page_.texture,
            .uv = Rect::Between(Vector2(left, top + size.height) / kSide, Vector2(left + size.width, top) / kSide),
            .margin = 1.0f / size.ToVector()};
}

void Fonts::MakeRoom(PixelSize cell) {
    // At x = 1000 a cell 40 wide would reach 1040, so it starts a new row below the tallest cell
    // of this one.
    if (page_.x + cell.width > kPageSide) {
        page_.x = 0;
        page_.y += std::exchange(page_.rowHeight, 0);
    }
    if (!page_.bitmap || page_.y + cell.height > kPageSide) {
        const auto bitmap = std::make_shared<Bitmap>(PixelSize{kPageSide, kPageSide}, kBlank);
        // This also resets the cursor and row height. Sprites on the old page share its texture
        // and so keep it alive.
        page_ = {bitmap, std::make_shared<Texture>(Texture{bitmap->size})};
        page_.texture->pixels = [bitmap](int) { return *bitmap; };
    }
    page_.rowHeight = std::max(page_.rowHeight, cell.height);
}

}  // namespace topsy
