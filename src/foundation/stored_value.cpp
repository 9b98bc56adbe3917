/*
 * Implements the stores and the date format behind settings kept in the preferences. The factory
 * functions at the end pair a serializer with a store for one kind of value. Reads report a
 * missing or unreadable entry as None, which lets the stored value fall back to its default, and
 * writes are saved at once.
 */
#include "foundation/stored_value.h"

#include <charconv>

#include "engine/storage/preferences.h"

namespace topsy {

const std::shared_ptr<const DateTimeSerializer> DateTimeSerializer::instance = std::make_shared<DateTimeSerializer>();

Option<DateTime> DateTimeSerializer::Read(std::string value) const {
    std::int64_t ticks = 0;
    const char* end = value.data() + value.size();
    const auto [stop, fault] = std::from_chars(value.data(), end, ticks);
    // The whole text must be a number: `12a` stops early and is refused, as are an empty text and
    // one too large for 64 bits.
    if (fault != std::errc() || stop != end || value.empty()) return None<DateTime>();
    // Checked before the subtraction, which therefore cannot overflow.
    if (ticks < 0 || ticks > kMaxTicks) return None<DateTime>();
    // The stored count starts at the year 1 and the clock at 1970, so 621355968000000000 reads as
    // the first moment of 1970.
    return Some(DateTime(DateTimeTicks(ticks - kUnixEpochTicks)));
}

std::string DateTimeSerializer::Write(DateTime value) const {
    return std::to_string(value.time_since_epoch().count() + kUnixEpochTicks);
}

namespace PrefVal {

// The preference store answers a key of another kind as missing, so HasKey alone does not tell.
void PrefStorageInt::Set(const std::string& key, int a) {
    Preferences::SetInt(key, a);
    Preferences::Save();
}

Option<int> PrefStorageInt::Get(const std::string& key) const {
    if (!Preferences::HasKey(key)) return None<int>();
    const int first = Preferences::GetInt(key, 0);
    // Asks again with another default when the answer equals the first one. A stored 0 comes back
    // as 0 both times and is kept; an entry of another kind echoes each default, 0 and then 1, and
    // counts as missing.
    if (first == 0 && Preferences::GetInt(key, 1) == 1) return None<int>();
    return Some(first);
}

void PrefStorageFloat::Set(const std::string& key, float a) {
    Preferences::SetFloat(key, a);
    Preferences::Save();
}

Option<float> PrefStorageFloat::Get(const std::string& key) const {
    if (!Preferences::HasKey(key)) return None<float>();
    const float first = Preferences::GetFloat(key, 0);
    // The same double question as for integers, so a stored 0 is told apart from a missing value.
    if (first == 0 && Preferences::GetFloat(key, 1) == 1) return None<float>();
    return Some(first);
}

void PrefStorageString::Set(const std::string& key, std::string a) {
    Preferences::SetString(key, std::move(a));
    Preferences::Save();
}

Option<std::string> PrefStorageString::Get(const std::string& key) const {
    if (!Preferences::HasKey(key)) return None<std::string>();
    std::string first = Preferences::GetString(key, "");
    // An empty text may be a real value, so only an entry that also echoes the second default is
    // None. A stored `-` is not empty and never gets this far.
    if (first.empty() && Preferences::GetString(key, "-") == "-") return None<std::string>();
    return Some(std::move(first));
}

StoredValue<int, int> Int(std::string key, int defaultValue) {
    return {std::move(key), defaultValue, std::make_shared<IdentitySerializer<int>>(),
            std::make_shared<PrefStorageInt>()};
}

StoredValue<float, float> Float(std::string key, float defaultValue) {
    return {std::move(key), defaultValue, std::make_shared<IdentitySerializer<float>>(),
            std::make_shared<PrefStorageFloat>()};
}

StoredValue<std::string, std::string> String(std::string key, std::string defaultValue) {
    return {std::move(key), std::move(defaultValue), std::make_shared<IdentitySerializer<std::string>>(),
            std::make_shared<PrefStorageString>()};
}

StoredValue<topsy::DateTime, std::string> DateTime(std::string key, topsy::DateTime defaultValue) {
    return {std::move(key), defaultValue, DateTimeSerializer::instance, std::make_shared<PrefStorageString>()};
}

}  // namespace PrefVal

}  // namespace topsy
