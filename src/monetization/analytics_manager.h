#pragma once

#include <string>

#include "foundation/singleton.h"
#include "monetization/outside/analytics_service.h"
#include "services/bindings/analytics.h"

namespace topsy {

/// The analytics sink: hands the binding's events, and once the service is ready the log's lines, to the outside
/// analytics service. Until its dependency check has passed, events are dropped with an error.
class AnalyticsManager final : public InstanceBehaviour<AnalyticsManager> {
public:
    COMPONENT(AnalyticsManager, InstanceBehaviour<AnalyticsManager>)

    static constexpr std::string_view MESSAGE_PREFIX = "QZ:";

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const Analytics::Parameters& parameters);
    void LogAdImpressionEvent(const Analytics::AdImpression& impression);
    /// At most 99 characters, Lithuanian letters made plain, and no blanks.
    static std::string FixText(std::string name);
    bool ServiceInitialized() const { return m_DependencyStatus == DependencyStatus::Available; }
    static std::string CrashReportMessage(std::string_view message) { return "QZ: " + std::string(message); }

    DependencyStatus m_DependencyStatus = DependencyStatus::UnavailableOther;

private:
    void OnWake() override;
    void OnSetup() override;
    Routine CheckDependencies();
    void OnServiceInitialized();
};

}  // namespace topsy
