/*
 * Runs one ad unit through loading, showing and resting after failure. UpdateState is the driver:
 * it creates the unit, compares the unit's own report with the stored state, and starts
 * LoadRoutine when the caller permits. LoadRoutine ends in Loaded or goes through Penalize back to
 * Initial, and ShowRoutine returns the state to Initial before the ad appears. These coroutines
 * share _state with UpdateState, so a state may have changed by the time a wait ends.
 * InterstitialAsRewarded lets the rewarded form of the template run on an interstitial unit.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/wait.h"
#include "foundation/errors.h"
#include "foundation/log.h"
#include "monetization/ads/ads_config.h"

namespace topsy::ads {

// Kept outside the template so that rewarded and interstitial instances share the same enum types.
struct AdInstanceState {
    enum class State { Initial = 0, Loading = 1, Loaded = 2, Penalized = 3 };
    /// Whether an update step started a load.
    enum class StartedLoadingAd : std::uint8_t { Yes = 0, No = 1 };
};

/// One configured ad unit: it makes its network's unit once the network is ready, loads it under a time-out, rests
/// after a failed load, and shows it when asked. TResult is the shared result pointer of the unit's family.
template <class TAdUnit, class TResult>
class AdInstance : public std::enable_shared_from_this<AdInstance<TAdUnit, TResult>> {
public:
    using State = AdInstanceState::State;
    using StartedLoadingAd = AdInstanceState::StartedLoadingAd;
    using Ptr = std::shared_ptr<AdInstance>;

    static constexpr float kShowTimeoutSeconds = 30;  ///< Of game time.

    AdInstance(AdNetworkType adNetwork, AdType adType, std::string adUnitName,
               std::function<bool()> isAdNetworkInitialized,
               std::function<std::shared_ptr<TAdUnit>(const std::string&)> createAdUnit,
               std::function<Task<TResult>(std::shared_ptr<TAdUnit>)> showAd,
               std::function<TResult()> createSuccessResult, Config::WaterfallSettings waterfallSettings)
        : isAdNetworkInitialized(std::move(isAdNetworkInitialized)),
          createAdUnit(std::move(createAdUnit)),
          showAd(std::move(showAd)),
          createSuccessResult(std::move(createSuccessResult)),
          waterfallSettings(waterfallSettings),
          adNetwork(adNetwork),
          adType(adType),
          adUnitName(std::move(adUnitName)) {}

    /// One step, taken only by the waterfall's update pass.
    StartedLoadingAd UpdateState(bool canLoad) {
        // The unit is made once, on the first step that finds the network ready, and is reused for
        // later loads. Until then a step changes nothing and reports No.
        if (!adUnit) {
            if (!isAdNetworkInitialized()) return StartedLoadingAd::No;
            adUnit = createAdUnit(adUnitName);
        }
        const bool loaded = adUnit->IsAdLoaded();
        // The unit's own report wins over the stored state, so a resting or initial instance
        // becomes usable at once if its unit turns out to hold an ad. This also catches a unit
        // that is loaded before LoadRoutine has recorded it. The error is logged only for units
        // whose settings do not allow this.
        if (loaded && _state != State::Loaded) {
            if (!adUnit->settings().canLoadOutOfPlace) {
                LogMessage(fmt::format("Ad state changed to loaded out of place. Current state {0}.", ToText(_state)),
                           LogT::Error);
            }
            _state = State::Loaded;
            return StartedLoadingAd::No;
        }
        switch (_state) {
            case State::Initial:
                if (!canLoad) return StartedLoadingAd::No;
                // Set before the routine starts: were it set afterwards, a routine that finished
                // at once would have its Loaded or Penalized overwritten.
                _state = State::Loading;
                // The shared pointer keeps the instance alive until the load and any rest are
                // over, so the instance must itself be owned by a shared_ptr. Nobody waits for
                // this task; its outcome is seen through _state.
                LoadRoutine(this->shared_from_this()).Forget();
                return StartedLoadingAd::Yes;
            case State::Loading:
            case State::Penalized:
                return StartedLoadingAd::No;
            case State::Loaded:
                // The unit has lost its ad since it was recorded as loaded. Going back to Initial
                // and answering No puts the new load off to a later step, where canLoad is asked
                // again.
                if (!loaded) {
                    LogMessage("Ad was in loaded state but became not loaded internally.", LogT::Debug);
                    _state = State::Initial;
                }
                return StartedLoadingAd::No;
        }
        // Reached only if _state holds a value outside the enum, as each named state returns
        // above.
        throw ArgumentOutOfRange("state", ToText(_state));
    }

    /// Only for an instance that is loaded. A show that gives nothing within its time-out counts as a success.
    Task<TResult> Show() { return ShowRoutine(this->shared_from_this()); }

    State state() const { return _state; }
    // Reads the stored state, not the unit, so an ad lost inside the unit still counts as ready
    // until the next UpdateState.
    bool IsReady() const { return _state == State::Loaded; }
    bool IsLoading() const { return _state == State::Loading; }
    const std::shared_ptr<TAdUnit>& debugAdUnit() const { return adUnit; }

    std::string DebugName() const {
        return fmt::format("[{0}:{1}, {2}={3}]", ToText(adNetwork), ToText(adType), "adUnitName", adUnitName);
    }
    void LogMessage(std::string_view message, LogT logType) const {
        Log::LogT("AdInstance: " + DebugName() + ": " + std::string(message), logType);
    }

    // These four callables are the template's only link to a particular network and ad format,
    // apart from the unit's own loading calls and settings.
    const std::function<bool()> isAdNetworkInitialized;
    const std::function<std::shared_ptr<TAdUnit>(const std::string&)> createAdUnit;
    const std::function<Task<TResult>(std::shared_ptr<TAdUnit>)> showAd;
    const std::function<TResult()> createSuccessResult;
    /// Those of the configuration that made it; they stay when another configuration takes it over.
    const Config::WaterfallSettings waterfallSettings;
    const AdNetworkType adNetwork;
    const AdType adType;
    const std::string adUnitName;

private:
    // Static, with the owner passed by value: the coroutine's frame then holds a reference of its
    // own, where a member coroutine would keep only a bare this.
    static Task<> LoadRoutine(Ptr self) {
        // Three outcomes in one value: true for loaded, false for a load that failed, and empty
        // for a time-out.
        std::optional<bool> result;
        bool raised = false;
        try {
            const Task<bool> load = self->adUnit->Load();
            result = co_await load.Within(Seconds(static_cast<float>(self->waterfallSettings.loadRequestTimeout)));
        } catch (const std::exception& error) {
            // A load that breaks is a failed load: the instance rests, and the waterfall is not held up by it.
            self->LogMessage(std::string("Ad load failed with an error: ") + error.what(), LogT::Warning);
            // C++ does not allow co_await inside a catch handler, so the failure is carried out in
            // a flag and the rest is awaited below.
            raised = true;
        }
        if (raised) {
            co_await Penalize(self);
        } else if (result) {
            self->LogMessage(fmt::format("Ad load result - {0}.", ToText(*result)), LogT::Info);
            if (*result) {
                self->_state = State::Loaded;
            } else {
                co_await Penalize(self);
            }
        } else {
            self->LogMessage("Ad loading timed out.", LogT::Debug);
            co_await Penalize(self);
        }
    }

    // Holds the instance out of loading for penaltyDuration seconds. LoadRoutine awaits it, so
    // that routine lasts until the rest is over.
    static Task<> Penalize(Ptr self) {
        self->_state = State::Penalized;
        self->LogMessage(
            fmt::format("Penalizing for {0} seconds because it did not load.", self->waterfallSettings.penaltyDuration),
            LogT::Debug);
        // Counted with RealSeconds, unlike the load and show limits, which use Seconds.
        co_await RealSeconds(static_cast<float>(self->waterfallSettings.penaltyDuration));
        // During the wait UpdateState may have found the unit loaded. Only an instance still at
        // rest goes back to Initial; otherwise the newer state is kept, so a ready ad is not
        // thrown away.
        if (self->_state == State::Penalized) {
            self->_state = State::Initial;
        } else {
            self->LogMessage(fmt::format("Ad was penalized, but state was {0} after penalty.", ToText(self->_state)),
                             LogT::Error);
        }
    }

    static Task<TResult> ShowRoutine(Ptr self) {
        self->LogMessage(fmt::format("Showing ad. Current state {0}.", ToText(self->_state)), LogT::Info);
        // Never shown twice: the next pass may load it again.
        self->_state = State::Initial;
        const Task<TResult> show = self->showAd(self->adUnit);
        // Empty only on a time-out. An error result that arrives in time is handed to the caller
        // unchanged, and an exception from the show passes through to whoever awaits it, with the
        // state already back at Initial.
        const std::optional<TResult> result = co_await show.Within(Seconds(kShowTimeoutSeconds));
        if (result) {
            self->LogMessage(fmt::format("Ad showed successfully, result - {0}.", ToText(*result)), LogT::Info);
            co_return *result;
        }
        self->LogMessage("Time out while waiting for a result. Returning success result.", LogT::Info);
        // After 30 seconds without an answer the caller gets the family's success result, so a
        // silent network cannot leave it waiting; a rewarded ad then counts as watched.
        co_return self->createSuccessResult();
    }

    std::shared_ptr<TAdUnit> adUnit;  ///< Empty until the network is ready.
    State _state = State::Initial;
};

using RewardedInstance = AdInstance<IRewardedAd, RewardedAd::Result>;
using InterstitialInstance = AdInstance<IInterstitialAd, InterstitialAd::Result>;

/// Lets an interstitial unit stand in the rewarded waterfall: once shown, it always counts as watched.
class InterstitialAsRewarded final : public IRewardedAd {
public:
    explicit InterstitialAsRewarded(std::shared_ptr<IInterstitialAd> interstitialAd)
        : interstitialAd(std::move(interstitialAd)) {}

    // Loading, readiness, id and settings pass straight through to the interstitial; only the show
    // result needs translating.
    Task<bool> Load() override { return interstitialAd->Load(); }
    bool IsAdLoaded() override { return interstitialAd->IsAdLoaded(); }
    std::string DebugStr() const override { return "[InterstitialAsRewarded:" + interstitialAd->DebugStr() + "]"; }
    const std::string& adUnitId() const override { return interstitialAd->adUnitId(); }
    AdSettings settings() const override { return interstitialAd->settings(); }
    // Hands over the unit and not this, so the running show does not depend on the wrapper's
    // lifetime.
    Task<RewardedAd::Result> TryShow() override { return Show(interstitialAd); }

    const std::shared_ptr<IInterstitialAd> interstitialAd;

private:
    static Task<RewardedAd::Result> Show(std::shared_ptr<IInterstitialAd> interstitial);
};

namespace AdExtensions {
std::shared_ptr<IRewardedAd> AsRewardedAd(std::shared_ptr<IInterstitialAd> interstitial);
}

/// The instances as the configuration makes them, bound to their network's adapter.
namespace AdInstanceFactory {
RewardedInstance::Ptr CreateRewarded(std::shared_ptr<IAdNetwork> adNet, const std::string& adUnit,
                                     const Config::WaterfallSettings& waterfallSettings);
RewardedInstance::Ptr CreateInterstitialAsRewarded(std::shared_ptr<IAdNetwork> adNet, const std::string& adUnit,
                                                   const Config::WaterfallSettings& waterfallSettings);
InterstitialInstance::Ptr CreateInterstitial(std::shared_ptr<IAdNetwork> adNet, const std::string& adUnit,
                                             const Config::WaterfallSettings& waterfallSettings);
}  // namespace AdInstanceFactory

}  // namespace topsy::ads
