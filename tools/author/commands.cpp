/*
 * Runs authoring operations on a template and returns the changed YAML, draws a template with its
 * corners and outlines marked, and writes a listing of resources. An operation works on two things
 * side by side: the object built from the template, which does the geometry, and the YAML node of
 * the same object, which receives the results. The template is built under an inactive parent so
 * that its components don't wake. Errors are thrown, and the changed text is handed back only
 * after the run has been checked for faults.
 */
#include "author/commands.h"

#include <fmt/core.h>

#include "author/template_file.h"
#include "author/tessellate.h"
#include "drive/driver.h"
#include "engine/physics/collider.h"
#include "engine/render/lines.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/resources.h"
#include "foundation/authoring/polygon_building.h"
#include "foundation/authoring/quad_builder.h"
#include "foundation/mesh/graphic_object.h"
#include "foundation/mesh/polygon_rounder.h"
#include "foundation/storage/resources_listing.h"
#include "view/contact_sheet.h"

namespace topsy {
namespace {

constexpr float kOutlineWidth = 0.025f;
constexpr float kIconRadius = 0.07f;
constexpr float kOverlayDepth = -1;

// Turns a missing component into an error that names the object and the class, so the cases of
// Apply can use the result without checking it.
template <class T>
T& Require(SceneObject& object) {
    const Ref<T> found = object.GetComponent<T>();
    if (!found) throw std::invalid_argument(fmt::format("{} has no {}", object.name, T::kClassName));
    return *found;
}

/// The path by which a reference written on `from` finds `to`: up with "../" to the nearest shared ancestor, then
/// down by names.
std::string PathFrom(const SceneObject& from, const SceneObject& to) {
    // Holds `from` itself first, then its ancestors up to the root, so a target below `from` needs
    // no "../" at all.
    std::vector<const SceneObject*> above;
    for (const SceneObject* at = &from; at; at = at->Parent().Get()) above.push_back(at);
    std::vector<std::string> down;
    const SceneObject* meeting = &to;
    // Climbs from the target until it meets that chain, collecting names from the bottom up. From
    // Root/A to Root/B/C it collects C and B and stops at Root.
    for (; meeting && std::ranges::find(above, meeting) == above.end(); meeting = meeting->Parent().Get()) {
        down.push_back(meeting->name);
    }
    std::string path;
    // One step up for each level between `from` and the meeting point: in the example A is one
    // below Root, which gives "../" and then "../B/C". If the two are the same object the path is
    // empty.
    for (const SceneObject* at = &from; at != meeting && at; at = at->Parent().Get()) path += "../";
    // The names were collected from the bottom, so they are read backwards, and the last one gets
    // no slash.
    for (auto name = down.rbegin(); name != down.rend(); ++name) path += *name + (name + 1 == down.rend() ? "" : "/");
    return path;
}

std::vector<std::string> NamesOf(const std::vector<Ref<SceneObject>>& objects, const SceneObject& from) {
    std::vector<std::string> names;
    // Every entry is dereferenced, so the lists passed in may not hold an empty reference.
    for (const Ref<SceneObject>& object : objects) names.push_back(PathFrom(from, *object));
    return names;
}

YAML::Node MeshOf(const MeshRenderer& renderer) {
    // A renderer without a mesh is written as an empty shape instead of failing.
    return Yaml::Of(renderer.mesh ? renderer.mesh->Parts() : Mesh::Shape{});
}

/// Puts the children made since `before` into the file, as points.
void WritePoints(YAML::Node object, const SceneObject& made, int before) {
    // New children are added at the end, so those from the index `before` onward are exactly the
    // ones the operation made. With 0 all children are written.
    for (int i = before; i < made.ChildCount(); ++i) {
        const Ref<SceneObject> child = made.Child(i);
        TemplateFile::AppendChild(object, Yaml::Point(child->name, child->LocalPosition()));
    }
}

void WriteContour(YAML::Node object, const LineRendererContours& contour) {
    const LineRenderer& line = *contour.m_Contour;
    YAML::Node points(YAML::NodeType::Sequence);
    // Flow style keeps the points together in brackets instead of giving each a line of its own.
    points.SetStyle(YAML::EmitterStyle::Flow);
    for (const Vector3 point : line.points) points.push_back(Yaml::Of(point));
    TemplateFile::SetField(object, "LineRenderer", "points", points);
    TemplateFile::SetField(object, "LineRenderer", "startWidth", Yaml::Of(line.startWidth));
    TemplateFile::SetField(object, "LineRenderer", "endWidth", Yaml::Of(line.endWidth));
    // The vertices are references to other objects and are stored as paths relative to the object
    // that carries the contour.
    TemplateFile::SetField(object, "LineRendererContours", "m_Vertices",
                           Yaml::Strings(NamesOf(contour.m_Vertices, contour.Object())));
}

// Each case lets the component work on the built object first and copies the outcome into
// `written` afterwards. Both must stand for the same object, or the results would land in the
// wrong place in the file. If a case throws, the node may already be partly changed, so the caller
// must drop it.
void Apply(Authoring command, SceneObject& made, YAML::Node written) {
    // Counted before the operation runs; afterwards it separates the old children from the new.
    const int children = made.ChildCount();
    switch (command) {
        case Authoring::Quad: {
            auto& quad = Require<CreateCube>(made);
            // Corners that exist already are kept and only the mesh is made anew. An object
            // without any gets four to begin with, a shape 2 wide at the bottom and 1 at the top,
            // to be moved by hand.
            if (quad.m_GroundVertexes.empty()) {
                for (const Vector3 corner : {Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 1, 0), Vector3(0, 1, 0)}) {
                    quad.AddPoint(quad.m_GroundVertexes, corner, LabelIcon::Gray);
                }
                WritePoints(written, made, children);
                TemplateFile::SetField(written, "CreateCube", "m_GroundVertexes",
                                       Yaml::Strings(NamesOf(quad.m_GroundVertexes, made)));
            }
            // The mesh is built from the corners, so it has to come after they have been added.
            quad.CreateMesh();
            TemplateFile::SetField(written, "MeshRenderer", "mesh", MeshOf(*quad.m_MeshRenderer));
            break;
        }
        case Authoring::Polygon: {
            auto& polygon = Require<PolygonBuilding>(made);
            // The triangulation is passed in as a function, so the building component itself
            // doesn't depend on the tool's tessellator.
            polygon.CreateMesh(polygon.m_GroundVertexes, Tessellate);
            TemplateFile::SetField(written, "MeshRenderer", "mesh", MeshOf(*polygon.m_MeshRenderer));
            break;
        }
        case Authoring::Round: {
            auto& polygon = Require<PolygonBuilding>(made);
            // Old references are dropped first, so the list written below names the points of this
            // run only.
            polygon.m_RoundedGroundVertexes.clear();
            polygon.CreateRoundCorners();
            // The rounding adds the points and, as the last child, the holder of the contour,
            // which is left out here. With 4 children before and 17 after, indices 4 to 15 are
            // points and 16 is the holder.
            for (int i = children; i < made.ChildCount() - 1; ++i) {
                const Ref<SceneObject> child = made.Child(i);
                TemplateFile::AppendChild(written, Yaml::Point(child->name, child->LocalPosition()));
            }
            SceneObject& holder = *made.Child(made.ChildCount() - 1);
            YAML::Node contour = Yaml::Point(holder.name, holder.LocalPosition());
            // The holder gets components of its own below, which read better in block style than
            // on a single line.
            contour.SetStyle(YAML::EmitterStyle::Block);
            // The contour node is filled completely before it is appended to the object.
            WriteContour(contour, Require<LineRendererContours>(holder));
            TemplateFile::AppendChild(written, contour);
            TemplateFile::SetField(written, "PolygonBuilding", "m_RoundedGroundVertexes",
                                   Yaml::Strings(NamesOf(polygon.m_RoundedGroundVertexes, made)));
            break;
        }
        case Authoring::Contour: {
            auto& contour = Require<LineRendererContours>(made);
            contour.CreateContours();
            WriteContour(written, contour);
            break;
        }
        case Authoring::Double: {
            Require<TransformPolygonRounderEx>(made).Round();
            // The old corners are taken out of the file because the rounding gives a new set, and
            // writing only additions would leave both.
            const std::vector<std::string> removed = TemplateFile::RemoveChildren(written);
            // Children that come from somewhere other than this file have no entry here to remove.
            // Then the counts differ, and going on would leave the file and the object disagreeing
            // about the corners.
            if (removed.size() != static_cast<std::size_t>(children)) {
                throw std::invalid_argument("the corners must all be written in this file");
            }
            // Starts at 0, since the file has no children of this object left.
            WritePoints(written, made, 0);
            break;
        }
        case Authoring::UvRound: {
            auto& polygon = Require<PolygonBuilding>(made);
            // Comes before the mapping, which works on the polygon's components and its mesh.
            polygon.CheckComponents();
            polygon.CubicUVMapping();
            TemplateFile::SetField(written, "MeshRenderer", "mesh", MeshOf(*polygon.m_MeshRenderer));
            break;
        }
        case Authoring::Preview: {
            auto& mesh = Require<GraphicMeshObjectBase>(made);
            mesh.Preview();
            TemplateFile::SetField(written, "MeshRenderer", "mesh", MeshOf(*mesh.m_MeshRenderer));
            break;
        }
    }
}

/// A run in which the template stands, made but not woken.
class Bench {
public:
    // The parent is switched off before the template is built below it; in the other order the
    // components would wake as soon as they were made. Each step that can fail throws with the
    // template's name, so a finished Bench always has a root and a file.
    Bench(const AppSetup& app, const Options& options, const std::string& templateName) : driver_(app, options) {
        stand_ = SceneObject::Create("Bench");
        stand_->SetActive(false);
        const Asset<Template> from = Resources::Load<Template>(templateName);
        if (!from) throw std::invalid_argument("unknown template " + templateName);
        root_ = Instantiate(from, {.parent = stand_});
        if (!root_) throw std::invalid_argument("the template " + templateName + " cannot be made");
        // The run can know a template by name while no such YAML file can be located; without a
        // file there would be nothing to edit.
        const auto file = Resources::Locate("templates/" + templateName + ".yaml");
        if (!file) throw std::invalid_argument("the template " + templateName + " has no file");
        file_ = *file;
    }

