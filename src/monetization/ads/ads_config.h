#pragma once

#include <string>
#include <vector>

#include "foundation/functional/option.h"
#include "monetization/ads/ad_types.h"

namespace topsy::ads {

/// The ads configuration, as the remote value "AdsPriority" gives it in JSON. The accounts and unit ids come only
/// from there; the app has none of its own.
struct Config {
    /// Seconds between two attempts to start the children's ad network.
    static constexpr float RETRY_NETWORK_INITIALIZATION_SECONDS = 15;

    struct Kidoz {
        Option<std::string> publisherId;
        Option<std::string> securityToken;
    };
    struct LevelPlay {
        Option<std::string> appKey;
    };
    struct AdUnit {
        AdNetworkType adNetwork = AdNetworkType::CrossPromo;
        AdType adType = AdType::Interstitial;
        std::string adUnitId;
    };
    /// Load and show tuning of both waterfalls.
    struct WaterfallSettings {
        int maxConcurrentLoadRequests = 1;
        int loadRequestTimeout = 60;                 ///< Seconds of game time.
        int penaltyDuration = 10;                    ///< Seconds of real time.
        int delayBetweenLoads = 8;                   ///< Seconds of unscaled time.
        int maxFallbackDurationAfterFailedShow = 3;  ///< Seconds of unscaled time.
    };

    Kidoz kidoz;
    LevelPlay levelPlay;
    WaterfallSettings waterfallSettings;
    std::vector<AdUnit> pullRewardedAds;  ///< The rewarded waterfall, highest priority first; never empty.
    std::vector<AdUnit> pushAds;          ///< The interstitial waterfall, highest priority first.

    /// The text that the record was parsed from.
    const std::string& DebugJsonText() const { return debugJsonText_; }

    /// Strict: a missing required member, a member that the record does not have, a wrong type or an ad kind outside
    /// the two makes it None, with the fault logged. The accounts' secrets never reach the log.
    static Option<Config> Parse(const std::string& jsonText);

private:
    std::string debugJsonText_;
};

/// The text with every value of the secret members ("securityToken", "appKey") in `source` replaced by stars.
std::string MaskSecrets(std::string text, const std::string& source);

}  // namespace topsy::ads
