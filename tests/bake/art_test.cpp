/*
 * Bakes small SVG sheets and checks the resulting atlas, both its index and its pixels. Each test
 * writes its sheets into a workspace and bakes them; Load then finds a sprite in the index,
 * decodes the page that holds it and returns both for comparison. The last test instead feeds in
 * faulty sheets and checks the messages.
 */
#include <nlohmann/json.hpp>

#include <cstring>

#include "bake/art/image.h"
#include "bake/files.h"
#include "engine/render/blocks.h"
#include "workspace.h"

namespace topsy::bake {
namespace {

using nlohmann::json;

constexpr Texel kRed{255, 0, 0, 255};
constexpr Texel kBlue{0, 0, 255, 255};

class Art : public Workspace {
protected:
    struct Baked {
        json entry;
        Rect rect;
        Bitmap page;  ///< The largest level.

        /// From the sprite's top left; the gutter is at negative coordinates. A transparent texel's colour shows
        /// nowhere, so it reads as black.
        Texel At(int x, int y) const {
            const Pixel pixel = page.At(rect.x + x, rect.y + y);
            return pixel.a == 0 ? Texel{} : Texel{pixel.r, pixel.g, pixel.b, pixel.a};
        }
    };

    // Needs a finished bake. Every call reads the index and the page from disk again, so nothing
    // is shared between sprites.
    Baked Load(const std::string& name) const {
        const json index = json::parse(ReadFile(options_.out / "art/atlas.json"));
        const json entry = index.at("sprites").at(name);
        const json& rect = entry["rect"];
        const int page = entry["page"];
        const auto book = std::ranges::find_if(index["books"], [&](const json& b) {
            // Page numbers run on from book to book: one with first 1 and pages 1 holds page 1
            // alone.
            return page >= b["first"].get<int>() && page < b["first"].get<int>() + b["pages"].get<int>();
        });
        const PixelSize size{(*book)["side"], (*book)["side"]};
        Bitmap bitmap;
        if ((*book)["storage"] == "texels") {
            const std::string texels = ReadFile(options_.out / fmt::format("art/page{}.texels", page));
            // Each level has a quarter of the texels of the one before, so three take 1 + 1/4 +
            // 1/16 = 21/16 of the largest. At 4 bytes a texel, a side of 1024 gives 5505024 bytes.
            EXPECT_EQ(texels.size(), size.width * size.height * 4 * 21 / 16u) << "three levels";
            bitmap = Bitmap(size);
            std::memcpy(static_cast<void*>(bitmap.pixels.data()), texels.data(), bitmap.pixels.size() * 4);
            // Plain pages store premultiplied colour, while the tests compare with the colours as
            // drawn.
            bitmap.Unpremultiply();
        } else {
            const std::string blocks = ReadFile(options_.out / fmt::format("art/page{}.blocks", page));
            EXPECT_EQ(blocks.size(), Blocks::SizeOf(size, index["levels"]));
            // The largest level comes first, so a prefix of its size is enough to decode it.
            bitmap = Blocks::Decode(std::string_view(blocks).substr(0, Blocks::SizeOf(size)), size);
        }
        EXPECT_EQ(bitmap.size, size);
        return {entry, {rect[0], rect[1], rect[2], rect[3]}, std::move(bitmap)};
    }
};

// The lime rectangle belongs to no sprite but lies beneath them all, so any of it in a sprite or
// its gutter would show that neighbouring ink leaks in.
TEST_F(Art, SpriteIsItsOwnInkAroundItsPivot) {
    constexpr std::string_view kBody = R"svg(
        <defs><rect id="block" x="-10" y="-30" width="15" height="20" fill="currentColor"/></defs>
        <rect x="-999" y="-999" width="2000" height="2000" fill="lime"/>
        <g id="home" transform="translate(300.5, -70)" color="red" data-border="1 2 3 4"><use href="#block"/></g>
        <g id="over" transform="translate(300 -70)" data-scale="1" data-pixels-per-unit="7">
          <path d="M-20-20h40" stroke="#6400ff" opacity=".5"/>
        </g>
        <g id="copy"><use href="#home" x="-300.5" y="70"/></g>)svg";
    Write("art/gui/dock.svg", Svg(kBody, "stroke-width='4' stroke-linecap='square' data-pixels-per-unit='50'"));
    BakeCleanly();

