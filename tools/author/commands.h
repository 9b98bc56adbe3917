#pragma once

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/render/bitmap.h"

namespace topsy {

/// The authoring commands that change a template. Each works on the object at `path` below the template's top.
enum class Authoring {
    Quad,     ///< The mesh between a CreateCube's four corners; the corners too, if it has none.
    Polygon,  ///< The mesh of a PolygonBuilding's corners.
    Round,    ///< A PolygonBuilding's rounded outline and its contour.
    Contour,  ///< The line of a LineRendererContours.
    Double,   ///< Twice the corners of a TransformPolygonRounderEx, along a smooth curve.
    UvRound,  ///< A PolygonBuilding's uvs rounded to whole numbers.
    Preview,  ///< The meshes of the procedural mesh components, as their preview step builds them.
};

/// Runs the command on the template and gives its file with the results written in. Throws when the template or the
/// object lacks what the command needs.
std::string Author(AppSetup app, Options options, Authoring command, const std::string& templateName,
                   const std::string& path);

/// The template as the scene view shows it: with the outlines of its polygon colliders and marks on authoring points.
Bitmap DrawAuthoringView(AppSetup app, Options options, const std::string& templateName);

/// Lists the files below `root` that match `pattern` into `resources`/`savePath`/`fileName`, and gives how many.
std::size_t WriteResourcesListing(const std::filesystem::path& root, const std::string& pattern,
                                  const std::filesystem::path& resources, const std::string& savePath,
                                  const std::string& fileName);

}  // namespace topsy
