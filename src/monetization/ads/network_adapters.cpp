/*
 * Adapts the callback-driven SDKs of two ad networks to awaitable load and show calls. An adapter
 * starts its SDK and creates units that share its events reporter. A unit's load or show
 * subscribes to SDK events, starts the SDK call, polls once a frame for a slot that a callback
 * fills, then drops the subscriptions and returns. Interstitial units also listen outside their
 * calls, since their show returns before the ad is closed. Subscriptions come before the SDK call,
 * so that an answer given during the call is not lost.
 */
#include "monetization/ads/network_adapters.h"

#include "engine/scene/scene_object.h"
#include "engine/tasks/wait.h"
#include "foundation/lifecycle.h"
#include "foundation/log.h"

namespace topsy::ads {
namespace {

using outside::KidozSdk;
using outside::LevelPlaySdk;

/// The result that one of a call's callbacks gives; the caller polls it once a frame.
template <class T>
using Pending = std::shared_ptr<std::optional<T>>;

// Looks before it waits, so a slot filled during the SDK call is returned without losing a frame.
// The pointer is taken by value and keeps the slot alive in the coroutine's frame. There is no
// time limit here: the wait ends only when a callback writes.
template <class T>
Task<T> WaitFor(Pending<T> pending) {
    while (!*pending) co_await NextFrame();
    co_return **pending;
}

void DisposeAll(std::initializer_list<Disposable> subscriptions) {
    for (const Disposable& subscription : subscriptions) subscription->Dispose();
}

constexpr float kLateRewardSeconds = 1;  ///< Of game time: a reward that comes just after the close still counts.

// The children's network's units. Kidoz units report no parameters and allow no loading out of place.

class KidozInterstitial final : public IInterstitialAd, public std::enable_shared_from_this<KidozInterstitial> {
public:
    static constexpr AdNetworkType NETWORK_TYPE = AdNetworkType::Kidoz;

    KidozInterstitial(std::string adUnitId, std::shared_ptr<AdEventsReporter> reporter)
        : reporter(std::move(reporter)), adUnitId_(std::move(adUnitId)) {}

    /// The opened and closed callbacks are heard for the run.
    void Listen() {
        // Needs an owning shared pointer, so this runs after construction and not in the
        // constructor. The handlers hold the unit weakly because the unit keeps the subscriptions;
        // a strong pointer could tie the two into a cycle.
        const std::weak_ptr<KidozInterstitial> weak = weak_from_this();
        opened_ = KidozSdk().onInterstitialOpened.Subscribe([weak](const std::string&) {
            if (const auto self = weak.lock()) self->reporter->Report(AdEvent::Show, NETWORK_TYPE, *self);
        });
        closed_ = KidozSdk().onInterstitialClosed.Subscribe([weak](const std::string&) {
            if (const auto self = weak.lock()) self->reporter->Report(AdEvent::WatchSuccess, NETWORK_TYPE, *self);
        });
    }

    // The shared pointer goes into the coroutine's frame and keeps the unit alive until the load
    // has ended, even if its owner lets go of it.
    Task<bool> Load() override { return LoadRoutine(shared_from_this()); }
    // The SDK is asked without the unit id, so all units of this class give the same answer.
    bool IsAdLoaded() override { return KidozSdk().IsInterstitialLoaded(); }
    std::string DebugStr() const override { return "Interstitial"; }
    const std::string& adUnitId() const override { return adUnitId_; }
    AdSettings settings() const override { return AdSettings::default_; }
    Task<InterstitialAd::Result> TryShow() override { return Show(shared_from_this()); }

    const std::shared_ptr<AdEventsReporter> reporter;

private:
    // Returns as soon as the SDK has been told to show, without waiting for the ad to close. The
    // events of opening and closing are reported by the handlers set up in Listen.
    static Task<InterstitialAd::Result> Show(std::shared_ptr<KidozInterstitial> self) {
        if (!self->IsAdLoaded()) co_return std::make_shared<const InterstitialAd::Error>("Interstitial is not loaded.");
        KidozSdk().ShowInterstitial();
        co_return InterstitialAd::Shown::instance();
    }

