#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/names.h"
#include "foundation/singleton.h"

namespace topsy::sound {

namespace detail {

/// The type's name with its namespaces, as the compiler spells it in this function: "... T = topsy::sound::Kind]".
template <class T>
std::string_view FullTypeName() {
    std::string_view text = __PRETTY_FUNCTION__;
    text.remove_prefix(text.find("T = ") + 4);
    return text.substr(0, text.find_first_of(";]"));
}

}  // namespace detail

/// The name under which a catalogue knows a member of an enumeration: the type's full name, "_" and the member.
template <class Enum>
requires std::is_enum_v<Enum> std::string FormatEnumName(Enum value) {
    return std::string(detail::FullTypeName<Enum>()) + "_" + std::string(EnumName(value));
}

/// Holds the name of a catalogue entry.
class CategoryManagerType {
public:
    virtual ~CategoryManagerType() = default;
    virtual void SetValue(std::string name) = 0;
    virtual std::string GetValue() const = 0;
};

/// An entry of a catalogue: a name, and an asset or the resource to load in its place.
template <class Object>
class CategoryManagerEntity {
public:
    virtual ~CategoryManagerEntity() = default;
    virtual std::string GetName() const = 0;
    virtual std::string GetFileName() const = 0;
    virtual Object GetObject() const = 0;
};

/// A singleton that finds assets by name: in the entry lists on its own object, indexed when it wakes, and otherwise
/// among the resources.
template <class CLASS, class CUSTOM>
class CategoryManagerBase : public InstanceBehaviour<CLASS> {
public:
    using Object = decltype(std::declval<const CUSTOM&>().GetObject());

    COMPONENT(CategoryManagerBase, InstanceBehaviour<CLASS>)

    /// Empty when the name has no entry with an asset, and no resource stands for it.
    Object GetObject(const std::string& name) const {
        if (const auto found = m_Dictionary.find(name); found != m_Dictionary.end()) {
            if (Object object = found->second.GetObject()) return object;
            return LoadObject(found->second.GetFileName());
        }
        return LoadObject(name);
    }
    /// Empty when there is no such resource.
    virtual Object LoadObject(const std::string& fileName) const = 0;

    template <class Enum>
    static std::string FormatEnumName(Enum value) {
        return sound::FormatEnumName(value);
    }

    void OnWake() override {
        InstanceBehaviour<CLASS>::OnWake();
        BuildCatalogue();
    }

protected:
    /// The entry lists of the subclass, in the order they are indexed.
    virtual std::vector<const std::vector<CUSTOM>*> Categories() const = 0;

    std::map<std::string, CUSTOM, std::less<>> m_Dictionary;

private:
    /// A later entry of the same name replaces an earlier one.
    void BuildCatalogue() {
        for (const std::vector<CUSTOM>* entries : Categories()) {
            for (const CUSTOM& entry : *entries) m_Dictionary.insert_or_assign(entry.GetName(), entry);
        }
    }
};

}  // namespace topsy::sound
