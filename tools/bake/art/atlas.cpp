#include "bake/art/atlas.h"

#include <nlohmann/json.hpp>

#include "bake/art/blocks.h"
#include "bake/art/image.h"
#include "bake/art/packer.h"
#include "bake/art/sprite.h"

namespace topsy::bake {
namespace {

struct PlacedSprite {
    Sprite sprite;
    Slot slot;
};

using Page = std::vector<PlacedSprite>;

std::vector<Page> LayOut(const std::vector<std::vector<Sprite>>& sheets) {
    Packer packer;
    std::vector<Page> pages;
    for (const auto& sprites : sheets) {
        std::vector<Size> cells;
        for (const Sprite& sprite : sprites) cells.push_back(CellSize(sprite.size));
        const std::vector<Slot> slots = packer.Add(cells);
        pages.resize(packer.PageCount());
        for (std::size_t i = 0; i < sprites.size(); ++i) pages[slots[i].page].push_back({sprites[i], slots[i]});
    }
    return pages;
}

void BakePage(const Page& page, const std::filesystem::path& name, Store& store) {
    Hash key = 0;
    for (const auto& [sprite, slot] : page) key = HashOf(key, sprite.cell, slot.x, slot.y);
    if (store.HasOutput(name, key)) return;

    Image image({kPageSize, kPageSize});
    std::vector<Rect> cells;
    for (const auto& [sprite, slot] : page) {
        image.Paste(Image::FromPng(store.ReadBlob(sprite.cell)), slot.x, slot.y);
        const Size cell = CellSize(sprite.size);
        cells.push_back({slot.x, slot.y, cell.width, cell.height});
    }
    store.WriteOutput(name, key, CompressPage(image, cells));
}

/// The engine's y axis points up, so bounds and borders are turned over here.
nlohmann::json Describe(const Sprite& sprite, const Slot& slot) {
    const Area& bounds = sprite.bounds;
    const Border& border = sprite.border;
    return {{"page", slot.page},
            {"rect", {slot.x + kGutter, slot.y + kGutter, sprite.size.width, sprite.size.height}},
            {"bounds", {bounds.x, -bounds.Bottom(), bounds.width, bounds.height}},
            {"pixelsPerUnit", sprite.pixelsPerUnit},
            {"margin", sprite.margin},
            {"border", {border.left, border.bottom, border.right, border.top}}};
}

void BakeIndex(const std::vector<Page>& pages, const std::filesystem::path& name, Store& store) {
    nlohmann::json index{{"pageSize", kPageSize},
                         {"pages", pages.size()},
                         {"levels", kPageLevels},
                         {"sprites", nlohmann::json::object()}};
    for (const Page& page : pages) {
        for (const auto& [sprite, slot] : page) index["sprites"][sprite.name] = Describe(sprite, slot);
    }
    const std::string text = index.dump() + '\n';
    const Hash key = HashOf(text);
    if (!store.HasOutput(name, key)) store.WriteOutput(name, key, text);
}

}  // namespace

void BakeAtlas(std::span<const Source> sheets, const std::filesystem::path& folder, Store& store, Jobs& jobs) {
    std::vector<std::vector<Sprite>> sprites(sheets.size());
    if (!jobs.Run(sheets.size(), [&](std::size_t i) { sprites[i] = LoadSprites(sheets[i], store); })) return;

    const std::vector<Page> pages = LayOut(sprites);
    const auto bakePage = [&](std::size_t i) { BakePage(pages[i], folder / fmt::format("page{}.blocks", i), store); };
    if (jobs.Run(pages.size(), bakePage)) BakeIndex(pages, folder / "atlas.json", store);
}

}  // namespace topsy::bake
