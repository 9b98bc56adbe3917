/*
 * Gives testers buttons in the developer console for trying single ad units and for two
 * quality-control checks. A tester object waits for the console's open event and then walks both
 * waterfalls, making a button group for each instance that has a debug unit. The buttons act on
 * the units directly, past the waterfalls and the manager. The checks stand apart from this: a
 * manager routine adds their buttons, and they report through the console's message window. Tasks
 * started from a button are forgotten, so their outcome shows only as a log line or a message.
 */
#include "monetization/ads/debug_tester.h"

#include "engine/core/log.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/outside/ad_sdks.h"
#include "services/bindings/remote_config.h"
#include "services/devconsole/dev_console.h"

namespace topsy::ads {
namespace {

using Style = PopupMessage::MessageStyle;

constexpr std::string_view kBlockedId = "00000000-0000-0000-0000-000000000000";

// Makes the group for one instance, or nothing when it has no debug unit. The first three buttons
// hold the unit itself, so they keep it alive and go on acting on it for as long as the buttons
// exist.
template <class Instance>
void AddButtons(DevConsole& console, const std::string& kind, const typename Instance::Ptr& instance) {
    const auto unit = instance->debugAdUnit();
    if (!unit) return;
    const std::string category = DebugTester::Category(kind, instance->adNetwork, instance->adUnitName);
    console.CreateButton("Load", category, [unit] { unit->Load().Forget(); });
    // The unit is shown as what it is: an interstitial standing in the rewarded waterfall is shown as a rewarded ad.
    console.CreateButton("Show", category, [unit] {
        // The unit is handed over as a parameter because a coroutine keeps its parameters in its
        // own frame, while the captures of a lambda go with the lambda. With a capture instead,
        // the code after the first wait could read a destroyed object.
        [](std::shared_ptr<std::remove_cvref_t<decltype(*unit)>> shown) -> Task<> {
            const auto result = co_await shown->TryShow();
            // Settled at compile time by the pointer's static type, not by the kind shown in the
            // category.
            constexpr bool kInterstitial = std::is_base_of_v<IInterstitialAd, std::remove_cvref_t<decltype(*shown)>>;
            EngineLog::Write(LogLevel::Warning, fmt::format("{0} ad [{1}] was shown with a result {2}.",
                                                            kInterstitial ? "Interstitial" : "Rewarded",
                                                            shown->adUnitId(), ToText(result)));
        }(unit)
                                                                               .Forget();
    });
    console.CreateButton("Is ready?", category, [unit] {
        const bool ready = unit->IsAdLoaded();
        DevConsole::Instance().ShowMessage("READY?", unit->adUnitId() + " is " + (ready ? "Ready" : "Not ready"),
                                           ready ? Style::Success : Style::Error);
    });
    // Held weakly, unlike the unit: once the instance is gone, the state button does nothing.
    const std::weak_ptr<Instance> weak = instance;
    console.CreateButton("Get current state.", category, [weak] {
        if (const auto kept = weak.lock()) {
            DevConsole::Instance().ShowMessage(
                "State", fmt::format("{0} state is {1}.", kept->adUnitName, ToText(kept->state())), Style::Default);
        }
    });
}

}  // namespace

// The network comes first in the text although it is the second argument: kind "Rewarded" and unit
// "u1" give the network's name followed by " Rewarded:u1", all in square brackets.
std::string DebugTester::Category(const std::string& kind, AdNetworkType network, const std::string& unitId) {
    return fmt::format("[{0} {1}:{2}]", ToText(network), kind, unitId);
}

DebugTester::DebugTester(std::shared_ptr<RewardedWaterfall> rewardedAdWaterfall,
                         std::shared_ptr<InterstitialWaterfall> interstitialAdWaterfall) {
    // Shared by the open handler and the disposing action, so that a handler call arriving after
    // disposal makes no buttons. The handler holds the waterfalls weakly, and the console
    // therefore does not prolong their life.
    const auto disposed = std::make_shared<bool>(false);
    const Disposable subscription =
        DevConsole::Instance().onOpen->Subscribe([disposed, rewarded = std::weak_ptr(rewardedAdWaterfall),
                                                  interstitial = std::weak_ptr(interstitialAdWaterfall)](const Unit&) {
            if (*disposed) return;
            DevConsole& console = DevConsole::Instance();
            if (const auto kept = rewarded.lock()) {
                for (const auto& instance : kept->ads) AddButtons<RewardedInstance>(console, "Rewarded", instance);
            }
            if (const auto kept = interstitial.lock()) {
                for (const auto& instance : kept->ads)
                    AddButtons<InterstitialInstance>(console, "Interstitial", instance);
            }
        });
    openSubscription = std::make_shared<ActionDisposable>([disposed, subscription] {
        *disposed = true;
        subscription->Dispose();
    });
}

// Also run by the destructor, so it may come a second time after an explicit call.
void DebugTester::Dispose() {
    if (openSubscription) openSubscription->Dispose();
}

Task<> AdsManager::AddValidationButtons() {
    // The console is first touched a frame after the call, not during it.
    co_await NextFrame();
    DevConsole& console = DevConsole::Instance();
    console.CreateButton("AD_ID implementation", std::string(DevConsole::QUALITY_CONTROL),
                         AdsChecks::CheckAdvertisingId);
    console.CreateButton("Validate ads RemoteConfig", std::string(DevConsole::QUALITY_CONTROL),
                         [] { AdsChecks::ValidateRemoteConfig().Forget(); });
}

void AdsChecks::CheckAdvertisingId() {
    DevConsole& console = DevConsole::Instance();
    // An exception from the platform bridge ends here as a message and a log entry and does not
    // reach the console's button code.
    try {
        outside::IAdvertisingIdBridge& bridge = outside::AdvertisingIdBridge();
        const outside::IAdvertisingIdBridge::Info info = bridge.GetAdvertisingIdInfo(bridge.CurrentActivity());
        // With limited tracking on, the check fails at once and the id is not compared.
        if (info.limitAdTrackingEnabled) {
            console.ShowMessage("Fail", "Disable limit tracking in Android settings!", Style::Error);
        } else if (info.id != kBlockedId) {
            console.ShowMessage("Fail", "AD ID is not blocked, contact developers to fix it!", Style::Error);
        } else {
            console.ShowMessage("Success!", "AD ID is blocked correctly.", Style::Success);
        }
    } catch (const std::exception& error) {
        console.ShowMessage("Fail", fmt::format("Exception: {0}", error.what()), Style::Error);
        Log::Exception(std::current_exception());
    }
}

Task<> AdsChecks::ValidateRemoteConfig() {
    IRemoteConfig& remote = RemoteConfig::instance();
    if (!remote.remoteFetched()) {
        DevConsole::Instance().ShowMessage("Fail", "Remote config not yet fetched. Check internet connection.",
                                           Style::Error);
        co_return;
    }
    const std::string text = co_await remote.string_().GetRemote(std::string(AdsManager::ADS_PRIORITY));
    // Only whether the text parses is looked at. The parsed configuration is dropped, and the
    // running manager stays as it is.
    if (Config::Parse(text).isSome()) {
        DevConsole::Instance().ShowMessage("Success!", "Remote ads config could be parsed.", Style::Success);
    } else {
        DevConsole::Instance().ShowMessage("Fail", "Remote config could not be parsed. Fix remote configuration!",
                                           Style::Error);
    }
}

}  // namespace topsy::ads
