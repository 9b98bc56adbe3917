#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "monetization/outside/analytics_service.h"
#include "monetization/outside/json_lines_file.h"

namespace topsy {

/// How the stand-ins of the outside services are set up, from the JSON resource "OutsideServices".
struct OutsideServicesSettings {
    std::string logFile = "services.jsonl";  ///< In the data folder: events, crash lines, attribution.
    std::size_t logFileMaxBytes = 256 * 1024;
    std::string remoteConfigAddress;  ///< Empty: nothing is fetched, and the defaults stand.
    float remoteConfigTimeoutSeconds = 10;
    std::size_t remoteConfigMaxBytes = 64 * 1024;

    /// Nothing when the resource is missing or malformed.
    static std::optional<OutsideServicesSettings> Load();
};

/// The analytics service kept on the device: events, crash lines and custom keys go to a file of the data folder, and
/// the remote configuration is a JSON object fetched from the configured address.
class LocalAnalyticsService final : public IAnalyticsService {
public:
    /// Without settings the dependency check fails.
    explicit LocalAnalyticsService(std::optional<OutsideServicesSettings> settings);

    Task<DependencyResult> CheckDependencies() override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) override;
    void LogAdImpression(const std::string& adPlatform, const std::string& adSource, const std::string& adFormat,
                         const std::string& adUnitName, const std::string& currency, double value) override;
    void Log(const std::string& line) override;
    void RecordException(const std::string& message, const std::string& inner) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;

    float FetchTimeoutSeconds() const override { return timeoutSeconds_; }
    void SetConfigSettings(float fetchTimeoutSeconds, std::int64_t minimumFetchIntervalMilliseconds) override;
    Task<bool> SetDefaults(std::map<std::string, RemoteConfig::LocalConfigValues::Value> defaults) override;
    Task<bool> Fetch() override;
    Task<bool> Activate() override;
    ServiceValue GetValue(const std::string& key) const override;

    /// The answer that a fetch within the minimum interval reuses, in the data folder.
    static constexpr std::string_view kCacheFile = "remote_config_cache.json";

private:
    void Write(nlohmann::json line);

    std::optional<OutsideServicesSettings> settings_;
    std::unique_ptr<JsonLinesFile> file_;
    float timeoutSeconds_ = 10;
    std::int64_t minimumIntervalMs_ = 12 * 60 * 60 * 1000;
    std::map<std::string, RemoteConfig::LocalConfigValues::Value> defaults_;
    std::optional<nlohmann::json> fetched_;
    nlohmann::json active_ = nlohmann::json::object();
};

/// The attribution SDK kept on the device: each revenue report is a line of the services' file.
class LocalAttributionSdk final : public Component, public IAttributionSdk {
public:
    COMPONENT(LocalAttributionSdk, Component)

    void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double amount) override;

private:
    std::unique_ptr<JsonLinesFile> file_;
};

/// The analytics service of the run, made from the settings on first use.
IAnalyticsService& AnalyticsService();
/// Puts another in its place, for tests.
void UseAnalyticsService(std::unique_ptr<IAnalyticsService> service);

}  // namespace topsy
