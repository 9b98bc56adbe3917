/*
 * Turns text from scene and template files into references, message arguments and bindings.
 * ReadReference follows a path from the object that holds the data, then lets the caller's test
 * choose that object or one of its components. A Binding is checked against its receiver's
 * messages when read, and Send later delivers it by name.
 */
#include "engine/scene/reference.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/scene/scene_object.h"

namespace topsy {

detail::Numbered::Numbered(std::string_view text, const Data& where) : name(text.substr(0, text.find('#'))) {
    if (name.size() == text.size()) return;
    // In "Door#2" the name has 4 characters and the digits start at index 5. "Door#", "Door#0" and
    // "Door#2x" all fail.
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data() + name.size() + 1, last, ordinal);
    if (error != std::errc() || end != last || ordinal < 1) where.Fail("expected a number from 1 up after '#'");
}

Referent& detail::ReadReference(const Data& data, SceneObject* from, const std::type_info& type,
                                bool (*accepts)(Referent&)) {
    if (!from) data.Fail("a reference can only stand in a scene or a template");
    auto [path, ordinal] = Numbered(data.Text(), data);
    const Ref<SceneObject> target = from->Find(path);
    if (!target) data.Fail(fmt::format("there is no object at '{}', seen from '{}'", path, from->Path()));
    // The object itself comes first, whatever the ordinal.
    if (accepts(*target)) return *target;
    for (Component& component : target->Components()) {
        // With an ordinal of 2, the first component that fits lowers it to 1, and the second
        // reaches 0 and is returned.
        if (accepts(component) && --ordinal == 0) return component;
    }
    data.Fail(fmt::format("'{}' leads to no {}", data.Text(), ClassName(type)));
}

std::any ReadArgument(const Data& data) {
    const std::string& text = data.Text();
    if (text == "true" || text == "false") return data.Bool();
    if (!data.IsNumber()) return text;
    // So 3 is an int and 3.0 a float. A float parameter takes either, an int parameter just the
    // first.
    return text.find_first_of(".eE") == std::string::npos ? std::any(data.Int()) : std::any(data.Float());
}

// Takes its own list, since a message may change or destroy whatever holds the bindings while they
// are being sent.
void Send(std::vector<Binding> bindings) {
    for (const Binding& binding : bindings) {
        if (binding.to) binding.to->SendMessage(binding.call, binding.with);
    }
}

void Codec<Binding>::Read(Binding& binding, const Data& data, SceneObject* from) {
    data.AllowOnly({"to", "call", "with"});
    // Without a "to" the message goes to the object that holds the data.
    binding = {.to = from, .call = data["call"].Text()};
    if (const Data* to = data.Find("to")) Codec<Ref<SceneObject>>::Read(binding.to, *to, from);
    if (const Data* with = data.Find("with")) binding.with = ReadArgument(*with);

    const auto receives = [&](const Component& component) { return component.Type().messages.Find(binding.call); };
    if (!binding.to || std::ranges::none_of(binding.to->Components(), receives)) {
        data.Fail(fmt::format("the receiver has no message '{}'", binding.call));
    }
}

void Codec<Binding>::Write(const Binding& binding, FieldWriter& writer) {
    writer.BeginRecord();
    writer.Key("to");
    writer.Reference(binding.to.Get());
    writer.Key("call");
    writer.Text(binding.call);
    writer.End();
}

void Codec<Binding>::Remap(Binding& copy, const CopyMap& map) {
    RemapValue(copy.to, map);
}

}  // namespace topsy
