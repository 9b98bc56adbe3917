/*
 * Chooses which ads manager the app uses, builds it from an ads configuration and answers requests
 * to show an ad. Until the remote configuration arrives a manager made from the local one stands
 * in; its replacement takes over the network adapters and matching ad instances, so the old
 * manager must stay reachable while the new one is built. Each real manager drives a rewarded and
 * an interstitial waterfall from one timed loop, which pause and focus events switch off and on. A
 * show goes through the matching waterfall, and its result object is then reduced to an enum
 * value. Where ads are not allowed, or before start-up, a placeholder answers NoAd instead.
 */
#include "monetization/ads/ads_manager.h"

#include "engine/core/run_service.h"
#include "engine/core/time.h"
#include "engine/host/application.h"
#include "foundation/lifecycle.h"
#include "monetization/ads/debug_tester.h"
#include "monetization/ads/network_adapters.h"
#include "monetization/crosspromo/cross_promo.h"
#include "services/bindings/remote_config.h"

namespace topsy::ads {
namespace {

struct RunState {
    // Starts as a placeholder, so a show requested before start-up gets an answer rather than a
    // null pointer.
    std::shared_ptr<IAdsManager> instance = AdsManagerNotInitialized::instance();
    // Counts the real managers built so far; the placeholders do not count. A local manager
    // followed by a remote one gives 1, then 2, so a log line with this number names the newest
    // manager, even when an older one is still finishing a show.
    int debugInstanceIndex = 0;
};

RunLocal<RunState> run;

// Turns configuration entries into ad instances in the same order, which is the priority order of
// the waterfall. Entries that cannot be used are dropped and the rest close up: units a, b and c,
// with no adapter for the network of b, give a at 0 and c at 1. `previous` is null when there is
// no manager to take instances from.
template <class Instance, class Make>
std::vector<typename Instance::Ptr> BuildInstances(const std::vector<Config::AdUnit>& entries,
                                                   const AdsManager::Networks& networks,
                                                   const std::vector<typename Instance::Ptr>* previous, Make make) {
    std::vector<typename Instance::Ptr> instances;
    for (const Config::AdUnit& entry : entries) {
        const auto network = networks.find(entry.adNetwork);
        if (network == networks.end()) {
            AdsManager::Log(fmt::format("Could not find ad network: {0}", ToText(entry.adNetwork)), LogT::Error);
            continue;
        }
        // The same network and unit id means the same ad, so the existing object moves to the new
        // list with whatever state it holds. It is not made again and therefore does not receive
        // the new waterfall settings.
        if (previous) {
            const auto kept = std::ranges::find_if(*previous, [&](const typename Instance::Ptr& instance) {
                return instance->adNetwork == entry.adNetwork && instance->adUnitName == entry.adUnitId;
            });
            if (kept != previous->end()) {
                instances.push_back(*kept);
                continue;
            }
        }
        // A null from `make` means that the entry is refused; it must not enter the list, whose
        // members are dereferenced without a check.
        if (auto made = make(network->second, entry)) instances.push_back(std::move(made));
    }
    return instances;
}

}  // namespace

const std::shared_ptr<AdsManagerNotInitialized>& AdsManagerNotInitialized::instance() {
    static const auto shared = std::make_shared<AdsManagerNotInitialized>();
    return shared;
}

Task<RewardedAdShowResult> AdsManagerNotInitialized::ShowRewarded() {
    Log::Error("Trying to show rewarded ad, but AdsManager is not initialized.");
    co_return RewardedAdShowResult::NoAd;
}

Task<InterstitialAdShowResult> AdsManagerNotInitialized::ShowInterstitial() {
    Log::Error("Trying to show interstitial ad, but AdsManager is not initialized.");
    co_return InterstitialAdShowResult::NoAd;
}

const std::shared_ptr<AdsManagerNonOperational>& AdsManagerNonOperational::instance() {
    static const auto shared = std::make_shared<AdsManagerNonOperational>();
    return shared;
}

// Silent, unlike the uninitialised placeholder: having no ads is an expected state here, not a
// mistake in the order of calls.
Task<RewardedAdShowResult> AdsManagerNonOperational::ShowRewarded() {
    co_return RewardedAdShowResult::NoAd;
}
Task<InterstitialAdShowResult> AdsManagerNonOperational::ShowInterstitial() {
    co_return InterstitialAdShowResult::NoAd;
}

// Hands out a shared pointer, so a caller that keeps it may go on holding a manager that has since
// been replaced and no longer updates its waterfalls. Ask again for each use.
std::shared_ptr<IAdsManager> AdsManager::Instance() {
    return run->instance;
}
int AdsManager::debugInstanceIndex() {
    return run->debugInstanceIndex;
}
void SetAdsManagerInstance(std::shared_ptr<IAdsManager> manager) {
    run->instance = std::move(manager);
}

// The remote flag decides once values have been fetched; before that the device language does. The
// answer can thus change between the local and the remote configuration: a Portuguese device
// starts without ads and gains them if the fetched flag is true.
bool AdsManager::CanWatchAds() {
    IRemoteConfig& remote = RemoteConfig::instance();
    if (remote.remoteFetched()) return remote.bool_().GetUnreliable(std::string(CAN_WATCH_ADS));
    return Application::Language() != "Portuguese";
}

// Start-up.

void AdsManager::Initialize(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                            std::shared_ptr<IAttributionReporter> attributionReporter) {
    StartRoutine(std::move(adsProvider), std::move(attributionReporter)).Forget();
}

// Takes the pointers by value because a coroutine outlives the call that started it, and
// references to the caller's arguments would dangle after the first wait. The validation buttons
// run as a separate task, so they do not hold up the configuration.
Task<> AdsManager::StartRoutine(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                                std::shared_ptr<IAttributionReporter> attributionReporter) {
    AddValidationButtons().Forget();
    co_await ConfigurationWaitLoop(std::move(adsProvider), std::move(attributionReporter));
}

Task<> AdsManager::ConfigurationWaitLoop(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                                         std::shared_ptr<IAttributionReporter> attributionReporter) {
    bool initializedWithDefaultConfig = false;
    // Polls once a second with no upper limit. If the values arrive after 2.5 seconds, the local
    // manager is built at 0 and the check at about 3 seconds ends the loop. If they are already
    // there, the body never runs and no local manager is built first.
    while (!RemoteConfig::instance().remoteFetched()) {
        if (!initializedWithDefaultConfig) {
            ApplyLocalConfig(adsProvider, attributionReporter);
            initializedWithDefaultConfig = true;
        }
        co_await RealSeconds(1);
    }
    const Option<Config> fetched =
        Config::Parse(RemoteConfig::instance().string_().GetUnreliable(std::string(ADS_PRIORITY)));
    if (fetched.isSome()) {
        // Sent only when a local manager was already running, so it counts the starts in which the
        // remote values came late.
        if (initializedWithDefaultConfig) Analytics::instance().LogEvent("ADS_Remote_Fetched_After_Timeout");
        SetManager(fetched.AsOptional().value(), adsProvider, attributionReporter);
    } else {
        Log("Remote ads config could not be parsed.", LogT::Error);
        // A faulty remote text leaves a running local manager untouched; the local configuration
        // is applied here only if nothing has been built yet.
        if (!initializedWithDefaultConfig) ApplyLocalConfig(adsProvider, attributionReporter);
    }
}

void AdsManager::ApplyLocalConfig(const std::shared_ptr<IInterstitialAdsProvider>& adsProvider,
                                  const std::shared_ptr<IAttributionReporter>& attributionReporter) {
    Log("Initializing ads manager with local config.", LogT::Info);
    const Option<Config> local = Config::Parse(RemoteConfig::instance().string_().GetLocal(std::string(ADS_PRIORITY)));
    // None also covers a configuration without rewarded units. The exception ends the start-up
    // routine, so the remote values are no longer waited for and the current instance stays as it
    // was.
    if (local.isNone()) throw std::runtime_error("Local ads config could not be parsed. Should not happen.");
    SetManager(local.AsOptional().value(), adsProvider, attributionReporter);
}

void AdsManager::SetManager(const Config& cfg, const std::shared_ptr<IInterstitialAdsProvider>& adsProvider,
                            const std::shared_ptr<IAttributionReporter>& attributionReporter) {
    const bool canWatch = CanWatchAds();
    // Stops the old manager's loop and listeners but leaves it in `run->instance`, because
    // Initialize looks there for adapters and instances to carry over. Clearing the instance first
    // would make every network start again. The cast gives null for both placeholders, which have
    // nothing to stop.
    if (const auto previous = std::dynamic_pointer_cast<AdsManager>(run->instance)) previous->Dispose();
    run->instance = canWatch ? std::shared_ptr<IAdsManager>(Initialize(cfg, adsProvider, attributionReporter))
                             : AdsManagerNonOperational::instance();
}

// Builds a manager and starts its loop, but does not install it; SetManager does that with the
// returned pointer.
std::shared_ptr<AdsManager> AdsManager::Initialize(const Config& cfg,
                                                   std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                                                   std::shared_ptr<IAttributionReporter> attributionReporter) {
    const auto previous = std::dynamic_pointer_cast<AdsManager>(run->instance);
    // Networks that need a new adapter, each once, in order of first appearance with push units
    // first. Push units on LevelPlay and Kidoz and rewarded units on LevelPlay and CrossPromo give
    // LevelPlay, Kidoz, CrossPromo; if the previous manager has LevelPlay, only the last two
    // remain.
    std::vector<AdNetworkType> wanted;
    for (const auto* entries : {&cfg.pushAds, &cfg.pullRewardedAds}) {
        for (const Config::AdUnit& entry : *entries) {
            if (std::ranges::find(wanted, entry.adNetwork) != wanted.end()) continue;
            // A carried-over adapter is not created again, so new account values in `cfg` and the
            // new reporter do not reach it.
            if (previous && previous->adNetworks.contains(entry.adNetwork)) continue;
            wanted.push_back(entry.adNetwork);
        }
    }
    const auto reporter = std::make_shared<AdEventsReporter>(attributionReporter);
    Networks networks;
    std::string names;
    for (const AdNetworkType network : wanted) names += (names.empty() ? "" : ", ") + ToText(network);
    Log("Initializing ad networks: " + names, LogT::Info);
    for (const AdNetworkType network : wanted) {
        switch (network) {
            case AdNetworkType::CrossPromo:
                networks[network] = std::make_shared<CrossPromoManager>(reporter);
                break;
            case AdNetworkType::Kidoz:
                networks[network] = KidozAN::Create(cfg, reporter);
                break;
            case AdNetworkType::LevelPlay:
                networks[network] = LevelPlayAN::Create(cfg, reporter);
                break;
            // No adapter is made for these two. Their units are dropped later, in BuildInstances,
            // with an error for each.
            case AdNetworkType::UnityMediation:
            case AdNetworkType::SuperAwesome:
                break;
            // Reachable from configuration text: the parser accepts any integer as a network, so 9
            // would arrive here. Its units are then dropped like those of any network without an
            // adapter.
            default:
                Log(fmt::format("Client does not support {0} [{1}].", "AdNetworkType", static_cast<int>(network)),
                    LogT::Error);
        }
    }
    // Insertion keeps existing keys, and the two sets do not overlap anyway, since `wanted` leaves
    // out what the previous manager has. All old adapters come along, including those that the new
    // configuration does not mention.
    if (previous) networks.insert(previous->adNetworks.begin(), previous->adNetworks.end());

    // Both waterfalls and the manager read this one clock, so their times can be compared.
    const GetCurrentTime clock = [] { return Time::RealNow(); };
    const auto rewarded = BuildInstances<RewardedInstance>(
        cfg.pullRewardedAds, networks, previous ? &previous->rewardedAdWaterfall->ads : nullptr,
        [&](const std::shared_ptr<IAdNetwork>& adapter, const Config::AdUnit& entry) {
            // Rewarded placements may also be filled by interstitial units, which are wrapped to
            // act as rewarded ads. The push list below has no such conversion and refuses the
            // opposite kind.
            return entry.adType == AdType::Rewarded
                       ? AdInstanceFactory::CreateRewarded(adapter, entry.adUnitId, cfg.waterfallSettings)
                       : AdInstanceFactory::CreateInterstitialAsRewarded(adapter, entry.adUnitId,
                                                                         cfg.waterfallSettings);
        });
    for (std::size_t i = 0; i < rewarded.size(); ++i) {
        Log(fmt::format("Ad waterfall rewarded ads. Ad[{0}]: {1}.", i, rewarded[i]->DebugName()), LogT::Debug);
    }
    const auto rewardedWaterfall =
        std::make_shared<RewardedWaterfall>(rewarded, cfg.waterfallSettings, clock(), clock, HandleRewardedResult);

    const auto interstitials = BuildInstances<InterstitialInstance>(
        cfg.pushAds, networks, previous ? &previous->interstitialAdWaterfall->ads : nullptr,
        [&](const std::shared_ptr<IAdNetwork>& adapter, const Config::AdUnit& entry) -> InterstitialInstance::Ptr {
            if (entry.adType == AdType::Rewarded) {
                Log(fmt::format("Push rewarded ads are not supported. Ignoring config value for: [{0}, {1}].",
                                adapter->ToString(), entry.adUnitId),
                    LogT::Error);
                return nullptr;
            }
            return AdInstanceFactory::CreateInterstitial(adapter, entry.adUnitId, cfg.waterfallSettings);
        });
    // The time passed in lies kInterstitialStartDelay after now, where the rewarded waterfall gets
    // the present time. It is counted from this build, so replacing the manager starts the delay
    // again.
    const auto interstitialWaterfall = std::make_shared<InterstitialWaterfall>(
        interstitials, cfg.waterfallSettings, clock() + kInterstitialStartDelay, clock, HandleInterstitialResult);

    auto manager = std::make_shared<AdsManager>(clock, rewardedWaterfall, interstitialWaterfall, std::move(networks),
                                                std::move(adsProvider));
    // Must follow make_shared: Listen uses shared_from_this, which throws inside a constructor
    // because no shared pointer owns the object yet.
    manager->Listen();
    return manager;
}

AdsManager::AdsManager(GetCurrentTime getCurrentTime, std::shared_ptr<RewardedWaterfall> rewardedAdWaterfall,
                       std::shared_ptr<InterstitialWaterfall> interstitialAdWaterfall, Networks adNetworks,
                       std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider)
    : getCurrentTime(std::move(getCurrentTime)),
      rewardedAdWaterfall(std::move(rewardedAdWaterfall)),
      interstitialAdWaterfall(std::move(interstitialAdWaterfall)),
      adNetworks(std::move(adNetworks)),
      _interstitialAdsProvider(std::move(interstitialAdsProvider)) {
    ++run->debugInstanceIndex;
    Log(fmt::format("Initializing ads manager instance, {0}={1}.", "debugInstanceIndex", run->debugInstanceIndex),
        LogT::Debug);
    // `this->` is essential: the plain names mean the constructor parameters, which were moved
    // from above and are now empty.
    debugTester = std::make_unique<DebugTester>(this->rewardedAdWaterfall, this->interstitialAdWaterfall);
}

AdsManager::~AdsManager() = default;

/// What needs the manager as a shared object: the update loop and the app's lifecycle.
void AdsManager::Listen() {
    UpdateLoop(shared_from_this()).Forget();
    pauseHandler_ = SceneObject::Create("AdsManager pause handler");
    focusHandler_ = SceneObject::Create("AdsManager focus handler");
    const Ref<OnApplicationPauseForwarder> pause = pauseHandler_->AddComponent<OnApplicationPauseForwarder>();
    const Ref<OnApplicationFocusForwarder> focus = focusHandler_->AddComponent<OnApplicationFocusForwarder>();
    // The manager keeps these subscriptions, so a strong pointer in the handlers could keep the
    // manager alive through its own members. With a weak one, an event that comes after its
    // destruction does nothing.
    const std::weak_ptr<AdsManager> weak = weak_from_this();
    onApplicationPauseChangedSub = pause->onApplicationPauseChanged().Subscribe([weak](const bool& paused) {
        if (const auto self = weak.lock()) {
            // Pause and focus write the same flag, so the latest event decides. After a loss of
            // focus, an event for the end of a pause turns updates on again.
            self->shouldUpdateManager = !paused;
            Log(fmt::format("game pause state =[{0}].", ToText(paused)), LogT::Info);
        }
    });
    onApplicationFocusChangedSub = focus->onApplicationFocusChanged().Subscribe([weak](const bool& focused) {
        if (const auto self = weak.lock()) {
            self->shouldUpdateManager = focused;
            Log(fmt::format("game focus state =[{0}].", ToText(focused)), LogT::Info);
        }
    });
}

// Ends the background work only. Waterfalls and adapters are left alone because the next manager
// may reuse their contents and a show may still be running. Later calls return at once.
void AdsManager::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (debugTester) debugTester->Dispose();
    // The loop sees this at its next wake-up, up to kUpdateSeconds later, and then lets go of its
    // pointer to the manager.
    runUpdateLoop = false;
    if (onApplicationPauseChangedSub) onApplicationPauseChangedSub->Dispose();
    if (onApplicationFocusChangedSub) onApplicationFocusChangedSub->Dispose();
    if (pauseHandler_) Destroy(pauseHandler_);
    if (focusHandler_) Destroy(focusHandler_);
}

