#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/functional/option.h"
#include "foundation/functional/subject.h"

namespace topsy::outside {

// The ad networks' SDKs and the platform's advertising-id bridge, as the ads package calls them. The SDKs address
// interstitials and rewarded ads as one slot per kind: no call carries a unit id. Callbacks arrive on the main thread.

/// The ad network for children's apps.
class IKidozSdk {
public:
    virtual ~IKidozSdk() = default;

    virtual void Initialize(const std::string& publisherId, const std::string& securityToken) = 0;
    virtual bool IsInitialised() = 0;

    virtual void LoadInterstitial(bool autoShow) = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewarded(bool autoShow) = 0;
    virtual bool IsRewardedLoaded() = 0;
    virtual void ShowRewarded() = 0;

    // Each carries the SDK's text.
    Subject<std::string> onInitSuccess;
    Subject<std::string> onInitError;

    Subject<std::string> onInterstitialReady;
    Subject<std::string> onInterstitialLoadFailed;
    Subject<std::string> onInterstitialNoOffers;
    Subject<std::string> onInterstitialOpened;
    Subject<std::string> onInterstitialClosed;

    Subject<std::string> onRewardedReady;
    Subject<std::string> onRewardedLoadFailed;
    Subject<std::string> onRewardedNoOffers;
    Subject<std::string> onRewardedOpened;
    Subject<std::string> onRewardDone;
    Subject<std::string> onRewardedClosed;
};

/// What the mediation SDK tells about one ad.
struct LevelPlayAdInfo {
    std::string auctionId;
    std::string adUnit;
    std::string ab;
    std::string segmentName;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::optional<double> revenue;
    std::string precision;
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;

    std::string ToString() const;
};

struct LevelPlayError {
    int code = 0;
    std::string description;
};

/// One paid impression.
struct LevelPlayImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string country;
    std::optional<double> revenue;
    std::string precision;

    std::string ToString() const;
};

enum class LevelPlayAdFormat { RewardedVideo, Interstitial };

/// The mediation network.
class ILevelPlaySdk {
public:
    virtual ~ILevelPlaySdk() = default;

    virtual void InitAdQuality(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetManualLoadRewardedVideo(bool manual) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual void SetConsent(bool consent) = 0;
    virtual void Init(const std::string& appKey, const std::vector<LevelPlayAdFormat>& formats) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadRewardedVideo() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    Subject<Unit> onSdkInitializationCompleted;
    Subject<LevelPlayImpressionData> onImpressionDataReady;

    Subject<LevelPlayAdInfo> onInterstitialReady;
    Subject<LevelPlayError> onInterstitialLoadFailed;
    Subject<LevelPlayAdInfo> onInterstitialOpened;
    Subject<LevelPlayAdInfo> onInterstitialClosed;

    Subject<LevelPlayAdInfo> onRewardedReady;
    Subject<LevelPlayError> onRewardedLoadFailed;
    Subject<LevelPlayAdInfo> onRewardedOpened;
    /// The placement's name and the ad.
    Subject<std::pair<std::string, LevelPlayAdInfo>> onRewarded;
    Subject<LevelPlayAdInfo> onRewardedClosed;
};

/// The platform's advertising id, reached through its own classes. Every call may throw.
class IAdvertisingIdBridge {
public:
    struct Info {
        std::string id;
        bool limitAdTrackingEnabled = false;
    };

    virtual ~IAdvertisingIdBridge() = default;
    /// The app's current activity, as the platform's player class holds it.
    virtual std::string CurrentActivity() = 0;
    virtual Info GetAdvertisingIdInfo(const std::string& activity) = 0;
};

/// The SDKs of the run: the stand-ins unless a test has put others in their place.
IKidozSdk& KidozSdk();
ILevelPlaySdk& LevelPlaySdk();
IAdvertisingIdBridge& AdvertisingIdBridge();
void UseKidozSdk(std::shared_ptr<IKidozSdk> sdk);
void UseLevelPlaySdk(std::shared_ptr<ILevelPlaySdk> sdk);
void UseAdvertisingIdBridge(std::shared_ptr<IAdvertisingIdBridge> bridge);

}  // namespace topsy::outside
