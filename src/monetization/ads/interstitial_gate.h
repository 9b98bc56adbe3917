#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "monetization/ads/ads_manager.h"

namespace topsy::ads {

/// What the gate answers.
class IInterstitialResult {
public:
    virtual ~IInterstitialResult() = default;
    virtual std::string ToString() const = 0;
};

/// An interstitial may be shown now.
class CanShow final : public IInterstitialResult {
public:
    explicit CanShow(std::function<Task<bool>()> showFn) : showFn(std::move(showFn)) {}
    /// True when a show was booked. It asks the manager that is current when it is called.
    Task<bool> Show() const { return showFn(); }
    std::string ToString() const override { return "CanShow"; }

    const std::function<Task<bool>()> showFn;
};

/// No limit applies, but nothing is loaded.
class HasNoInterstitial final : public IInterstitialResult {
public:
    std::string ToString() const override { return "HasNoInterstitial"; }
};

class InterstitialShouldNotBeShown final : public IInterstitialResult {
public:
    enum class Reason { NotEnoughLevelsChanged = 1, AdShownInPastSeconds = 2, TooManyAdsShownInPeriod = 3 };

    explicit InterstitialShouldNotBeShown(Reason reason) : reason(reason) {}
    std::string ToString() const override {
        return fmt::format("[{0}: reason={1}]", "InterstitialShouldNotBeShown", ToText(reason));
    }

    const Reason reason;
};

/// Decides whether an interstitial may be shown after a floor change, by four remote values read at every decision,
/// and books each show. Its counts last for the run and are never saved.
class InterstitialAdsProvider final : public IInterstitialAdsProvider,
                                      public std::enable_shared_from_this<InterstitialAdsProvider> {
public:
    static constexpr std::string_view LEVELS_CHANGED_BEFORE_SHOW = "IAds_LevelsChangedBeforeShow";
    static constexpr std::string_view SECONDS_BETWEEN_ADS = "IAds_SecondsBetweenAds";
    static constexpr std::string_view CAP_PER_PERIOD_COUNT = "IAds_PeriodInterstitialCount";
    static constexpr std::string_view CAP_PER_PERIOD_DURATION_MINUTES = "IAds_PeriodInterstitialDurationMinutes";

    InterstitialAdsProvider();

    void RegisterLevelChange() { ++levelsChangedCurrentSession; }
    /// The levels, then the spacing, then the period; only the period's fields change.
    std::shared_ptr<const IInterstitialResult> TryGetInterstitial();

    std::uint32_t levelsChangedCurrentSession = 0;
    Option<float> lastAdShownTime;  ///< Real seconds since start-up at which the last booked show ended.
    float capDurationStartTime;     ///< Real seconds since start-up.
    std::uint32_t capAdShows = 0;

private:
    static Task<bool> Show(std::shared_ptr<InterstitialAdsProvider> self);
};

namespace InterstitialAdsProviderExts {
std::shared_ptr<const CanShow> AsCanShow(const std::shared_ptr<const IInterstitialResult>& result);
}

}  // namespace topsy::ads
