/*
 * Keeps events, crash lines, custom keys and ad revenue as JSON lines in a data-folder file, and
 * serves configuration values by key. Configuration moves in two stages: Fetch puts an answer,
 * from the cache file or the network, into a waiting slot, and Activate moves it into the active
 * set that GetValue reads first. GetValue then falls back to the map given to SetDefaults, and
 * last to an empty static value. Without valid settings there is no file, so lines are dropped and
 * Fetch answers false.
 */
#include "monetization/outside/local_services.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/core/run_service.h"
#include "engine/host/application.h"
#include "engine/net/web_request.h"
#include "engine/storage/files.h"
#include "engine/storage/resources.h"
#include "foundation/lifecycle.h"

namespace topsy {
namespace {

using nlohmann::json;

// Empty until AnalyticsService builds the local one or UseAnalyticsService puts one in.
RunLocal<std::unique_ptr<IAnalyticsService>> service;

std::string ToText(const json& value) {
    // Strings are taken as they are, because dump would wrap them in quotes. Other kinds give
    // their JSON text: 5 becomes "5", and null becomes "null", which AsBool and AsLong refuse.
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    return value.dump();
}

// Spells values as the JSON overload does, so AsBool and AsLong read a default and a fetched value
// alike.
std::string ToText(const RemoteConfig::LocalConfigValues::Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::same_as<T, bool>) {
                return held ? "true" : "false";
            } else if constexpr (std::same_as<T, std::int64_t>) {
                return std::to_string(held);
            } else {
                return held;
            }
        },
        value);
}

std::filesystem::path InData(std::string_view name) {
    return Application::DataFolder() / name;
}

}  // namespace

// Spelling is exact: "True" or "yes" throws, while the empty text of an unknown key reads as
// false.
bool ServiceValue::AsBool() const {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0" || text.empty()) return false;
    throw std::invalid_argument("'" + text + "' is not a bool");
}

std::int64_t ServiceValue::AsLong() const {
    if (text.empty()) return 0;
    std::int64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end is checked too: "12.5"
    // yields 12, stops at the point and is refused. A number beyond 64 bits sets fault.
    if (fault != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("'" + text + "' is not a long");
    }
    return value;
}

std::optional<OutsideServicesSettings> OutsideServicesSettings::Load() {
    // With exceptions turned off, missing or broken text parses to a discarded value, which is not
    // an object, so both cases leave by the next check.
    const json root = json::parse(Resources::ReadText("OutsideServices").value_or(""), nullptr, false);
    if (!root.is_object()) return std::nullopt;
    OutsideServicesSettings settings;
    try {
        // value() keeps the struct's default when a key is absent but throws when its type does
        // not fit, so one wrong entry rejects the whole resource.
        settings.logFile = root.value("LogFile", settings.logFile);
        settings.logFileMaxBytes = root.value("LogFileMaxBytes", settings.logFileMaxBytes);
        settings.remoteConfigAddress = root.value("RemoteConfigAddress", settings.remoteConfigAddress);
        settings.remoteConfigTimeoutSeconds =
            root.value("RemoteConfigTimeoutSeconds", settings.remoteConfigTimeoutSeconds);
        settings.remoteConfigMaxBytes = root.value("RemoteConfigMaxBytes", settings.remoteConfigMaxBytes);
    } catch (const json::exception&) {
        return std::nullopt;
    }
    // Two dots anywhere refuse the settings, even inside a name such as "a..b".
    if (settings.logFile.empty() || settings.logFile.find("..") != std::string::npos) return std::nullopt;
    return settings;
}

LocalAnalyticsService::LocalAnalyticsService(std::optional<OutsideServicesSettings> settings)
    : settings_(std::move(settings)) {
    if (!settings_) return;
    file_ = std::make_unique<JsonLinesFile>(InData(settings_->logFile), settings_->logFileMaxBytes);
    timeoutSeconds_ = settings_->remoteConfigTimeoutSeconds;
}

Task<DependencyResult> LocalAnalyticsService::CheckDependencies() {
    if (!settings_) co_return DependencyResult{DependencyStatus::UnavailableMissing, "no settings in OutsideServices"};
    co_return DependencyResult{DependencyStatus::Available, {}};
}

void LocalAnalyticsService::Write(json line) {
    if (file_) file_->Append(std::move(line));
}

void LocalAnalyticsService::LogEvent(const std::string& name) {
    Write({{"kind", "event"}, {"name", name}});
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<ServiceParameter>& parameters) {
    json values = json::object();
    for (const ServiceParameter& parameter : parameters) {
        // Parameters of the same name share one JSON member, so the last one wins.
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    Write({{"kind", "event"}, {"name", name}, {"parameters", values}});
}

void LocalAnalyticsService::LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                            const std::string& adFormat, const std::string& adUnitName,
                                            const std::string& currency, double value) {
    Write({{"kind", "event"},
           {"name", "ad_impression"},
           {"parameters",
            {{"ad_platform", adPlatform},
             {"ad_source", adSource},
             {"ad_format", adFormat},
             {"ad_unit_name", adUnitName},
             {"currency", currency},
             {"value", value}}}});
}

