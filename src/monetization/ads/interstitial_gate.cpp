/*
 * Answers whether an interstitial may be shown and keeps the books that the answer rests on. A
 * permitted answer carries a function that shows the ad through the current manager and then
 * updates the time and count which later questions read. Asking alone books no show, but it can
 * start a new period.
 */
#include "monetization/ads/interstitial_gate.h"

#include <limits>

#include "engine/core/time.h"
#include "services/bindings/remote_config.h"

namespace topsy::ads {
namespace {

std::int64_t Remote(std::string_view key) {
    return RemoteConfig::instance().long_().GetUnreliable(std::string(key));
}

/// Minutes as seconds, without overflowing for any remote value.
std::int64_t MinutesToSeconds(std::int64_t minutes) {
    // The largest number of minutes that still fits after the multiplication, 153722867280912930.
    // Ordinary values pass unchanged: 30 gives 1800.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() / 60;
    return std::clamp(minutes, -kMax, kMax) * 60;
}

}  // namespace

InterstitialAdsProvider::InterstitialAdsProvider() : capDurationStartTime(Time::RealNow()) {}

std::shared_ptr<const IInterstitialResult> InterstitialAdsProvider::TryGetInterstitial() {
    using Reason = InterstitialShouldNotBeShown::Reason;
    // Sums are taken in double, so that no remote value can wrap round.
    if (static_cast<std::int64_t>(levelsChangedCurrentSession) < Remote(LEVELS_CHANGED_BEFORE_SHOW)) {
        return std::make_shared<InterstitialShouldNotBeShown>(Reason::NotEnoughLevelsChanged);
    }
    const double now = Time::RealNow();
    if (lastAdShownTime.isSome() &&
        now < static_cast<double>(lastAdShownTime.unsafeGet()) + static_cast<double>(Remote(SECONDS_BETWEEN_ADS))) {
        return std::make_shared<InterstitialShouldNotBeShown>(Reason::AdShownInPastSeconds);
    }
    const std::int64_t periodSeconds = MinutesToSeconds(Remote(CAP_PER_PERIOD_DURATION_MINUTES));
    const std::int64_t count = Remote(CAP_PER_PERIOD_COUNT);
    bool capped = false;
    // Periods start on demand, not on a fixed grid. With 600 seconds and a start at 100, a
    // question at 701 opens a new period at 701 with no shows.
    if (now > static_cast<double>(capDurationStartTime) + static_cast<double>(periodSeconds)) {
        capDurationStartTime = static_cast<float>(now);
        capAdShows = 0;
        // A limit of zero or less forbids shows even in a fresh period.
        capped = count <= 0;
    } else {
        capped = static_cast<std::int64_t>(capAdShows) >= count;
    }
    if (capped) return std::make_shared<InterstitialShouldNotBeShown>(Reason::TooManyAdsShownInPeriod);
    if (AdsManager::Instance()->IsInterstitialAvailable()) {
        // The captured pointer keeps the gate alive until the answer is dropped.
        return std::make_shared<CanShow>([self = shared_from_this()] { return Show(self); });
    }
    return std::make_shared<HasNoInterstitial>();
}

Task<bool> InterstitialAdsProvider::Show(std::shared_ptr<InterstitialAdsProvider> self) {
    const InterstitialAdShowResult result = co_await AdsManager::Instance()->ShowInterstitial();
    // Without an ad nothing is booked, so neither the spacing nor the cap is used up.
    if (result == InterstitialAdShowResult::NoAd) co_return false;
    // A failed show is booked like a shown one.
    self->lastAdShownTime = Some(Time::RealNow());
    ++self->capAdShows;
    co_return true;
}

std::shared_ptr<const CanShow> InterstitialAdsProviderExts::AsCanShow(
    const std::shared_ptr<const IInterstitialResult>& result) {
    return std::dynamic_pointer_cast<const CanShow>(result);
}

}  // namespace topsy::ads
