#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "monetization/ads/ad_instance.h"

namespace topsy::ads {

/// Seconds of unscaled time since the app started; it stands still within a frame.
using GetCurrentTime = std::function<float()>;

/// The instances of one kind in priority order. Each update pass decides which may start loading; a show request shows
/// the first ready one, and falls through to the next when a show fails soon enough after the request.
template <class TAd, class TResult>
class Waterfall : public std::enable_shared_from_this<Waterfall<TAd, TResult>> {
public:
    using Instance = AdInstance<TAd, TResult>;
    using InstancePtr = typename Instance::Ptr;

    /// The show failed, and the next instance may be tried.
    struct Continue {};
    /// The request ends with this result, from the instance of that unit id.
    struct Return {
        TResult result;
        std::string adUnit;
    };
    using AdHandleResult = std::variant<Continue, Return>;
    using HandleAd = std::function<AdHandleResult(const Instance&, const TResult&, bool canFallback)>;
    using ShowAnswer = std::pair<Option<TResult>, std::string>;

    Waterfall(std::vector<InstancePtr> ads, Config::WaterfallSettings waterfallSettings, float canLoadInitialAdAt,
              GetCurrentTime getCurrentTime, HandleAd handleAd)
        : ads(std::move(ads)),
          waterfallSettings(waterfallSettings),
          getCurrentTime(std::move(getCurrentTime)),
          handleAd(std::move(handleAd)),
          canLoadNextAdAt(canLoadInitialAdAt) {}

    /// One update pass. While nothing is loading every ready instance starts at once; the limit and the spacing apply
    /// only while loads are in flight.
    void UpdateState() {
        const auto loading = std::ranges::count_if(ads, [](const InstancePtr& ad) { return ad->IsLoading(); });
        for (const InstancePtr& ad : ads) {
            const float now = getCurrentTime();
            const bool canLoad =
                loading == 0 || (loading < waterfallSettings.maxConcurrentLoadRequests && canLoadNextAdAt < now);
            if (ad->UpdateState(canLoad) == AdInstanceState::StartedLoadingAd::Yes) {
                canLoadNextAdAt = getCurrentTime() + static_cast<float>(waterfallSettings.delayBetweenLoads);
            }
        }
    }

    bool adAvailable() const {
        return std::ranges::any_of(ads, [](const InstancePtr& ad) { return ad->IsReady(); });
    }

    /// The network of every loaded instance, in order, repeats included.
    std::vector<AdNetworkType> GetAllAvailableAds() const {
        std::vector<AdNetworkType> networks;
        for (const InstancePtr& ad : ads) {
            if (ad->IsReady()) networks.push_back(ad->adNetwork);
        }
        return networks;
    }

    /// The result and the shown unit's id, or None and an empty id when nothing was shown.
    Task<ShowAnswer> ShowAdForResult() { return ShowRoutine(this->shared_from_this()); }

    const std::vector<InstancePtr>& debugAllAds() const { return ads; }
    float CanLoadNextAdAt() const { return canLoadNextAdAt; }

    static void Log(std::string_view msg, LogT logT) { Log::LogT("Waterfall: " + std::string(msg), logT); }

    const std::vector<InstancePtr> ads;
    const Config::WaterfallSettings waterfallSettings;
    const GetCurrentTime getCurrentTime;
    const HandleAd handleAd;

private:
    static Task<ShowAnswer> ShowRoutine(std::shared_ptr<Waterfall> self) {
        // The fall-back window runs from the request, not from the failed show.
        const float start = self->getCurrentTime();
        for (const InstancePtr& ad : self->ads) {
            if (!ad->IsReady()) {
                Log("ad not ready for instance " + ad->DebugName() + ".", LogT::Debug);
                continue;
            }
            const TResult result = co_await ad->Show();
            const bool canFallback =
                self->getCurrentTime() <=
                start + static_cast<float>(self->waterfallSettings.maxFallbackDurationAfterFailedShow);
            const AdHandleResult verdict = self->handleAd(*ad, result, canFallback);
            if (const auto* done = std::get_if<Return>(&verdict)) {
                Log("Ad show resulted in Return. Returning with a show result. Ad=" + ad->DebugName(), LogT::Debug);
                co_return ShowAnswer{Option<TResult>::Some(done->result), done->adUnit};
            }
            Log("Ad show resulted in Continue. Trying to show another ad. Ad=" + ad->DebugName(), LogT::Debug);
        }
        Log("Could not find any ad to show.", LogT::Info);
        co_return ShowAnswer{Option<TResult>::None(), ""};
    }

    float canLoadNextAdAt;
};

using RewardedWaterfall = Waterfall<IRewardedAd, RewardedAd::Result>;
using InterstitialWaterfall = Waterfall<IInterstitialAd, InterstitialAd::Result>;

/// How the two waterfalls judge a show: an error may fall through within the window; a shown ad ends the request.
/// Throw ArgumentOutOfRange for a result of neither class.
RewardedWaterfall::AdHandleResult HandleRewardedResult(const RewardedInstance& adInstance,
                                                       const RewardedAd::Result& result, bool canFallback);
InterstitialWaterfall::AdHandleResult HandleInterstitialResult(const InterstitialInstance& adInstance,
                                                               const InterstitialAd::Result& result, bool canFallback);

}  // namespace topsy::ads
