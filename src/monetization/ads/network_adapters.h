#pragma once

#include <memory>
#include <string>

#include "foundation/functional/disposable.h"
#include "foundation/log.h"
#include "monetization/ads/ads_config.h"
#include "monetization/outside/ad_sdks.h"

namespace topsy::ads {

/// The adapter of the ad network for children's apps. It keeps trying to start its SDK until it succeeds.
class KidozAN final : public IAdNetwork, public std::enable_shared_from_this<KidozAN> {
public:
    /// Starts the SDK.
    static std::shared_ptr<KidozAN> Create(const Config& config, std::shared_ptr<AdEventsReporter> adEventsReporter);

    AdNetworkType GetAdNetworkType() const override { return AdNetworkType::Kidoz; }
    bool IsInitialized() override { return outside::KidozSdk().IsInitialised(); }
    std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(const std::string& adUnitId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(const std::string& adUnitId) override;
    std::string ToString() const override { return "KidozAN"; }

    static void LogMessage(const std::string& message, LogT logType);

    const std::shared_ptr<AdEventsReporter> adEventsReporter;

    explicit KidozAN(std::shared_ptr<AdEventsReporter> adEventsReporter)
        : adEventsReporter(std::move(adEventsReporter)) {}

private:
    static Task<> InitializationLoop(Config::Kidoz account);
    static Task<bool> InitializationAttempt(Config::Kidoz account);
};

/// The adapter of the mediation network. It starts its SDK once, for children: no tracking, no consent.
class LevelPlayAN final : public IAdNetwork, public std::enable_shared_from_this<LevelPlayAN> {
public:
    static constexpr std::string_view kPauseHandlerName = "LevelPlayAN pause handler";

    /// Runs the start sequence.
    static std::shared_ptr<LevelPlayAN> Create(const Config& config,
                                               std::shared_ptr<AdEventsReporter> adEventsReporter);

    AdNetworkType GetAdNetworkType() const override { return AdNetworkType::LevelPlay; }
    bool IsInitialized() override { return isInitialized; }
    std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(const std::string& adUnitId) override;
    std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(const std::string& adUnitId) override;
    std::string ToString() const override { return "LevelPlayAN"; }

    /// Every paid impression of the network, of any unit, comes here once.
    void ImpressionDataReadyEvent(const outside::LevelPlayImpressionData& impression) const;

    static void LogMessage(const std::string& message, LogT logType);

    const std::shared_ptr<AdEventsReporter> adEventsReporter;
    bool isInitialized = false;

    explicit LevelPlayAN(std::shared_ptr<AdEventsReporter> adEventsReporter)
        : adEventsReporter(std::move(adEventsReporter)) {}

private:
    void Start(const std::string& appKey);

    Disposable impressionSubscription_;
    Disposable initializedSubscription_;
    Disposable onApplicationPauseChangedDisposable;
};

/// The analytics parameters of one ad of the mediation network.
namespace Exts {
Analytics::Parameters ToParams(const outside::LevelPlayAdInfo& adInfo);
}

}  // namespace topsy::ads