// Holds a strong pointer, so a listening manager lives until Dispose ends the loop, even if nobody
// else refers to it. The flag is tested after each wait, so no update follows Dispose. Ticks
// skipped during a pause are not made up.
Task<> AdsManager::UpdateLoop(std::shared_ptr<AdsManager> self) {
    co_await RealSeconds(kUpdateSeconds);
    while (self->runUpdateLoop) {
        if (self->shouldUpdateManager) {
            if (self->rewardedAdWaterfall) self->rewardedAdWaterfall->UpdateState();
            if (self->interstitialAdWaterfall) self->interstitialAdWaterfall->UpdateState();
        }
        co_await RealSeconds(kUpdateSeconds);
    }
}

// Shows.

Task<std::pair<Option<InterstitialAd::Result>, std::string>> AdsManager::ShowInterstitialForResult() {
    // The coroutine receives a shared pointer rather than using `this`, so the manager survives
    // until the ad is over, even if SetManager replaces it meanwhile.
    return ShowInterstitialRoutine(shared_from_this());
}

Task<std::pair<Option<RewardedAd::Result>, std::string>> AdsManager::ShowRewardedForResult() {
    return ShowRewardedRoutine(shared_from_this());
}

Task<std::pair<Option<InterstitialAd::Result>, std::string>> AdsManager::ShowInterstitialRoutine(
    std::shared_ptr<AdsManager> self) {
    // Only a log entry: the show goes ahead although the waterfalls are not being updated at the
    // moment.
    if (!self->shouldUpdateManager)
        Log("Trying to show interstitial ad but shouldUpdateManager is false.", LogT::Error);
    if (!self->interstitialAdWaterfall) {
        Log("Trying to show interstitial ad but interstitialAdWaterfall is not initialized.", LogT::Error);
        co_return std::pair{None<InterstitialAd::Result>(), std::string()};
    }
    auto answer = co_await self->interstitialAdWaterfall->ShowAdForResult();
    Log(fmt::format("Interstitial ad [{0}] was shown, with result {1}", answer.second, answer.first.ToString()),
        LogT::Info);
    co_return answer;
}

