#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/codecs.h"
#include "engine/scene/component.h"
#include "engine/scene/reference.h"

namespace topsy {

using MessageHandler = std::function<void(Component&, const std::any& argument)>;

/// The member functions of a class that can be called by name.
class MessageList {
public:
    /// A function without a parameter ignores the message's argument.
    template <class Class, class Result>
    void Add(std::string_view name, Result (Class::*method)()) {
        handlers_[name] = [method](Component& to, const std::any&) { (static_cast<Class&>(to).*method)(); };
    }
    template <class Class, class Result, class Parameter>
    void Add(std::string_view name, Result (Class::*method)(Parameter)) {
        handlers_[name] = [method](Component& to, const std::any& argument) {
            (static_cast<Class&>(to).*method)(Unpack<std::remove_cvref_t<Parameter>>(argument));
        };
    }

    /// Null when there is none of that name.
    const MessageHandler* Find(std::string_view name) const;

private:
    template <class T>
    static T Unpack(const std::any& argument) {
        if constexpr (std::same_as<T, float>) {
            if (const int* whole = std::any_cast<int>(&argument)) return static_cast<float>(*whole);
        }
        if (const T* value = std::any_cast<T>(&argument)) return *value;
        ThrowWrongArgument(typeid(T));
    }
    [[noreturn]] static void ThrowWrongArgument(const std::type_info& expected);

    std::map<std::string_view, MessageHandler> handlers_;
};

/// Which of the frequent steps a class overrides. The engine never visits a component for the others.
struct Overrides {
    bool physicsStep = false;
    bool frame = false;
    bool lateFrame = false;
    bool zoneStay = false;
    bool moved = false;
};

/// What the engine knows of a component class.
struct ComponentType {
    std::string_view name;
    const ComponentType* base = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;  ///< Null for a class that is only a base.
    void (*declareFields)(Component&, FieldList&) = nullptr;
    MessageList messages;
    Overrides overrides;
    /// A bit of its own, which a few other classes share, and those of its bases: an object whose components' kinds
    /// lack a class's bit holds none of that class.
    std::uint64_t bit = 0;
    std::uint64_t kinds = 0;

    /// Whether this is the class of that name or derives from it.
    bool Is(std::string_view className) const;
    /// Whether this is that class or derives from it.
    bool Is(const ComponentType& type) const {
        for (const ComponentType* own = this; own; own = own->base) {
            if (own == &type) return true;
        }
        return false;
    }
};

template <class T>
const ComponentType& TypeOf();

namespace detail {

std::uint64_t NextKindBit();

// An override that is private cannot be named here, which fails the test just as a public one does.
#define TOPSY_OVERRIDES(Step)                                                  \
    !requires {                                                                \
        requires std::same_as<decltype(&T::Step), decltype(&Component::Step)>; \
    }

template <class T>
ComponentType DescribeType() {
    static_assert(std::same_as<typename T::Self, T>, "every component class needs its own COMPONENT line");
    ComponentType type{.name = T::kClassName};
    if constexpr (!std::same_as<T, Component>) type.base = &TypeOf<typename T::Base>();
    type.bit = NextKindBit();
    type.kinds = type.bit | (type.base ? type.base->kinds : 0);
    if constexpr (std::default_initializable<T>) {
        type.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    type.declareFields = [](Component& component, FieldList& fields) {
        static_cast<T&>(component).DeclareFields(fields);
    };
    T::DeclareMessages(type.messages);
    type.overrides.physicsStep = TOPSY_OVERRIDES(OnPhysicsStep);
    type.overrides.frame = TOPSY_OVERRIDES(OnFrame);
    type.overrides.lateFrame = TOPSY_OVERRIDES(OnLateFrame);
    type.overrides.zoneStay = TOPSY_OVERRIDES(OnZoneStay);
    type.overrides.moved = TOPSY_OVERRIDES(OnMoved);
    return type;
}

#undef TOPSY_OVERRIDES

}  // namespace detail

namespace detail {

/// Set when the class is first described, which comes before any component of it, or of a class derived from it, is
/// made. Unlike TypeOf, reading it needs no complete class.
template <class T>
inline constinit const ComponentType* describedType = nullptr;

}  // namespace detail

/// A class with a COMPONENT line of its own, rather than a plain interface.
template <class T>
concept DescribedComponent = requires {
    requires std::same_as<typename T::Self, T>;
};

template <class T>
const ComponentType& TypeOf() {
    static const ComponentType type = detail::DescribeType<T>();
    [[maybe_unused]] static const bool noted = (detail::describedType<T> = &type, true);
    return type;
}

/// The component as a `T`, or null when it is none. A class with a COMPONENT line of its own is found by following its
/// type's bases, which costs far less than a dynamic_cast; a plain interface still takes one.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::same_as<T, Component>) {
        return component;
    } else if constexpr (DescribedComponent<T>) {
        const ComponentType* const type = detail::describedType<T>;
        return type && component && component->Type().Is(*type) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

/// The component classes that scene files may name.
class ComponentRegistry {
public:
    template <std::default_initializable... Classes>
    void Register() {
        (Add(Classes::kClassName, TypeOf<Classes>()), ...);
    }
    /// For a class that shares its name with one of another namespace.
    template <std::default_initializable Class>
    void RegisterAs(std::string_view name) {
        Add(name, TypeOf<Class>());
    }

    /// Null when no class is registered under that name.
    const ComponentType* Find(std::string_view name) const;

private:
    void Add(std::string_view name, const ComponentType& type);

    std::map<std::string, const ComponentType*, std::less<>> types_;
};

}  // namespace topsy
