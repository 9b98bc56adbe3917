/*
 * Loads typed configuration defaults from a JSON resource and answers reads by key, from fetched
 * values once they have been handed over and from the defaults until then. The text is parsed into
 * entries, which Create turns into a map of typed values. ImplInit holds one future and promise
 * for the run: Init completes it, the immediate accessors look at its current value, and the
 * asynchronous ones wait for it. Faults while loading throw, whereas faults in later reads through
 * Get or ReadRemote are logged and give an empty value of the type asked for.
 */
#include "services/bindings/remote_config.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/storage/resources.h"
#include "foundation/errors.h"
#include "foundation/log.h"

namespace topsy::RemoteConfig {
namespace {

using nlohmann::json;

/// The member of an entry that its type needs, which must be there and of the JSON kind that `is` tests.
const json& Member(const json& entry, const std::string& key, const char* name, bool (json::*is)() const noexcept) {
    // The key serves only the error texts; the lookup goes by name.
    const auto found = entry.find(name);
    if (found == entry.end())
        throw std::runtime_error(fmt::format("Tried parsing {}, but could not find key {}.", key, name));
    if (!((*found).*is)())
        throw std::runtime_error(fmt::format("Tried parsing {}, but {} was not of correct type.", key, name));
    return *found;
}

std::int64_t ReadLong(const json& value, const std::string& key, const char* name) {
    // The integer test also accepts unsigned numbers above the signed range. 9223372036854775808
    // is one too large and would turn negative in the conversion below, so it is refused here.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX) {
        throw std::runtime_error(fmt::format("Tried parsing {}, but {} was not of correct type.", key, name));
    }
    return value.get<std::int64_t>();
}

/// A string that ends in ".json" stands for the whole text of the resource of the name before it.
std::string Expand(std::string value) {
    constexpr std::string_view kSuffix = ".json";
    if (!value.ends_with(kSuffix)) return value;
    // "Shop.json" reads the resource "Shop". The text read is returned as it is, even if it ends
    // in ".json" itself.
    const std::string name = value.substr(0, value.size() - kSuffix.size());
    std::optional<std::string> text = Resources::ReadText(name);
    if (!text) throw std::runtime_error(fmt::format("The remote-config default {} names no resource", value));
    return std::move(*text);
}

// Names the type in GetUnsafe's error text, both for the value held and for the one asked for.
template <class T>
std::string_view KindName() {
    if constexpr (std::same_as<T, bool>) return "bool";
    if constexpr (std::same_as<T, std::int64_t>) return "long";
    if constexpr (std::same_as<T, std::string>) return "string";
}

std::string_view KindOf(const LocalConfigValues::Value& value) {
    return std::visit([](const auto& held) { return KindName<std::decay_t<decltype(held)>>(); }, value);
}

}  // namespace

// Reads only the value member that the type calls for, leaving the other two empty, zero or false.
// Members of the other types are not checked even when they are present.
RemoteConfigKeyAndValue RemoteConfigKeyAndValue::Converter::Read(const json& entry) {
    // Named by its kind: written out, a deeply nested value would recurse once a level.
    if (!entry.is_object()) {
        throw std::runtime_error(fmt::format("A remote-config default is not a JSON object but {}", entry.type_name()));
    }
    std::string key;
    // A missing or null Key is accepted and leaves the key empty.
    if (const auto found = entry.find("Key"); found != entry.end() && !found->is_null()) {
        if (!found->is_string()) throw std::runtime_error("Tried parsing , but Key was not of correct type.");
        key = found->get<std::string>();
    }
    const json& typeMember = Member(entry, key, "Type", &json::is_number_integer);
    const std::int64_t type = ReadLong(typeMember, key, "Type");
    switch (type) {
        case static_cast<int>(RemoteConfigValueType::String):
            // The second field is the type number that Create switches on, so here and in the
            // cases below it has to equal the enumerator of its case.
            return {key, 2, Expand(Member(entry, key, "StringValue", &json::is_string).get<std::string>()), 0, false};
        case static_cast<int>(RemoteConfigValueType::Long):
            return {key,
                    1,
                    {},
                    ReadLong(Member(entry, key, "LongValue", &json::is_number_integer), key, "LongValue"),
                    false};
        case static_cast<int>(RemoteConfigValueType::Bool):
            return {key, 0, {}, 0, Member(entry, key, "BoolValue", &json::is_boolean).get<bool>()};
        default:
            // An unknown type fails the whole load, since Parse does not catch it and skip the
            // entry.
            throw ArgumentOutOfRange("Type", std::to_string(type));
    }
}

