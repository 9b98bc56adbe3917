/*
 * Passes analytics events from their producers to the subscribed listeners, and keeps a clock for
 * each named place. A start notes the current time, a stop adds the elapsed seconds to the place's
 * total, and a pause of the app stops the running clocks and sends the totals as one event. The
 * zone reporter drives these clocks from zone changes and starts them again after a pause. Events
 * raised while their listener list is empty are logged as errors and dropped.
 */
#include "services/bindings/analytics.h"

#include <fmt/format.h>

#include "engine/core/run_service.h"
#include "engine/core/time.h"
#include "foundation/lifecycle.h"
#include "foundation/log.h"

namespace topsy {
namespace {

/// The rule for event and place names: at most 40 characters, longer ones cut with an error.
std::string Trimmed(std::string name) {
    // The length is counted in bytes, and a name of exactly 40 passes unchanged.
    if (name.size() <= Analytics::kMaxNameLength) return name;
    Log::Error(fmt::format("Analytics event name length over {}, truncating. eventName=[{}].",
                           Analytics::kMaxNameLength, name));
    name.resize(Analytics::kMaxNameLength);
    return name;
}

std::string Joined(const Analytics::Parameters& parameters) {
    std::string text;
    for (const auto& parameter : parameters) {
        if (!text.empty()) text += ", ";
        // A null parameter shows as empty text instead of being dereferenced.
        text += parameter ? parameter->ToString() : std::string();
    }
    return text;
}

// Made lazily, so that a run which never sends anything makes no object for it.
RunLocal<std::unique_ptr<Analytics::AnalyticsBinding>> binding;

}  // namespace

// These specializations must stand before the Create functions below, whose make_shared calls
// would otherwise instantiate the general ToString first.
template <>
std::string Analytics::Parameter::Of<std::string>::ToString() const {
    return "[" + parameterName + " -> " + parameterValue + "]";
}

template <>
std::string Analytics::Parameter::Of<std::int64_t>::ToString() const {
    return fmt::format("[{} -> {}]", parameterName, parameterValue);
}

template <>
std::string Analytics::Parameter::Of<double>::ToString() const {
    // Rounded for the log text only: 2.5 shows as 2.50, while parameterValue keeps its full
    // precision.
    return fmt::format("[{} -> {:.2f}]", parameterName, parameterValue);
}

std::shared_ptr<const Analytics::IParameter> Analytics::Parameter::Create(std::string name, std::string value) {
    return std::make_shared<ParameterStr>(std::move(name), std::move(value));
}

std::shared_ptr<const Analytics::IParameter> Analytics::Parameter::Create(std::string name, const char* value) {
    // The explicit std::string selects the overload for strings; passing the pointer on would call
    // this one again without end.
    return Create(std::move(name), std::string(value));
}

std::shared_ptr<const Analytics::IParameter> Analytics::Parameter::Create(std::string name, std::int64_t value) {
    return std::make_shared<ParameterLong>(std::move(name), value);
}

std::shared_ptr<const Analytics::IParameter> Analytics::Parameter::Create(std::string name, double value) {
    return std::make_shared<ParameterDouble>(std::move(name), value);
}

std::string Analytics::AdImpression::ToString() const {
    return "[adPlatform=" + adPlatform + ", adSource=" + adSource + ", adFormat=" + adFormat + "," +
           fmt::format("{}={}, {}={}, {}={}]", "adUnitName", adUnitName, "currency", currency, "value", value);
}

IAnalytics& Analytics::instance() {
    return AnalyticsBinding::instance();
}

Analytics::AnalyticsBinding& Analytics::AnalyticsBinding::instance() {
    if (!*binding) *binding = std::make_unique<AnalyticsBinding>();
    return **binding;
}

Analytics::AnalyticsBinding::AnalyticsBinding() {
    // The binding is not a component, so it makes a scene object whose forwarder passes the app's
    // pauses on to it.
    const Ref<SceneObject> holder = SceneObject::Create("AnalyticsBinding OnApplicationQuitForwarder");
    const Ref<OnApplicationPauseForwarder> forwarder = holder->AddComponent<OnApplicationPauseForwarder>();
    pauseSubscription_ = forwarder->onApplicationPauseChanged().Subscribe([this](bool paused) { OnPaused(paused); });
}

void Analytics::AnalyticsBinding::LogEvent(std::string name) {
    // Cut before the listener check, so an overlong name is reported even when the event is then
    // dropped.
    name = Trimmed(std::move(name));
    if (!onEvent.HasListeners()) {
        Log::Error(NOT_INITIALIZED_ERROR);
        return;
    }
    Log::Debug("Logging analytics event [" + name + "].");
    onEvent.Raise(name);
}

void Analytics::AnalyticsBinding::LogEvent(std::string name, Analytics::Parameters parameters) {
    name = Trimmed(std::move(name));
    // This overload has its own listener list, so a subscriber to onEvent alone does not receive
    // events with parameters.
    if (!onEventWithParams.HasListeners()) {
        Log::Error(NOT_INITIALIZED_ERROR);
        return;
    }
    Log::Debug("Logging analytics event [" + name + "], with params " + Joined(parameters) + ".");
    onEventWithParams.Raise(name, parameters);
}

void Analytics::AnalyticsBinding::LogAdImpressionEvent(const Analytics::AdImpression& impression) {
    if (!onAdImpressionEvent.HasListeners()) {
        Log::Error(NOT_INITIALIZED_ERROR);
        return;
    }
    Log::Debug(fmt::format("Logging analytics event [ad_impression], with params {}.", impression.ToString()));
    onAdImpressionEvent.Raise(impression);
}

void Analytics::AnalyticsBinding::LogEventTimeSpent(std::string place, bool isActive) {
    // Starts and stops are cut alike, so a long place name still finds its own clock.
    place = Trimmed(std::move(place));
    if (!onEvent.HasListeners()) {
        Log::Error(NOT_INITIALIZED_ERROR);
        return;
    }
    Log::Debug(fmt::format("{} calculating time for time_spent analytics event at place [{}].",
                           isActive ? "Starting" : "Stopping", place));
    if (!isActive) return Stop(place);
    const auto known = std::ranges::find(timeSpentPlaces, place, &decltype(timeSpentPlaces)::value_type::first);
    if (known == timeSpentPlaces.end()) {
        timeSpentPlaces.emplace_back(place, TimeSpentData{0, Some(Time::RealNow())});
    } else if (known->second.activatedAt.isNone()) {
        // Only a stopped clock is started. A second start while it runs keeps the first time:
        // started at 10, again at 12 and stopped at 15, it adds 5 seconds.
        known->second.activatedAt = Some(Time::RealNow());
    }
}

// Stopping an unknown or already stopped place logs an error and leaves the totals alone.
void Analytics::AnalyticsBinding::Stop(const std::string& place) {
    const auto known = std::ranges::find(timeSpentPlaces, place, &decltype(timeSpentPlaces)::value_type::first);
    if (known == timeSpentPlaces.end()) {
        Log::Error("Error stopping times spent event at [" + place + "], because there was no place registered.");
    } else if (known->second.activatedAt.isNone()) {
        Log::Error("Error stopping times spent event at [" + place + "], because the place was not activated.");
    } else {
        // Adds to what earlier visits left: 10 to 14 and then 20 to 21.5 give 4 + 1.5 = 5.5
        // seconds.
        known->second.totalTimeSpent += Time::RealNow() - known->second.activatedAt.unsafeGet();
        known->second.activatedAt = None<float>();
    }
}

void Analytics::AnalyticsBinding::OnPaused(bool paused) {
    if (!paused) return;
    // Stop changes entries in place and neither adds nor removes any, so the loop's references
    // stay valid.
    for (const auto& [place, data] : timeSpentPlaces) {
        if (data.activatedAt.isSome()) Stop(place);
    }
    // The totals are not reset after sending, so each pause reports the time since the run began:
    // 30 seconds before the first pause and 20 more before the second are sent as 30 and then 50.
    Analytics::Parameters totals;
    for (const auto& [place, data] : timeSpentPlaces) {
        totals.push_back(Analytics::Parameter::Create(place, static_cast<double>(data.totalTimeSpent)));
    }
    LogEvent("C_TimeSpent", std::move(totals));
}

void AnalyticsZoneReporter::OnWake() {
    if (!_zoneManager) return;
    subscription_ = _zoneManager->zoneActivationChanged().Subscribe([this](const ZoneManager::Change& change) {
        if (!change.first) return;
        const std::string& name = change.first->zoneName();
        // Erased first in both cases, so a zone reported as entered twice is listed once and a
        // left one is gone.
        std::erase(inside_, name);
        if (change.second) inside_.push_back(name);
        Analytics::instance().LogEventTimeSpent(name, change.second);
    });
}

void AnalyticsZoneReporter::OnPauseChanged(bool paused) {
    if (paused) return;
    // A clock that is already running ignores the extra start, so this only revives those the
    // pause stopped.
    for (const std::string& name : inside_) Analytics::instance().LogEventTimeSpent(name, true);
}

void AnalyticsZoneReporter::OnTeardown() {
    // The subscribed lambda holds this component's pointer, so it must not be called after
    // teardown.
    if (subscription_) subscription_->Dispose();
}

}  // namespace topsy
