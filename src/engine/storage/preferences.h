#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/run_service.h"

namespace topsy {

/// Integers, floats and texts by key, kept in one file of the data folder. Changes reach the file on Save, and when
/// the app is paused or quits. A key that holds another kind of value reads as missing.
class Preferences : public RunService<Preferences> {
public:
    /// A file that cannot be read is renamed and left for a person to look at.
    explicit Preferences(const std::filesystem::path& dataFolder);

    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string fallback = {});
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value) { Get().Set(key, value); }
    static void SetFloat(std::string_view key, float value) { Get().Set(key, value); }
    static void SetString(std::string_view key, std::string value) { Get().Set(key, std::move(value)); }
    static void DeleteKey(std::string_view key);

    /// False, with a warning in the log, when the file cannot be written. It then keeps its old values.
    static bool Save();

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Find(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    bool Load();
    void SetAside();

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool unsaved_ = false;
};

}  // namespace topsy
