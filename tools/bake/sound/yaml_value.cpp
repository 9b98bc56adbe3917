/*
 * Wraps YAML nodes so that each value knows its place in the file and every mismatch is reported
 * there. Load makes the root, Find, Get, Items and Entries step down to children that carry the
 * file along, and Text, Number and Integer turn a leaf into a checked value.
 */
#include "bake/sound/yaml_value.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "bake/files.h"

namespace topsy::bake {

YamlValue YamlValue::Load(const std::filesystem::path& file) {
    try {
        return {YAML::Load(ReadFile(file)), file};
    } catch (const YAML::Exception& error) {
        // The parser counts lines from 0, people from 1.
        Fail({file, error.mark.line + 1}, "{}", error.msg);
    }
}

std::string YamlValue::Text() const {
    if (!node_.IsScalar()) Fail(place_, "expected a single value");
    return node_.Scalar();
}

double YamlValue::Number(Range range) const {
    const auto number = ParseNumber(Text());
    if (!number || !range.Contains(*number)) {
        Fail(place_, "'{}' must be a number from {} to {}", Text(), range.min, range.max);
    }
    return *number;
}

// The range is checked first, so 4.5 in a range from 1 to 16 passes Number and fails here.
int YamlValue::Integer(Range range) const {
    const double number = Number(range);
    if (number != std::floor(number)) Fail(place_, "'{}' must be a whole number", Text());
    return static_cast<int>(number);
}

std::vector<YamlValue> YamlValue::Items() const {
    if (!IsList() || node_.size() == 0) Fail(place_, "expected a list of at least one item");
    std::vector<YamlValue> items;
    for (const auto& item : node_) items.push_back({item, place_.file});
    return items;
}

std::vector<std::pair<YamlValue, YamlValue>> YamlValue::Entries() const {
    if (!IsMap() || node_.size() == 0) Fail(place_, "expected at least one 'key: value'");
    std::vector<std::pair<YamlValue, YamlValue>> entries;
    std::set<std::string> seen;
    for (const auto& entry : node_) {
        const YamlValue key(entry.first, place_.file);
        // Without this check, a lookup by key would quietly see just one of the two values.
        if (!seen.insert(key.Text()).second) Fail(key.place_, "duplicate key '{}'", key.Text());
        if (entry.second.IsNull()) Fail(key.place_, "'{}' has no value", key.Text());
        entries.emplace_back(key, YamlValue(entry.second, place_.file));
    }
    return entries;
}

// Going through Entries also rejects an empty map, duplicate keys and keys without a value, so
// call this before looking up optional keys.
void YamlValue::AllowKeys(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Entries()) {
        if (std::ranges::find(keys, key.Text()) != keys.end()) continue;
        Fail(key.place_, "unknown key '{}'; the keys here are {}", key.Text(), fmt::join(keys, ", "));
    }
}

// Gives nothing for a list or single value too, so a caller that needs a map must check that
// separately.
std::optional<YamlValue> YamlValue::Find(const char* key) const {
    if (!IsMap() || !node_[key]) return std::nullopt;
    return YamlValue(node_[key], place_.file);
}

YamlValue YamlValue::Get(const char* key) const {
    const auto value = Find(key);
    if (!value) Fail(place_, "'{}' is missing", key);
    return *value;
}

// Only a missing key gives the fallback, which is not checked against the range. A bad value still
// fails.
double YamlValue::NumberOr(const char* key, Range range, double fallback) const {
    const auto value = Find(key);
    return value ? value->Number(range) : fallback;
}

}  // namespace topsy::bake
