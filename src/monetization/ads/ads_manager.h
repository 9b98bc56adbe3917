#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "foundation/functional/disposable.h"
#include "monetization/ads/waterfall.h"

namespace topsy::ads {

class DebugTester;

/// The type under which the manager holds and hands out the interstitial gate.
class IInterstitialAdsProvider {
public:
    virtual ~IInterstitialAdsProvider() = default;
};

/// No gate at all: what the managers that show nothing hand out.
class InterstitialAdsProviderNoOp final : public IInterstitialAdsProvider {};

/// The one way of the app to ads.
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual Task<RewardedAdShowResult> ShowRewarded() = 0;
    virtual Task<InterstitialAdShowResult> ShowInterstitial() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual bool IsInitialized() = 0;
    /// Throws ArgumentOutOfRange naming "adType" for a kind outside the two.
    virtual std::vector<AdNetworkType> GetAllAvailableAdsFor(AdType adType) = 0;
    virtual std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider() = 0;
};

/// A manager with no ads: none is available and no gate stands in the way.
class AdsManagerWithoutAds : public IAdsManager {
public:
    bool IsInterstitialAvailable() override { return false; }
    bool IsRewardedAvailable() override { return false; }
    bool IsInitialized() override { return false; }
    std::vector<AdNetworkType> GetAllAvailableAdsFor(AdType) override { return {}; }
    std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider() override {
        return std::make_shared<InterstitialAdsProviderNoOp>();
    }
};

/// Until the first configuration is applied; every show is an error.
class AdsManagerNotInitialized final : public AdsManagerWithoutAds {
public:
    static const std::shared_ptr<AdsManagerNotInitialized>& instance();

    Task<RewardedAdShowResult> ShowRewarded() override;
    Task<InterstitialAdShowResult> ShowInterstitial() override;
};

/// While ads may not be watched: nothing is shown, and nothing is said about it.
class AdsManagerNonOperational final : public AdsManagerWithoutAds {
public:
    static const std::shared_ptr<AdsManagerNonOperational>& instance();

    Task<RewardedAdShowResult> ShowRewarded() override;
    Task<InterstitialAdShowResult> ShowInterstitial() override;
};

/// Builds the networks and the two waterfalls from the ads configuration, first the shipped one and then the fetched
/// one, runs their update passes once a second while the app has focus, and shows ads on request.
class AdsManager final : public IAdsManager, public std::enable_shared_from_this<AdsManager> {
public:
    static constexpr std::string_view ADS_PRIORITY = "AdsPriority";
    static constexpr std::string_view CAN_WATCH_ADS = "CanWatchAds";
    static constexpr float kUpdateSeconds = 1;           ///< Of real time, between two update passes.
    static constexpr float kInterstitialStartDelay = 5;  ///< Of unscaled time before interstitials may load.

    using Networks = std::map<AdNetworkType, std::shared_ptr<IAdNetwork>>;

    /// The current manager of the run.
    static std::shared_ptr<IAdsManager> Instance();
    /// Counts the managers made in this run.
    static int debugInstanceIndex();

    /// Starts the start routine, which runs up to its first wait before this returns; called once, by the app's
    /// services.
    static void Initialize(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                           std::shared_ptr<IAttributionReporter> attributionReporter);
    /// Builds a manager from a configuration, taking over the networks and instances of the current one.
    static std::shared_ptr<AdsManager> Initialize(const Config& cfg,
                                                  std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                                                  std::shared_ptr<IAttributionReporter> attributionReporter);
    /// Once the remote values are fetched, as they say; before, unless the device speaks Portuguese.
    static bool CanWatchAds();
    /// The start of the testers' quality-control buttons.
    static Task<> AddValidationButtons();

    AdsManager(GetCurrentTime getCurrentTime, std::shared_ptr<RewardedWaterfall> rewardedAdWaterfall,
               std::shared_ptr<InterstitialWaterfall> interstitialAdWaterfall, Networks adNetworks,
               std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider);
    ~AdsManager() override;

    Task<std::pair<Option<InterstitialAd::Result>, std::string>> ShowInterstitialForResult();
    Task<std::pair<Option<RewardedAd::Result>, std::string>> ShowRewardedForResult();

    Task<RewardedAdShowResult> ShowRewarded() override;
    Task<InterstitialAdShowResult> ShowInterstitial() override;
    bool IsInterstitialAvailable() override {
        return interstitialAdWaterfall && interstitialAdWaterfall->adAvailable();
    }
    bool IsRewardedAvailable() override { return rewardedAdWaterfall && rewardedAdWaterfall->adAvailable(); }
    bool IsInitialized() override { return true; }
    std::vector<AdNetworkType> GetAllAvailableAdsFor(AdType adType) override;
    std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider() override { return _interstitialAdsProvider; }

    /// Stops the update loop and lets go of the app's lifecycle; calls made on it afterwards are still answered.
    void Dispose();

    static void Log(std::string_view message, LogT logT) { Log::LogT("AdsManager: " + std::string(message), logT); }

    const GetCurrentTime getCurrentTime;
    const std::shared_ptr<RewardedWaterfall> rewardedAdWaterfall;
    const std::shared_ptr<InterstitialWaterfall> interstitialAdWaterfall;
    const Networks adNetworks;
    bool shouldUpdateManager = true;
    bool runUpdateLoop = true;

private:
    static Task<> StartRoutine(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                               std::shared_ptr<IAttributionReporter> attributionReporter);
    static Task<> ConfigurationWaitLoop(std::shared_ptr<IInterstitialAdsProvider> adsProvider,
                                        std::shared_ptr<IAttributionReporter> attributionReporter);
    static void ApplyLocalConfig(const std::shared_ptr<IInterstitialAdsProvider>& adsProvider,
                                 const std::shared_ptr<IAttributionReporter>& attributionReporter);
    static void SetManager(const Config& cfg, const std::shared_ptr<IInterstitialAdsProvider>& adsProvider,
                           const std::shared_ptr<IAttributionReporter>& attributionReporter);
    static Task<> UpdateLoop(std::shared_ptr<AdsManager> self);
    static Task<std::pair<Option<InterstitialAd::Result>, std::string>> ShowInterstitialRoutine(
        std::shared_ptr<AdsManager> self);
    static Task<std::pair<Option<RewardedAd::Result>, std::string>> ShowRewardedRoutine(
        std::shared_ptr<AdsManager> self);
    static Task<InterstitialAdShowResult> MapInterstitial(std::shared_ptr<AdsManager> self);
    static Task<RewardedAdShowResult> MapRewarded(std::shared_ptr<AdsManager> self);
    void Listen();

    std::shared_ptr<IInterstitialAdsProvider> _interstitialAdsProvider;
    std::unique_ptr<DebugTester> debugTester;
    Ref<SceneObject> pauseHandler_;
    Ref<SceneObject> focusHandler_;
    Disposable onApplicationPauseChangedSub;
    Disposable onApplicationFocusChangedSub;
    bool disposed_ = false;
};

/// Puts a manager in place, for tests: the next run starts again from the one that is not initialised.
void SetAdsManagerInstance(std::shared_ptr<IAdsManager> manager);

}  // namespace topsy::ads
