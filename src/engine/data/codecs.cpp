/*
 * Turns parsed YAML values into the engine's field types and writes them back through a
 * FieldWriter. The readers share helpers for lists of numbers, for names that a resource table
 * gives a meaning, and for hex colours. A value that does not fit makes Data::Fail throw, so the
 * lines after a check may rely on it. Writing does not keep the form that was read: a colour given
 * by name comes out as four numbers.
 */
#include "engine/data/codecs.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ranges>

namespace topsy {
namespace {

/// Reads a list of `least` to N numbers over the defaults in `numbers`.
template <std::size_t N>
std::array<float, N> ReadNumbers(const Data& data, std::size_t least, std::array<float, N> numbers = {}) {
    // Must come before the copy below, which would write past the end of the array if the list
    // were longer than N. Positions that a shorter list leaves out keep their defaults.
    if (!data.IsList() || data.Items().size() < least || data.Items().size() > N) {
        data.Fail(fmt::format("expected a list of {}{} numbers", least < N ? fmt::format("{} or ", least) : "", N));
    }
    std::ranges::transform(data.Items(), numbers.begin(), &Data::Float);
    return numbers;
}

void WriteNumbers(std::initializer_list<float> numbers, FieldWriter& writer) {
    writer.BeginList();
    for (const float number : numbers) writer.Real(number);
    writer.End();
}

/// What `name` stands for in one of the content's tables of names.
const Data& LookUp(std::string_view table, const Data& name) {
    const Data* names = Resources::ReadData(table);
    const Data* meaning = names ? names->Find(name.Text()) : nullptr;
    // A missing table and a missing name end alike, and the failure is placed where the name is
    // used, not in the table.
    if (!meaning) name.Fail(fmt::format("'{}' is not in {}", name.Text(), table));
    return *meaning;
}

Color ReadHexColor(const Data& data) {
    const std::string& text = data.Text();
    const bool wellFormed = (text.size() == 7 || text.size() == 9) && text.front() == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) data.Fail("expected a colour such as \"#ff6f61\"");
    // Reads two hex digits: in "#ff6f61" the 6f at 3 is 111, which gives about 0.435. Seven
    // characters leave nothing at 7, so alpha stays 255 and becomes 1.
    const auto channel = [&](std::size_t at) {
        int value = 255;
        if (at < text.size()) std::from_chars(&text[at], &text[at] + 2, value, 16);
        return static_cast<float>(value) / 255;
    };
    return {channel(1), channel(3), channel(5), channel(7)};
}

}  // namespace

int ReadLayer(const Data& data) {
    // Anything numeric is taken as the layer itself, so 1.5 fails as not whole instead of being
    // looked up. The range check below covers numbers from the table too.
    const int layer = data.IsNumber() ? data.Int() : LookUp("layers.yaml", data).Int();
    if (layer < 0 || layer >= kLayerCount) data.Fail(fmt::format("a layer lies from 0 to {}", kLayerCount - 1));
    return layer;
}

Vector3 ReadAngles(const Data& data) {
    if (data.IsScalar()) return {0, 0, data.Float()};
    const auto [x, y, z] = ReadNumbers<3>(data, 3);
    return {x, y, z};
}

Vector3 ReadScale(const Data& data) {
    if (data.IsScalar()) return Vector3(data.Float());
    // [2, 3] gives {2, 3, 1}, where a plain Vector3 field would set z to 0.
    const auto [x, y, z] = ReadNumbers<3>(data, 2, {1, 1, 1});
    return {x, y, z};
}

int detail::ReadEnum(const Data& data, std::span<const std::string_view> names) {
    const auto found = std::ranges::find(names, data.Text());
    // An empty entry in `names` counts as no name, so an empty text must not match it. The
    // position found is cast straight to the enum, so `names` has to follow the order of its
    // values.
    if (found == names.end() || found->empty()) {
        std::vector<std::string_view> members;
        std::ranges::remove_copy(names, std::back_inserter(members), std::string_view());
        data.Fail(fmt::format("'{}' is not one of: {}", data.Text(), fmt::join(members, ", ")));
    }
    return static_cast<int>(found - names.begin());
}

