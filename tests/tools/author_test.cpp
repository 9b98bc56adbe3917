/*
 * Runs the authoring commands on small template pieces and checks the YAML, picture or listing
 * they produce. Most tests pass a piece as text to Run, which saves it under one fixed name, has
 * the command work on it and parses the result. Generated parts are found by position: new
 * components follow the piece's own, and new children follow its corners.
 */
#include <yaml-cpp/yaml.h>

#include "author/commands.h"
#include "author/tessellate.h"
#include "engine/storage/files.h"
#include "foundation/foundation_components.h"
#include "foundation/storage/resources_listing.h"
#include "support/picture.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

class AuthorTest : public Stage {
protected:
    AuthorTest() { app_.registerComponents = RegisterFoundationComponents; }

    // Every call overwrites the same template, so a result can be fed back in by dumping it to
    // text. `path` picks an object inside the piece, and empty means its root. No driver is
    // started here.
    YAML::Node Run(Authoring command, std::string_view file, const std::string& path = "") {
        Write("templates/walls/Piece.yaml", file);
        return YAML::Load(Author(app_, options_, command, "walls/Piece", path));
    }
};

TEST(TessellateTest, ConcaveOutlinesAreCoveredExactlyOnce) {
    const std::vector<Vector2> l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    float area = 0;
    // Absolute areas cannot cancel out, so an overlap would push the sum above the L's 2 + 1 = 3,
    // and a gap would leave it below.
    for (const auto& [a, b, c] : Tessellate(l)) area += std::abs(Cross(b - a, c - a)) / 2;
    EXPECT_FLOAT_EQ(area, 3);
    // Two points enclose nothing, which gives no triangles and no error.
    EXPECT_TRUE(Tessellate(std::vector<Vector2>{{0, 0}, {1, 1}}).empty());
}

