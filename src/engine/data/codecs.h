#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/names.h"
#include "engine/data/data.h"
#include "engine/data/fields.h"
#include "engine/storage/resources.h"

// How each common type of field is written in a file is told in docs/scenes.md.

namespace topsy {

/// Declares the codec of a type that holds no references. Its two functions are defined in a source file.
#define TOPSY_PLAIN_CODEC(Type)                                             \
    template <>                                                             \
    struct Codec<Type> {                                                    \
        static void Read(Type& value, const Data& data, SceneObject* from); \
        static void Write(const Type& value, FieldWriter& writer);          \
    }

TOPSY_PLAIN_CODEC(bool);
TOPSY_PLAIN_CODEC(int);
TOPSY_PLAIN_CODEC(float);
TOPSY_PLAIN_CODEC(std::string);
TOPSY_PLAIN_CODEC(Vector2);
TOPSY_PLAIN_CODEC(Vector3);
TOPSY_PLAIN_CODEC(Rect);
TOPSY_PLAIN_CODEC(Color);
TOPSY_PLAIN_CODEC(LayerMask);

/// Reads a value that stands outside any scene object, and so can hold no reference.
template <class T>
T ReadAs(const Data& data) {
    T value{};
    Codec<T>::Read(value, data, nullptr);
    return value;
}

/// Reads the member `key` of a map, if it has one.
template <class T>
T ReadOr(const Data& map, std::string_view key, T fallback) {
    const Data* member = map.Find(key);
    return member ? ReadAs<T>(*member) : fallback;
}

/// Loads the asset that the file `folder`/`name`.yaml describes, through `T::Parse`. Null when there is no such file.
template <class T>
std::shared_ptr<T> LoadDescribed(const std::string& folder, const std::string& name) {
    const Data* data = Resources::ReadData(folder + "/" + name + ".yaml");
    if (!data) return nullptr;
    std::shared_ptr<T> asset = T::Parse(*data);
    asset->name = name;
    return asset;
}

/// A layer by its number, or by its name in the resource layers.yaml.
int ReadLayer(const Data& data);
/// One number turns about z; three are Euler angles.
Vector3 ReadAngles(const Data& data);
/// One number for all axes, two with z left at 1, or three.
Vector3 ReadScale(const Data& data);

namespace detail {
int ReadEnum(const Data& data, std::span<const std::string_view> names);
[[noreturn]] void FailUnknownAsset(const Data& data, const std::type_info& type);
}  // namespace detail

template <class Enum>
requires std::is_enum_v<Enum>
struct Codec<Enum> {
    static void Read(Enum& value, const Data& data, SceneObject*) {
        value = static_cast<Enum>(detail::ReadEnum(data, EnumNames<Enum>()));
    }
    static void Write(Enum value, FieldWriter& writer) { writer.Text(EnumName(value)); }
};

/// An asset is given by its name. One that has `T::Parse(data)` may also be written out in place.
template <class T>
struct Codec<std::shared_ptr<T>> {
    using Plain = std::remove_const_t<T>;

    static void Read(std::shared_ptr<T>& value, const Data& data, SceneObject*) {
        value = nullptr;
        if (data.IsNothing()) return;
        if constexpr (requires { Plain::Parse(data); }) {
            if (data.IsMap()) value = Plain::Parse(data);
        }
        if (!value) value = Resources::Load<Plain>(data.Text());
        if (!value) detail::FailUnknownAsset(data, typeid(T));
    }
    static void Write(const std::shared_ptr<T>& value, FieldWriter& writer) {
        value ? writer.Text(value->name) : writer.Nothing();
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static void Read(std::vector<T>& values, const Data& data, SceneObject* from) {
        values.clear();
        for (const Data& item : data.Items()) {
            T value{};
            Codec<T>::Read(value, item, from);
            values.push_back(std::move(value));
        }
    }
    static void Write(const std::vector<T>& values, FieldWriter& writer) {
        writer.BeginList();
        for (const auto& value : values) Codec<T>::Write(value, writer);
        writer.End();
    }
    static void Remap(std::vector<T>& copies, const CopyMap& map) requires(!std::is_arithmetic_v<T>) {
        for (T& copy : copies) RemapValue(copy, map);
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(std::optional<T>& value, const Data& data, SceneObject* from) {
        data.IsNothing() ? value.reset() : Codec<T>::Read(value.emplace(), data, from);
    }
    static void Write(const std::optional<T>& value, FieldWriter& writer) {
        value ? Codec<T>::Write(*value, writer) : writer.Nothing();
    }
    static void Remap(std::optional<T>& copy, const CopyMap& map) {
        if (copy) RemapValue(*copy, map);
    }
};

template <class T>
concept Record = requires(T record, FieldList fields) {
    record.DeclareFields(fields);
};

template <Record T>
struct Codec<T> {
    static void Read(T& value, const Data& data, SceneObject* from) { FieldsOf(value).Read(data, from); }
    static void Write(const T& value, FieldWriter& writer) { FieldsOf(const_cast<T&>(value)).Write(writer); }
    static void Remap(T& copy, const CopyMap& map) { FieldsOf(copy).Remap(map); }
};

}  // namespace topsy