    SceneObject& Root() { return *root_; }
    const std::filesystem::path& File() const { return file_; }
    // Faults during the run are collected by the host rather than thrown. This turns the first of
    // them into an exception, so that a faulty result isn't returned as a good one.
    void CheckFaults() {
        if (!driver_.Host().Faults().empty()) throw std::runtime_error(driver_.Host().Faults().front().text);
    }

private:
    // Declared first, so it is made before the references and destroyed after them; they point
    // into the world that it runs.
    Driver driver_;
    Ref<SceneObject> stand_;
    Ref<SceneObject> root_;
    std::filesystem::path file_;
};

/// Under the subject, so that the picture frames it too.
Ref<SceneObject> Overlay(SceneObject& root, const std::string& name) {
    const Ref<SceneObject> overlay = SceneObject::Create(name, root);
    // Sets the place in the world, not relative to the root, so the depth is the same wherever the
    // subject stands.
    overlay->SetPosition({0, 0, kOverlayDepth});
    return overlay;
}

void DrawOutline(SceneObject& root, const std::vector<Vector2>& outline, Color color) {
    const Ref<LineRenderer> line = Overlay(root, "Outline")->AddComponent<LineRenderer>();
    // The points below are world positions already, and the overlay's own place must not be added
    // to them.
    line->worldSpace = true;
    line->startWidth = line->endWidth = kOutlineWidth;
    line->color = color;
    for (const Vector2 point : outline) line->points.emplace_back(point, kOverlayDepth);
}

/// A round mark, or a diamond one, with a pale middle.
void DrawIcon(SceneObject& root, Vector2 at, const IconManager::Mark& mark) {
    // A mark holds either a label or an icon. Icons with a value of 8 or more are drawn as
    // diamonds, all other marks as circles.
    const bool diamond = std::holds_alternative<Icon>(mark) && static_cast<int>(std::get<Icon>(mark)) >= 8;
    // A circle is approximated by 16 sides; with 4 the same construction gives the diamond,
    // because the first corner points straight up.
    const int sides = diamond ? 4 : 16;
    Mesh::Shape shape;
    const Color color = IconManager::ColorOf(mark);
    const Color middle = Lerp(color, Color::White(), 0.55f);
    // Vertex 0 is the middle and the rim starts at 1. The pale middle fades into the rim because
    // the colours are given per vertex.
    shape.vertices.emplace_back(0, 0, 0);
    shape.colors.push_back(middle);
    for (int i = 0; i < sides; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
        shape.vertices.emplace_back(kIconRadius * std::sin(angle), kIconRadius * std::cos(angle), 0);
        shape.colors.push_back(color);
        // The remainder closes the fan: with 4 sides the last triangle is 0, 4, 1.
        shape.triangles.insert(shape.triangles.end(), {0, 1 + i, 1 + (i + 1) % sides});
    }
    const Ref<SceneObject> icon = Overlay(root, "Icon");
    // Replaces the position that Overlay set, keeping its depth.
    icon->SetPosition({at, kOverlayDepth});
    icon->AddComponent<MeshRenderer>()->mesh = std::make_shared<const Mesh>(std::move(shape));
}

// Works in two passes: the corners are first given marks in IconManager, and only at the end is
// every marked object drawn. Outlines are drawn directly. Setting a mark after the last loop would
// have no effect on the picture.
void Dress(SceneObject& root) {
    for (const Ref<CreateCube> quad : root.GetComponentsInTree<CreateCube>(Include::InactiveToo)) {
        for (const auto& corner : quad->m_GroundVertexes) {
            // Corner lists may contain empty references, which are passed over here and in the
            // loops below.
            if (corner) IconManager::SetIcon(*corner, LabelIcon::Gray);
        }
    }
    for (const Ref<PolygonBuilding> polygon : root.GetComponentsInTree<PolygonBuilding>(Include::InactiveToo)) {
        for (const auto& corner : polygon->m_GroundVertexes) {
            if (corner && polygon->m_EnabledIcons) IconManager::SetIcon(*corner, LabelIcon::Gray);
        }
        for (const auto& point : polygon->m_RoundedGroundVertexes) {
            // Rounded points get a diamond, to tell them from the grey marks of the corners they
            // were made from.
            if (point && polygon->m_EnabledIcons) IconManager::SetIcon(*point, Icon::DiamondTeal);
        }
    }
    for (const Ref<PolygonCollider> collider : root.GetComponentsInTree<PolygonCollider>(Include::InactiveToo)) {
        // A collider with this component is drawn with that component's outline and colour; any
        // other gets its own points in red.
        const Ref<DrawPolyCollider> drawn = collider->Object().GetComponent<DrawPolyCollider>();
        std::vector<Vector2> outline;
        for (const Vector2 point : collider->Points()) {
            outline.push_back(Transform(collider->Object().ToWorld(), point) + collider->Offset());
        }
        // Repeating the first point closes the line. An empty outline is left alone, as it has no
        // first point.
        if (!outline.empty()) outline.push_back(outline.front());
        DrawOutline(root, drawn ? drawn->Outline() : outline, drawn ? drawn->m_Color : Color{1, 0, 0, 1});
    }
    for (const auto& [object, mark] : IconManager::Marked()) DrawIcon(root, Vector2(object->Position()), mark);
}

/// A listing that names its place when asked.
class ToolListing final : public ResourcesListingManagerBase<ToolListing> {
public:
    // The place and the file name start empty and are set through the fields by whoever uses the
    // listing.
    ToolListing() : ResourcesListingManagerBase("", "") {}
    COMPONENT(ToolListing, ResourcesListingManagerBase<ToolListing>)
};

}  // namespace

