/*
 * Gives the sprites of a sheet, from the store where possible. The store is used at two levels: a
 * hash of the sheet's name and text leads to a JSON list of sprites, and each sprite holds the
 * hash of its cell's PNG. When the list or any of its cells is absent, the whole sheet is read and
 * drawn again and the list is rewritten.
 */
#include "bake/art/sprite.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "bake/art/cell.h"
#include "bake/art/sheet.h"

namespace topsy::bake {

// The member names become the JSON keys for writing and reading alike. Reading throws if a listed
// key is absent, so a change to these lists also affects lists that are already stored.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Size, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Area, x, y, width, height)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Border, left, top, right, bottom)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Sprite, name, cell, size, bounds, border, pixelsPerUnit, margin, tile, outline)

namespace {

/// Enough to hug round ink closely, and few enough that the engine's cutting of a shape leaves room for its corners.
constexpr std::size_t kMostCorners = 8;

/// A tile repeats, and so has no outline; a box keeps its whole size but is cut down to its outline where it is drawn.
std::vector<OutlineCorner> OutlineFor(Framing framing, const Cell& cell) {
    // Dividing by 2.0 keeps the half texel of an odd gutter: 3 would give 1.5.
    constexpr double kReach = kGutter / 2.0;
    switch (framing) {
        case Framing::Ink:
            return OutlineOf(cell.image, kReach, kMostCorners);
        case Framing::Box:
            // Outlines count from the cell's corner, while the sprite's size leaves out the
            // gutter, so the box starts one gutter in.
            return OutlineOf(cell.image, kReach, kMostCorners,
                             Rect{kGutter, kGutter, cell.spriteSize.width, cell.spriteSize.height});
        case Framing::Tile:
            return {};
    }
    return {};
}

std::vector<Sprite> RenderSprites(const std::string& sheetName, const Sheet& sheet, Store& store) {
    std::vector<Sprite> sprites;
    for (const Drawing& drawing : sheet.drawings) {
        const Cell cell = DrawCell(sheet, drawing);
        const std::string png = cell.image.ToPng();
        // The key comes from the PNG itself, so identical cells share one blob, which is written
        // once.
        const Hash key = HashOf(png);
        if (!store.HasBlob(key)) store.WriteBlob(key, png);
        sprites.push_back({.name = sheetName + '/' + drawing.id,
                           .cell = key,
                           .size = cell.spriteSize,
                           .bounds = cell.bounds,
                           .border = drawing.border,
                           .pixelsPerUnit = drawing.pixelsPerUnit,
                           .margin = drawing.framing == Framing::Ink ? kGutter : 0,
                           .tile = drawing.framing == Framing::Tile,
                           .outline = OutlineFor(drawing.framing, cell)});
    }
    return sprites;
}

}  // namespace

std::vector<Sprite> LoadSprites(const Source& sheet, Store& store) {
    const std::string text = ReadFile(sheet.file);
    // The name is part of the key because it is also part of each sprite's name; a renamed sheet
    // must not get the old list.
    const Hash key = HashOf(sheet.name, text);
    if (store.HasBlob(key)) {
        auto cached = nlohmann::json::parse(store.ReadBlob(key)).get<std::vector<Sprite>>();
        // A list is of use only while all the cells it names are present.
        if (std::ranges::all_of(cached, [&](const Sprite& sprite) { return store.HasBlob(sprite.cell); }))
            return cached;
    }
    auto sprites = RenderSprites(sheet.name, ReadSheet(sheet.file, text), store);
    // Written last, so that a stored list follows the cells it refers to.
    store.WriteBlob(key, nlohmann::json(sprites).dump());
    return sprites;
}

}  // namespace topsy::bake