    // Loads once and gives true on the ready callback, false on a failure or when there are no
    // offers. Each outcome is reported from inside its callback, before the waiting coroutine goes
    // on.
    static Task<bool> LoadRoutine(std::shared_ptr<KidozInterstitial> self) {
        // Shared because both the handlers and this frame use it, and a handler may outlast the
        // frame's use of it.
        const Pending<bool> result = std::make_shared<std::optional<bool>>();
        const auto fail = [self, result](const std::string&) {
            self->reporter->Report(AdEvent::RequestFail, NETWORK_TYPE, *self);
            *result = false;
        };
        const Disposable ready = KidozSdk().onInterstitialReady.Subscribe([self, result](const std::string&) {
            self->reporter->Report(AdEvent::CanShow, NETWORK_TYPE, *self);
            *result = true;
        });
        const Disposable failed = KidozSdk().onInterstitialLoadFailed.Subscribe(fail);
        const Disposable noOffers = KidozSdk().onInterstitialNoOffers.Subscribe(fail);
        KidozSdk().LoadInterstitial(false);
        const bool loaded = co_await WaitFor(result);
        // The handlers hold the unit strongly and report events. Left subscribed, they would keep
        // it alive and report again at the next load.
        DisposeAll({ready, failed, noOffers});
        co_return loaded;
    }

    std::string adUnitId_;
    Disposable opened_;
    Disposable closed_;
};

// Has no lasting subscriptions, unlike the interstitial: the opening, the reward and the close are
// heard only while a show is running.
class KidozRewarded final : public IRewardedAd, public std::enable_shared_from_this<KidozRewarded> {
public:
    static constexpr AdNetworkType NETWORK_TYPE = AdNetworkType::Kidoz;

    KidozRewarded(std::string adUnitId, std::shared_ptr<AdEventsReporter> reporter)
        : reporter(std::move(reporter)), adUnitId_(std::move(adUnitId)) {}

    Task<bool> Load() override { return LoadRoutine(shared_from_this()); }
    bool IsAdLoaded() override { return KidozSdk().IsRewardedLoaded(); }
    std::string DebugStr() const override { return "Rewarded"; }
    const std::string& adUnitId() const override { return adUnitId_; }
    AdSettings settings() const override { return AdSettings::default_; }
    Task<RewardedAd::Result> TryShow() override { return Show(shared_from_this()); }

    const std::shared_ptr<AdEventsReporter> reporter;

private:
    static Task<bool> LoadRoutine(std::shared_ptr<KidozRewarded> self) {
        const Pending<bool> result = std::make_shared<std::optional<bool>>();
        const auto fail = [self, result](const std::string&) {
            self->reporter->Report(AdEvent::RequestFail, NETWORK_TYPE, *self);
            *result = false;
        };
        const Disposable ready = KidozSdk().onRewardedReady.Subscribe([self, result](const std::string&) {
            self->reporter->Report(AdEvent::CanShow, NETWORK_TYPE, *self);
            *result = true;
        });
        const Disposable failed = KidozSdk().onRewardedLoadFailed.Subscribe(fail);
        const Disposable noOffers = KidozSdk().onRewardedNoOffers.Subscribe(fail);
        KidozSdk().LoadRewarded(false);
        const bool loaded = co_await WaitFor(result);
        DisposeAll({ready, failed, noOffers});
        co_return loaded;
    }

    // The slot has three states: empty while nothing is decided, true once a reward came, false
    // after a close without one. Either callback ends the wait, and the value is read only after
    // the extra delay.
    static Task<RewardedAd::Result> Show(std::shared_ptr<KidozRewarded> self) {
        if (!self->IsAdLoaded()) co_return std::make_shared<const RewardedAd::Error>("Rewarded is not loaded.");
        const Pending<bool> rewarded = std::make_shared<std::optional<bool>>();
        const Disposable opened = KidozSdk().onRewardedOpened.Subscribe(
            [self](const std::string&) { self->reporter->Report(AdEvent::Show, NETWORK_TYPE, *self); });
        // Writes without a condition, so a reward replaces the false of an earlier close.
        const Disposable reward =
            KidozSdk().onRewardDone.Subscribe([rewarded](const std::string&) { *rewarded = true; });
        // Fills only an empty slot; a close that follows the reward must not take it back.
        const Disposable closed = KidozSdk().onRewardedClosed.Subscribe([rewarded](const std::string&) {
            if (!*rewarded) *rewarded = false;
        });
        KidozSdk().ShowRewarded();
        co_await WaitFor(rewarded);
        // The subscriptions stay open during this delay. If the close comes at 10 s and the reward
        // at 10.4 s, the slot turns from false to true before it is read at about 11 s. A reward
        // at 11.5 s finds no handler, and the show counts as canceled.
        co_await Seconds(kLateRewardSeconds);
        DisposeAll({opened, reward, closed});
        const bool earned = **rewarded;
        self->reporter->Report(earned ? AdEvent::WatchSuccess : AdEvent::WatchCanceled, NETWORK_TYPE, *self);
        co_return std::make_shared<const RewardedAd::Shown>(earned);
    }