Task<std::pair<Option<RewardedAd::Result>, std::string>> AdsManager::ShowRewardedRoutine(
    std::shared_ptr<AdsManager> self) {
    Log(fmt::format("Trying to show rewarded ad. {0}={1}", "debugInstanceIndex", run->debugInstanceIndex), LogT::Info);
    if (!self->shouldUpdateManager) Log("Trying to show rewarded ad but shouldUpdateManager is false.", LogT::Error);
    if (!self->rewardedAdWaterfall) {
        Log("Trying to show rewarded ad but rewardedAdWaterfall is not initialized.", LogT::Error);
        // None stands for having no ad to show, and MapRewarded turns it into NoAd; the name stays
        // empty because no unit was chosen.
        co_return std::pair{None<RewardedAd::Result>(), std::string()};
    }
    auto answer = co_await self->rewardedAdWaterfall->ShowAdForResult();
    Log(fmt::format("Rewarded ad [{0}] was shown, with result {1}", answer.second, answer.first.ToString()),
        LogT::Info);
    co_return answer;
}

Task<InterstitialAdShowResult> AdsManager::ShowInterstitial() {
    return MapInterstitial(shared_from_this());
}
Task<RewardedAdShowResult> AdsManager::ShowRewarded() {
    return MapRewarded(shared_from_this());
}

