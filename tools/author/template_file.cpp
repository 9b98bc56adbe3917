/*
 * Loads a template's YAML, finds an object in it by a path of names, edits it and writes the whole
 * tree out again. Nodes are yaml-cpp handles that share their data, so what ObjectAt returns is
 * still part of root_, and the static editing methods change what Text gives later without
 * anything being stored back. The functions in Yaml turn vectors, colours and meshes into nodes
 * for those methods, and pass every float through Number.
 */
#include "author/template_file.h"

#include <fmt/core.h>

#include <cmath>
#include <stdexcept>

namespace topsy {
namespace {

/// The name that an object written in a file ends up with.
std::string NameOf(const YAML::Node& object) {
    // The first of these keys with a scalar value decides, and only the part after its last slash
    // counts: "cafe/Floor" gives "Floor". Without a slash, rfind gives npos, which plus one wraps
    // to 0 and keeps the whole text.
    for (const char* key : {"name", "use", "sprite"}) {
        if (const YAML::Node value = object[key]; value && value.IsScalar()) {
            const std::string text = value.as<std::string>();
            return text.substr(text.rfind('/') + 1);
        }
    }
    return {};
}

/// Numbers as short as they can be written without losing what a float holds.
YAML::Node Number(float value) {
    // Tiny remainders of arithmetic and negative zero become a plain 0, not text such as "1e-07"
    // or "-0".
    if (std::abs(value) < 1e-6f) value = 0;
    return YAML::Node(YAML::Load(fmt::format("{}", value)));
}

YAML::Node FlowList() {
    YAML::Node list(YAML::NodeType::Sequence);
    list.SetStyle(YAML::EmitterStyle::Flow);
    return list;
}

}  // namespace

TemplateFile::TemplateFile(const std::filesystem::path& file) : root_(YAML::LoadFile(file.string())) {
    // An empty file loads as null and a list as a sequence. Both are refused, since the lookups
    // that follow need keys at the top.
    if (!root_.IsMap()) throw std::invalid_argument(file.string() + " does not write one object");
}

YAML::Node TemplateFile::ObjectAt(const std::string& path) {
    YAML::Node at = root_;
    std::size_t begin = 0;
    while (begin < path.size()) {
        // For "A/B" the first round takes "A" and moves begin to 2; the second finds no slash,
        // takes "B" up to the size 3 and moves begin to 4, which ends the loop. An empty path
        // never enters it and gives the root.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty() || name == ".") continue;
        YAML::Node found;
        bool isWritten = false;
        // The search does not stop at a match, so among children of the same name the last one is
        // taken.
        for (YAML::Node child : at["children"]) {
            if (NameOf(child) != name) continue;
            found.reset(child);
            isWritten = true;
        }
        if (!isWritten) throw std::invalid_argument(fmt::format("the file does not write the object '{}'", path));
        // reset points the handle at another node. A plain assignment would write into the node
        // that it stands for, and so overwrite the root.
        at.reset(found);
    }
    return at;
}

void TemplateFile::SetField(YAML::Node object, const std::string& className, const std::string& field,
                            YAML::Node value) {
    if (!object["components"]) object["components"] = YAML::Node(YAML::NodeType::Sequence);
    YAML::Node components = object["components"];
    for (std::size_t i = 0; i < components.size(); ++i) {
        YAML::Node entry = components[i];
        // A component without fields may be written as its bare class name. It has no place for a
        // field, so a map from the class name to its fields takes its position in the list.
        if (entry.IsScalar() && entry.as<std::string>() == className) {
            YAML::Node fields;
            fields[field] = value;
            YAML::Node replaced;
            replaced[className] = fields;
            components[i] = replaced;
            return;
        }
        if (entry.IsMap() && entry[className]) {
            YAML::Node fields = entry[className];
            // A class name with nothing after its colon holds null, so it gets an empty map first,
            // and fields is bound to that.
            if (!fields.IsMap()) {
                entry[className] = YAML::Node(YAML::NodeType::Map);
                fields.reset(entry[className]);
            }
            fields.SetStyle(YAML::EmitterStyle::Block);
            fields[field] = value;
            return;
        }
    }
    YAML::Node fields;
    fields[field] = value;
    YAML::Node added;
    added[className] = fields;
    components.push_back(added);
}

void TemplateFile::AppendChild(YAML::Node object, YAML::Node child) {
    if (!object["children"]) object["children"] = YAML::Node(YAML::NodeType::Sequence);
    object["children"].SetStyle(YAML::EmitterStyle::Block);
    object["children"].push_back(child);
}

std::vector<std::string> TemplateFile::RemoveChildren(YAML::Node object) {
    std::vector<std::string> names;
    // The names are gathered before the key is removed, in file order; a child without a name
    // gives an empty string.
    for (YAML::Node child : object["children"]) names.push_back(NameOf(child));
    object.remove("children");
    return names;
}

std::string TemplateFile::Text() const {
    YAML::Emitter out;
    out << root_;
    return std::string(out.c_str()) + "\n";
}

namespace Yaml {

YAML::Node Of(float number) {
    return Number(number);
}

YAML::Node Of(Vector2 v) {
    YAML::Node list = FlowList();
    list.push_back(Number(v.x));
    list.push_back(Number(v.y));
    return list;
}

YAML::Node Of(Vector3 v) {
    YAML::Node list = Of(Vector2(v));
    // A z of exactly 0 is left out: (1, 2, 0) becomes [1, 2], while (1, 2, 3) becomes [1, 2, 3].
    if (v.z != 0) list.push_back(Number(v.z));
    return list;
}

YAML::Node Of(Color c) {
    YAML::Node list = FlowList();
    for (const float channel : {c.r, c.g, c.b, c.a}) list.push_back(Number(channel));
    return list;
}

YAML::Node Of(const Mesh::Shape& shape) {
    YAML::Node mesh;
    YAML::Node vertices = FlowList();
    for (const Vector3 v : shape.vertices) vertices.push_back(Of(v));
    YAML::Node triangles = FlowList();
    for (const int index : shape.triangles) triangles.push_back(index);
    mesh["vertices"] = vertices;
    mesh["triangles"] = triangles;
    // Uvs and colours are written only if the shape has them, whereas vertices and triangles are
    // written even when empty.
    if (!shape.uvs.empty()) {
        YAML::Node uvs = FlowList();
        for (const Vector2 uv : shape.uvs) uvs.push_back(Of(uv));
        mesh["uvs"] = uvs;
    }
    if (!shape.colors.empty()) {
        YAML::Node colors = FlowList();
        for (const Color c : shape.colors) colors.push_back(Of(c));
        mesh["colors"] = colors;
    }
    return mesh;
}

YAML::Node Strings(const std::vector<std::string>& texts) {
    YAML::Node list = FlowList();
    for (const std::string& text : texts) list.push_back(text);
    return list;
}

YAML::Node Point(const std::string& name, Vector3 at) {
    YAML::Node point;
    point.SetStyle(YAML::EmitterStyle::Flow);
    point["name"] = name;
    point["at"] = Of(at);
    return point;
}

}  // namespace Yaml

}  // namespace topsy
