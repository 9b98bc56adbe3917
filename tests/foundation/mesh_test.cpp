/*
 * Checks the meshes that components build from the positions of child objects: ribbons along a
 * curve, filled polygons with a fading edge, rounded outlines, and the triangulation beneath them.
 * MeshTest puts the component on an object M with the inputs as its children, and Built reads the
 * result from M's MeshRenderer. Tests then move inputs or change settings, call Step, Preview or a
 * setter, and look again. The triangulator and segment tests at the end work on plain points
 * without a scene.
 */
#include "engine/render/mesh.h"

#include <fmt/core.h>

#include "engine/core/random.h"
#include "foundation/mesh/color_polygon.h"
#include "foundation/mesh/line_on_transforms.h"
#include "foundation/mesh/polygon_rounder.h"
#include "foundation/mesh/triangulator.h"
#include "support/stage.h"

namespace topsy {
namespace {

/// Objects named 0, 1, ... at the points.
std::string Corners(const std::vector<Vector2>& points) {
    // The index becomes both the name and the child order, so the third point is reached as M/2.
    // Doubled braces come out of fmt as single literal ones.
    std::string children;
    for (std::size_t i = 0; i < points.size(); ++i) {
        children += fmt::format("{}{{name: '{}', at: [{}, {}]}}", i ? ", " : "", i, points[i].x, points[i].y);
    }
    return "[" + children + "]";
}

const std::vector<Vector2> kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// A test may call StartWith several times. Each call starts another scene, so read Built and The
// again afterwards instead of keeping references from the scene before.
class MeshTest : public Stage {
protected:
    MeshTest() { Register<LineOnTransformsEx, ColorPolygonEx, TransformPolygonRounderEx>(); }