void RemoteConfigKeyAndValue::Converter::Write(const RemoteConfigKeyAndValue&, json&) {
    throw std::logic_error("Writing a remote-config default is not implemented");
}

std::string RemoteConfigKeyAndValue::ToString() const {
    return fmt::format("[Key={}, Type={}, StringValue={}, LongValue={}, BoolValue={}]", Key, Type, StringValue,
                       LongValue, ToText(BoolValue));
}

RemoteConfigData RemoteConfigData::LoadDefaultConfig() {
    const std::optional<std::string> text = Resources::ReadText("RemoteConfigData");
    if (!text) throw std::runtime_error("There is no resource RemoteConfigData");
    return Parse(*text);
}

RemoteConfigData RemoteConfigData::Parse(const std::string& text) {
    json root;
    try {
        // A syntax error is rethrown as a runtime_error, the type that the shape checks below also
        // throw.
        root = json::parse(text);
    } catch (const json::parse_error& error) {
        throw std::runtime_error(fmt::format("RemoteConfigData is not JSON: {}", error.what()));
    }
    if (!root.is_object()) throw std::runtime_error("RemoteConfigData is not a JSON object");
    const auto entries = root.find("m_Data");
    if (entries == root.end() || !entries->is_array()) throw std::runtime_error("RemoteConfigData has no m_Data list");
    RemoteConfigData data;
    for (const json& entry : *entries) data.m_Data.push_back(RemoteConfigKeyAndValue::Converter::Read(entry));
    return data;
}

LocalConfigValues LocalConfigValues::Create(const RemoteConfigData& data) {
    LocalConfigValues local;
    for (const RemoteConfigKeyAndValue& entry : data.m_Data) {
        Value value;
        switch (entry.Type) {
            case static_cast<int>(RemoteConfigValueType::String):
                value = entry.StringValue;
                break;
            case static_cast<int>(RemoteConfigValueType::Long):
                value = entry.LongValue;
                break;
            case static_cast<int>(RemoteConfigValueType::Bool):
                value = entry.BoolValue;
                break;
            default:
                throw ArgumentOutOfRange("Type", std::to_string(entry.Type));
        }
        // emplace leaves an existing key alone and reports it, so a repeat throws instead of
        // silently picking one value. Two entries without a Key clash too, as both have the empty
        // key.
        if (!local.values.emplace(entry.Key, std::move(value)).second) {
            throw std::invalid_argument(fmt::format("The remote-config key {} is given twice", entry.Key));
        }
    }
    return local;
}

// The type must match exactly, with no conversion: a long asked for as a string throws, and the
// message names both kinds.
template <class T>
T LocalConfigValues::GetUnsafe(const std::string& key) const {
    const auto found = values.find(key);
    if (found == values.end()) throw std::out_of_range(fmt::format("There is no remote-config default {}", key));
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    throw std::invalid_argument(
        fmt::format("The remote-config default {} is a {}, not a {}", key, KindOf(found->second), KindName<T>()));
}

// The forgiving read: an unknown key or a wrong type is logged and gives false, 0 or empty text,
// so the result alone does not tell a fault from a real value of that kind.
template <class T>
T LocalConfigValues::Get(const std::string& key) const {
    try {
        return GetUnsafe<T>(key);
    } catch (const std::exception&) {
        Log::Exception(std::current_exception());
        return T{};
    }
}

// The template bodies are in this file only, so the types that other files may ask for are
// instantiated here. Another type would need its own lines, or it fails to link.
template bool LocalConfigValues::Get<bool>(const std::string&) const;
template std::int64_t LocalConfigValues::Get<std::int64_t>(const std::string&) const;
template std::string LocalConfigValues::Get<std::string>(const std::string&) const;
template bool LocalConfigValues::GetUnsafe<bool>(const std::string&) const;
template std::int64_t LocalConfigValues::GetUnsafe<std::int64_t>(const std::string&) const;
template std::string LocalConfigValues::GetUnsafe<std::string>(const std::string&) const;