    const Baked home = Load("gui/dock/home");
    // The group's own translation is left out, and y points up in the bounds: the block spans y
    // -30 to -10 in the sheet, so its lower edge is at 10. At two pixels per unit, 15 by 20
    // becomes 30 by 40. The border keeps its first and third numbers and swaps the second and
    // fourth.
    EXPECT_EQ(home.entry, (json{{"page", 0},
                                {"rect", {home.rect.x, home.rect.y, 30, 40}},
                                {"bounds", {-10, 10, 15, 20}},
                                {"pixelsPerUnit", 50},
                                {"margin", 4},
                                {"border", {1, 4, 3, 2}}}));
    EXPECT_EQ(home.rect.x % 4 + home.rect.y % 4, 0);
    // The loops reach 4 pixels past each side, over the whole margin, which has to be clear.
    for (int y = -4; y < 44; ++y) {
        for (int x = -4; x < 34; ++x) {
            ASSERT_EQ(home.At(x, y), (Rect{0, 0, 30, 40}.Contains({x, y, 1, 1}) ? kRed : Texel{})) << x << ' ' << y;
        }
    }

    const Baked over = Load("gui/dock/over");
    // The line runs from -20 to 20, and the sheet's square caps add half the stroke width of 4 at
    // each end: 44 wide, from -22. The scale of 1 keeps that at 44 pixels.
    EXPECT_EQ(over.entry["bounds"], (json{-22, 18, 44, 4}));
    EXPECT_EQ(over.entry["pixelsPerUnit"], 7);
    EXPECT_EQ(over.rect.width, 44);
    // The page keeps colours to within a step of 5:6:5, and alpha as it was.
    EXPECT_NEAR(over.At(0, 0).red, 100, 1);
    // Red was checked with a tolerance above, so it is compared with itself here; the other
    // channels must match exactly.
    EXPECT_EQ(over.At(0, 0), (Texel{over.At(0, 0).red, 0, 255, 128}));