// Reduces the result to an enum: None becomes NoAd, and the two known result classes become Error
// and Shown. A new IResult class needs a branch here, or showing it ends in the exception below.
Task<InterstitialAdShowResult> AdsManager::MapInterstitial(std::shared_ptr<AdsManager> self) {
    const auto answer = co_await self->ShowInterstitialForResult();
    const Option<InterstitialAd::Result>& result = answer.first;
    if (result.isNone()) co_return InterstitialAdShowResult::NoAd;
    const InterstitialAd::Result shown = result.unsafeGet();
    if (dynamic_cast<const InterstitialAd::Error*>(shown.get())) co_return InterstitialAdShowResult::Error;
    if (dynamic_cast<const InterstitialAd::Shown*>(shown.get())) co_return InterstitialAdShowResult::Shown;
    throw ArgumentOutOfRange("result", ToText(shown));
}

Task<RewardedAdShowResult> AdsManager::MapRewarded(std::shared_ptr<AdsManager> self) {
    const auto answer = co_await self->ShowRewardedForResult();
    const Option<RewardedAd::Result>& result = answer.first;
    if (result.isNone()) co_return RewardedAdShowResult::NoAd;
    const RewardedAd::Result shown = result.unsafeGet();
    if (dynamic_cast<const RewardedAd::Error*>(shown.get())) co_return RewardedAdShowResult::Error;
    if (const auto* watched = dynamic_cast<const RewardedAd::Shown*>(shown.get())) {
        // Being shown is not enough for a reward: Shown(true) gives ShownWatched, while
        // Shown(false), an ad without the reward earned, gives ShownCancelled.
        co_return watched->userRewarded ? RewardedAdShowResult::ShownWatched : RewardedAdShowResult::ShownCancelled;
    }
    throw ArgumentOutOfRange("result", ToText(shown));
}

std::vector<AdNetworkType> AdsManager::GetAllAvailableAdsFor(AdType adType) {
    switch (adType) {
        case AdType::Rewarded:
            return rewardedAdWaterfall->GetAllAvailableAds();
        case AdType::Interstitial:
            return interstitialAdWaterfall->GetAllAvailableAds();
    }
    // Both named kinds return above, so only a number cast to AdType outside 0 and 1 gets here.
    throw ArgumentOutOfRange("adType", ToText(adType));
}

}  // namespace topsy::ads
