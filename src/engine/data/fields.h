#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace topsy {

class Data;
class SceneObject;

/// Receives the value of a field, for the driver's dump and the hash of a run.
class FieldWriter {
public:
    virtual void Nothing() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Integer(std::int64_t value) = 0;
    virtual void Real(float value) = 0;
    virtual void Text(std::string_view value) = 0;
    /// A scene object or a component; null for an empty reference.
    virtual void Reference(const Referent* target) = 0;
    virtual void BeginList() = 0;
    virtual void BeginRecord() = 0;
    /// Names the next value of a record.
    virtual void Key(std::string_view name) = 0;
    /// Closes the innermost list or record.
    virtual void End() = 0;

protected:
    ~FieldWriter() = default;
};

/// Pairs the objects and components of a tree with those of its copy.
class CopyMap {
public:
    virtual Referent* CopyOf(Referent* original) const = 0;

protected:
    ~CopyMap() = default;
};

/// How a type of field is loaded, copied and shown. A specialisation has:
///
///     static void Read(T& value, const Data& data, SceneObject* from);  // Paths in `data` start at `from`.
///     static void Write(const T& value, FieldWriter& writer);
///     static void Remap(T& copy, const CopyMap& map);                   // Only where a T can hold references.
///
/// codecs.h has those of the common types.
template <class T>
struct Codec;

template <class T>
void RemapValue(T& copy, const CopyMap& map) {
    if constexpr (requires { Codec<T>::Remap(copy, map); }) Codec<T>::Remap(copy, map);
}

/// One declared field of one component or record.
class Field {
public:
    template <class T>
    Field(std::string_view name, T& value) : name_(name), value_(&value), operations_(&kOperations<T>) {}

    std::string_view Name() const { return name_; }
    /// The value, when the field is declared as exactly a `T`; null otherwise.
    template <class T>
    T* As() const {
        return operations_ == &kOperations<T> ? static_cast<T*>(value_) : nullptr;
    }
    void Read(const Data& data, SceneObject* from) const { operations_->read(value_, data, from); }
    void Write(FieldWriter& writer) const { operations_->write(value_, writer); }
    /// `original` is the same field of another instance.
    void CopyFrom(const Field& original) const { operations_->copy(value_, original.value_); }
    void Remap(const CopyMap& map) const { operations_->remap(value_, map); }

private:
    struct Operations {
        void (*read)(void*, const Data&, SceneObject*);
        void (*write)(const void*, FieldWriter&);
        void (*copy)(void*, const void*);
        void (*remap)(void*, const CopyMap&);
    };

    template <class T>
    static constexpr Operations kOperations{
        [](void* value, const Data& data, SceneObject* from) { Codec<T>::Read(*static_cast<T*>(value), data, from); },
        [](const void* value, FieldWriter& writer) { Codec<T>::Write(*static_cast<const T*>(value), writer); },
        [](void* value, const void* original) { *static_cast<T*>(value) = *static_cast<const T*>(original); },
        [](void* value, const CopyMap& map) { RemapValue(*static_cast<T*>(value), map); },
    };

    std::string_view name_;
    void* value_;
    const Operations* operations_;
};

/// The declared fields of one component or record, base class first.
class FieldList {
public:
    /// `names` is the text "a, b, c_" of the values that follow. A private member loses its trailing underscore.
    template <class... Types>
    void Add([[maybe_unused]] std::string_view names, Types&... values) {
        (fields_.emplace_back(TakeName(names), values), ...);
    }

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    /// Null when there is no such field.
    const Field* Find(std::string_view name) const;
    /// Fails at `where`, listing the fields there are, when there is no such field.
    const Field& Require(std::string_view name, const Data& where) const;

    /// Sets the fields that a map names, and leaves the others as they are.
    void Read(const Data& map, SceneObject* from) const;
    void Write(FieldWriter& writer) const;
    void CopyFrom(const FieldList& original) const;
    void Remap(const CopyMap& map) const;

private:
    static std::string_view TakeName(std::string_view& names);

    std::vector<Field> fields_;
};

template <class Record>
FieldList FieldsOf(Record& record) {
    FieldList fields;
    record.DeclareFields(fields);
    return fields;
}

}  // namespace topsy

/// Declares the fields of a plain struct, which can then be the type of a field itself: RECORD(m_Mask, m_Angle)
/// It is a template so that only the few files that load or copy a class compile the code for that.
#define RECORD(...)                                          \
    template <class List>                                    \
    void DeclareFields(List& fields) {                       \
        fields.Add(#__VA_ARGS__ __VA_OPT__(, ) __VA_ARGS__); \
    }
