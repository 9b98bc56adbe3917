/*
 * Renders small scenes and checks single pixels, covering how several cameras share one picture,
 * how a camera's target is read back or shown live, and how PNG data is encoded and decoded. The
 * camera tests build a scene from YAML with Show, change it and take a new picture with Shoot. The
 * PNG test needs no scene.
 */
#include "engine/render/sprite_renderer.h"
#include "support/studio.h"

namespace topsy {
namespace {

using namespace testing;
using Cameras = Studio;

TEST_F(Cameras, DrawInTheirOrderEachItsOwnLayersAndViewport) {
    Show(R"(
- {sprite: test/red, scale: 20}
- name: Strip
  at: [6, -100, -10]
  components: [Camera: {order: 1, size: 1, viewport: [0, 0, 1, 0.3], layers: [14], background: "#0000ff"}]
  children:
    - {name: Guest, sprite: test/square, layer: 14, at: [2, 1], components: [BoxCollider]}
    - {sprite: test/square, at: [-2, 0]}
- name: Fader
  at: [0, 100]
  components: [Camera: {order: 200}]
  children: [{sprite: test/square, at: [-4, 3], scale: 2}]
- name: Gui
  components: [Canvas]
  children:
    - name: Bar
      components: [GuiRect: {anchor: [0, 1], anchorMax: [1, 1], size: [0, 200]}, Image: {color: "#00ff00"}]
)");
    const Camera& strip = The<Camera>("Strip");
    // The strip shows 2 units of height on 90 pixels, 45 to the unit. The point is 2 right of the
    // camera and 1 above it, so x is 200 + 90 and y is 45 + 45, the viewport's top edge.
    EXPECT_THAT(strip.WorldToScreen({8, -99, 0}), IsNear(Vector2(290, 90)));
    EXPECT_THAT(strip.ScreenToWorld({290, 90}), IsNear(Vector3(8, -99, -10)));
    EXPECT_EQ(Physics::Intersect(strip.ScreenToRay({290, 80})).Object(), At("Strip/Guest"));

    // The Guest is cut off at y = 90, where the red behind shows again. The other square is not on
    // layer 14, so (110, 45) keeps the blue background. The Fader's square covers the green bar
    // because its camera draws later.
    const std::pair<Vector2, Pixel> expected[]{
        {{290, 85}, kWhite}, {{290, 95}, kRed}, {{110, 45}, kBlue}, {{10, 295}, kWhite}, {{200, 295}, kGreen}};
    for (const auto& [pixel, color] : expected) EXPECT_EQ(PixelAt(shot_, pixel), color) << PrintToString(pixel);
}

TEST_F(Cameras, ATargetIsReadBackAsAStillPictureOrShownLive) {
    Show(R"(
- name: Lens
  at: [50.5, 0.5, -10]
  components: [RenderTarget: {width: 64, height: 64}, Camera: {size: 0.5, target: .}]
- {name: Model, sprite: test/quarters, at: [50, 0], color: [white, 0.5]}
- {name: Photo, at: [-2, 0], scale: 3, components: [SpriteRenderer]}
- {name: Monitor, at: [2, 0], scale: 3, components: [SpriteRenderer]}
)");
    RenderTarget& lens = The<RenderTarget>("Lens");
    const Bitmap still = lens.Read();
    // Rows count from the top. The colour comes back at its full 255 beside the halved alpha, not
    // multiplied by it.
    EXPECT_THAT(still.At(10, 10), Looks(Pixel{255, 0, 0, 128}));
    EXPECT_THAT(still.At(10, 50), Looks(Pixel{0, 0, 255, 128}));
    EXPECT_EQ(still.At(50, 50).a, 0);
    EXPECT_EQ(Graphics::DrawUnseen(), 0);

    The<SpriteRenderer>("Photo").sprite = Sprite::FromBitmap(still);
    The<SpriteRenderer>("Monitor").sprite = lens.Picture();
    // Made opaque after the reading: the Photo still shows the half-transparent red, 128 over
    // black, while the Monitor follows the change.
    The<SpriteRenderer>("Model").color = Color::White();
    Shoot();
    EXPECT_THAT(Seen(-2.5f, 0.5f), Looks(Pixel{128, 0, 0, 255}));
    EXPECT_THAT((std::array{Seen(1.5f, 0.5f), Seen(1.5f, -0.5f)}), ElementsAre(kRed, kBlue));

    // A weak pointer, so that the test itself does not keep the texture alive.
    const std::weak_ptr<const Texture> texture = The<SpriteRenderer>("Photo").sprite->texture;
    Destroy(At("Photo"));
    Shoot();
    EXPECT_TRUE(texture.expired());
}

TEST(Png, RoundTripsAndRefusesWhatIsDamagedOrAbsurd) {
    Bitmap picture({3, 2}, kRed);
    // Colour values under an alpha of 4 must survive exactly, which multiplying by alpha and back
    // would spoil.
    picture.At(2, 1) = {1, 2, 3, 4};
    const std::string png = picture.EncodePng();
    EXPECT_EQ(Bitmap::DecodePng(png).value().pixels, picture.pixels);

    const std::string otherFormat = "P5 1 1 255 x";
    const std::string tooWide = Bitmap({Bitmap::kLargestSide + 1, 1}).EncodePng();
    // In a PNG, bytes 16 to 23 hold the width and height, so this header claims 2147483647 pixels
    // each way.
    const std::string claimsBillions = std::string(png).replace(16, 8, "\x7f\xff\xff\xff\x7f\xff\xff\xff");
    for (const std::string& bytes :
         {std::string(), png.substr(0, png.size() / 2), otherFormat, tooWide, claimsBillions}) {
        EXPECT_FALSE(Bitmap::DecodePng(bytes)) << bytes.size();
    }
}

}  // namespace
}  // namespace topsy
