#include "bake/art/atlas.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>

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

/// How a book's pages are stored: in compressed blocks, or texel by texel as a driver takes them.
enum class Storage { Blocks, Texels };

/// Pages in a row that the engine keeps as one texture.
struct Book {
    int first = 0;
    int count = 0;
    int side = kPageSize;
    Storage storage = Storage::Blocks;
};

struct Page {
    std::vector<PlacedSprite> sprites;
    Book book;
};

/// The sheets of these folders are drawn before any other: the shell's screens and the title. Their pages are a book of
/// their own, so that the first picture waits for no other page to be made room for.
bool IsDrawnFirst(const Source& sheet) {
    const std::string folder = sheet.name.substr(0, sheet.name.find('/'));
    return folder == "gui" || folder == "intro";
}

/// The building's tiles are small but cover the rooms' walls and floors, the most of the screen. They have a book of
/// small pages that keep every texel, which a software driver also reads faster than blocks.
constexpr int kTilePageSize = 1024;

bool IsTileForItsOwnBook(const Source& sheet, const Sprite& sprite) {
    const Size cell = CellSize(sprite.size);
    return sprite.tile && !IsDrawnFirst(sheet) && std::max(cell.width, cell.height) <= kTilePageSize;
}

std::vector<Page> LayOut(std::span<const Source> sources, const std::vector<std::vector<Sprite>>& sheets,
                         std::vector<Book>& books) {
    const std::array<std::pair<Book, std::function<bool(const Source&, const Sprite&)>>, 3> kinds{{
        {{}, [](const Source& sheet, const Sprite&) { return IsDrawnFirst(sheet); }},
        {{0, 0, kTilePageSize, Storage::Texels}, IsTileForItsOwnBook},
        {{},
         [](const Source& sheet, const Sprite& sprite) {
             return !IsDrawnFirst(sheet) && !IsTileForItsOwnBook(sheet, sprite);
         }},
    }};
    std::vector<Page> pages;
    for (const auto& [kind, holds] : kinds) {
        Book book = kind;
        book.first = static_cast<int>(pages.size());
        Packer packer(book.side);
        // A sheet's sprites go together, so that a room needs few pages; the tiles, on small pages, go all at once.
        const bool together = book.storage == Storage::Texels;
        std::vector<const Sprite*> sprites;
        std::vector<Size> cells;
        for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet) {
            for (const Sprite& sprite : sheets[sheet]) {
                if (!holds(sources[sheet], sprite)) continue;
                sprites.push_back(&sprite);
                cells.push_back(CellSize(sprite.size));
            }
            if (sprites.empty() || (together && sheet + 1 < sheets.size())) continue;
            std::vector<Slot> slots = packer.Add(cells);
            pages.resize(static_cast<std::size_t>(book.first + packer.PageCount()));
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                slots[i].page += book.first;
                pages[static_cast<std::size_t>(slots[i].page)].sprites.push_back({*sprites[i], slots[i]});
            }
            sprites.clear();
            cells.clear();
        }
        book.count = packer.PageCount();
        if (book.count == 0) continue;
        for (int page = book.first; page < book.first + book.count; ++page)
            pages[static_cast<std::size_t>(page)].book = book;
        books.push_back(book);
    }
    return pages;
}

std::filesystem::path PageFile(const Page& page, std::size_t number) {
    return fmt::format("page{}.{}", number, page.book.storage == Storage::Blocks ? "blocks" : "texels");
}

void BakePage(const Page& page, const std::filesystem::path& name, Store& store) {
    Hash key = page.book.side;
    for (const auto& [sprite, slot] : page.sprites) key = HashOf(key, sprite.cell, slot.x, slot.y);
    if (store.HasOutput(name, key)) return;

    Image image({page.book.side, page.book.side});
    std::vector<Rect> cells;
    for (const auto& [sprite, slot] : page.sprites) {
        image.Paste(Image::FromPng(store.ReadBlob(sprite.cell)), slot.x, slot.y);
        const Size cell = CellSize(sprite.size);
        cells.push_back({slot.x, slot.y, cell.width, cell.height});
    }
    store.WriteOutput(name, key, page.book.storage == Storage::Blocks ? CompressPage(image, cells) : PlainPage(image));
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
    nlohmann::json index{{"pages", pages.size()},
                         {"levels", kPageLevels},
                         {"books", nlohmann::json::array()},
                         {"sprites", nlohmann::json::object()}};
    for (const Book& book : books) {
        index["books"].push_back({{"first", book.first},
                                  {"pages", book.count},
                                  {"side", book.side},
                                  {"storage", book.storage == Storage::Blocks ? "blocks" : "texels"}});
    }
    for (const Page& page : pages) {
        for (const auto& [sprite, slot] : page.sprites) index["sprites"][sprite.name] = Describe(sprite, slot);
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
    const auto bakePage = [&](std::size_t i) { BakePage(pages[i], folder / PageFile(pages[i], i), store); };
    if (jobs.Run(pages.size(), bakePage)) BakeIndex(pages, books, folder / "atlas.json", store);
}

}  // namespace topsy::bake
