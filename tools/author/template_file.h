#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace topsy {

/// A template's file, changed in place where a command's results go. What the file does not write itself, such as the
/// children of a template that it uses, cannot be changed.
class TemplateFile {
public:
    explicit TemplateFile(const std::filesystem::path& file);

    /// The object at a path of names from the top, as this file writes it. Throws std::invalid_argument when the file
    /// does not write it.
    YAML::Node ObjectAt(const std::string& path);

    /// Sets a field of the first component of the class, which is added if there is none.
    static void SetField(YAML::Node object, const std::string& className, const std::string& field, YAML::Node value);
    static void AppendChild(YAML::Node object, YAML::Node child);
    /// Removes the children that the file writes, and gives their names.
    static std::vector<std::string> RemoveChildren(YAML::Node object);

    std::string Text() const;

private:
    YAML::Node root_;
};

namespace Yaml {

YAML::Node Of(float number);
YAML::Node Of(Vector2 v);
YAML::Node Of(Vector3 v);
YAML::Node Of(Color c);
YAML::Node Of(const Mesh::Shape& shape);
YAML::Node Strings(const std::vector<std::string>& texts);
/// {name, at}
YAML::Node Point(const std::string& name, Vector3 at);

}  // namespace Yaml

}  // namespace topsy
