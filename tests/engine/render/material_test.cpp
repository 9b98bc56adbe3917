/*
 * Checks what materials, meshes, lines, trails and particles look like once drawn. Each test shows
 * a scene from YAML, changes properties or lets frames pass, shoots again and compares a few
 * points or the bounds of the ink with known colours. A change shows only in a picture taken after
 * it, so the order of changes and shots matters.
 */
#include "engine/render/lines.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/scene/instantiate.h"
#include "support/studio.h"

namespace topsy {
namespace {

using namespace testing;

class Materials : public Studio {
protected:
    /// Shows a quad from (-1, -1) to (1, 1).
    Material& ShowQuad(const std::string& material) {
        Show("- {name: Quad, components: [MeshRenderer: {mesh: {quad: [-1, -1, 2, 2]}, material: " + material + "}]}");
        return *The<Renderer>("Quad").OwnMaterial();
    }
};

TEST_F(Materials, AreSharedUntilARendererAsksForItsOwn) {
    Write("materials/paint.yaml", "{_Color: '#ff0000'}");
    Show(R"(
- {name: A, at: [-2, 0], sprite: test/square, set: {SpriteRenderer.material: paint}}
- {name: B, sprite: test/square, set: {SpriteRenderer.material: paint}}
)");
    The<Renderer>("B").OwnMaterial()->SetColor("_Color", {0, 1, 0});
    // The copy takes B's material as it is now, green. Turning B white afterwards must not reach
    // it, and the shared paint turning blue must reach A alone.
    Instantiate(At("B"), {.position = Vector3(2, 0, 0)});
    The<Renderer>("B").OwnMaterial()->color = Color::White();
    Resources::Load<Material>("paint")->color = {0, 0, 1};
    Shoot();
    EXPECT_THAT((std::array{Seen(-2, 0), Seen(0, 0), Seen(2, 0)}), ElementsAre(kBlue, kWhite, kGreen));
    // An unknown property name is refused, so a misspelt one cannot go unnoticed.
    EXPECT_THROW(Material().SetFloat("_Alhpa", 1), std::invalid_argument);
}

TEST_F(Materials, FillUpToTheirLevelAndTiltWithTheObject) {
    Material& liquid = ShowQuad("{_MainTex: test/red, _Alpha: 0}");
    EXPECT_EQ(InkBounds(shot_), Rect());
    liquid.SetFloat("_Alpha", 0.25f);
    Shoot();
    // The quad is 100 pixels high, so a level of 0.25 leaves the lowest 25.
    EXPECT_EQ(InkBounds(shot_), (Rect{150, 100, 100, 25}));
    At("Quad").SetAngles({0, 0, 90});
    Shoot();
    // After a quarter turn to the left the old bottom is the right side, and the filled quarter
    // goes with it.
    EXPECT_EQ(InkBounds(shot_), (Rect{225, 100, 25, 100}));
}

TEST_F(Materials, ScrollTheirPictureRoundWithinTheAtlas) {
    Material& belt = ShowQuad("{_MainTex: test/quarters}");
    // All three offsets must look alike, with left and right halves swapped: half a picture either
    // way is the same shift, and the 1000 whole rounds drop out.
    for (const float offset : {0.5f, -0.5f, 1000.5f}) {
        belt.offset.x = offset;
        Shoot();
        EXPECT_THAT((std::array{Seen(-0.5f, 0.5f), Seen(0.5f, 0.5f), Seen(-0.5f, -0.5f), Seen(0.5f, -0.5f)}),
                    ElementsAre(kGreen, kRed, kBlack, kBlue));
    }
}

TEST_F(Materials, LayTwoSkinTexturesInEitherOrderOverAColour) {
    Material& skin = ShowQuad("{_MainTex: test/upper, _MainTex1: test/lower, _ColorUnder: '#00ff00'}");
    const auto headToFoot = [&] {
        Shoot();
        return std::array{Seen(0, 0.8f), Seen(0, 0), Seen(0, -0.8f)};
    };
    // The two skins overlap in the middle, where the upper one wins until _LowerInFront is set.
    EXPECT_THAT(headToFoot(), ElementsAre(kRed, kRed, kBlue));
    skin.SetFloat("_LowerInFront", 1);
    EXPECT_THAT(headToFoot(), ElementsAre(kRed, kBlue, kBlue));
    skin.SetTexture("_MainTex", nullptr);
    EXPECT_THAT(headToFoot(), ElementsAre(kGreen, kBlue, kBlue));
    EXPECT_EQ(Seen(0.95f, 0.95f), kGreen);

    skin.SetTexture("_MainTex1", nullptr);
    skin.SetTexture("_UnderTex", Resources::Load<Sprite>("test/disc"));
    EXPECT_THAT(headToFoot(), Each(kGreen));
    // With _UnderTex set, the under colour keeps to that picture's shape: the disc covers the
    // middle column but not the corner, which was green before.
    EXPECT_EQ(Seen(0.95f, 0.95f), kBlack);
}

using Shapes = Studio;

TEST_F(Shapes, AMeshBuiltAtRunTimeBlendsItsColoursAndShowsNoInnerEdge) {
    Show("- {name: M, components: [MeshRenderer]}");
    const Color left{1, 1, 1, 0.5f};
    const Color right{1, 0, 0, 0.5f};
    The<MeshRenderer>("M").mesh = std::make_shared<Mesh>(Mesh::Shape{
        .vertices = {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, -1, 0}, {2, 1, 0}, {-2, 1, 0}},
        .triangles = {0, 1, 2, 3, 4, 5},
        .colors = {left, right, right, left, right, left},
    });
    Shoot();
    // Halfway between white and red is (1, 0.5, 0.5); at half alpha over black that gives 128, 64,
    // 64.
    EXPECT_THAT(Seen(0, 0.5f), Looks(Pixel{128, 64, 64, 255}));
    // Red is 1 at every corner, so it should be near 128 throughout. Drawing the shared edge twice
    // would brighten it to about 191.
    EXPECT_EQ(CountPixels(shot_, [](Pixel p) { return p.r > 130; }), 0);
    EXPECT_THROW(Mesh({.vertices = {{0, 0, 0}}, .triangles = {0, 0, 1}}), std::invalid_argument);
}

TEST_F(Shapes, AClosedLineHasWholeCornersAndATrailFadesAway) {
    Show(R"(
- name: Line
  at: [-3, 1]
  components: [LineRenderer: {points: [[0, 0], [1, 0], [1, 1], [0, 1], [0, 0]], startWidth: 0.2, endWidth: 0.2}]
- {name: Comet, at: [0, -1], components: [TrailRenderer: {seconds: 0.21, color: "#ff0000"}]}
)");
    // The first two points lie 0.07 outside a corner in both x and y, beyond the plain strip of
    // either side, so they are white only if the joint is filled. The first is also where the line
    // closes on itself.
    EXPECT_THAT((std::array{Seen(-3.07f, 0.93f), Seen(-1.93f, 2.07f), Seen(-2.5f, 1.5f)}),
                ElementsAre(kWhite, kWhite, kBlack));

    for (int frame = 1; frame <= 15; ++frame) {
        At("Comet").SetPosition({0.2f * static_cast<float>(frame), -1, 0});
        Shoot();
    }
    // The comet has reached x = 3, and a point left 9 frames ago, at 1.2, still shows while one
    // from 11 frames ago, at 0.8, has gone.
    EXPECT_THAT((std::array{Seen(0.8f, -1), Seen(1.2f, -1), Seen(2.9f, -1)}), ElementsAre(kBlack, kRed, kRed));
    Step(15);
    Shoot();
    EXPECT_EQ(Seen(2.9f, -1), kBlack);
}

TEST_F(Shapes, ParticlesFollowTheEmittersTurnAndOutliveTheEmission) {
    Show(R"(
- name: Spout
  rotation: -90
  components:
    - ParticleSystem: {sprites: [test/square], color: "#0000ff", rate: 25, speed: 2, size: 0.2, fade: 0}
- name: Puff
  active: false
  components: [ParticleSystem: {sprites: [test/disc], rate: 0, burst: 12, lifetime: [0.2, 0.3]}]
)");
    ParticleSystem& spout = The<ParticleSystem>("Spout");
    Step(100);
    Shoot();
    // At 25 a second, a steady count of 25 means that each lives about a second; at speed 2 that
    // carries it 2 units, short of the point at 2.3.
    EXPECT_NEAR(spout.Count(), 25, 1);
    EXPECT_THAT((std::array{Seen(1.5f, 0), Seen(0, 1.5f), Seen(2.3f, 0)}), ElementsAre(kBlue, kBlack, kBlack));

    spout.SetEmission(false);
    Step(25);
    Shoot();
    // Nothing new leaves the spout, so the near point empties first while particles already out
    // fly on.
    EXPECT_THAT((std::array{Seen(0.5f, 0), Seen(1.5f, 0)}), ElementsAre(kBlack, kBlue));

    // Two rounds, because the burst has to come again each time the object is switched on.
    for (int round = 0; round < 2; ++round) {
        At("Puff").SetActive(true);
        Step(5);
        EXPECT_EQ(The<ParticleSystem>("Puff").Count(), 12);
        Step(25);
        EXPECT_EQ(The<ParticleSystem>("Puff").Count(), 0);
        At("Puff").SetActive(false);
    }
}

}  // namespace
}  // namespace topsy