    std::string adUnitId_;
};

// The mediation network's units. They may turn loaded by themselves.

class LevelPlayInterstitial final : public IInterstitialAd, public std::enable_shared_from_this<LevelPlayInterstitial> {
public:
    static constexpr AdNetworkType NETWORK_TYPE = AdNetworkType::LevelPlay;

    LevelPlayInterstitial(std::string adUnitId, std::shared_ptr<AdEventsReporter> reporter)
        : reporter(std::move(reporter)), adUnitId_(std::move(adUnitId)) {}

    void Listen() {
        // Called after construction, as a weak pointer to the unit exists only once a shared
        // pointer owns it. These handlers also pass on the ad info that the SDK delivers, as event
        // parameters.
        const std::weak_ptr<LevelPlayInterstitial> weak = weak_from_this();
        opened_ = LevelPlaySdk().onInterstitialOpened.Subscribe([weak](const outside::LevelPlayAdInfo& info) {
            if (const auto self = weak.lock())
                self->reporter->Report(AdEvent::Show, NETWORK_TYPE, *self, Exts::ToParams(info));
        });
        closed_ = LevelPlaySdk().onInterstitialClosed.Subscribe([weak](const outside::LevelPlayAdInfo& info) {
            if (const auto self = weak.lock()) {
                self->reporter->Report(AdEvent::WatchSuccess, NETWORK_TYPE, *self, Exts::ToParams(info));
            }
        });
    }

    Task<bool> Load() override { return LoadRoutine(shared_from_this()); }
    // Asks for the whole SDK, not for this unit's id, and needs no earlier Load by this unit to be
    // true.
    bool IsAdLoaded() override { return LevelPlaySdk().IsInterstitialReady(); }
    std::string DebugStr() const override { return "Interstitial"; }
    const std::string& adUnitId() const override { return adUnitId_; }
    AdSettings settings() const override { return AdSettings{true}; }
    Task<InterstitialAd::Result> TryShow() override { return Show(shared_from_this()); }

    const std::shared_ptr<AdEventsReporter> reporter;

private:
    // Shown here means that the show was requested. The task does not wait for the ad to open or
    // close, and those events are reported through Listen.
    static Task<InterstitialAd::Result> Show(std::shared_ptr<LevelPlayInterstitial> self) {
        if (!self->IsAdLoaded()) co_return std::make_shared<const InterstitialAd::Error>("Interstitial is not loaded.");
        LevelPlaySdk().ShowInterstitial();
        co_return InterstitialAd::Shown::instance();
    }

    static Task<bool> LoadRoutine(std::shared_ptr<LevelPlayInterstitial> self) {
        const Pending<bool> result = std::make_shared<std::optional<bool>>();
        const Disposable ready =
            LevelPlaySdk().onInterstitialReady.Subscribe([self, result](const outside::LevelPlayAdInfo& info) {
                self->reporter->Report(AdEvent::CanShow, NETWORK_TYPE, *self, Exts::ToParams(info));
                *result = true;
            });
        // An error carries a code and a text but no ad info, so the text goes to the log and the
        // event is reported without parameters.
        const Disposable failed =
            LevelPlaySdk().onInterstitialLoadFailed.Subscribe([self, result](const outside::LevelPlayError& error) {
                LevelPlayAN::LogMessage(fmt::format("OnAdLoadFailedEvent:[errorCode={0}, errorDescription={1}]",
                                                    error.code, error.description),
                                        LogT::Warning);
                self->reporter->Report(AdEvent::RequestFail, NETWORK_TYPE, *self);
                *result = false;
            });
        LevelPlaySdk().LoadInterstitial();
        const bool loaded = co_await WaitFor(result);
        // Done on success and failure alike, so that a load leaves behind no handler that would
        // report for a later one.
        DisposeAll({ready, failed});
        co_return loaded;
    }

    std::string adUnitId_;
    Disposable opened_;
    Disposable closed_;
};

class LevelPlayRewarded final : public IRewardedAd, public std::enable_shared_from_this<LevelPlayRewarded> {
public:
    static constexpr AdNetworkType NETWORK_TYPE = AdNetworkType::LevelPlay;

