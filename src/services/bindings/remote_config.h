#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/tasks/task.h"
#include "foundation/functional/future.h"
#include "foundation/functional/option.h"

namespace topsy {

/// The three ways of reading values of one type by key. A string that is not there reads as empty.
template <class A>
class RemoteValue {
public:
    using Read = std::function<A(const std::string& key)>;
    using ReadLater = std::function<Task<A>(const std::string& key)>;

    RemoteValue(Read getUnreliable, Read getLocal, ReadLater getRemote)
        : getUnreliable(std::move(getUnreliable)), getLocal(std::move(getLocal)), getRemote(std::move(getRemote)) {}

    /// Never waits: the fetched value once there is one, else the default. Two reads may differ across the handover.
    A GetUnreliable(const std::string& key) const { return getUnreliable(key); }
    /// Always the default that the app ships.
    A GetLocal(const std::string& key) const { return getLocal(key); }
    /// Waits for the fetched values, however long that takes.
    Task<A> GetRemote(const std::string& key) const { return getRemote(key); }

    const Read getUnreliable;
    const Read getLocal;
    const ReadLater getRemote;
};

/// The fetched values, as the remote-config fetch hands them over.
class IRemoteFetched {
public:
    virtual ~IRemoteFetched() = default;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool GetBool(const std::string& key) const = 0;
    virtual std::int64_t GetLong(const std::string& key) const = 0;

    /// For log lines.
    virtual std::string ToString() const { return "fetched values"; }
};

namespace RemoteConfig {
class LocalConfigValues;
}

/// Values that can change after release, by key.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual const RemoteValue<std::string>& string_() const = 0;
    virtual const RemoteValue<bool>& bool_() const = 0;
    virtual const RemoteValue<std::int64_t>& long_() const = 0;
    /// True from the handover of the fetched values on.
    virtual bool remoteFetched() const = 0;
    virtual const RemoteConfig::LocalConfigValues& defaultValues() const = 0;
    /// Completes at the handover, and never otherwise.
    virtual FuturePtr<Unit> initialized() const = 0;
};

namespace RemoteConfig {

enum class RemoteConfigValueType { Bool = 0, Long = 1, String = 2 };

/// One default as the app's resource gives it. Only the value of its own type is meaningful.
struct RemoteConfigKeyAndValue {
    /// Reads entries of the defaults resource; they are never written.
    struct Converter {
        /// Throws, naming the key and the member, when a member that the type needs is missing or of another type.
        static RemoteConfigKeyAndValue Read(const nlohmann::json& entry);
        [[noreturn]] static void Write(const RemoteConfigKeyAndValue& value, nlohmann::json& into);
    };

    RemoteConfigKeyAndValue(std::string key, int type, std::string stringValue, std::int64_t longValue, bool boolValue)
        : Key(std::move(key)),
          Type(type),
          StringValue(std::move(stringValue)),
          LongValue(longValue),
          BoolValue(boolValue) {}

    std::string ToString() const;

    std::string Key;
    int Type;  ///< A RemoteConfigValueType.
    std::string StringValue;
    std::int64_t LongValue;
    bool BoolValue;
};

/// The defaults resource "RemoteConfigData": an object whose member "m_Data" lists the entries.
struct RemoteConfigData {
    /// Throws when the resource is missing or malformed.
    static RemoteConfigData LoadDefaultConfig();
    static RemoteConfigData Parse(const std::string& text);

    std::vector<RemoteConfigKeyAndValue> m_Data;
};

/// The defaults by key.
class LocalConfigValues {
public:
    using Value = std::variant<bool, std::int64_t, std::string>;

    /// Throws on a type outside the three, and on a key that comes twice.
    static LocalConfigValues Create(const RemoteConfigData& data);
    static LocalConfigValues LoadDefaultConfig() { return Create(RemoteConfigData::LoadDefaultConfig()); }

    /// The default of T (false, 0, empty), with the fault logged, when the key is missing or of another type.
    template <class T>
    T Get(const std::string& key) const;
    /// Throws when the key is missing or of another type.
    template <class T>
    T GetUnsafe(const std::string& key) const;

    std::map<std::string, Value, std::less<>> values;
};

extern template bool LocalConfigValues::Get<bool>(const std::string&) const;
extern template std::int64_t LocalConfigValues::Get<std::int64_t>(const std::string&) const;
extern template std::string LocalConfigValues::Get<std::string>(const std::string&) const;
extern template bool LocalConfigValues::GetUnsafe<bool>(const std::string&) const;
extern template std::int64_t LocalConfigValues::GetUnsafe<std::int64_t>(const std::string&) const;
extern template std::string LocalConfigValues::GetUnsafe<std::string>(const std::string&) const;

/// The handover of the fetched values: one future for the run, made on first use.
struct ImplInit {
    static FuturePtr<std::shared_ptr<const IRemoteFetched>> instance();
    static PromisePtr<std::shared_ptr<const IRemoteFetched>> promise();
    /// Hands over the fetched values. A second call is logged and changes nothing.
    static void Init(std::shared_ptr<const IRemoteFetched> fetched);
};

/// Reads the defaults until the values are handed over, then the values. Making it parses the defaults.
class ImplWithRemote final : public IRemoteConfig {
public:
    ImplWithRemote();

    const RemoteValue<std::string>& string_() const override { return strings_; }
    const RemoteValue<bool>& bool_() const override { return bools_; }
    const RemoteValue<std::int64_t>& long_() const override { return longs_; }
    bool remoteFetched() const override { return ImplInit::instance()->isCompleted(); }
    const LocalConfigValues& defaultValues() const override { return defaultValues_; }
    FuturePtr<Unit> initialized() const override { return initialized_; }

private:
    template <class T>
    RemoteValue<T> Accessors(T (IRemoteFetched::*read)(const std::string&) const) const;

    LocalConfigValues defaultValues_;
    FuturePtr<Unit> initialized_;
    RemoteValue<std::string> strings_;
    RemoteValue<bool> bools_;
    RemoteValue<std::int64_t> longs_;
};

/// Answers everything from the defaults, for where there is no remote service; never fetched.
class ImplWithoutRemote final : public IRemoteConfig {
public:
    /// From the defaults resource.
    ImplWithoutRemote() : ImplWithoutRemote(LocalConfigValues::LoadDefaultConfig()) {}
    explicit ImplWithoutRemote(LocalConfigValues defaults);

    const RemoteValue<std::string>& string_() const override { return strings_; }
    const RemoteValue<bool>& bool_() const override { return bools_; }
    const RemoteValue<std::int64_t>& long_() const override { return longs_; }
    bool remoteFetched() const override { return false; }
    const LocalConfigValues& defaultValues() const override { return defaultValues_; }
    FuturePtr<Unit> initialized() const override { return initialized_; }

private:
    template <class T>
    RemoteValue<T> Accessors() const;

    LocalConfigValues defaultValues_;
    FuturePtr<Unit> initialized_ = Futures::CreateCompleted(Unit::_);
    RemoteValue<std::string> strings_;
    RemoteValue<bool> bools_;
    RemoteValue<std::int64_t> longs_;
};

/// The binding of the run, made at the first call. When making it fails the error reaches the caller, and the next
/// call tries again.
IRemoteConfig& instance();

}  // namespace RemoteConfig

}  // namespace topsy