    // The offsets of the use cancel the translation of "home", which still counts when the group
    // is drawn from inside another sprite.
    EXPECT_EQ(Load("gui/dock/copy").entry["bounds"], home.entry["bounds"]);
}

TEST_F(Art, InkBoundsFollowFiltersAndClips) {
    Write("art/a.svg", Svg(R"svg(
        <filter id="shadow" x="-20" y="-20" width="40" height="40">
          <feOffset dx="60"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
        </filter>
        <filter id="flood" x="-10" y="0" width="11" height="1"><feFlood flood-color="red"/></filter>
        <clipPath id="window"><rect width="6" height="6"/></clipPath>
        <g id="shadowed" transform="translate(90 90)" filter="url(#shadow)"><rect width="10" height="10"/></g>
        <g id="flooded"><rect width="10" height="10" filter="url(#flood)"/></g>
        <g id="clipped"><rect width="1100" height="9" clip-path="url(#window)"/></g>)svg"));
    BakeCleanly();
    // Filter regions are fractions of the 10 by 10 shape, so this one spans -200 to 200 and cuts
    // nothing. The copy moved by 60 ends at 70, and the bounds take in both.
    EXPECT_EQ(Load("a/shadowed").entry["bounds"], (json{0, -10, 70, 10}));
    // The flood fills its whole region: from -10 * 10 = -100, and 11 * 10 = 110 wide.
    EXPECT_EQ(Load("a/flooded").entry["bounds"], (json{-100, -10, 110, 10}));
    // Without the clip, 1100 units would be wider than the 1020.5 that FaultsNameTheirLine expects
    // to be refused.
    EXPECT_EQ(Load("a/clipped").entry["bounds"], (json{0, -6, 6, 6}));
}

TEST_F(Art, BoxRepeatsItsEdgesAndTileWrapsRound) {
    Write("art/a.svg", Svg(R"(
        <defs><g id="quarter">
          <rect x="-50" y="-50" width="99" height="99" fill="blue"/>
          <rect x="-2" y="-3" width="2" height="3" fill="red"/>
        </g></defs>
        <g id="box" data-box="-2 -3 7 9"><use href="#quarter"/></g>
        <g id="tile" data-tile="-2 -3 7 9"><use href="#quarter"/></g>)"));
    BakeCleanly();

    const Baked box = Load("a/box");
    const Baked tile = Load("a/tile");
    for (const Baked* sprite : {&box, &tile}) {
        // 7 by 9 units are 14 by 18 pixels at the usual scale; the rect has the next multiples of
        // 4.
        EXPECT_EQ(sprite->entry["rect"], (json{sprite->rect.x, sprite->rect.y, 16, 20}));
        EXPECT_EQ(sprite->entry["bounds"], (json{-2, -6, 7, 9}));
        EXPECT_EQ(sprite->entry["margin"], 0);
        EXPECT_EQ(sprite->At(0, 0), kRed);
        EXPECT_EQ(sprite->At(15, 19), kBlue);
    }
    // The box's gutter continues the nearest edge, so each outer corner has the colour of the
    // corner beside it.
    EXPECT_EQ(box.At(-4, -4), kRed);
    EXPECT_EQ(box.At(19, 23), kBlue);
    // The tile's gutter comes from the opposite side: with a size of 16 by 20, (-4, -4) reads (12,
    // 16), which is blue, and (19, 23) reads (3, 3), which is red.
    EXPECT_EQ(tile.At(-4, -4), kBlue);
    EXPECT_EQ(tile.At(19, 23), kRed);
    // Tiles keep every texel, on small pages of their own.
    EXPECT_THAT(
        json::parse(ReadFile(options_.out / "art/atlas.json"))["books"],
        testing::Contains(json{{"first", tile.entry["page"]}, {"pages", 1}, {"side", 1024}, {"storage", "texels"}}));
}

// The four tiny sprites would fit on one page, so the second book comes from the grouping and not
// from lack of room. The gui and intro sheets get page 0 although a rooms sheet is written first.
TEST_F(Art, ShellAndTitleSheetsHaveABookOfPagesToThemselves) {
    const std::string body = "<g id='a'><rect width='10' height='10'/></g>";
    for (const char* sheet : {"art/rooms/cafe.svg", "art/gui/dock.svg", "art/props/cup.svg", "art/intro/street.svg"}) {
        Write(sheet, Svg(body));
    }
    BakeCleanly();
    const json index = json::parse(ReadFile(options_.out / "art/atlas.json"));
    EXPECT_EQ(index["books"], (json{{{"first", 0}, {"pages", 1}, {"side", 2048}, {"storage", "blocks"}},
                                    {{"first", 1}, {"pages", 1}, {"side", 2048}, {"storage", "blocks"}}}));
    EXPECT_EQ(index["pages"], 2);
    for (const char* name : {"gui/dock/a", "intro/street/a"}) EXPECT_EQ(Load(name).entry["page"], 0) << name;
    for (const char* name : {"rooms/cafe/a", "props/cup/a"}) EXPECT_EQ(Load(name).entry["page"], 1) << name;
}

TEST_F(Art, FaultsNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"<g id='a'/>", "'a' is empty"},
        {"<g id='a' data-box='9 9 4 4'><circle r='2'/></g>", "'a' is empty"},
        {"<g id='a'><circle id='a' r='2'/></g>", "duplicate id 'a'"},
        {"<g id='a'><rect width='1020.5' height='2'/></g>", "'a' is too large"},
        {"<g id='a' data-tile='0 0 1e30 4'/>", "'a' is too large"},
        {"<g id='a'><use href='#b'/></g>", "sprite 'a': '#b'"},
        {"<g id='a'><circle r='2' fill='url(#b)'/></g>", "sprite 'a': '#b'"},
        {"<g id='a' transform='translate(1 2) scale(2)'/>", "translate"},
        {"<g id='a' data-scale='2x'/>", "data-scale"},
        {"<g id='a' data-box='0 0 4'/>", "data-box"},
        {"<g id='a' data-border='3 0 3 0'><circle r='2'/></g>", "data-border"},
        {"<filter><feDropShadow/></filter>", "feDropShadow"},
        {"<g id='a'>", "malformed XML"},
    };
    for (const auto& [body, words] : cases) ExpectRejected("art/bad.svg", Svg(body), 2, words);
}

}  // namespace
}  // namespace topsy::bake