    LevelPlayRewarded(std::string adUnitId, std::shared_ptr<AdEventsReporter> reporter)
        : reporter(std::move(reporter)), adUnitId_(std::move(adUnitId)) {}

    Task<bool> Load() override { return LoadRoutine(shared_from_this()); }
    bool IsAdLoaded() override { return LevelPlaySdk().IsRewardedVideoAvailable(); }
    std::string DebugStr() const override { return "Rewarded"; }
    const std::string& adUnitId() const override { return adUnitId_; }
    AdSettings settings() const override { return AdSettings{true}; }
    Task<RewardedAd::Result> TryShow() override { return Show(shared_from_this()); }

    const std::shared_ptr<AdEventsReporter> reporter;

private:
    // Works like the interstitial's load, on the rewarded events: one callback fills the slot, the
    // event is reported at once, and the result is returned after the next poll.
    static Task<bool> LoadRoutine(std::shared_ptr<LevelPlayRewarded> self) {
        const Pending<bool> result = std::make_shared<std::optional<bool>>();
        const Disposable ready =
            LevelPlaySdk().onRewardedReady.Subscribe([self, result](const outside::LevelPlayAdInfo& info) {
                self->reporter->Report(AdEvent::CanShow, NETWORK_TYPE, *self, Exts::ToParams(info));
                *result = true;
            });
        const Disposable failed =
            LevelPlaySdk().onRewardedLoadFailed.Subscribe([self, result](const outside::LevelPlayError&) {
                self->reporter->Report(AdEvent::RequestFail, NETWORK_TYPE, *self);
                *result = false;
            });
        LevelPlaySdk().LoadRewardedVideo();
        const bool loaded = co_await WaitFor(result);
        DisposeAll({ready, failed});
        co_return loaded;
    }

    // Runs a show to its decision and reports the end of it with the ad info of the deciding
    // callback. An ad that is not loaded gives an error result, with no SDK call and no event.
    static Task<RewardedAd::Result> Show(std::shared_ptr<LevelPlayRewarded> self) {
        if (!self->IsAdLoaded()) co_return std::make_shared<const RewardedAd::Error>("Rewarded is not loaded.");
        struct Outcome {
            std::optional<bool> rewarded;
            outside::LevelPlayAdInfo info;  ///< That of the callback that decided.
        };
        // The flag and the info stand in one object so that a callback changes both together and
        // the reported parameters belong to the reported outcome.
        const auto outcome = std::make_shared<Outcome>();
        const Disposable opened =
            LevelPlaySdk().onRewardedOpened.Subscribe([self](const outside::LevelPlayAdInfo& info) {
                self->reporter->Report(AdEvent::Show, NETWORK_TYPE, *self, Exts::ToParams(info));
            });
        const Disposable reward = LevelPlaySdk().onRewarded.Subscribe(
            [outcome](const std::pair<std::string, outside::LevelPlayAdInfo>& placed) {
                // Overwrites whatever a close has left, so a late reward replaces both the false
                // and the info of the close.
                outcome->rewarded = true;
                outcome->info = placed.second;
            });
        const Disposable closed =
            LevelPlaySdk().onRewardedClosed.Subscribe([outcome](const outside::LevelPlayAdInfo& info) {
                // After a reward, the close changes neither the outcome nor the info; otherwise an
                // earned reward would be reported as canceled.
                if (outcome->rewarded) return;
                outcome->rewarded = false;
                outcome->info = info;
            });
        LevelPlaySdk().ShowRewardedVideo();
        while (!outcome->rewarded) co_await NextFrame();
        // Keeps the reward handler subscribed a little longer. A close sets false and ends the
        // loop above, and a reward within this second still turns the outcome to true.
        co_await Seconds(kLateRewardSeconds);
        DisposeAll({opened, reward, closed});
        const bool earned = *outcome->rewarded;
        self->reporter->Report(earned ? AdEvent::WatchSuccess : AdEvent::WatchCanceled, NETWORK_TYPE, *self,
                               Exts::ToParams(outcome->info));
        co_return std::make_shared<const RewardedAd::Shown>(earned);
    }