TEST_F(AuthorTest, AQuadGetsItsCornersAndAFinelyCutMesh) {
    const YAML::Node quad = Run(Authoring::Quad, "{name: Piece, components: [CreateCube]}");
    ASSERT_EQ(quad["children"].size(), 4u);
    EXPECT_EQ(quad["children"][1]["name"].as<std::string>(), "2");
    EXPECT_EQ(quad["children"][1]["at"].as<std::vector<float>>(), (std::vector<float>{2, 0}));
    EXPECT_EQ(quad["components"][0]["CreateCube"]["m_GroundVertexes"].as<std::vector<std::string>>(),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    // The mesh lists three indices for each of its 72 triangles.
    EXPECT_EQ(quad["components"][1]["MeshRenderer"]["mesh"]["triangles"].size(), 72u * 3);
}

TEST_F(AuthorTest, AMirroredQuadIsCutAlongItsOtherDiagonal) {
    for (const bool mirrored : {false, true}) {
        // fmt needs each literal brace doubled, and only the single pair takes the flag.
        const YAML::Node mesh = Run(Authoring::Quad, fmt::format("{{name: Piece, components: [{{CreateCube: "
                                                                 "{{m_MiroredTriangle: {}}}}}]}}",
                                                                 mirrored))["components"][1]["MeshRenderer"]["mesh"];
        // The first triangle's first corner: corner 1 for the diagonal 1-3, corner 4 for the other.
        const std::vector<float> expected = mirrored ? std::vector<float>{0, 0} : std::vector<float>{0, 1};
        EXPECT_EQ(mesh["vertices"][0].as<std::vector<float>>(), expected) << mirrored;
    }
}

TEST_F(AuthorTest, RoundedCornersWriteTheirPointsAndAClosedContour) {
    const YAML::Node piece =
        Run(Authoring::Round,
            "{name: Piece, components: [{PolygonBuilding: {m_GroundVertexes: [a, b, c, d]}}], children: [{name: a}, "
            "{name: b, at: [1, 0]}, {name: c, at: [1, 1]}, {name: d, at: [0, 1]}]}");
    // Three points for each of the four corners.
    EXPECT_EQ(piece["components"][0]["PolygonBuilding"]["m_RoundedGroundVertexes"].size(), 12u);
    // Four corners and twelve rounded points fill the children 0 to 15, so the contour comes next.
    const YAML::Node contour = piece["children"][16];
    EXPECT_EQ(contour["name"].as<std::string>(), "Contour");
    const YAML::Node points = contour["components"][0]["LineRenderer"]["points"];
    // The first point is repeated at the end to close the line: 12 + 1.
    ASSERT_EQ(points.size(), 13u);
    EXPECT_EQ(points[0].as<std::vector<float>>(), points[12].as<std::vector<float>>());
    // The path is relative to the contour, so it goes up to the piece and down to the child "2".
    EXPECT_EQ(contour["components"][1]["LineRendererContours"]["m_Vertices"][0].as<std::string>(), "../2");

    // Drawn again on its own, the contour still finds its points beside it.
    const YAML::Node again = Run(Authoring::Contour, YAML::Dump(piece), "Contour")["children"][16];
    EXPECT_EQ(again["components"][1]["LineRendererContours"]["m_Vertices"][0].as<std::string>(), "../2");
}

TEST_F(AuthorTest, APolygonMeshSpansItsUvsAndRoundingThemNeedsFourCorners) {
    const std::string square =
        "{name: Piece, components: [{PolygonBuilding: {m_GroundVertexes: [a, b, c, d]}}], "
        "children: [{name: a}, {name: b, at: [2, 0]}, {name: c, at: [2, 1]}, "
        "{name: d, at: [0, 1]}]}";
    const YAML::Node mesh = Run(Authoring::Polygon, square)["components"][1]["MeshRenderer"]["mesh"];
    // Two triangles with three vertices each; the corners on the shared diagonal are written
    // twice.
    EXPECT_EQ(mesh["vertices"].size(), 6u);
    for (YAML::Node uv : mesh["uvs"]) {
        // The piece is 2 wide and 1 high, yet both axes run from 0 to 1: the coordinates are
        // stretched to its bounds and do not follow its size.
        for (const float f : uv.as<std::vector<float>>()) EXPECT_TRUE(f == 0 || f == 1) << f;
    }
    EXPECT_THAT([&] { Run(Authoring::Quad, square); }, ThrowsMessage<std::exception>(HasSubstr("has no CreateCube")));
}

TEST_F(AuthorTest, DoublingReplacesTheCornersAndThePreviewWritesTheMesh) {
    const YAML::Node doubled = Run(Authoring::Double,
                                   "{name: Piece, components: [TransformPolygonRounderEx], children: [{name: a}, "
                                   "{name: b, at: [1, 0]}, {name: c, at: [1, 1]}]}");
    // Three corners become six children in all, so a, b and c are not kept beside the new ones.
    // The new names count from 0, which makes the last one "5".
    ASSERT_EQ(doubled["children"].size(), 6u);
    EXPECT_EQ(doubled["children"][5]["name"].as<std::string>(), "5");

    const YAML::Node shown = Run(Authoring::Preview,
                                 "{components: [ColorPolygonEx], children: [{name: a}, {name: b, at: "
                                 "[1, 0]}, {name: c, at: [1, 1]}]}",
                                 "");
    EXPECT_EQ(shown["components"][1]["MeshRenderer"]["mesh"]["vertices"].size(), 9u);
    // A path that matches no object raises an error that names it.
    EXPECT_THAT([&] { Run(Authoring::Preview, "{name: P}", "Missing"); },
                ThrowsMessage<std::exception>(HasSubstr("does not write the object 'Missing'")));
}

TEST_F(AuthorTest, TheViewOutlinesColliders) {
    Write("templates/walls/Piece.yaml",
          "{components: [{PolygonCollider: {points: [[-1, -1], [1, -1], [1, 1], [-1, 1]]}}, "
          "{DrawPolyCollider: {m_Color: [0, 0, 1, 1]}}]}");
    options_.size = {200, 200};
    const Bitmap view = DrawAuthoringView(app_, options_, "walls/Piece");
    int blue = 0;
    // The row at half height crosses the square's left and right sides and stays clear of the
    // horizontal ones. The limit on red keeps white or grey pixels from counting as blue.
    for (int x = 0; x < 200; ++x) blue += PixelAt(view, {x, 100}).b > 200 && PixelAt(view, {x, 100}).r < 100;
    EXPECT_GE(blue, 2) << "both upright sides";
}

TEST_F(AuthorTest, AListingNamesEachFileWithItsFolder) {
    Write("listed/a.png", "");
    Write("listed/deep/er/b.png", "");
    Write("listed/other/b.png", "");
    Write("listed/c.txt", "");
    // Of four files, c.txt fails the pattern and the two named b.png yield one entry, the one from
    // "other", which leaves 2. Folders are given relative to the listed one, so a.png has an empty
    // one.
    EXPECT_EQ(WriteResourcesListing(folder_.Path() / "listed", "*.png", folder_.Path(), "Lists", "Pictures.json"), 2u);
    const auto data = ResourcesListingManagerSaveData::Parse(ReadFile(folder_.Path() / "Lists/Pictures.json").value());
    EXPECT_THAT(data.Values, ElementsAre(ResourcesListingManagerSaveEntity{"a.png", ""},
                                         ResourcesListingManagerSaveEntity{"b.png", "other"}));
}

}  // namespace
}  // namespace topsy
