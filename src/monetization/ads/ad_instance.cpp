/*
 * Makes ad instances by binding a network adapter's calls into the callables that the AdInstance
 * template runs on. The same template thus serves rewarded and interstitial units, and an
 * interstitial can be wrapped so that its results read as rewarded ones.
 */
#include "monetization/ads/ad_instance.h"

namespace topsy::ads {

// Takes the unit by value, so the coroutine holds it alive while the ad is on screen, even if the
// wrapper has gone.
Task<RewardedAd::Result> InterstitialAsRewarded::Show(std::shared_ptr<IInterstitialAd> interstitial) {
    const InterstitialAd::Result result = co_await interstitial->TryShow();
    // The outcome is told by the result's dynamic type; an error keeps its content and only
    // changes family.
    if (const auto* error = dynamic_cast<const InterstitialAd::Error*>(result.get())) {
        co_return std::make_shared<const RewardedAd::Error>(error->error);
    }
    if (dynamic_cast<const InterstitialAd::Shown*>(result.get()))
        co_return std::make_shared<const RewardedAd::Shown>(true);
    // A result of neither kind is raised as an error, so it never earns a reward.
    throw ArgumentOutOfRange("result", ToText(result));
}

std::shared_ptr<IRewardedAd> AdExtensions::AsRewardedAd(std::shared_ptr<IInterstitialAd> interstitial) {
    return std::make_shared<InterstitialAsRewarded>(std::move(interstitial));
}

namespace {

template <class Unit>
auto TryShowOf() {
    return [](std::shared_ptr<Unit> unit) { return unit->TryShow(); };
}

}  // namespace

RewardedInstance::Ptr AdInstanceFactory::CreateRewarded(std::shared_ptr<IAdNetwork> adNet, const std::string& adUnit,
                                                        const Config::WaterfallSettings& waterfallSettings) {
    // Each lambda that needs the network captures its shared pointer by value, so the instance
    // keeps the adapter alive. The last callable supplies the result used when a show times out.
    return std::make_shared<RewardedInstance>(
        adNet->GetAdNetworkType(), AdType::Rewarded, adUnit, [adNet] { return adNet->IsInitialized(); },
        [adNet](const std::string& id) { return adNet->CreateRewardedAdUnit(id); }, TryShowOf<IRewardedAd>(),
        []() -> RewardedAd::Result { return RewardedAd::Shown::success(); }, waterfallSettings);
}

RewardedInstance::Ptr AdInstanceFactory::CreateInterstitialAsRewarded(
    std::shared_ptr<IAdNetwork> adNet, const std::string& adUnit, const Config::WaterfallSettings& waterfallSettings) {
    // Registered as Rewarded although the network is asked for an interstitial; the wrapping
    // happens when the unit is created, so the instance never sees the difference.
    return std::make_shared<RewardedInstance>(
        adNet->GetAdNetworkType(), AdType::Rewarded, adUnit, [adNet] { return adNet->IsInitialized(); },
        [adNet](const std::string& id) { return AdExtensions::AsRewardedAd(adNet->CreateInterstitialAdUnit(id)); },
        TryShowOf<IRewardedAd>(), []() -> RewardedAd::Result { return RewardedAd::Shown::success(); },
        waterfallSettings);
}

InterstitialInstance::Ptr AdInstanceFactory::CreateInterstitial(std::shared_ptr<IAdNetwork> adNet,
                                                                const std::string& adUnit,
                                                                const Config::WaterfallSettings& waterfallSettings) {
    return std::make_shared<InterstitialInstance>(
        adNet->GetAdNetworkType(), AdType::Interstitial, adUnit, [adNet] { return adNet->IsInitialized(); },
        [adNet](const std::string& id) { return adNet->CreateInterstitialAdUnit(id); }, TryShowOf<IInterstitialAd>(),
        []() -> InterstitialAd::Result { return InterstitialAd::Shown::instance(); }, waterfallSettings);
}

}  // namespace topsy::ads