    std::string adUnitId_;
};

}  // namespace

// Kidoz.

std::shared_ptr<KidozAN> KidozAN::Create(const Config& config, std::shared_ptr<AdEventsReporter> adEventsReporter) {
    auto adapter = std::make_shared<KidozAN>(std::move(adEventsReporter));
    // Runs on its own beside the adapter, which is returned before the SDK has answered. Units can
    // therefore be created while initialisation is still going on.
    InitializationLoop(config.kidoz).Forget();
    return adapter;
}

// The account is taken by value because the loop outlasts the call that started it, and a
// reference to the configuration could dangle after the first wait. Attempts go on without a
// limit, with a pause after each failure, and stop at the first success.
Task<> KidozAN::InitializationLoop(Config::Kidoz account) {
    for (;;) {
        const bool started = co_await InitializationAttempt(account);
        if (started) break;
        co_await Seconds(Config::RETRY_NETWORK_INITIALIZATION_SECONDS);
    }
}

// Makes one attempt with a slot and subscriptions of its own, so an answer to one attempt is not
// mistaken for that of the next.
Task<bool> KidozAN::InitializationAttempt(Config::Kidoz account) {
    struct Answer {
        bool success = false;
        std::string text;
    };
    const Pending<Answer> answer = std::make_shared<std::optional<Answer>>();
    const Disposable success = KidozSdk().onInitSuccess.Subscribe([answer](const std::string& text) {
        *answer = Answer{true, text};
    });
    const Disposable error = KidozSdk().onInitError.Subscribe([answer](const std::string& text) {
        *answer = Answer{false, text};
    });
    // Both account values are taken unchecked, so the adapter must be created only from a
    // configuration that has them.
    KidozSdk().Initialize(account.publisherId.unsafeGet(), account.securityToken.unsafeGet());
    const Answer got = co_await WaitFor(answer);
    // Dropped before the result is returned, as the loop may subscribe anew for another attempt.
    DisposeAll({success, error});
    if (got.success) {
        LogMessage("OnKidozInitSuccess: " + got.text, LogT::Info);
    } else {
        LogMessage("OnKidozInitError: " + got.text, LogT::Warning);
    }
    co_return got.success;
}

std::shared_ptr<IRewardedAd> KidozAN::CreateRewardedAdUnit(const std::string& adUnitId) {
    // No Listen here: a rewarded unit subscribes inside its own load and show.
    return std::make_shared<KidozRewarded>(adUnitId, adEventsReporter);
}

std::shared_ptr<IInterstitialAd> KidozAN::CreateInterstitialAdUnit(const std::string& adUnitId) {
    auto unit = std::make_shared<KidozInterstitial>(adUnitId, adEventsReporter);
    // A separate step because Listen needs the shared pointer that make_shared has just set up.
    // Without it the unit would still load and show, but its opening and closing would go
    // unreported.
    unit->Listen();
    return unit;
}

void KidozAN::LogMessage(const std::string& message, LogT logType) {
    // The message "OnKidozInitSuccess: ok" is logged as "KidozAN: [OnKidozInitSuccess: ok]".
    Log::LogT("KidozAN: [" + message + "]", logType);
}

// LevelPlay.

std::shared_ptr<LevelPlayAN> LevelPlayAN::Create(const Config& config,
                                                 std::shared_ptr<AdEventsReporter> adEventsReporter) {
    auto adapter = std::make_shared<LevelPlayAN>(std::move(adEventsReporter));
    // Started only once a shared pointer owns the adapter, since Start takes a weak pointer to it.
    // The app key is read unchecked, so the configuration must contain one.
    adapter->Start(config.levelPlay.appKey.unsafeGet());
    return adapter;
}

// Sets up the SDK in a fixed order: the impression handler, manual loading, the metadata and the
// consent all come before Init, so they are in place when the mediation starts.
void LevelPlayAN::Start(const std::string& appKey) {
    Log::Info("LevelPlayAN: Initializing LevelPlay");
    outside::ILevelPlaySdk& sdk = LevelPlaySdk();
    const std::weak_ptr<LevelPlayAN> weak = weak_from_this();
    // Impressions are heard for the whole SDK and not per unit, so the adapter reports them. The
    // weak pointer keeps the subscription from holding the adapter alive.
    impressionSubscription_ = sdk.onImpressionDataReady.Subscribe([weak](const outside::LevelPlayImpressionData& data) {
        if (const auto self = weak.lock()) self->ImpressionDataReadyEvent(data);
    });
    sdk.InitAdQuality(appKey);
    // A scene object is created just to carry the component that turns the engine's pause messages
    // into an event; the adapter itself is no component and gets none.
    const Ref<SceneObject> handler = SceneObject::Create(std::string(kPauseHandlerName));
    const Ref<OnApplicationPauseForwarder> forwarder = handler->AddComponent<OnApplicationPauseForwarder>();
    sdk.ValidateIntegration();
    // Rewarded videos are then requested by a unit's Load, which calls LoadRewardedVideo, and not
    // by the SDK on its own schedule.
    sdk.SetManualLoadRewardedVideo(true);
    // The app is for children: every network of the mediation is told so, and nothing may track them.
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
             {"is_deviceid_optout", "true"},
             {"do_not_sell", "true"},
             {"is_child_directed", "true"},
             {"AdMob_TFCD", "true"},
             {"AdMob_TFUA", "true"},
             {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_G"},
             {"Google_Family_Self_Certified_SDKS", "true"},
             {"UnityAds_coppa", "true"},
             {"Vungle_coppa", "true"}}) {
        sdk.SetMetaData(key, value);
    }
    // Given before Init, like the metadata above, so that the networks do not start without it.
    sdk.SetConsent(false);
    sdk.Init(appKey, {outside::LevelPlayAdFormat::RewardedVideo, outside::LevelPlayAdFormat::Interstitial});
    initializedSubscription_ = sdk.onSdkInitializationCompleted.Subscribe([weak](const Unit&) {
        LogMessage("SdkInitializationCompletedEvent", LogT::Info);
        if (const auto self = weak.lock()) self->isInitialized = true;
    });
    // The handler captures nothing of the adapter and gets the SDK anew at each change. Both
    // directions are passed on, true for pausing and false for resuming.
    onApplicationPauseChangedDisposable = forwarder->onApplicationPauseChanged().Subscribe([](const bool& paused) {
        LogMessage(fmt::format("{0}: {1}", "OnApplicationPause", ToText(paused)), LogT::Info);
        LevelPlaySdk().OnApplicationPause(paused);
    });
}