void detail::FailUnknownAsset(const Data& data, const std::type_info& type) {
    data.Fail(fmt::format("unknown {} '{}'", ClassName(type), data.Text()));
}

void Codec<bool>::Read(bool& value, const Data& data, SceneObject*) {
    value = data.Bool();
}

void Codec<bool>::Write(const bool& value, FieldWriter& writer) {
    writer.Bool(value);
}

void Codec<int>::Read(int& value, const Data& data, SceneObject*) {
    value = data.Int();
}

void Codec<int>::Write(const int& value, FieldWriter& writer) {
    writer.Integer(value);
}

void Codec<float>::Read(float& value, const Data& data, SceneObject*) {
    value = data.Float();
}

void Codec<float>::Write(const float& value, FieldWriter& writer) {
    writer.Real(value);
}

void Codec<std::string>::Read(std::string& value, const Data& data, SceneObject*) {
    value = data.Text();
}

void Codec<std::string>::Write(const std::string& value, FieldWriter& writer) {
    writer.Text(value);
}

void Codec<Vector2>::Read(Vector2& value, const Data& data, SceneObject*) {
    const auto [x, y] = ReadNumbers<2>(data, 2);
    value = {x, y};
}

void Codec<Vector2>::Write(const Vector2& value, FieldWriter& writer) {
    WriteNumbers({value.x, value.y}, writer);
}

void Codec<Vector3>::Read(Vector3& value, const Data& data, SceneObject*) {
    const auto [x, y, z] = ReadNumbers<3>(data, 2);
    value = {x, y, z};
}

void Codec<Vector3>::Write(const Vector3& value, FieldWriter& writer) {
    WriteNumbers({value.x, value.y, value.z}, writer);
}

void Codec<Rect>::Read(Rect& value, const Data& data, SceneObject*) {
    const auto [x, y, width, height] = ReadNumbers<4>(data, 4);
    value = {x, y, width, height};
}

void Codec<Rect>::Write(const Rect& value, FieldWriter& writer) {
    WriteNumbers({value.x, value.y, value.width, value.height}, writer);
}

void Codec<Color>::Read(Color& value, const Data& data, SceneObject*) {
    // YAML takes an unquoted # here as the start of a comment, so such a colour arrives as
    // Nothing.
    if (data.IsNothing()) data.Fail("expected a colour; one that begins with # needs quotes");
    if (data.IsScalar()) {
        // A palette entry must itself be a hex colour, as it is not looked up again.
        value = ReadHexColor(data.Text().starts_with('#') ? data : LookUp("palette.yaml", data));
    } else if (data.Items().size() == 2) {
        // The first item may take any form of colour, even another pair. The second replaces its
        // alpha, so ["#ff6f61", 0.5] is that colour at half alpha.
        value = ReadAs<Color>(data.Items()[0]);
        value.a = data.Items()[1].Float();
    } else {
        const auto [r, g, b, a] = ReadNumbers<4>(data, 3, {1, 1, 1, 1});
        value = {r, g, b, a};
    }
}

void Codec<Color>::Write(const Color& value, FieldWriter& writer) {
    WriteNumbers({value.r, value.g, value.b, value.a}, writer);
}

void Codec<LayerMask>::Read(LayerMask& value, const Data& data, SceneObject*) {
    const bool inverted = data.IsMap();
    if (inverted) data.AllowOnly({"except"});
    value = {};
    // A lone layer still has to stand in a list, since Items() fails on a scalar. Inverting waits
    // until all the listed layers are gathered.
    for (const Data& layer : (inverted ? data["except"] : data).Items()) {
        value.bits |= LayerMask::Of(ReadLayer(layer)).bits;
    }
    if (inverted) value.bits = ~value.bits;
}

void Codec<LayerMask>::Write(const LayerMask& value, FieldWriter& writer) {
    writer.Integer(value.bits);
}

}  // namespace topsy
