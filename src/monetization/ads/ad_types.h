#pragma once

#include <memory>
#include <string>

#include "engine/tasks/task.h"
#include "foundation/text.h"
#include "services/bindings/analytics.h"

namespace topsy::ads {

// The values are fixed: the ads configuration and the analytics event names depend on them.
enum class AdNetworkType : int { CrossPromo = 0, UnityMediation = 1, SuperAwesome = 2, Kidoz = 3, LevelPlay = 4 };
enum class AdType : int { Interstitial = 0, Rewarded = 1 };
enum class InterstitialAdShowResult : int { Shown = 0, Error = 1, NoAd = 2 };
enum class RewardedAdShowResult : int { ShownCancelled = 0, ShownWatched = 1, Error = 2, NoAd = 3 };
enum class AdEvent : int {
    Request = 0,
    RequestSuccess = 1,
    RequestTimeOut = 2,
    RequestFail = 3,
    CanShow = 4,
    CanShowExpired = 5,
    Show = 6,
    ShowFailed = 7,
    WatchSuccess = 8,
    WatchCanceled = 9,
    WatchFailed = 10,
};

struct AdSettings {
    /// The unit may turn loaded without its instance asking: its network loads by itself, or it is always ready.
    bool canLoadOutOfPlace = false;

    static const AdSettings default_;
};
inline const AdSettings AdSettings::default_{false};

/// An ad that failed to show, and why, as a result of the kind of ad.
template <class Result>
class ShowError final : public Result {
public:
    explicit ShowError(std::string error) : error(std::move(error)) {}
    std::string ToString() const override { return "[Error:" + error + "]"; }

    const std::string error;
};

/// What showing an interstitial gave.
namespace InterstitialAd {

class IResult {
public:
    virtual ~IResult() = default;
    virtual std::string ToString() const = 0;
};
using Result = std::shared_ptr<const IResult>;

class Shown final : public IResult {
public:
    static const std::shared_ptr<const Shown>& instance();
    std::string ToString() const override { return "[Shown]"; }
};

using Error = ShowError<IResult>;

}  // namespace InterstitialAd

/// What showing a rewarded ad gave.
namespace RewardedAd {

class IResult {
public:
    virtual ~IResult() = default;
    virtual std::string ToString() const = 0;
};
using Result = std::shared_ptr<const IResult>;

class Shown final : public IResult {
public:
    explicit Shown(bool userRewarded) : userRewarded(userRewarded) {}
    /// Shown, with the reward earned.
    static const std::shared_ptr<const Shown>& success();
    std::string ToString() const override;

    const bool userRewarded;
};

using Error = ShowError<IResult>;

}  // namespace RewardedAd

/// One ad unit of one network.
class IAd {
public:
    virtual ~IAd() = default;
    /// True when an ad was loaded.
    virtual Task<bool> Load() = 0;
    /// An ad is ready to be shown now.
    virtual bool IsAdLoaded() = 0;
    virtual std::string DebugStr() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual AdSettings settings() const = 0;
};

class IInterstitialAd : public IAd {
public:
    virtual Task<InterstitialAd::Result> TryShow() = 0;
};

class IRewardedAd : public IAd {
public:
    virtual Task<RewardedAd::Result> TryShow() = 0;
};

/// One ad network's adapter. Units are made only once it is initialised.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual AdNetworkType GetAdNetworkType() const = 0;
    virtual bool IsInitialized() = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(const std::string& adUnitId) = 0;
    /// For log lines.
    virtual std::string ToString() const = 0;
};

/// Sends the ad events and paid impressions of every adapter to analytics and attribution.
class AdEventsReporter {
public:
    explicit AdEventsReporter(std::shared_ptr<IAttributionReporter> attributionReporter)
        : attributionReporter(std::move(attributionReporter)) {}

    /// The event "ADS_" + event + "_" + network + "_" + unit id, with the parameters as they are.
    void Report(AdEvent adEvent, AdNetworkType adNetworkType, const IAd& ad, Analytics::Parameters parameters = {});
    /// The revenue goes to attribution first, then the impression to analytics.
    void ReportAdImpression(const Analytics::AdImpression& adImpression);

    /// Throw ArgumentOutOfRange naming "type" for a value without a short name.
    static std::string ToAnalyticsShortName(AdEvent type);
    static std::string ToAnalyticsShortName(AdNetworkType type);

    const std::shared_ptr<IAttributionReporter> attributionReporter;
};

}  // namespace topsy::ads
