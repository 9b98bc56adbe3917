/*
 * Holds the settings in a map that is filled from a JSON file on construction and written back
 * whole by Save. Set and DeleteKey change only the map and raise unsaved_, which tells Save
 * whether there is anything to write. A file that Load rejects is moved out of the way, and the
 * map starts empty.
 */
#include "engine/storage/preferences.h"

#include <fmt/core.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/files.h"

namespace topsy {

Preferences::Preferences(const std::filesystem::path& dataFolder) : file_(dataFolder / "preferences.json") {
    std::error_code error;
    // A missing file is no fault: the map stays empty and nothing is logged.
    if (std::filesystem::exists(file_, error) && !Load()) SetAside();
}

template <class T>
T Preferences::Find(std::string_view key, T fallback) const {
    const auto entry = values_.find(key);
    // The kind must match exactly: after SetInt with 3, GetFloat gives its fallback, not 3.0.
    const T* value = entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) {
    return Get().Find(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    return Get().Find(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) {
    return Get().Find(key, std::move(fallback));
}

bool Preferences::HasKey(std::string_view key) {
    return Get().values_.contains(key);
}

void Preferences::Set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_ = true;
}

void Preferences::DeleteKey(std::string_view key) {
    if (Get().values_.erase(std::string(key)) > 0) Get().unsaved_ = true;
}

bool Preferences::Save() {
    Preferences& self = Get();
    if (!self.unsaved_) return true;

    auto json = nlohmann::json::object();
    for (const auto& entry : self.values_)
        std::visit([&](const auto& held) { json[entry.first] = held; }, entry.second);
    // Text that is not valid UTF-8 would make dump throw; with this handler the bad bytes are
    // written as replacement characters.
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (const std::error_code error = WriteFileAtomically(self.file_, text)) {
        EngineLog::Warning(fmt::format("cannot save {}: {}", self.file_.string(), error.message()));
        // unsaved_ stays true, so the next Save tries again.
        return false;
    }
    self.unsaved_ = false;
    return true;
}

bool Preferences::Load() {
    // Parsing with exceptions off turns broken text into a discarded value, which is not an
    // object.
    const auto json = nlohmann::json::parse(ReadFile(file_).value_or(""), nullptr, false);
    if (!json.is_object()) return false;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            // The JSON type picks the kind. A float of 2 is written as 2.0 and so comes back as a
            // float, not an integer.
            values_[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value.get<double>() == value.get<int>()) {
            values_[key] = value.get<int>();
        } else if (value.is_number_float()) {
            values_[key] = value.get<float>();
        } else if (value.is_null()) {  // How JSON writes a float that is not finite.
            // Infinities are written as null as well, so they too come back as NaN.
            values_[key] = std::numeric_limits<float>::quiet_NaN();
        } else {
            // Drops the entries read so far, so a file counts in full or not at all.
            values_.clear();
            return false;
        }
    }
    return true;
}

void Preferences::SetAside() {
    std::error_code error;
    std::filesystem::path aside;
    // Takes the first free number: with preferences.json.unreadable-1 present, the file becomes
    // preferences.json.unreadable-2, and earlier ones are kept.
    for (int number = 1; aside.empty() || std::filesystem::exists(aside, error); ++number) {
        aside = fmt::format("{}.unreadable-{}", file_.string(), number);
    }
    std::filesystem::rename(file_, aside, error);
    EngineLog::Warning(fmt::format("cannot read {}; {}", file_.string(),
                                   error ? "it cannot be moved either" : "it is kept as " + aside.string()));
}

}  // namespace topsy
