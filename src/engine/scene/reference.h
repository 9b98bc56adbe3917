#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/codecs.h"

namespace topsy {

namespace detail {

/// "Door#2" is the name "Door" with the ordinal 2; without a number the ordinal is 1.
struct Numbered {
    Numbered(std::string_view text, const Data& where);

    std::string_view name;
    int ordinal = 1;
};

/// The object at the path that `data` gives, or the component of that object which `accepts` passes.
Referent& ReadReference(const Data& data, SceneObject* from, const std::type_info& type, bool (*accepts)(Referent&));

}  // namespace detail

template <class T>
struct Codec<Ref<T>> {
    static void Read(Ref<T>& value, const Data& data, SceneObject* from) {
        const auto accepts = [](Referent& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
        value = data.IsNothing() ? nullptr : static_cast<T*>(&detail::ReadReference(data, from, typeid(T), accepts));
    }
    static void Write(const Ref<T>& value, FieldWriter& writer) { writer.Reference(value.Get()); }
    static void Remap(Ref<T>& copy, const CopyMap& map) { copy = static_cast<T*>(map.CopyOf(copy.Get())); }
};

/// A message's argument as a file gives it: a bool, an int, a float or a std::string, whichever it looks like.
std::any ReadArgument(const Data& data);

/// A message that a file has bound to something, such as a button: {to: ../.., call: OnPlayButton}
struct Binding {
    Ref<SceneObject> to;
    std::string call;
    std::any with;
};

/// Sends the messages in order. Those whose receiver is gone are dropped.
void Send(std::vector<Binding> bindings);

template <>
struct Codec<Binding> {
    static void Read(Binding& binding, const Data& data, SceneObject* from);
    static void Write(const Binding& binding, FieldWriter& writer);
    static void Remap(Binding& copy, const CopyMap& map);
};

}  // namespace topsy
