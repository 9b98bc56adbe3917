/*
 * Finds sprites by name, first among those listed in art/atlas.json and then as loose PNG
 * resources. Reading the index makes a texture for each book of pages before the sprites, as a
 * sprite points to its book's texture and counts its page from the book's first. No page is mapped
 * at that time: each texture carries a function that fetches its bytes on request. A sprite from a
 * bitmap gets a one-page texture whose function holds the pixels.
 */
#include "engine/render/sprite.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

namespace topsy {
namespace {

Bitmap ReadPng(const std::string& path) {
    auto bitmap = Bitmap::DecodePng(Resources::Read(path).value_or(""));
    if (!bitmap) throw ContentError(path + ": this is no PNG picture, or too large a one");
    return std::move(*bitmap);
}

/// A quad gains a corner from each cut: up to eight from its outline and six from clipping and filling, which the
/// painter has room for.
constexpr std::size_t kMostOutlineCorners = 8;

Rect ToRect(const nlohmann::json& numbers) {
    // A list of fewer than four numbers throws here, and Load reports it with the path of the
    // index.
    return {numbers.at(0), numbers.at(1), numbers.at(2), numbers.at(3)};
}

/// The index of the baked sheets.
struct Atlas {
    static std::shared_ptr<Atlas> Load(const std::string& path) {
        auto atlas = std::make_shared<Atlas>();
        try {
            // Without an index the atlas stays empty, and Sprite::Load is left with the PNG
            // resources.
            if (const auto text = Resources::Read(path)) atlas->Read(nlohmann::json::parse(*text));
        } catch (const std::exception& error) {
            throw ContentError(fmt::format("{}: {}", path, error.what()));
        }
        return atlas;
    }

    void Read(const nlohmann::json& index) {
        const int levels = index.at("levels");
        const int pages = index.at("pages");
        // Each book of pages is a texture of its own, made when one of its sprites is first drawn.
        std::vector<std::pair<int, std::shared_ptr<Texture>>> books;
        for (const auto& book : index.at("books")) {
            const int first = book.at("first");
            const int count = book.at("pages");
            const int side = book.at("side");
            if (first < 0 || count < 1 || first + count > pages || count > Texture::kMostPages) {
                throw std::out_of_range("a book of pages lies outside the pages");
            }
            // Each level halves the side, and the smallest must still be a multiple of 4. With 3
            // levels the divisor is 4 << 2 = 16: a side of 48 gives 48, 24 and 12, while 40 would
            // end at 10 and is refused.
            if (side < 4 || side > Bitmap::kLargestSide || levels < 1 || side % (4 << (levels - 1)) != 0) {
                throw std::invalid_argument("pages of that size cannot have that many levels");
            }
            auto texture = std::make_shared<Texture>(Texture{{side, side}, count, levels});
            const std::string storage = book.at("storage");
            if (storage != "blocks" && storage != "texels") throw std::invalid_argument("pages stored as " + storage);
            texture->layout = storage == "blocks" ? Texture::Layout::Blocks : Texture::Layout::Texels;
            // `first` and `storage` are captured by value, as the function outlives this loop.
            // `page` counts within the book: page 2 of a blocks book that starts at 8 is
            // art/page10.blocks.
            texture->mapped = [first, storage](int page) {
                const std::string path = fmt::format("art/page{}.{}", first + page, storage);
                MappedFile bytes = Resources::Map(path);
                if (bytes.Bytes().empty()) throw ContentError(path + " is missing or cannot be read");
                return bytes;
            };
            books.emplace_back(first, std::move(texture));
        }
        for (const auto& [first, texture] : books) textures.push_back(texture);

        for (const auto& [name, entry] : index.at("sprites").items()) {
            const int page = entry.at("page");
            const auto book = std::ranges::find_if(
                books, [&](const auto& b) { return page >= b.first && page < b.first + b.second->pages; });
            if (book == books.end()) throw std::out_of_range(name + " is on a page of no book");
            const Rect texels = ToRect(entry.at("rect"));
            // The last two numbers are the right and top borders, not a size: [3, 4, 5, 6] gives
            // borderMin (3, 4) and borderMax (5, 6).
            const Rect border = ToRect(entry.at("border"));
            const Vector2 size = book->second->size.ToVector();
            // Rows of the sheet count downwards, so the uv starts at the rect's far y: [0, 0, 64,
            // 32] on a side of 128 runs from (0, 0.25) to (0.5, 0).
            sprites[name] = {
                .name = name,
                .pixelBounds = ToRect(entry.at("bounds")),
                .pixelsPerUnit = entry.at("pixelsPerUnit"),
                .borderMin = border.Min(),
                .borderMax = border.Size(),
                .texture = book->second,
                .page = page - book->first,
                .uv = Rect::Between(texels.At({0, 1}) / size, texels.At({1, 0}) / size),
                // Half the gutter: filtering reaches across the other half.
                .margin = entry.at("margin").get<float>() / 2 / texels.Size(),
            };
            if (const auto outline = entry.find("outline"); outline != entry.end()) {
                if (outline->size() < 3 || outline->size() > kMostOutlineCorners) {
                    throw std::length_error(name + " has an outline of too few or too many corners");
                }
                std::vector<Vector2>& corners = sprites[name].outline;
                for (const auto& corner : *outline) corners.emplace_back(corner.at(0), corner.at(1));
                // Counterclockwise, so that the inside lies to the left of each edge.
                float twiceArea = 0;
                // The cross products add up to twice the signed area, negative for a clockwise
                // outline: (0, 0), (0, 1), (1, 1) gives -1 and is reversed. The remainder joins
                // the last corner to the first.
                for (std::size_t i = 0; i < corners.size(); ++i) {
                    twiceArea += Cross(corners[i], corners[(i + 1) % corners.size()]);
                }
                if (twiceArea < 0) std::ranges::reverse(corners);
            }
        }
    }

    std::map<std::string, Sprite> sprites;
    std::vector<std::shared_ptr<const Texture>> textures;
};

}  // namespace

std::vector<std::shared_ptr<const Texture>> Sprite::BakedTextures() {
    return Resources::Load<Atlas>("art/atlas.json")->textures;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& name) {
    const auto& baked = Resources::Load<Atlas>("art/atlas.json")->sprites;
    // The caller gets a copy of the sprite, but the texture stays shared, which lets sprites of
    // one book be drawn together.
    if (const auto found = baked.find(name); found != baked.end()) return std::make_shared<Sprite>(found->second);
    const std::string path = name + ".png";
    return Resources::Locate(path) ? FromBitmap(ReadPng(path), name) : nullptr;
}

std::shared_ptr<Sprite> Sprite::FromBitmap(Bitmap bitmap, std::string name) {
    const PixelSize size = bitmap.size;
    // A level is added for as long as the shorter side still has a texel: 256 by 64 gets 7, the
    // last of them 4 by 1.
    auto texture = std::make_shared<Texture>(Texture{size});
    while (std::min(size.width, size.height) >> texture->levels > 0) ++texture->levels;
    // Each call returns a copy, so the pixels can be fetched again when `version` is raised.
    texture->pixels = [kept = std::move(bitmap)](int) { return kept; };
    return std::make_shared<Sprite>(Sprite{
        .name = std::move(name), .pixelBounds = Rect::Around({0, 0}, size.ToVector()), .texture = std::move(texture)});
}

}  // namespace topsy
