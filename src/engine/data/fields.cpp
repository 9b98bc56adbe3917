/*
 * Carries out reading, writing, copying and remapping for a whole component or record by passing
 * each step to its declared fields. The list holds pointers to the values, so these const methods
 * still change the instance behind it.
 */
#include "engine/data/fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/data/data.h"

namespace topsy {

std::string_view FieldList::TakeName(std::string_view& names) {
    names.remove_prefix(names.find_first_not_of(", "));
    std::string_view name = names.substr(0, names.find_first_of(", "));
    // Cuts the full name before the underscore goes; otherwise "_" would be left to start the next
    // name. From "speed, max_" two calls take "speed" and then "max".
    names.remove_prefix(name.size());
    if (name.ends_with('_')) name.remove_suffix(1);
    return name;
}

const Field* FieldList::Find(std::string_view name) const {
    const auto found = std::ranges::find(fields_, name, &Field::Name);
    return found == fields_.end() ? nullptr : &*found;
}

const Field& FieldList::Require(std::string_view name, const Data& where) const {
    if (const Field* field = Find(name)) return *field;
    std::vector<std::string_view> names;
    for (const Field& field : fields_) names.push_back(field.Name());
    where.Fail(fmt::format("unknown field '{}'; the fields are: {}", name, fmt::join(names, ", ")));
}

void FieldList::Read(const Data& map, SceneObject* from) const {
    for (const Data& member : map.Members()) Require(member.Key(), member).Read(member, from);
}

void FieldList::Write(FieldWriter& writer) const {
    writer.BeginRecord();
    for (const Field& field : fields_) {
        writer.Key(field.Name());
        field.Write(writer);
    }
    writer.End();
}

void FieldList::CopyFrom(const FieldList& original) const {
    // Fields are paired by position alone, so both lists must come from the same class.
    for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i].CopyFrom(original.fields_[i]);
}

void FieldList::Remap(const CopyMap& map) const {
    for (const Field& field : fields_) field.Remap(map);
}

}  // namespace topsy
