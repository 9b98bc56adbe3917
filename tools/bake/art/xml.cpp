/*
 * Wraps libxml2's tree in elements that read, change and print its nodes. A document parses the
 * text, reports the first fault with its line, and owns the tree. Elements merely point into that
 * tree, so they must not outlive the document, whereas the strings made by `Attribute`,
 * `Attributes` and `Markup` are copies.
 */
#include "bake/art/xml.h"

#include <libxml/parser.h>

#include <mutex>

#include "bake/error.h"
#include "bake/text.h"

namespace topsy::bake {
namespace {

struct Fault {
    int line = 0;
    std::string message;
};

// Null becomes an empty view. The view borrows the text and lasts no longer than it.
std::string_view View(const xmlChar* text) {
    return text ? reinterpret_cast<const char*>(text) : "";
}

const xmlChar* Xml(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

/// Takes over a string that the library allocated.
std::string Adopt(xmlChar* text) {
    const std::unique_ptr<xmlChar, xmlFreeFunc> owner(text, xmlFree);
    return std::string(View(text));
}

/// The parser goes on after a fault, but what it reports from then on only misleads.
void KeepFirstFault(void* parser, xmlError* error) {
    // `_private` carries the address of the constructor's local `fault`, set before parsing
    // starts.
    auto& fault = *static_cast<std::optional<Fault>*>(static_cast<xmlParserCtxt*>(parser)->_private);
    if (fault || error->level < XML_ERR_ERROR) return;
    // The library ends its messages with a line break, so only the first line is kept.
    fault = Fault{error->line, std::string(Split(error->message, "\n").front())};
}

}  // namespace

std::string_view XmlElement::Name() const {
    return View(node_->name);
}

std::string_view XmlElement::Namespace() const {
    return View(node_->ns ? node_->ns->href : nullptr);
}

int XmlElement::Line() const {
    return static_cast<int>(xmlGetLineNo(node_));
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> children;
    // Skips the text and comments between elements.
    for (xmlNode* child = xmlFirstElementChild(node_); child; child = xmlNextElementSibling(child)) {
        children.emplace_back(child);
    }
    return children;
}

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const {
    std::vector<std::pair<std::string, std::string>> attributes;
    // Names come without their prefix, so `xlink:href` is listed as `href`.
    for (const xmlAttr* attribute = node_->properties; attribute; attribute = attribute->next) {
        attributes.emplace_back(View(attribute->name), Adopt(xmlNodeListGetString(node_->doc, attribute->children, 1)));
    }
    return attributes;
}

std::optional<std::string> XmlElement::Attribute(const char* name) const {
    // Finds only attributes without a namespace. An empty value is still a value; null means that
    // there is none.
    xmlChar* const value = xmlGetNoNsProp(node_, Xml(name));
    return value ? std::optional(Adopt(value)) : std::nullopt;
}

// Adds the attribute or replaces its value in the tree itself, so other elements for the same node
// see the change.
void XmlElement::SetAttribute(const char* name, const std::string& value) {
    xmlSetProp(node_, Xml(name), Xml(value.c_str()));
}

void XmlElement::RemoveAttribute(const char* name) {
    xmlUnsetProp(node_, Xml(name));
}

std::string XmlElement::Markup() const {
    const Owned<xmlBuffer, xmlBufferFree> buffer(xmlBufferCreate());
    // The last 0 turns off formatting, so no white space is added to the content.
    xmlNodeDump(buffer.get(), node_->doc, node_, 0, 0);
    return std::string(View(xmlBufferContent(buffer.get())));
}

XmlDocument::XmlDocument(const std::filesystem::path& file, std::string_view text) {
    static std::once_flag initialised;
    std::call_once(initialised, xmlInitParser);

    std::optional<Fault> fault;
    const Owned<xmlParserCtxt, xmlFreeParserCtxt> parser(xmlNewParserCtxt());
    parser->_private = &fault;
    parser->sax->serror = KeepFirstFault;
    // Network access is off, and big lines keep line numbers right beyond 65535.
    document_.reset(xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_BIG_LINES));
    // Comes first because it knows the line. It also refuses a document that the parser managed to
    // build in spite of an error.
    if (fault) Fail({file, fault->line}, "malformed XML: {}", fault->message);
    if (!document_) Fail({file}, "malformed XML");
}

}  // namespace topsy::bake
