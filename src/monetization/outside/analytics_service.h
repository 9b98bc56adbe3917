#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/tasks/task.h"
#include "services/bindings/remote_config.h"

namespace topsy {

/// What the dependency check of the analytics service found.
enum class DependencyStatus { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };

struct DependencyResult {
    DependencyStatus status = DependencyStatus::UnavailableOther;
    std::string exception;  ///< Why, when the check itself failed.
};

/// One typed parameter of an event, as the service takes it.
struct ServiceParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// Where a remote-config value came from: the fetched configuration, the defaults that were set, or neither.
enum class ValueSource { Static, Default, Remote };

/// A remote-config value, which converts itself to the three types or throws.
struct ServiceValue {
    std::string text;
    ValueSource source = ValueSource::Static;

    std::string AsString() const { return text; }
    /// Throws std::invalid_argument for a text that is no bool.
    bool AsBool() const;
    /// Throws std::invalid_argument for a text that is no 64-bit integer.
    std::int64_t AsLong() const;
};

/// The outside analytics, crash-reporting and remote-configuration service. Its tasks end in true when they
/// complete, and in false when they fault or are cancelled.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual Task<DependencyResult> CheckDependencies() = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) = 0;
    /// The standard "ad_impression" event with its six standard parameters.
    virtual void LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                 const std::string& adFormat, const std::string& adUnitName,
                                 const std::string& currency, double value) = 0;

    /// A line kept with the crash reports.
    virtual void Log(const std::string& line) = 0;
    /// Reported without ending the app.
    virtual void RecordException(const std::string& message, const std::string& inner) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;

    /// The time-out that the service uses for a fetch, in seconds.
    virtual float FetchTimeoutSeconds() const = 0;
    virtual void SetConfigSettings(float fetchTimeoutSeconds, std::int64_t minimumFetchIntervalMilliseconds) = 0;
    virtual Task<bool> SetDefaults(std::map<std::string, RemoteConfig::LocalConfigValues::Value> defaults) = 0;
    virtual Task<bool> Fetch() = 0;
    /// Makes the fetched values the ones that GetValue answers.
    virtual Task<bool> Activate() = 0;
    virtual ServiceValue GetValue(const std::string& key) const = 0;
};

/// The attribution SDK, which a template of the app makes.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double amount) = 0;
};

}  // namespace topsy
