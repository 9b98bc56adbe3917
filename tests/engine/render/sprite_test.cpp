/*
 * Draws small scenes of sprites, meshes and lines and checks the pixels that come out. A test
 * gives Show a scene in YAML, then asks for single points in world units with Seen or goes through
 * the whole picture in shot_. A test that changes the camera, the window or an object after Show
 * has to call Shoot again, because shot_ holds a picture already taken. The last test works
 * without a scene and hands one draw list to two devices.
 */
#include "engine/render/device.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_renderer.h"
#include "support/studio.h"

namespace topsy {
namespace {

using namespace testing;
using Sprites = Studio;

TEST_F(Sprites, AreDrawnByQueueThenFarToNearThenAsWrittenInOneCall) {
    // Each column tests one rule. At x -3 the green square at z -55 covers the red one at 35, so a
    // smaller z is nearer. At x -1 the depths are equal and the child written last wins. At x 1
    // the nearer square has queue 2002 and is drawn first, so red covers it. At x 3 two sprites
    // lie outside the depths the camera shows and the third is disabled, which leaves black.
    Show(R"(
- {sprite: test/square, color: "#00ff00", at: [-3, 0, -55]}
- {sprite: test/red, at: [-3, 0, 35]}
- {sprite: test/red, at: [-1, 0]}
- {sprite: toys/ball, at: [-1, 0], children: [{sprite: test/square, color: "#0000ff"}]}
- {sprite: test/red, at: [1, 0, 5]}
- {sprite: test/square, at: [1, 0, -5], set: {SpriteRenderer.material: {queue: 2002}}}
- {sprite: test/red, at: [3, 0, -61]}
- {sprite: test/red, at: [3, 0, 41]}
- {sprite: test/red, at: [3, 0], set: {SpriteRenderer.enabled: false}}
- {name: Plain, at: [0, 2], components: [MeshRenderer: {mesh: {quad: [0, 0, 1, 1]}}]}
)");
    EXPECT_THAT((std::array{Seen(-3, 0), Seen(-1, 0), Seen(1, 0), Seen(3, 0), Seen(0.5f, 2.5f)}),
                ElementsAre(kGreen, kBlue, kRed, kBlack, kWhite));
    // The plain mesh has to share the one draw call with the sprites.
    EXPECT_EQ(Graphics::DrawUnseen(), 1);
}

TEST_F(Sprites, BlendByTheirAlpha) {
    Show(R"(
- {sprite: test/red}
- {sprite: test/square, at: [0.5, 0], color: [0, 0, 1, 0.5]}
- {sprite: test/square, at: [-2, 0], color: [7, -1, 0.5, 3]}
)");
    // Half of the blue over red gives 128 of both. Further right the same blue lies on black, and
    // the picture itself stays opaque.
    EXPECT_THAT(Seen(0.25f, 0), Looks(Pixel{128, 0, 128, 255}));
    EXPECT_THAT(Seen(0.75f, 0), Looks(Pixel{0, 0, 128, 255}));
    // Channels are clamped to the range from 0 to 1, so 7 and 3 count as 1 and -1 as 0.
    EXPECT_THAT(Seen(-2, 0), Looks(Pixel{255, 0, 128, 255}));
}

TEST_F(Sprites, FlipTileAndSliceAboutTheirPivot) {
    Show(R"(
- {name: Flipped, sprite: test/quarters, at: [-2, 1], scale: 2, set: {SpriteRenderer.flipX: true}}
- {sprite: test/quarters, at: [0, 1], set: {SpriteRenderer.fit: Tiled, SpriteRenderer.size: [3.4, 1.4]}}
- {sprite: test/frame, at: [0, -2], set: {SpriteRenderer.fit: Sliced, SpriteRenderer.size: [6, 1]}}
)");
    // The pivot is the lower left corner. Unflipped, the sprite would cover x from -2 to 0; turned
    // about x -2 it covers -4 to -2.
    EXPECT_EQ(The<Renderer>("Flipped").Bounds(), (Rect{-4, 1, 2, 2}));
    EXPECT_THAT((std::array{Seen(-3.5f, 2.5f), Seen(-2.5f, 2.5f), Seen(-2.5f, 1.5f)}),
                ElementsAre(kGreen, kRed, kBlue));
    // Tiles of one unit start at the pivot (0, 1) and are cut off at x 3.4 and y 2.4. The point
    // (3.2, 2.2) is thus in the lower left of the fourth tile of the second row, while 3.45 and
    // 2.45 lie just outside.
    EXPECT_THAT(
        (std::array{Seen(2.2f, 1.7f), Seen(2.7f, 1.7f), Seen(3.2f, 2.2f), Seen(3.45f, 2.2f), Seen(3.2f, 2.45f)}),
        ElementsAre(kRed, kGreen, kBlue, kBlack, kBlack));
    // The red border keeps its thickness, between 0.1 and 0.2 units, although the frame is
    // stretched to six units by one.
    EXPECT_THAT((std::array{Seen(-2.9f, -2), Seen(-2.8f, -2), Seen(0, -1.6f), Seen(0, -1.7f), Seen(2.9f, -2)}),
                ElementsAre(kRed, kGreen, kRed, kGreen, kRed));
}

// White on white shows a dark fringe, a seam between tiles or a coloured neighbour from the atlas alike.
TEST_F(Sprites, HaveNoFringeSeamOrBleedAtAnySize) {
    Show(R"(
- {sprite: test/disc, at: [-2.013, 0.007], rotation: 10}
- {sprite: test/square, at: [-0.01, 2.007], rotation: 25}
- {sprite: test/square, at: [2, -1], rotation: 3, set: {SpriteRenderer.fit: Tiled, SpriteRenderer.size: [3.3, 3]}}
)");
    for (const PixelSize size : {PixelSize{64, 48}, {213, 160}, {400, 300}, {1999, 1500}}) {
        driver_->Host().Resize(size);
        Camera::Main()->background = Color::White();
        Shoot();
        EXPECT_EQ(CountPixels(shot_, [](Pixel p) { return std::min({p.r, p.g, p.b}) < 254; }), 0) << size.width;

        Camera::Main()->background = Color::Black();
        Shoot();
        // The scan stays inside the tiled square, so a pixel that is not white can only come from
        // a seam and not from the outer edge.
        for (float x = 0.9f; x < 3.1f; x += 0.004f) ASSERT_EQ(Seen(x, -1), kWhite) << size.width;
    }
}

TEST_F(Sprites, AndEveryOtherShapeHaveSmoothEdges) {
    const std::string shapes[]{
        "{sprite: test/disc, scale: 2}",
        "{sprite: test/square, rotation: 20}",
        "{name: M, components: [MeshRenderer: {mesh: {vertices: [[0, 0], [2, 0.3], [0.7, 2]], triangles: [0, 2, 1]}}]}",
        "{name: L, components: [LineRenderer: {points: [[0, 0], [2, 0.7]], startWidth: 0.4, endWidth: 0.4}]}",
    };
    for (const std::string& shape : shapes) {
        Show("- " + shape);
        // No step from black straight to white, but for a few where an edge runs level or two meet.
        int hard = 0;
        for (int y = 1; y < shot_.size.height; ++y) {
            for (int x = 0; x < shot_.size.width; ++x) hard += std::abs(shot_.At(x, y).r - shot_.At(x, y - 1).r) > 245;
        }
        // Makes sure that the shape was drawn at a useful size before its edges are judged.
        EXPECT_GT(InkBounds(shot_).width, 15) << shape;
        EXPECT_LT(hard, InkBounds(shot_).width / 4) << shape;
    }
}

TEST_F(Sprites, ThatAreTinyDoNotFlickerAsTheyMove) {
    Show("- {name: Dot, sprite: test/disc, scale: 0.2}");
    for (float x = 0; x < 0.02f; x += 0.003f) {
        At("Dot").SetPosition({x, x / 2, 0});
        Shoot();
        float lit = 0;
        for (const Pixel pixel : shot_.pixels) lit += pixel.r / 255.0f;
        // The light adds up to the area of a disc with a radius of 5 pixels, about 78.5, wherever
        // the dot lies between pixel centres.
        EXPECT_NEAR(lit, 3.1416f * 5 * 5, 1.2f) << x;
    }
}

// A driver that cannot read the pages' blocks is given them spelt out, and shows the same.
TEST_F(Sprites, LookTheSameWhereTheDriverCannotReadBlocks) {
    Show("- {sprite: test/disc}");
    DrawList list;
    Painter painter(list);
    painter.BeginView({-1.5f, -1.5f, 3, 3}, {0, 0, 64, 64}, Color::Black());
    float x = -1;
    for (const char* name : {"test/disc", "test/frame", "toys/ball"}) {
        const std::shared_ptr<Sprite> sprite = Sprite::Load(name);
        // Without a texture in blocks both devices would do the same work and the comparison would
        // prove nothing.
        ASSERT_TRUE(sprite && sprite->texture->layout == Texture::Layout::Blocks) << name;
        const Rect bounds = sprite->Bounds();
        painter.Picture({.sprite = sprite.get(), .tint = Color::White()},
                        {x++ - bounds.width / 2, 0, bounds.width, bounds.height});
    }

    std::vector<Bitmap> seen;
    for (const Device::BlockReading reading : {Device::BlockReading::AsTheyAre, Device::BlockReading::SpeltOut}) {
        Device device(reading);
        const auto target = std::make_shared<Texture>(Texture{{64, 64}});
        device.DrawToTexture(list, target, Color::Black());
        seen.push_back(device.Read(target));
    }
    ASSERT_EQ(seen[0].size, seen[1].size);
    int lit = 0;
    for (std::size_t i = 0; i < seen[0].pixels.size(); ++i) {
        const Pixel a = seen[0].pixels[i];
        const Pixel b = seen[1].pixels[i];
        lit += a.r + a.g + a.b > 0;
        // Two steps out of 255 are allowed for rounding. A failure prints the column and the row.
        ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}), 2)
            << i % 64 << ' ' << i / 64;
    }
    // Two black pictures would be equal as well, so enough of them has to be lit.
    EXPECT_GT(lit, 500);
}

}  // namespace
}  // namespace topsy
