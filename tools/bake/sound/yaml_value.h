#pragma once

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bake/error.h"
#include "bake/hash.h"
#include "bake/text.h"

namespace topsy::bake {

/// A part of a YAML file. Reading it as something that it is not fails with its file and line.
class YamlValue {
public:
    static YamlValue Load(const std::filesystem::path& file);

    const Place& Where() const { return place_; }
    /// Ignores comments and spacing, and sees through aliases.
    Hash ContentHash() const { return HashOf(YAML::Dump(node_)); }
    bool IsList() const { return node_.IsSequence(); }
    bool IsMap() const { return node_.IsMap(); }

    std::string Text() const;
    double Number(Range range) const;
    int Integer(Range range) const;
    /// The items of a list; there is at least one.
    std::vector<YamlValue> Items() const;
    /// The keys and values of a map, as written. No key comes twice.
    std::vector<std::pair<YamlValue, YamlValue>> Entries() const;

    /// Fails unless this is a map with none but these keys.
    void AllowKeys(std::initializer_list<std::string_view> keys) const;
    std::optional<YamlValue> Find(const char* key) const;
    YamlValue Get(const char* key) const;
    double NumberOr(const char* key, Range range, double fallback) const;

private:
    YamlValue(const YAML::Node& node, const std::filesystem::path& file)
        : node_(node), place_{file, node.Mark().line + 1} {}

    /// Constant, because assigning to a node would change the document.
    const YAML::Node node_;
    Place place_;
};

}  // namespace topsy::bake