void LocalAnalyticsService::Log(const std::string& line) {
    Write({{"kind", "crash-line"}, {"text", line}});
}

void LocalAnalyticsService::RecordException(const std::string& message, const std::string& inner) {
    json line{{"kind", "non-fatal"}, {"message", message}};
    if (!inner.empty()) line["inner"] = inner;
    Write(std::move(line));
}

void LocalAnalyticsService::SetCustomKey(const std::string& key, const std::string& value) {
    Write({{"kind", "custom-key"}, {"key", key}, {"value", value}});
}

void LocalAnalyticsService::SetConfigSettings(float fetchTimeoutSeconds, std::int64_t minimumFetchIntervalMs) {
    timeoutSeconds_ = fetchTimeoutSeconds;
    minimumIntervalMs_ = minimumFetchIntervalMs;
}

Task<bool> LocalAnalyticsService::SetDefaults(std::map<std::string, RemoteConfig::LocalConfigValues::Value> defaults) {
    defaults_ = std::move(defaults);
    co_return true;
}

// On false, an answer already waiting and the active values both stay as they were.
Task<bool> LocalAnalyticsService::Fetch() {
    if (!settings_) co_return false;
    const std::string address = settings_->remoteConfigAddress;
    if (address.empty()) {
        // An empty object, so that Activate clears earlier remote values and the defaults show
        // through.
        fetched_ = json::object();
        co_return true;
    }
    // An answer younger than the minimum interval, from the same address, serves again.
    const json cache = json::parse(ReadFile(InData(kCacheFile)).value_or(""), nullptr, false);
    // Read before the request, so a kept answer ages from the moment it was asked for.
    const std::int64_t now = EpochTime::GetTime();
    if (cache.is_object() && cache.value("Address", "") == address && cache.contains("Values") &&
        cache["Values"].is_object() && cache.contains("FetchedAt") && cache["FetchedAt"].is_number_integer()) {
        const std::int64_t age = now - cache["FetchedAt"].get<std::int64_t>();
        // The age is in seconds and the interval in milliseconds. With the initial 12 hours,
        // 43,200,000 ms, an age of 43,199 s is served from the cache and 43,200 s is not. A
        // negative age, after the clock was set back, fetches anew.
        if (age >= 0 && age * 1000 < minimumIntervalMs_) {
            fetched_ = cache["Values"];
            co_return true;
        }
    }
    const WebResponse answer =
        co_await Web::Get(address, {.seconds = timeoutSeconds_, .bytes = settings_->remoteConfigMaxBytes});
    if (!answer.Succeeded()) {
        EngineLog::Warning(answer.error.empty() ? "the remote configuration answered " + std::to_string(answer.status)
                                                : answer.error);
        co_return false;
    }
    json values = json::parse(answer.body, nullptr, false);
    if (!values.is_object()) {
        EngineLog::Warning("the remote configuration is no JSON object");
        co_return false;
    }
    const json kept{{"Address", address}, {"FetchedAt", now}, {"Values", values}};
    // A true result means the write failed. That costs only the reuse by a later Fetch; this
    // answer is still handed on.
    if (WriteFileAtomically(InData(kCacheFile), kept.dump())) {
        EngineLog::Warning("cannot keep the remote configuration");
    }
    fetched_ = std::move(values);
    co_return true;
}

Task<bool> LocalAnalyticsService::Activate() {
    // Replaces the active set whole, so a key missing from the new answer falls back to its
    // default. The exchange empties the slot, so a second call without a new Fetch changes
    // nothing.
    if (fetched_) active_ = *std::exchange(fetched_, std::nullopt);
    co_return true;
}

ServiceValue LocalAnalyticsService::GetValue(const std::string& key) const {
    if (const auto found = active_.find(key); found != active_.end()) return {ToText(*found), ValueSource::Remote};
    if (const auto found = defaults_.find(key); found != defaults_.end()) {
        return {ToText(found->second), ValueSource::Default};
    }
    return {{}, ValueSource::Static};
}

void LocalAttributionSdk::ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double amount) {
    // The file object is made on the first report that finds valid settings; until then each
    // report loads them again and is dropped.
    if (!file_) {
        const auto settings = OutsideServicesSettings::Load();
        if (!settings) return;
        file_ = std::make_unique<JsonLinesFile>(InData(settings->logFile), settings->logFileMaxBytes);
    }
    file_->Append({{"kind", "ad-revenue"}, {"platform", adPlatform}, {"currency", currency}, {"amount", amount}});
}

IAnalyticsService& AnalyticsService() {
    if (!*service) *service = std::make_unique<LocalAnalyticsService>(OutsideServicesSettings::Load());
    return **service;
}

// Destroys the service held before, so references taken from AnalyticsService earlier no longer
// hold. After a null, the next AnalyticsService call builds the local one again.
void UseAnalyticsService(std::unique_ptr<IAnalyticsService> replacement) {
    *service = std::move(replacement);
}

}  // namespace topsy
