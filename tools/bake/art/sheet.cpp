/*
 * Reads an SVG sheet into the list of its sprites and a markup string that can be nested in
 * another SVG. Each group with an id directly under the root becomes a drawing, which starts from
 * the root's resolution and adds its own attributes. Meanwhile the whole tree is flattened into
 * one list, so that references and filters can be checked across the sheet. Bad input ends in a
 * rejection that names the file, the line and, inside a sprite, its id.
 */
#include "bake/art/sheet.h"

#include <algorithm>
#include <regex>
#include <set>

#include "bake/art/xml.h"
#include "bake/text.h"

namespace topsy::bake {
namespace {

// Commas count as white space, so "1,2" and "1 2" read the same.
constexpr std::string_view kNumberSeparators = ", \t\r\n";

/// An element with what it takes to blame it.
struct Element {
    XmlElement xml;
    std::filesystem::path file;
    std::string sprite;  ///< The id of the sprite that it is, or is in; empty elsewhere.

    // As it never returns, functions such as `ReadPivot` can end on it without a value.
    [[noreturn]] void Reject(std::string_view reason) const {
        Fail({file, xml.Line()}, "{}{}", sprite.empty() ? "" : fmt::format("sprite '{}': ", sprite), reason);
    }
};

/// Empty unless every word is a number.
std::vector<double> ParseNumbers(std::string_view text) {
    std::vector<double> numbers;
    for (const auto word : Words(text, kNumberSeparators)) {
        const auto number = ParseNumber(word);
        // One bad word empties the whole list, so the callers' checks of the count refuse
        // malformed text too.
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

// A missing attribute is no error and leaves the choice to the caller; one that is present but
// wrong is rejected.
std::optional<double> ReadPositive(const Element& element, const char* name) {
    const auto text = element.xml.Attribute(name);
    if (!text) return std::nullopt;
    const auto numbers = ParseNumbers(*text);
    if (numbers.size() != 1 || numbers[0] <= 0) element.Reject(fmt::format("{} must be a number above 0", name));
    return numbers[0];
}

std::optional<Area> ReadArea(const Element& element, const char* name) {
    const auto text = element.xml.Attribute(name);
    if (!text) return std::nullopt;
    const auto numbers = ParseNumbers(*text);
    // The count is checked first, since the indexing after it relies on four numbers.
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        element.Reject(fmt::format("{} must be \"x y w h\" with w and h above 0", name));
    }
    return Area{numbers[0], numbers[1], numbers[2], numbers[3]};
}

Border ReadBorder(const Element& element) {
    const auto numbers = ParseNumbers(element.xml.Attribute("data-border").value_or("0 0 0 0"));
    // The minimum of an empty list is undefined, so the count has to be checked before it.
    if (numbers.size() != 4 || std::ranges::min(numbers) < 0) {
        element.Reject("data-border must be \"left top right bottom\" with none below 0");
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

// The pivot is where the group's own origin lands on the sheet: "translate(3, 4)" gives (3, 4),
// "translate(3)" gives (3, 0), and no transform gives (0, 0). The pattern must match the whole
// text, so "translate(3) scale(2)" is rejected.
Point ReadPivot(const Element& element) {
    static const std::regex kTranslate(R"(\s*translate\s*\(([^()]*)\)\s*)");
    const auto transform = element.xml.Attribute("transform");
    if (!transform) return {};
    if (std::smatch match; std::regex_match(*transform, match, kTranslate)) {
        const auto numbers = ParseNumbers(match.str(1));
        if (numbers.size() == 1) return {numbers[0], 0};
        if (numbers.size() == 2) return {numbers[0], numbers[1]};
    }
    element.Reject("the transform must be one translate(x y); put any other on a group inside");
}

/// Applies the attributes that both the root and a sprite may have.
Drawing WithResolution(Drawing drawing, const Element& element) {
    // An absent attribute keeps the value passed in, so a sprite inherits from the root and the
    // root from the defaults of `Drawing`.
    drawing.pixelsPerUnit = ReadPositive(element, "data-pixels-per-unit").value_or(drawing.pixelsPerUnit);
    drawing.scale = ReadPositive(element, "data-scale").value_or(drawing.scale);
    return drawing;
}

Drawing ReadDrawing(const Element& group, const Drawing& defaults) {
    static const std::regex kId(R"([\w.-]+)");
    // The pattern needs at least one character, so an empty id is rejected here as well.
    if (!std::regex_match(group.sprite, kId)) group.Reject("an id is made of letters, digits, '_', '-' and '.'");
    const auto box = ReadArea(group, "data-box");
    const auto tile = ReadArea(group, "data-tile");
    if (box && tile) group.Reject("data-box and data-tile exclude each other");

    Drawing drawing = WithResolution(defaults, group);
    drawing.id = group.sprite;
    drawing.place = {group.file, group.xml.Line()};
    drawing.pivot = ReadPivot(group);
    drawing.border = ReadBorder(group);
    if (box || tile) {
        drawing.framing = box ? Framing::Box : Framing::Tile;
        drawing.frame = box ? *box : *tile;
    }
    return drawing;
}

// Lists an element before its descendants. They inherit its file and sprite, so a fault deep in a
// group is still blamed on that sprite.
void CollectTree(const Element& top, std::vector<Element>& elements) {
    elements.push_back(top);
    for (const XmlElement& child : top.xml.Children()) CollectTree({child, top.file, top.sprite}, elements);
}

/// The renderer skips a reference that it cannot follow, which would leave a hole in a sprite unnoticed.
void CheckReferences(const std::vector<Element>& elements) {
    // Captures the target without its quotes: url('#glow') gives #glow.
    static const std::regex kUrl(R"(url\(\s*['"]?([^'")\s]*))");
    std::set<std::string> targets;
    for (const Element& element : elements) {
        // All ids are gathered before any reference is checked, since one may point to an element
        // further down. They are stored with the '#' that references carry.
        const auto id = element.xml.Attribute("id");
        if (id && !targets.insert('#' + *id).second) element.Reject(fmt::format("duplicate id '{}'", *id));
    }
    for (const Element& element : elements) {
        const auto check = [&](const std::string& target) {
            if (!targets.contains(target)) element.Reject(fmt::format("'{}' is not in this sheet", target));
        };
        for (const auto& [name, value] : element.xml.Attributes()) {
            if (name == "href") {
                // Embedded data needs no target. Another file or address is never among the ids,
                // and so is rejected.
                if (!value.starts_with("data:")) check(value);
            } else if (value.find("url(") != std::string::npos) {
                // One value may hold several references, as a list of filters does.
                for (std::sregex_iterator url(value.begin(), value.end(), kUrl), end; url != end; ++url) {
                    check(url->str(1));
                }
            }
        }
    }
}

/// Browsers show this primitive, but the renderer does not know it and drops whatever is drawn through it.
void CheckFilters(const std::vector<Element>& elements) {
    for (const Element& element : elements) {
        if (element.xml.Name() == "feDropShadow") element.Reject("feDropShadow cannot be baked; blur a shape instead");
    }
}

/// The view box's size stays as the root's own, since lengths in percent refer to it.
std::string NestableMarkup(Element root) {
    // A view box of "0 0 200 100" becomes a width of 200 and a height of 100, and without the box
    // nothing is scaled. Dropping x and y keeps the content from being shifted, and the visible
    // overflow keeps what lies outside that size.
    if (const auto view = ReadArea(root, "viewBox")) {
        root.xml.SetAttribute("width", fmt::format("{}", view->width));
        root.xml.SetAttribute("height", fmt::format("{}", view->height));
    }
    for (const char* name : {"viewBox", "x", "y"}) root.xml.RemoveAttribute(name);
    root.xml.SetAttribute("overflow", "visible");
    return root.xml.Markup();
}

}  // namespace

Sheet ReadSheet(const std::filesystem::path& file, std::string_view text) {
    const XmlDocument document(file, text);
    const Element root{document.Root(), file};
    if (root.xml.Name() != "svg" || root.xml.Namespace() != kSvgNamespace) {
        root.Reject(fmt::format("the root must be <svg xmlns=\"{}\">", kSvgNamespace));
    }

    Sheet sheet;
    const Drawing defaults = WithResolution({}, root);
    // The root goes in alone, as the loop adds its children with their own sprite ids.
    std::vector<Element> elements{root};
    for (const XmlElement& child : root.xml.Children()) {
        // Other children, such as definitions or groups without an id, make no sprite but still
        // take part in the checks.
        const auto sprite = child.Name() == "g" ? child.Attribute("id") : std::nullopt;
        const Element element{child, file, sprite.value_or("")};
        if (sprite) sheet.drawings.push_back(ReadDrawing(element, defaults));
        CollectTree(element, elements);
    }
    // Has to wait for the whole list, because one group may refer to another or to shared
    // definitions. It also ensures that no two sprites share an id.
    CheckReferences(elements);
    CheckFilters(elements);
    sheet.markup = NestableMarkup(root);
    return sheet;
}

}  // namespace topsy::bake
