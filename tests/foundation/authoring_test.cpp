/*
 * Exercises the components that build shapes from corner objects, and a listing that maps file
 * names to paths. Scenes are given as text with corners as child objects, a test calls the
 * building method itself, and the resulting children, points or mesh are compared with worked
 * positions. The listing is instead read from a JSON file, written before the scene starts.
 */
#include "foundation/authoring/polygon_building.h"
#include "foundation/authoring/quad_builder.h"
#include "foundation/storage/resources_listing.h"
#include "support/stage.h"

namespace topsy {
namespace {

class Pictures final : public ResourcesListingManagerBase<Pictures> {
public:
    Pictures() : ResourcesListingManagerBase("Lists", "Pictures.json") {}
    COMPONENT(Pictures, ResourcesListingManagerBase<Pictures>)
};

class AuthoringTest : public Stage {
protected:
    AuthoringTest() { Register<CreateCube, PolygonBuilding, LineRendererContours, Pictures>(); }
};

TEST_F(AuthoringTest, AQuadMakesItsCornersWhenItStartsWithoutAny) {
    Start(
        "[{name: Q, components: [CreateCube]}, {name: Kept, components: [{CreateCube: {m_GroundVertexes: [c]}}], "
        "children: [{name: c}]}]");
    Step();
    ASSERT_EQ(At("Q").ChildCount(), 4);
    EXPECT_EQ(At("Q").Child(0)->name, "1");
    EXPECT_THAT(At("Q/2").LocalPosition(), IsNear(Vector3(2, 0, 0)));
    EXPECT_THAT(At("Q/3").LocalPosition(), IsNear(Vector3(1, 1, 0)));
    EXPECT_EQ(At("Kept").ChildCount(), 1) << "corners saved with the scene stay";

    auto& quad = The<CreateCube>("Q");
    quad.CreateMesh();
    // Triangles are stored as a flat list of indices, three for each of the 72 triangles.
    EXPECT_EQ(quad.m_MeshRenderer->mesh->Parts().triangles.size(), 72u * 3);
    // The factor is not clamped to the segment: 1.5 times (2, 4, 0) gives (3, 6, 0), beyond the
    // second point.
    EXPECT_THAT(CreateCube::GetPointOnLineWithFactor({0, 0, 0}, {2, 4, 0}, 1.5f), IsNear(Vector3(3, 6, 0)));
}

TEST_F(AuthoringTest, AContourIsClosedAndFlat) {
    Start(
        "[{name: C, at: [1, 1, 5], components: [{LineRendererContours: {m_Vertices: [a, b, c]}}], "
        "children: [{name: a, at: [0, 0, 2]}, {name: b, at: [1, 0]}, {name: c, at: [1, 1]}]}]");
    auto& contour = The<LineRendererContours>("C");
    contour.CreateContours();
    const std::vector<Vector3>& points = contour.m_Contour->points;
    // Three corners make four points, as the first is repeated to close the loop. They are local
    // to C and lose their z: c gives (1, 1, 0), unaffected by C's own place at (1, 1, 5), and a's
    // z of 2 is dropped.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front(), points.back());
    EXPECT_THAT(points[2], IsNear(Vector3(1, 1, 0)));
    for (const Vector3 point : points) EXPECT_EQ(point.z, 0);
    contour.ClearPoints();
    EXPECT_TRUE(contour.m_Contour->points.empty());
}

TEST_F(AuthoringTest, RoundedCornersOfASquare) {
    Start(
        "[{name: P, components: [{PolygonBuilding: {m_GroundVertexes: [a, b, c, d]}}], children: [{name: a}, "
        "{name: b, at: [1, 0]}, {name: c, at: [1, 1]}, {name: d, at: [0, 1]}]}]");
    auto& polygon = The<PolygonBuilding>("P");
    polygon.CreateRoundCorners();
    // Each of the 4 corners becomes 3 points. The list opens with the middle point of a's corner
    // and ends with the one on the edge towards d; the contour has a 13th point, which closes it.
    ASSERT_EQ(polygon.m_RoundedGroundVertexes.size(), 12u);
    EXPECT_THAT(polygon.m_RoundedGroundVertexes.front()->LocalPosition(), IsNear(Vector3(0.03f, 0.03f, 0)));
    EXPECT_THAT(polygon.m_RoundedGroundVertexes.back()->LocalPosition(), IsNear(Vector3(0, 0.1f, 0)));
    EXPECT_EQ(The<LineRenderer>("P/Contour").points.size(), 13u);
    EXPECT_THAT(At("P/Contour").LocalPosition(), IsNear(Vector3(0, 0, 0.1f)));

    polygon.Reset();
    EXPECT_TRUE(polygon.m_GroundVertexes.empty());
    EXPECT_FALSE(At("P").Find("a"));
    EXPECT_FALSE(At("P").GetComponent<MeshRenderer>());
}

TEST_F(AuthoringTest, AListingAnswersWhereAFileLies) {
    Write("Lists/Pictures.json", R"({"Values": [{"Name": "a.png", "Path": ""}, {"Name": "b.png", "Path": "x"},
                                                {"Name": "b.png", "Path": "y/z"}]})");
    Start("[{name: L, components: [Pictures]}]");
    // When a name is listed twice, the later entry wins.
    EXPECT_EQ(Pictures::Instance->GetPath("b.png"), "y/z");
    EXPECT_EQ(Pictures::Instance->GetPath("a.png"), "");
    EXPECT_EQ(Pictures::Instance->GetPath("c.png"), "");
}

}  // namespace
}  // namespace topsy
