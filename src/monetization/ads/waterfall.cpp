/*
 * Turns the outcome of one ad show into the verdict that a waterfall's show routine acts on: go on
 * to the next instance, or end the request. The two public handlers pass their own ad classes to
 * one shared template, so rewarded and interstitial ads follow the same rule. Nothing is kept
 * between calls.
 */
#include "monetization/ads/waterfall.h"

namespace topsy::ads {
namespace {

template <class Fall, class Error, class Shown, class Result>
typename Fall::AdHandleResult Judge(const typename Fall::Instance& adInstance, const Result& result, bool canFallback,
                                    std::string_view kind) {
    if (dynamic_cast<const Error*>(result.get())) {
        Log::Error(fmt::format("Error when trying to show {0} ad. Ad={1}, error={2}.", kind, adInstance.DebugName(),
                               result->ToString()));
        // The error itself is dropped here and survives only in the log line above. With a window
        // of 5 seconds, a request made at 10 may still fall through at 15, but not at 16.
        if (canFallback) return typename Fall::Continue{};
        Log::Error("Could not fall back after error, because the wait time was too long.");
        return typename Fall::Return{result, adInstance.adUnitName};
    }
    if (dynamic_cast<const Shown*>(result.get())) {
        Log::Info("Ad=" + adInstance.DebugName() + " shown.");
        return typename Fall::Return{result, adInstance.adUnitName};
    }
    // A null result also ends up here, since both casts yield null for it.
    throw ArgumentOutOfRange("result", ToText(result));
}

}  // namespace

RewardedWaterfall::AdHandleResult HandleRewardedResult(const RewardedInstance& adInstance,
                                                       const RewardedAd::Result& result, bool canFallback) {
    return Judge<RewardedWaterfall, RewardedAd::Error, RewardedAd::Shown>(adInstance, result, canFallback, "rewarded");
}

InterstitialWaterfall::AdHandleResult HandleInterstitialResult(const InterstitialInstance& adInstance,
                                                               const InterstitialAd::Result& result, bool canFallback) {
    return Judge<InterstitialWaterfall, InterstitialAd::Error, InterstitialAd::Shown>(adInstance, result, canFallback,
                                                                                      "interstitial");
}

}  // namespace topsy::ads