    void StartWith(std::string_view component, const std::vector<Vector2>& corners) {
        Start(fmt::format("[{{name: M, components: [{}], children: {}}}]", component, Corners(corners)));
    }
    static const Mesh::Shape& Built() { return The<MeshRenderer>("M").mesh->Parts(); }
};

// Ribbons

TEST_F(MeshTest, ARibbonRunsFromTheSecondInputToTheLastButOne) {
    StartWith("LineOnTransformsEx: {m_HermitePointsCount: 10, m_Width: 0.5}", {{-1, 0}, {0, 0}, {4, 0}, {5, 0}});
    const auto& ribbon = The<LineOnTransformsEx>("M");
    // Four inputs leave one span, from the second to the third. Its 10 steps give 11 points with
    // two vertices each, and 10 quads of 6 indices.
    EXPECT_EQ(ribbon.m_ResultHermitePointsPositions.size(), 11u);
    EXPECT_THAT(ribbon.m_ResultHermitePointsPositions.front(), IsNear(Vector3(0, 0, 0)));
    EXPECT_THAT(ribbon.m_ResultHermitePointsPositions.back(), IsNear(Vector3(4, 0, 0)));
    EXPECT_EQ(Built().vertices.size(), 22u);
    EXPECT_EQ(Built().triangles.size(), 60u);
    // Straight: the full width everywhere, the minus edge on the right of the way.
    for (std::size_t k = 0; k < 11; ++k) {
        // The ribbon runs along +x, so its right is -y. The width of 0.5 is laid off to each side,
        // making the ribbon 1 wide in all.
        EXPECT_NEAR(Built().vertices[2 * k].y, -0.5f, 1e-4f);
        EXPECT_NEAR(Built().vertices[2 * k + 1].y, 0.5f, 1e-4f);
    }
    EXPECT_THAT(Built().colors, testing::Each(Color::White()));
}

TEST_F(MeshTest, ARibbonSectionAndItsSubdivisionsAcrossTheWidth) {
    StartWith(
        "LineOnTransformsEx: {m_HermitePointsCount: 10, m_Width: 1, m_WidthSubdivisions: 1, m_SegmentsFrom: 2, "
        "m_SegmentsTo: 5, m_WrapUvs: false, m_FlipY: true}",
        {{-10, 0}, {0, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(The<LineOnTransformsEx>("M").m_SegmentsCount, 3);
    // Segments 2 to 5 have 4 rows. One subdivision makes 3 vertices a row, so 12 in all, and 3
    // segments of 2 strips with 6 indices each make 36.
    ASSERT_EQ(Built().vertices.size(), 12u);
    EXPECT_EQ(Built().triangles.size(), 36u);
    // The span of 10 units has 10 steps, so point k lies at x = k and the section covers x from 2
    // to 5.
    EXPECT_NEAR(Built().vertices[0].x, 2, 1e-3f);
    EXPECT_NEAR(Built().vertices[11].x, 5, 1e-3f);
    for (int j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(Built().uvs[j].y, 1 - 0.5f * static_cast<float>(j));
        EXPECT_NEAR(Built().vertices[j].y, static_cast<float>(j - 1), 1e-4f) << "inner vertices lie evenly";
    }
    // Vertex 9 opens the last row, three steps into the section. Without wrapping, u is a share of
    // the whole count: 3 / 10.
    EXPECT_FLOAT_EQ(Built().uvs[9].x, 0.3f);
}

TEST_F(MeshTest, WrappedUvsFollowTheLengthAndCanCountFromTheEnd) {
    const std::vector<Vector2> even{{-8, 0}, {0, 0}, {8, 0}, {16, 0}};
    StartWith("LineOnTransformsEx: {m_HermitePointsCount: 4, m_UvOffset: [0.25, 0]}", even);
    // Each of the 4 steps is 2 units long and adds 0.2, so u grows by 0.1 a unit and by 0.8 over
    // the length of 8, on top of the offset.
    EXPECT_NEAR(Built().uvs[2].x - Built().uvs[0].x, 0.2f, 1e-4f);
    EXPECT_NEAR(Built().uvs.back().x, 0.25f + 0.8f, 1e-4f);

    StartWith("LineOnTransformsEx: {m_HermitePointsCount: 4, m_UvOffset: [0.25, 0], m_UvLockEnd: true}", even);
    // Locking the end pins the last vertex to the offset itself, and u is counted back from there.
    EXPECT_NEAR(Built().uvs.back().x, 0.25f, 1e-4f);
}

TEST_F(MeshTest, ARibbonNarrowsAtABendButNeverBeyondItsLimit) {
    const std::vector<Vector2> bend{{-1, 0}, {0, 0}, {2, 0}, {2, 2}, {2, 3}};
    // One step per span leaves just the points (0, 0), (2, 0) and (2, 2), so vertices 2 and 3 are
    // the two edges at the corner.
    StartWith("LineOnTransformsEx: {m_HermitePointsCount: 1, m_Width: 1}", bend);
    // At the corner the two segments turn a right angle: the factor is 0.
    EXPECT_NEAR(glm::distance(Built().vertices[2], Built().vertices[3]), 0, 1e-4f);
    StartWith("LineOnTransformsEx: {m_HermitePointsCount: 1, m_Width: 1, m_DeformationLimit: -1}", bend);
    EXPECT_NEAR(glm::distance(Built().vertices[0], Built().vertices[1]), 2, 1e-4f) << "the end keeps its width";
}

TEST_F(MeshTest, ImpossibleRibbonsAreEmpty) {
    // The first entry is a valid setting that fails for having only three inputs. The others get
    // four inputs but have no steps, a section beyond the ten segments, one that starts below
    // zero, or one that ends at 0.
    const std::string_view settings[] = {
        "{m_HermitePointsCount: 10}", "{m_HermitePointsCount: 0}", "{m_HermitePointsCount: 10, m_SegmentsFrom: 12}",
        "{m_HermitePointsCount: 10, m_SegmentsFrom: -3}", "{m_HermitePointsCount: 10, m_SegmentsTo: 0}"};
    for (std::size_t i = 0; i < std::size(settings); ++i) {
        const bool fewInputs = i == 0;
        StartWith(fmt::format("LineOnTransformsEx: {}", settings[i]),
                  fewInputs ? std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}} : kSquare);
        EXPECT_TRUE(Built().vertices.empty()) << settings[i];
        EXPECT_TRUE(Built().triangles.empty()) << settings[i];
    }
    // Coinciding inputs give the curve no direction, and normalising a zero vector would yield
    // NaN, which the exact comparison below would catch. The size is 4 rows of 4 vertices.
    StartWith("LineOnTransformsEx: {m_HermitePointsCount: 3, m_WidthSubdivisions: 2}",
              {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
    ASSERT_EQ(Built().vertices.size(), 16u);
    for (const Vector3 v : Built().vertices) EXPECT_EQ(v, Vector3(1, 1, 0)) << "inputs in one place give no width";
}

TEST_F(MeshTest, ARibbonFollowsMovedInputsOnlyWhenAskedTo) {
    const std::vector<Vector2> line{{-1, 0}, {0, 0}, {4, 0}, {5, 0}};
    // The second round does rebuild automatically, but for colours only, so a moved input must
    // leave the mesh alone.
    for (const bool follows : {true, false}) {
        StartWith(fmt::format("LineOnTransformsEx: {{m_HermitePointsCount: 2, m_AutoRebuilding: [{}]}}",
                              follows ? "InputVertexPositionsUpdate" : "ColorUpdate"),
                  line);
        // M/2 is the third input, where the ribbon ends, so a rebuild shows in its last point and
        // last vertices.
        At("M/2").SetLocalPosition({4, 3, 0});
        Step();
        EXPECT_THAT(The<LineOnTransformsEx>("M").m_ResultHermitePointsPositions.back(),
                    IsNear(follows ? Vector3(4, 3, 0) : Vector3(4, 0, 0)));
        EXPECT_NEAR(Built().vertices.back().y, follows ? 3 : 0.1f, 0.1f) << follows;
    }
}

TEST_F(MeshTest, TheRibbonAlphaGradientFollowsTheVertices) {
    StartWith(
        "LineOnTransformsEx: {m_HermitePointsCount: 2, m_UseAlphaGradient: true, m_AlphaCurve: {0: 0, 1: 1, "
        "ease: Linear}, m_Color: [1, 0, 0, 1]}",
        {{-1, 0}, {0, 0}, {4, 0}, {5, 0}});
    // The curve sets alpha alone: it rises from 0 at the first row to 1 at the last, while red,
    // green and blue stay those of m_Color.
    EXPECT_FLOAT_EQ(Built().colors.front().a, 0);
    EXPECT_FLOAT_EQ(Built().colors.back().a, 1);
    EXPECT_FLOAT_EQ(Built().colors.back().g, 0);
    // No Step follows, so the setter has to bring the mesh up to date itself.
    The<LineOnTransformsEx>("M").SetColor({0, 0, 1, 1});
    EXPECT_FLOAT_EQ(Built().colors.back().b, 1) << "a colour set at run time shows";
}

// Polygons

TEST_F(MeshTest, ASquareIsFilledAndEdgedWithAStripThatFadesOut) {
    StartWith("ColorPolygonEx: {m_CCW: true, m_Width: 0.1, m_Color: [1, 0.5, 0, 1]}", kSquare);
    const Mesh::Shape& shape = Built();
    // Three rings of 4 vertices: 0 to 3 for the fill, 4 to 7 for the strip's inner edge and 8 to
    // 11 for its transparent outer edge. The fill takes 2 triangles, the strip 4 quads. Vertex 9
    // is corner (1, 0) moved outward by 0.1 along both axes.
    ASSERT_EQ(shape.vertices.size(), 12u);
    EXPECT_EQ(shape.triangles.size(), 6u + 24u);
    EXPECT_THAT(shape.vertices[9], IsNear(Vector3(1.1f, -0.1f, 0)));
    EXPECT_THAT(shape.vertices[11], IsNear(Vector3(-0.1f, 1.1f, 0)));
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(shape.colors[i].a, i < 8 ? 1 : 0) << i;
    // Colours pass through packed bytes, so 0.5 comes back as 128 / 255 and not exactly a half.
    EXPECT_NEAR(shape.colors[0].g, 128.0f / 255, 1e-6f);

    StartWith("ColorPolygonEx: {m_CCW: false, m_Width: 0.1}", kSquare);
    // For the same corner order the flag decides the strip's side: corner (1, 0) now moves inward
    // to (0.9, 0.1).
    EXPECT_THAT(Built().vertices[9], IsNear(Vector3(0.9f, 0.1f, 0)));
}

TEST_F(MeshTest, AConcavePolygonIsFilledWithoutItsNotch) {
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    StartWith("ColorPolygonEx", l);
    const Mesh::Shape& shape = Built();
    // The strip comes last with 6 indices for each of the 6 edges. Without those 36, the fill has
    // 12 indices, or 4 triangles.
    const std::vector<int> fill(shape.triangles.begin(), shape.triangles.end() - 36);
    ASSERT_EQ(fill.size(), 12u);
    float area = 0;
    for (std::size_t t = 0; t < fill.size(); t += 3) {
        const Vector2 a(shape.vertices[fill[t]]), b(shape.vertices[fill[t + 1]]), c(shape.vertices[fill[t + 2]]);
        area += std::abs(Cross(b - a, c - a)) / 2;
        EXPECT_FALSE(Segments::PointInTriangle({1.5f, 1.5f}, a, b, c)) << "triangle " << t / 3;
    }
    // The full 2 by 2 square less the 1 by 1 notch leaves 3. The point (1.5, 1.5) tested above is
    // the middle of that notch.
    EXPECT_FLOAT_EQ(area, 3);
}

TEST_F(MeshTest, AGradientRunsBetweenItsEnds) {
    Start(
        "[{name: M, components: [{ColorPolygonEx: {m_UseGradient: true, m_Color: [1, 0, 0, 1], "
        "m_ColorTo: [0, 0, 1, 1], m_From: F, m_To: T}}], children: [{name: F}, {name: T, at: [1, 0]}]}, "
        "{name: P, at: [0, 0], components: []}]");
    // F and T are M's only children, too few for a mesh, so this test asks GetColor directly.
    auto& polygon = The<ColorPolygonEx>("M");
    EXPECT_THAT(polygon.m_ToVector, IsNear(Vector3(1, 0, 0))) << "taken when it wakes";
    // Only the share along the line from F to T counts, so y = 3 has no effect and x = 0.25 mixes
    // a quarter of the second colour. The tolerance covers rounding to bytes. Points beyond either
    // end take that end's colour.
    const Color quarter = ColorConverter::ConvertToColor(polygon.GetColor({0.25f, 3, 0}));
    EXPECT_NEAR(quarter.r, 0.75f, 0.003f);
    EXPECT_NEAR(quarter.b, 0.25f, 0.003f);
    EXPECT_EQ(polygon.GetColor({-2, 0, 0}), 0xffff0000u);
    EXPECT_EQ(polygon.GetColor({5, 0, 0}), 0xff0000ffu);
    // Putting T on F makes the line's length zero, which must not be divided by; Preview reads the
    // moved ends.
    At("M/T").SetLocalPosition({0, 0, 0});
    polygon.Preview();
    EXPECT_EQ(polygon.GetColor({5, 0, 0}), 0xffff0000u) << "equal ends give the first colour";
}

TEST_F(MeshTest, GeneratedUvsAndSpriteImitation) {
    Start(
        "[{name: M, components: [{ColorPolygonEx: {m_GemerateUvs: true, m_UvType: XZ, m_UvScale: [2, 2], "
        "m_UvOffset: [0.5, 0]}}], children: [{name: a, at: [1, 3, 4]}, {name: b, at: [2, 3, 4]}, "
        "{name: c, at: [2, 4, 4]}]}]");
    // XZ takes x and z and ignores y: 1 * 2 + 0.5 = 2.5 and 4 * 2 + 0 = 8.
    EXPECT_THAT(Built().uvs[0], IsNear(Vector2(2.5f, 8)));
    StartWith("ColorPolygonEx: {m_GemerateUvs: true, m_UseSpriteImitation: true}", kSquare);
    EXPECT_THAT(Built().uvs, testing::Each(Vector2(0.5f)));
}

TEST_F(MeshTest, ColoursFollowAtRunTimeOnlyWhenAskedTo) {
    for (const bool follows : {true, false}) {
        StartWith(fmt::format("ColorPolygonEx: {{m_AutoRebuilding: [{}]}}", follows ? "ColorUpdate" : "NoAuto"),
                  kSquare);
        // Writing the field tells the component nothing, so only a rebuild that watches colours
        // can pick it up.
        The<ColorPolygonEx>("M").m_Color = Color::Black();
        Step();
        EXPECT_EQ(Built().colors[0], follows ? Color::Black() : Color::White()) << follows;
    }
    // The last round left automatic rebuilding off, and no Step follows, so SetColors must update
    // the mesh itself.
    The<ColorPolygonEx>("M").SetColors(Color::Black(), Color::Black());
    EXPECT_EQ(Built().colors[0], Color::Black());
}

TEST_F(MeshTest, TooFewCornersGiveAnEmptyMeshAndACornerBackOnItsEdgeNoNaN) {
    StartWith("ColorPolygonEx", {{0, 0}, {1, 0}});
    EXPECT_TRUE(Built().vertices.empty());
    // The outline doubles back on itself at (2, 0) and ends with two equal corners. Both leave an
    // edge direction or corner offset undefined, where a careless division gives NaN. The sum x +
    // y is finite only if both parts are.
    StartWith("ColorPolygonEx", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 1}});
    for (const Vector3 v : Built().vertices) EXPECT_TRUE(std::isfinite(v.x + v.y)) << v.x << ", " << v.y;
}

TEST_F(MeshTest, ThePreviewNoticesNewInputsAndSmallMoves) {
    StartWith("ColorPolygonEx", {{0, 0}, {1, 0}, {1, 1}});
    auto& polygon = The<ColorPolygonEx>("M");
    polygon.Preview();
    SceneObject::Create("3", At("M"))->SetLocalPosition({0, 1, 0});
    polygon.Preview();
    // The added child is a fourth corner, and 3 rings of 4 make 12; with three corners there were
    // 9.
    EXPECT_EQ(Built().vertices.size(), 12u);

    // A shift of 5e-6 is treated as no move, while one of 0.001 counts, so the threshold lies
    // between them.
    At("M/3").SetLocalPosition({0, 1 + 5e-6f, 0});
    EXPECT_FALSE(polygon.PrepareInputChangedPositions(false));
    At("M/3").SetLocalPosition({0, 1.001f, 0});
    EXPECT_TRUE(polygon.PrepareInputChangedPositions(false));
}

TEST_F(MeshTest, DestroyingTheComponentTakesItsMeshAndMaterial) {
    StartWith("ColorPolygonEx: {m_Material: {_Color: [1, 1, 1, 0.5]}}", kSquare);
    // The MeshRenderer outlives the component, which is why it can still be asked here and must
    // have been left without mesh and material.
    DestroyNow(Ref<Component>(&The<ColorPolygonEx>("M")));
    EXPECT_FALSE(The<MeshRenderer>("M").mesh);
    EXPECT_FALSE(The<MeshRenderer>("M").SharedMaterial());
}

TEST_F(MeshTest, RoundingDoublesTheCornersAlongASmoothCurve) {
    StartWith("TransformPolygonRounderEx", kSquare);
    The<TransformPolygonRounderEx>("M").Round();
    // Old corner k moves to index 2k with a new one after it, and the children are named anew by
    // position. M/2 is therefore the old corner (1, 0), and M/1 lies on the curve between (0, 0)
    // and (1, 0).
    ASSERT_EQ(At("M").ChildCount(), 8);
    EXPECT_EQ(At("M").Child(3)->name, "3");
    EXPECT_THAT(At("M/2").LocalPosition(), IsNear(Vector3(1, 0, 0)));
    const Vector3 between = At("M/1").LocalPosition();
    EXPECT_GT(between.x, 0.3f);
    EXPECT_LT(between.x, 0.7f);
    EXPECT_LT(between.y, -0.05f) << "bulges outward";
}

TEST(TriangulatorTest, ASimplePolygonOfNCornersGivesNMinusTwoTriangles) {
    std::vector<Vector3> star;
    // The radius alternates between 2.5 and 1, so every other corner is concave. Reversing the
    // list then shows that either winding works.
    for (int i = 0; i < 40; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / 40;
        const float radius = i % 2 ? 1 : 2.5f;
        star.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0);
    }
    EXPECT_EQ(PolygonTriangulator2D(star).Triangulate().size(), 38u * 3);
    std::ranges::reverse(star);
    EXPECT_EQ(PolygonTriangulator2D(star).Triangulate().size(), 38u * 3);
    EXPECT_TRUE(PolygonTriangulator2D(std::vector<Vector3>(2)).Triangulate().empty());
}

TEST(TriangulatorTest, TheTrianglesCoverExactlyTheAreaOfRandomSimplePolygons) {
    // The fixed seed makes the same polygons on each run, so the number in a failure message leads
    // back to one case.
    RandomStream random(11);
    for (int polygon = 0; polygon < 200; ++polygon) {
        // Corners at rising angles round the origin, none more than half a turn from the next, at random distances,
        // make a simple polygon, often concave.
        const int corners = random.Range(3, 30);
        const float step = 6.2831853f / static_cast<float>(corners);
        std::vector<float> angles;
        // A shift of at most 0.4 of a step either way keeps neighbours at least 0.2 of a step
        // apart, so the angles still rise.
        for (int i = 0; i < corners; ++i) angles.push_back((static_cast<float>(i) + random.Range(-0.4f, 0.4f)) * step);
        std::vector<Vector3> points;
        for (const float angle : angles) {
            const float radius = random.Range(0.3f, 3.0f);
            points.emplace_back(radius * std::cos(angle), radius * std::sin(angle), 0);
        }
        // This sum is twice the signed area, negative for a clockwise outline; hence the absolute
        // value and the half below.
        double shoelace = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vector3 a = points[i], b = points[(i + 1) % points.size()];
            shoelace += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        const std::vector<int> triangles = PolygonTriangulator2D(points).Triangulate();
        double covered = 0;
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
            const Vector3 a = points[triangles[t]], b = points[triangles[t + 1]], c = points[triangles[t + 2]];
            covered += std::abs(Cross(Vector2(b - a), Vector2(c - a))) / 2.0;
        }
        // An overlap would push the sum above the outline's area and a gap would pull it below.
        // The tolerance grows with the area, as float error does.
        EXPECT_NEAR(covered, std::abs(shoelace) / 2, 1e-3 * (1 + std::abs(shoelace))) << "polygon " << polygon;
    }
}

TEST(SegmentsTest, NearestPointsAndCrossings) {
    // The point lies past the segment's end. The nearest point is held at (2, 0), giving a
    // distance of sqrt(1 + 16), while along is not clamped: 3 / 2 = 1.5.
    const auto nearest = Segments::PointDistanceToSegment({0, 0}, {2, 0}, {3, 4});
    EXPECT_THAT(nearest.point, IsNear(Vector2(2, 0)));
    EXPECT_FLOAT_EQ(nearest.distance, std::sqrt(17.0f));
    EXPECT_FLOAT_EQ(nearest.along, 1.5f);
    // A segment of zero length is treated as a point, and the result is the squared distance: 2 *
    // 2 = 4.
    EXPECT_FLOAT_EQ(Segments::PointDistanceToSegmentSqr({1, 1}, {1, 1}, {1, 3}).distance, 4);
    EXPECT_THAT(*Segments::SegmentToSegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}), IsNear(Vector2(1, 1)));
    // Extended, these lines would meet at (1.5, 1.5), beyond the end of both segments, so there is
    // no crossing.
    EXPECT_FALSE(Segments::SegmentToSegmentIntersection({0, 0}, {1, 1}, {3, 0}, {2, 1}));
    EXPECT_TRUE(Segments::PointInTriangle({1, 0}, {0, 0}, {2, 0}, {0, 2})) << "on an edge";
}

}  // namespace
}  // namespace topsy
