#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ref.h"
#include "foundation/functional/disposable.h"
#include "foundation/functional/option.h"
#include "foundation/zone_tracking.h"

namespace topsy {

class IAnalytics;

/// Where every producer of analytics events sends them. Until the sink has subscribed, events are dropped with an
/// error.
struct Analytics {
    /// One named value of an event.
    class IParameter {
    public:
        virtual ~IParameter() = default;
        virtual const std::string& Name() const = 0;
        virtual std::string ToString() const = 0;
    };
    using Parameters = std::vector<std::shared_ptr<const IParameter>>;

    struct Parameter {
        template <class Value>
        class Of final : public IParameter {
        public:
            Of(std::string name, Value value) : parameterName(std::move(name)), parameterValue(std::move(value)) {}
            const std::string& Name() const override { return parameterName; }
            std::string ToString() const override;

            const std::string parameterName;
            const Value parameterValue;
        };
        using ParameterStr = Of<std::string>;
        using ParameterLong = Of<std::int64_t>;
        using ParameterDouble = Of<double>;

        static std::shared_ptr<const IParameter> Create(std::string name, std::string value);
        static std::shared_ptr<const IParameter> Create(std::string name, const char* value);
        static std::shared_ptr<const IParameter> Create(std::string name, std::int64_t value);
        static std::shared_ptr<const IParameter> Create(std::string name, double value);
    };

    /// One paid ad impression, as the ad networks report it.
    struct AdImpression {
        std::string adPlatform;
        std::string adSource;
        std::string adFormat;
        std::string adUnitName;
        std::string currency;
        double value = 0;

        std::string ToString() const;
    };

    class AnalyticsBinding;

    /// The binding of the run.
    static IAnalytics& instance();
    static constexpr std::size_t kMaxNameLength = 40;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(std::string name) = 0;
    virtual void LogEvent(std::string name, Analytics::Parameters parameters) = 0;
    /// Starts (true) or stops (false) the clock of a place.
    virtual void LogEventTimeSpent(std::string place, bool isActive) = 0;
    virtual void LogAdImpressionEvent(const Analytics::AdImpression& impression) = 0;
};

/// Hands the events to whoever subscribed, and adds up the time spent in places, which it sends whenever the app is
/// paused.
class Analytics::AnalyticsBinding final : public IAnalytics, public Referent {
public:
    static constexpr std::string_view NOT_INITIALIZED_ERROR =
        "AnalyticsManager is not initialized yet. Failed to send event!";

    /// Made on first use; it lasts for the run.
    static AnalyticsBinding& instance();

    void LogEvent(std::string name) override;
    void LogEvent(std::string name, Analytics::Parameters parameters) override;
    void LogEventTimeSpent(std::string place, bool isActive) override;
    void LogAdImpressionEvent(const Analytics::AdImpression& impression) override;

    Event<const std::string&> onEvent;
    Event<const std::string&, const Analytics::Parameters&> onEventWithParams;
    Event<const Analytics::AdImpression&> onAdImpressionEvent;

    struct TimeSpentData {
        float totalTimeSpent = 0;   ///< Seconds.
        Option<float> activatedAt;  ///< Real seconds since start-up; None while stopped.
    };
    /// In the order in which the places were first started.
    std::vector<std::pair<std::string, TimeSpentData>> timeSpentPlaces;

    AnalyticsBinding();

private:
    void OnPaused(bool paused);
    void Stop(const std::string& place);

    Disposable pauseSubscription_;
};

/// Reports the zones that a zone manager's target is in as places of time spent.
class AnalyticsZoneReporter final : public Component {
public:
    Ref<ZoneManager> _zoneManager;
    COMPONENT(AnalyticsZoneReporter, Component, _zoneManager)

private:
    void OnWake() override;
    void OnTeardown() override;
    /// A pause stops every clock, and the manager reports nothing new while the target stays put; so the zones the
    /// target is still in start again when the app comes back, and their time is neither lost nor stopped twice.
    void OnPauseChanged(bool paused) override;

    Disposable subscription_;
    std::vector<std::string> inside_;  ///< The zones the target is in, by name, as last reported.
};

/// Where the ads report the revenue of what they showed.
class IAttributionReporter {
public:
    virtual ~IAttributionReporter() = default;
    virtual void ReportAdRevenue(const std::string& adPlatform, const std::string& currency, double revenue) = 0;
};

class AttributionReporterNoOp final : public IAttributionReporter {
public:
    void ReportAdRevenue(const std::string&, const std::string&, double) override {}
};

}  // namespace topsy