void LevelPlayAN::ImpressionDataReadyEvent(const outside::LevelPlayImpressionData& impression) const {
    Log::Debug(fmt::format("{0}: ImpressionDataReadyEvent {1}.", "LevelPlayAN", impression.ToString()));
    // The platform and the currency are fixed texts; the other fields come from the impression.
    // Missing revenue is sent as 0, so an impression is reported even when its value is unknown.
    adEventsReporter->ReportAdImpression({.adPlatform = "IronSource",
                                          .adSource = impression.adNetwork,
                                          .adFormat = impression.adUnit,
                                          .adUnitName = impression.instanceName,
                                          .currency = "USD",
                                          .value = impression.revenue.value_or(0)});
}

std::shared_ptr<IRewardedAd> LevelPlayAN::CreateRewardedAdUnit(const std::string& adUnitId) {
    return std::make_shared<LevelPlayRewarded>(adUnitId, adEventsReporter);
}

std::shared_ptr<IInterstitialAd> LevelPlayAN::CreateInterstitialAdUnit(const std::string& adUnitId) {
    auto unit = std::make_shared<LevelPlayInterstitial>(adUnitId, adEventsReporter);
    // Must follow make_shared, as in the other adapter, because the handlers take a weak pointer
    // to the unit.
    unit->Listen();
    return unit;
}

void LevelPlayAN::LogMessage(const std::string& message, LogT logType) {
    Log::LogT("LevelPlayAN: [" + message + "]", logType);
}

// Turns ad info into event parameters, in a fixed order. Nine are present in every result; the two
// revenue figures are added only when the SDK gave them, so the list has nine to eleven entries.
Analytics::Parameters Exts::ToParams(const outside::LevelPlayAdInfo& adInfo) {
    using P = Analytics::Parameter;
    Analytics::Parameters parameters{P::Create("auctionId", adInfo.auctionId),
                                     P::Create("adUnit", adInfo.adUnit),
                                     P::Create("ab", adInfo.ab),
                                     P::Create("segmentName", adInfo.segmentName),
                                     P::Create("adNetwork", adInfo.adNetwork),
                                     P::Create("instanceName", adInfo.instanceName),
                                     P::Create("instanceId", adInfo.instanceId)};
    // Left out when missing, not sent as 0 as in the impression report, so a reader of the event
    // can tell unknown revenue from none.
    if (adInfo.revenue) parameters.push_back(P::Create("revenue", *adInfo.revenue));
    parameters.push_back(P::Create("precision", adInfo.precision));
    if (adInfo.lifetimeRevenue) parameters.push_back(P::Create("lifetimeRevenue", *adInfo.lifetimeRevenue));
    parameters.push_back(P::Create("encryptedCPM", adInfo.encryptedCPM));
    return parameters;
}

}  // namespace topsy::ads