// Options and setup are taken by value, so the changes made here don't reach the caller. The
// template's file isn't written; the caller gets the new text and decides what to do with it.
std::string Author(AppSetup app, Options options, Authoring command, const std::string& templateName,
                   const std::string& path) {
    // Without a first scene the run holds nothing but the template.
    app.firstScene.clear();
    Bench bench(app, options, templateName);
    TemplateFile file(bench.File());
    // The same path is looked up twice, here in the file and next in the built object, which keeps
    // the two in step.
    YAML::Node written = file.ObjectAt(path);
    const Ref<SceneObject> made =
        path.empty() || path == "." ? Ref<SceneObject>(&bench.Root()) : bench.Root().Find(path);
    if (!made) throw std::invalid_argument("the template has no object " + path);
    Apply(command, *made, written);
    // Must come after the operation and before the text is returned, since a component may have
    // failed without throwing.
    bench.CheckFaults();
    return file.Text();
}

Bitmap DrawAuthoringView(AppSetup app, Options options, const std::string& templateName) {
    Subject subject{.templateName = templateName, .background = "#e8ecef"};
    // The marks are added by this hook on the built template, so the sheet's framing can take them
    // in.
    subject.dress = Dress;
    return DrawContactSheet(std::move(app), std::move(options), subject);
}

std::size_t WriteResourcesListing(const std::filesystem::path& root, const std::string& pattern,
                                  const std::filesystem::path& resources, const std::string& savePath,
                                  const std::string& fileName) {
    // Used as a plain object, without a run or a scene around it.
    ToolListing listing;
    // The place and name have to be set before saving. The root is where files are looked for,
    // while the resources folder is what the listing is saved under.
    listing.m_SavePath = savePath;
    listing.m_FileName = fileName;
    listing.BuildList(root, pattern);
    listing.Save(resources);
    // The number of files listed, which is 0 when nothing matched; the listing is saved even then.
    return listing.m_Files.size();
}

}  // namespace topsy
