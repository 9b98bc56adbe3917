#pragma once

#include <memory>

#include "foundation/functional/disposable.h"
#include "monetization/ads/waterfall.h"

namespace topsy::ads {

/// Once the developer console has been opened, four buttons for every ad unit of a manager's two waterfalls: load
/// it, show it, ask whether it is ready, and tell its instance's state.
class DebugTester {
public:
    DebugTester(std::shared_ptr<RewardedWaterfall> rewardedAdWaterfall,
                std::shared_ptr<InterstitialWaterfall> interstitialAdWaterfall);
    ~DebugTester() { Dispose(); }

    /// Buttons already made stay.
    void Dispose();

    /// The button group of one unit.
    static std::string Category(const std::string& kind, AdNetworkType network, const std::string& unitId);

private:
    Disposable openSubscription;
};

/// The two quality-control checks.
namespace AdsChecks {
/// Whether the platform's advertising id is blocked, as the message window shows it.
void CheckAdvertisingId();
Task<> ValidateRemoteConfig();
}  // namespace AdsChecks

}  // namespace topsy::ads