namespace {

using Fetched = std::shared_ptr<const IRemoteFetched>;

// Both sides come from one Create call, so completing the promise is what fills the future.
struct Handover {
    std::pair<FuturePtr<Fetched>, PromisePtr<Fetched>> sides = Futures::Create<Fetched>();
};

// Kept for the run, so all readers share the same future.
RunLocal<Handover> handover;
RunLocal<std::unique_ptr<IRemoteConfig>> binding;

/// Waits for the handover, then asks the fetched values; a fault there gives the default.
template <class T>
Task<T> ReadRemote(std::string key, T (IRemoteFetched::*read)(const std::string&) const) {
    // Suspends until Init is called; in a run that never calls it, the task does not finish. The
    // key is taken by value because the caller's string may be gone by the time this resumes.
    const Fetched fetched = co_await ToTask(ImplInit::instance());
    T value{};
    try {
        // Calls the getter that the accessor was built with, which also fixes T.
        value = ((*fetched).*read)(key);
    } catch (...) {
        Log::Error(fmt::format("Remote config {} not present or is not bool type. {}", key,
                               ExceptionText(std::current_exception())));
    }
    co_return value;
}

// Wraps a value already at hand as a task, for ImplWithoutRemote, which has nothing to wait for.
template <class T>
Task<T> Ready(T value) {
    co_return value;
}

}  // namespace

FuturePtr<Fetched> ImplInit::instance() {
    return handover->sides.first;
}
PromisePtr<Fetched> ImplInit::promise() {
    return handover->sides.second;
}
// Readers already waiting in ReadRemote go on with these values, and the immediate accessors of
// ImplWithRemote switch to them from their next call.
void ImplInit::Init(Fetched fetched) {
    promise()->Complete(std::move(fetched));
}

// Reads the defaults first, so a missing or malformed resource throws out of the constructor. The
// accessors capture this object's address, so it has to stay in place while they are in use.
ImplWithRemote::ImplWithRemote()
    : defaultValues_(LocalConfigValues::Create(RemoteConfigData::LoadDefaultConfig())),
      initialized_(Map(ImplInit::instance(), [](const Fetched&) { return Unit::_; })),
      strings_(Accessors(&IRemoteFetched::GetString)),
      bools_(Accessors(&IRemoteFetched::GetBool)),
      longs_(Accessors(&IRemoteFetched::GetLong)) {}

template <class T>
RemoteValue<T> ImplWithRemote::Accessors(T (IRemoteFetched::*read)(const std::string&) const) const {
    return RemoteValue<T>(
        [this, read](const std::string& key) {
            // Looked up at each call and not once at construction, so the same accessor gives the
            // default before the handover and the fetched value after it. Once there are fetched
            // values, they alone answer, with no fallback to the defaults here.
            const Option<Fetched> fetched = ImplInit::instance()->CurrentValue();
            return fetched.isSome() ? ((*fetched.unsafeGet()).*read)(key) : defaultValues_.Get<T>(key);
        },
        [this](const std::string& key) { return defaultValues_.Get<T>(key); },
        [read](const std::string& key) { return ReadRemote<T>(key, read); });
}

ImplWithoutRemote::ImplWithoutRemote(LocalConfigValues defaults)
    : defaultValues_(std::move(defaults)),
      strings_(Accessors<std::string>()),
      bools_(Accessors<bool>()),
      longs_(Accessors<std::int64_t>()) {}

template <class T>
RemoteValue<T> ImplWithoutRemote::Accessors() const {
    // One lambda serves both immediate reads, and the asynchronous one holds a copy of it, so all
    // three give the same default.
    const auto local = [this](const std::string& key) { return defaultValues_.Get<T>(key); };
    return RemoteValue<T>(local, local, [local](const std::string& key) { return Ready<T>(local(key)); });
}

IRemoteConfig& instance() {
    std::unique_ptr<IRemoteConfig>& made = *binding;
    // If the constructor throws, the slot stays empty and the next call tries again.
    if (!made) made = std::make_unique<ImplWithRemote>();
    return *made;
}

}  // namespace topsy::RemoteConfig
