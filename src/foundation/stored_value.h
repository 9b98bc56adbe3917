#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/functional/option.h"
#include "foundation/log.h"

namespace topsy {

template <class SourceT>
class IStoredValue {
public:
    virtual ~IStoredValue() = default;
    virtual SourceT Get() const = 0;
    virtual void Set(SourceT value) = 0;
};

/// Turns a value into the form that is stored, and back; a stored form that cannot be read back is a None.
template <class SourceT, class StoreT>
class ISerializer {
public:
    virtual ~ISerializer() = default;
    virtual Option<SourceT> Read(StoreT value) const = 0;
    virtual StoreT Write(SourceT value) const = 0;
};

/// A key-value store of one kind of value.
template <class StoreT>
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;
    virtual void Set(const std::string& key, StoreT a) = 0;
    virtual Option<StoreT> Get(const std::string& key) const = 0;
};

/// A setting under a key, with a default for a key that is missing or whose stored form is unreadable. A bad stored
/// form is left as it is until the next Set.
template <class SourceT, class StoreT>
class StoredValue final : public IStoredValue<SourceT> {
public:
    StoredValue(std::string key, SourceT defaultValue, std::shared_ptr<const ISerializer<SourceT, StoreT>> rw,
                std::shared_ptr<ILocalStorage<StoreT>> localStorage)
        : key(std::move(key)),
          defaultValue(std::move(defaultValue)),
          rw(std::move(rw)),
          localStorage(std::move(localStorage)) {}

    SourceT Get() const override {
        const Option<StoreT> stored = localStorage->Get(key);
        if (stored.isNone()) return defaultValue;
        const Option<SourceT> read = rw->Read(stored.unsafeGet());
        if (read.isSome()) return read.unsafeGet();
        Log::Error("Error parsing: key=" + key + ", result=" + ToText(stored.unsafeGet()) +
                   ". Falling back to default value.");
        return defaultValue;
    }
    void Set(SourceT value) override { localStorage->Set(key, rw->Write(std::move(value))); }

    const std::string key;
    const SourceT defaultValue;
    const std::shared_ptr<const ISerializer<SourceT, StoreT>> rw;
    const std::shared_ptr<ILocalStorage<StoreT>> localStorage;
};

template <class SourceT>
class IdentitySerializer final : public ISerializer<SourceT, SourceT> {
public:
    Option<SourceT> Read(SourceT value) const override { return Option<SourceT>::Some(std::move(value)); }
    SourceT Write(SourceT value) const override { return value; }
};

/// A moment to a tenth of a microsecond, as the calendar counts it.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::sys_time<DateTimeTicks>;

/// Stores a moment as the decimal count of tenths of a microsecond since the first day of the year 1. A count outside
/// the years 1 to 9999 is unreadable.
class DateTimeSerializer final : public ISerializer<DateTime, std::string> {
public:
    static const std::shared_ptr<const DateTimeSerializer> instance;

    /// Ticks from the first day of the year 1 to that of 1970.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    /// The last tick of the year 9999.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    Option<DateTime> Read(std::string value) const override;
    std::string Write(DateTime value) const override;
};

/// Stored values over the preference store, which is saved at once on every Set.
namespace PrefVal {

class PrefStorageInt final : public ILocalStorage<int> {
public:
    void Set(const std::string& key, int a) override;
    Option<int> Get(const std::string& key) const override;
};

class PrefStorageFloat final : public ILocalStorage<float> {
public:
    void Set(const std::string& key, float a) override;
    Option<float> Get(const std::string& key) const override;
};

class PrefStorageString final : public ILocalStorage<std::string> {
public:
    void Set(const std::string& key, std::string a) override;
    Option<std::string> Get(const std::string& key) const override;
};

StoredValue<int, int> Int(std::string key, int defaultValue);
StoredValue<float, float> Float(std::string key, float defaultValue);
StoredValue<std::string, std::string> String(std::string key, std::string defaultValue);
StoredValue<DateTime, std::string> DateTime(std::string key, topsy::DateTime defaultValue);

}  // namespace PrefVal

}  // namespace topsy
