#pragma once

#include <libxml/tree.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/owned.h"

namespace topsy::bake {

/// A view of one element, valid while its document lives.
class XmlElement {
public:
    explicit XmlElement(xmlNode* node) : node_(node) {}

    std::string_view Name() const;
    std::string_view Namespace() const;
    int Line() const;
    std::vector<XmlElement> Children() const;

    /// Names and values. A name has no namespace prefix: `xlink:href` is `href`.
    std::vector<std::pair<std::string, std::string>> Attributes() const;
    std::optional<std::string> Attribute(const char* name) const;
    void SetAttribute(const char* name, const std::string& value);
    void RemoveAttribute(const char* name);

    /// The element and all that is in it, as XML.
    std::string Markup() const;

private:
    xmlNode* node_;
};

class XmlDocument {
public:
    /// Fails at the first fault in `text`, naming `file`.
    XmlDocument(const std::filesystem::path& file, std::string_view text);

    XmlElement Root() const { return XmlElement(xmlDocGetRootElement(document_.get())); }

private:
    Owned<xmlDoc, xmlFreeDoc> document_;
};

}  // namespace topsy::bake
