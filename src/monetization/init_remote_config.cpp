/*
 * Waits for the analytics dependencies, then sets the defaults, fetches and activates the remote
 * values, in that order. Only when all three steps succeed does the remote configuration get its
 * reader; a step that fails ends the routine before that. The reader holds no values of its own
 * and asks the analytics service at each call. A developer console button checks separately that
 * each shipped default key has a remote value.
 */
#include "monetization/init_remote_config.h"

#include <fmt/core.h>

#include "foundation/log.h"
#include "monetization/analytics_manager.h"
#include "monetization/outside/local_services.h"
#include "services/devconsole/dev_console.h"

namespace topsy {
namespace {

std::string SourceName(ValueSource source) {
    switch (source) {
        case ValueSource::Static:
            return "Static";
        case ValueSource::Default:
            return "Default";
        case ValueSource::Remote:
            return "Remote";
    }
    // A value outside the named ones is shown as its number, so the error text still says
    // something.
    return std::to_string(static_cast<int>(source));
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    // The separator goes in only once there is text before it: "a" and "b" give "a, b", with
    // nothing at either end.
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

std::string InitRemoteConfig::Fetched::GetString(const std::string& key) const {
    return AnalyticsService().GetValue(key).AsString();
}

bool InitRemoteConfig::Fetched::GetBool(const std::string& key) const {
    return AnalyticsService().GetValue(key).AsBool();
}

std::int64_t InitRemoteConfig::Fetched::GetLong(const std::string& key) const {
    return AnalyticsService().GetValue(key).AsLong();
}

void InitRemoteConfig::OnSetup() {
    FetchInstanceBehaviour::OnSetup();
    SetupQualityControlTest();
}

Routine InitRemoteConfig::Fetch() {
    // Waits as long as it takes, with no time limit. The instance is looked up again in each
    // frame, since it may be made after this routine starts.
    while (!AnalyticsManager::Instance ||
           AnalyticsManager::Instance->m_DependencyStatus != DependencyStatus::Available) {
        co_await NextFrame();
    }
    IAnalyticsService& service = AnalyticsService();
    // The timeout is handed back unchanged; only the cache age is set here, as 5 * 60 * 1000 =
    // 300000 milliseconds.
    service.SetConfigSettings(service.FetchTimeoutSeconds(), std::int64_t{REFRESH_CACHE_AFTER_MINUTES} * 60 * 1000);

    Log::Debug("Irc set defaults");
    bool done = false;
    try {
        done = co_await service.SetDefaults({RemoteConfig::instance().defaultValues().values.begin(),
                                             RemoteConfig::instance().defaultValues().values.end()});
    } catch (...) {
        // A throw is turned into the same false that the service returns for a failure, so the one
        // test below covers both. The two later steps do likewise.
        done = false;
    }
    if (!done) {
        Log::Debug("Remote config default faulted while SetDefaultAsync");
        // Leaves before the reader is installed and the status is set, as the failures further
        // down do.
        co_return;
    }
    Log::Debug("Irc fetch");
    try {
        done = co_await service.Fetch();
    } catch (...) {
        done = false;
    }
    if (!done) {
        Log::Error("Remote config fetch faulted while FetchAsync");
        co_return;
    }
    Log::Debug("Irc activate");
    try {
        done = co_await service.Activate();
    } catch (...) {
        done = false;
    }
    if (!done) {
        Log::Error("Remote config activate faulted while ActivateAsync");
        co_return;
    }
    // The reader goes in before the status changes, so whoever acts on the status finds it in
    // place.
    RemoteConfig::ImplInit::Init(std::make_shared<Fetched>());
    m_Status = FetchType::Fetched;
}

void InitRemoteConfig::OnFetched() {
    Log::Debug("Irc run inits");
    FetchInstanceBehaviour::OnFetched();
}

void InitRemoteConfig::SetupQualityControlTest() {
    DevConsole::Instance().CreateButton("Validate RemoteConfig has all values.",
                                        std::string(DevConsole::QUALITY_CONTROL), [] {
                                            // The instance is looked up at the press rather than
                                            // captured, so a press without one does nothing.
                                            if (InitRemoteConfig::Instance)
                                                InitRemoteConfig::Instance->ValidateRemoteConfig();
                                        });
}

void InitRemoteConfig::ValidateRemoteConfig() {
    DevConsole& console = DevConsole::Instance();
    std::vector<std::string> errors;
    // The shipped defaults say which keys to look for and of what type. A key that exists only in
    // the remote configuration is not noticed.
    const RemoteConfig::LocalConfigValues defaults = RemoteConfig::LocalConfigValues::LoadDefaultConfig();
    if (!RemoteConfig::instance().remoteFetched()) {
        errors.emplace_back("Remote config not yet fetched. Check internet connection.");
        console.ShowMessage("Try again!", "Remote config is not fetched yet, please check internet and try again!",
                            PopupMessage::MessageStyle::Error);
    } else {
        for (const auto& [key, value] : defaults.values) {
            // Each key has its own try block, so one bad key does not hide the others and all
            // errors appear in one message.
            try {
                const ServiceValue remote = AnalyticsService().GetValue(key);
                // The service can also answer from a default or static value, which would look
                // like success; only the source tells that the key is really in the remote
                // configuration.
                if (remote.source != ValueSource::Remote) {
                    throw std::runtime_error(fmt::format("Config for {} was not found in the remote, source={}", key,
                                                         SourceName(remote.source)));
                }
                // The type of the default chooses the conversion to try. If it throws, the error
                // is noted under this key.
                if (std::holds_alternative<std::int64_t>(value)) {
                    Log::Debug(fmt::format("Remote [{}]: long({}).", key, remote.AsLong()));
                } else if (std::holds_alternative<bool>(value)) {
                    Log::Debug(fmt::format("Remote [{}]: bool({}).", key, remote.AsBool()));
                } else if (std::holds_alternative<std::string>(value)) {
                    Log::Debug("Remote [" + key + "]: string(" + remote.AsString() + ").");
                } else {
                    throw std::runtime_error(fmt::format("Unsupported value, while parsing remote config: {}", key));
                }
            } catch (const std::exception& e) {
                errors.push_back(fmt::format("Exception while getting key {}: {}.", key, e.what()));
            }
        }
    }
    if (errors.empty()) {
        console.ShowMessage("Correct", "Remote config parsed successfully.", PopupMessage::MessageStyle::Success);
        return;
    }
    const std::string message = "Errors while parsing remote config.: " + Joined(errors);
    Log::Error(message);
    console.ShowMessage("Contact developer!", message, PopupMessage::MessageStyle::Error);
}

}  // namespace topsy
