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

/// Pages in a row that the engine keeps as one texture.
struct Book {
    int first = 0;
    int count = 0;
};

/// The sheets of these folders are drawn before any other: the shell's screens and the title. Their pages are a book of
/// their own, so that the first picture waits for no other page to be made room for.
bool IsDrawnFirst(const Source& sheet) {
    const std::string folder = sheet.name.substr(0, sheet.name.find('/'));
    return folder == "gui" || folder == "intro";
}

std::vector<Page> LayOut(std::span<const Source> sources, const std::vector<std::vector<Sprite>>& sheets,
                         std::vector<Book>& books) {
    std::vector<Page> pages;
    for (const bool first : {true, false}) {
        Packer packer;
        const int start = static_cast<int>(pages.size());
        for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
            if (IsDrawnFirst(sources[sheet]) != first) continue;
            const auto& sprites = sheets[sheet];
            std::vector<Size> cells;
            for (const Sprite& sprite : sprites) cells.push_back(CellSize(sprite.size));
            std::vector<Slot> slots = packer.Add(cells);
            pages.resize(static_cast<std::size_t>(start + packer.PageCount()));
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                slots[i].page += start;
                pages[static_cast<std::size_t>(slots[i].page)].push_back({sprites[i], slots[i]});
            }
        }
        if (packer.PageCount() > 0) books.push_back({start, packer.PageCount()});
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
    nlohmann::json description{{"page", slot.page},
                               {"rect", {slot.x + kGutter, slot.y + kGutter, sprite.size.width, sprite.size.height}},
                               {"bounds", {bounds.x, -bounds.Bottom(), bounds.width, bounds.height}},
                               {"pixelsPerUnit", sprite.pixelsPerUnit},
                               {"margin", sprite.margin},
                               {"border", {border.left, border.bottom, border.right, border.top}}};
    if (!sprite.outline.empty()) {
        // As fractions of the sprite's rectangle from its lower left, as the engine reads a picture.
        auto& outline = description["outline"] = nlohmann::json::array();
        for (const auto& [x, y] : sprite.outline) {
            outline.push_back({(x - kGutter) / sprite.size.width, 1 - (y - kGutter) / sprite.size.height});
        }
    }
    return description;
}

void BakeIndex(const std::vector<Page>& pages, std::span<const Book> books, const std::filesystem::path& name,
               Store& store) {
    nlohmann::json index{{"pageSize", kPageSize},
                         {"pages", pages.size()},
                         {"levels", kPageLevels},
                         {"books", nlohmann::json::array()},
                         {"sprites", nlohmann::json::object()}};
    for (const Book& book : books) index["books"].push_back({book.first, book.count});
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

    std::vector<Book> books;
    const std::vector<Page> pages = LayOut(sheets, sprites, books);
    const auto bakePage = [&](std::size_t i) { BakePage(pages[i], folder / fmt::format("page{}.blocks", i), store); };
    if (jobs.Run(pages.size(), bakePage)) BakeIndex(pages, books, folder / "atlas.json", store);
}

}  // namespace topsy::bake
