/*
 * Forwards game events, ad impressions and log lines to the outside analytics service. Handlers
 * for the binding are attached at wake, while setup starts an asynchronous dependency check whose
 * status gates every send. Log forwarding is attached only after that check succeeds, so earlier
 * log lines never reach the service through it. Event names are cleaned and parameters converted
 * to the service's own type just before sending.
 */
#include "monetization/analytics_manager.h"

#include <fmt/core.h>

#include <array>
#include <utility>

#include "foundation/errors.h"
#include "foundation/log.h"
#include "foundation/text.h"
#include "monetization/outside/local_services.h"

namespace topsy {
namespace {

std::string StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // A value without a case is shown as its number, so 7 would give "7".
    return std::to_string(static_cast<int>(status));
}

// Rethrowing is the only standard way to read an exception_ptr. The null test matters because
// rethrowing a null pointer is undefined. Null and anything not derived from std::exception both
// give the fallback text.
std::string What(const std::exception_ptr& exception) {
    try {
        if (exception) std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown exception";
}

}  // namespace

// Events raised before the dependency check ends already arrive through these handlers; they are
// dropped in the log methods, not queued for later.
void AnalyticsManager::OnWake() {
    InstanceBehaviour::OnWake();
    auto& binding = Analytics::AnalyticsBinding::instance();
    binding.onEvent.Add({this, [this](const std::string& name) { LogEvent(name); }});
    binding.onEventWithParams.Add({this, [this](const std::string& name, const Analytics::Parameters& parameters) {
                                       LogEvent(name, parameters);
                                   }});
    binding.onAdImpressionEvent.Add({this, &AnalyticsManager::LogAdImpressionEvent});
}

void AnalyticsManager::OnSetup() {
    Log::Info("AnalyticsManager: initializing the analytics service.");
    StartRoutine(CheckDependencies());
}

Routine AnalyticsManager::CheckDependencies() {
    const DependencyResult result = co_await AnalyticsService().CheckDependencies();
    // Must be stored before OnServiceInitialized runs, as ServiceInitialized reads this field.
    // Nothing in this class repeats the check, so after a failure later events stay dropped.
    m_DependencyStatus = result.status;
    Log::Info("AnalyticsManager: dependency check: " + StatusName(result.status) + ".");
    if (result.status != DependencyStatus::Available) {
        Log::Error("AnalyticsManager: could not resolve all dependencies: " + StatusName(result.status) +
                   (result.exception.empty() ? "" : ", " + result.exception) + ".");
        co_return;
    }
    OnServiceInitialized();
}

void AnalyticsManager::OnServiceInitialized() {
    Log::Info("AnalyticsManager: the analytics service is ready.");
    const auto line = [](const std::string& message) { AnalyticsService().Log(CrashReportMessage(message)); };
    Log::infoEvent().Add({this, line});
    Log::warningEvent().Add({this, line});
    // Errors are recorded as exceptions with the message as their name and an empty second
    // argument. Real exceptions, below, use the bare prefix as the name and put their text second.
    Log::errorEvent().Add({this, [](const std::string& message) {
                               AnalyticsService().RecordException(CrashReportMessage(message), {});
                           }});
    Log::exceptionEvent().Add({this, [](const std::exception_ptr& exception) {
                                   AnalyticsService().RecordException(std::string(MESSAGE_PREFIX), What(exception));
                               }});
    Log::setCustomKeyEvent().Add(
        {this, [](const Log::CustomKey& key) { AnalyticsService().SetCustomKey(key.key, key.value); }});
}

void AnalyticsManager::LogEvent(const std::string& name) {
    // The empty list makes the other overload pick the service call without parameters.
    LogEvent(name, {});
}

void AnalyticsManager::LogEvent(const std::string& name, const Analytics::Parameters& parameters) {
    if (!ServiceInitialized()) {
        Log::Error("AnalyticsManager: the event " + name + " is dropped, the service is " +
                   StatusName(m_DependencyStatus) + ".");
        return;
    }
    // Only the event name is cleaned; parameter names and text values go out as given.
    const std::string fixed = FixText(name);
    std::vector<ServiceParameter> converted;
    std::string shown;
    for (const auto& parameter : parameters) {
        if (const auto* real = dynamic_cast<const Analytics::Parameter::ParameterDouble*>(parameter.get())) {
            converted.push_back({real->parameterName, real->parameterValue});
        } else if (const auto* whole = dynamic_cast<const Analytics::Parameter::ParameterLong*>(parameter.get())) {
            converted.push_back({whole->parameterName, whole->parameterValue});
        } else if (const auto* text = dynamic_cast<const Analytics::Parameter::ParameterStr*>(parameter.get())) {
            converted.push_back({text->parameterName, text->parameterValue});
        } else {
            // A null parameter fails all three casts and also lands here, with an empty text. The
            // throw comes before any send, so one bad parameter loses the whole event.
            throw ArgumentOutOfRange("p", parameter ? parameter->ToString() : std::string());
        }
        shown += (shown.empty() ? "" : ", ") + parameter->ToString();
    }
    if (parameters.empty()) {
        Log::Debug("AnalyticsManager: event " + fixed + ".");
        AnalyticsService().LogEvent(fixed);
    } else {
        Log::Debug("AnalyticsManager: event " + fixed + " " + shown + ".");
        AnalyticsService().LogEvent(fixed, converted);
    }
}

// Behind the same gate as events, but its strings skip FixText.
void AnalyticsManager::LogAdImpressionEvent(const Analytics::AdImpression& impression) {
    if (!ServiceInitialized()) {
        Log::Error("AnalyticsManager: the ad impression is dropped, the service is " + StatusName(m_DependencyStatus) +
                   ".");
        return;
    }
    Log::Debug("AnalyticsManager: ad impression " + impression.ToString() + ".");
    AnalyticsService().LogAdImpression(impression.adPlatform, impression.adSource, impression.adFormat,
                                       impression.adUnitName, impression.currency, impression.value);
}

std::string AnalyticsManager::FixText(std::string name) {
    // Counted in characters, not bytes.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the first byte of each
        // character is counted.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (++characters == 100) {
            // Finds the byte where the 100th character starts, so a letter is never split. For 98
            // times "a", then "ą" and "b", the cut is at byte 100, which leaves 99 characters. A
            // name of exactly 100 characters therefore loses its last one.
            std::size_t cut = 0;
            for (std::size_t seen = 0; cut < name.size(); ++cut) {
                if ((static_cast<unsigned char>(name[cut]) & 0xC0) != 0x80 && seen++ == 99) break;
            }
            name.resize(cut);
            break;
        }
    }
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kPlain{{
        {"ą", "a"},
        {"č", "c"},
        {"ę", "e"},
        {"ė", "e"},
        {"į", "i"},
        {"š", "s"},
        {"ų", "u"},
        {"ū", "u"},
        {"ž", "z"},
        {"Ą", "A"},
        {"Č", "C"},
        {"Ę", "E"},
        {"Ė", "E"},
        {"Į", "I"},
        {"Š", "S"},
        {"Ų", "U"},
        {"Ū", "U"},
        {"Ž", "Z"},
    }};
    for (const auto& [letter, plain] : kPlain) {
        // The search resumes after the replacement. Letters outside the table stay as they are.
        for (std::size_t at = name.find(letter); at != std::string::npos; at = name.find(letter, at + plain.size())) {
            name.replace(at, letter.size(), plain);
        }
    }
    // Blanks go last, so they still count towards the limit: 60 letters separated by single blanks
    // are cut to 99 characters, then shrink to 50 letters. Tabs are kept.
    std::erase(name, ' ');
    return name;
}

}  // namespace topsy
