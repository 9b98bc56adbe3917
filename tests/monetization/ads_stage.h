/*
 * Gives the ads tests a stage to run on, with fake ad units, a fake network and a table of remote
 * values that a test fills by hand. Load on a fake hands out an open task, and Answer later
 * completes it; TryShow ends by itself after showSeconds with the preset result. AdsStage writes
 * the remote defaults, starts the app and collects the names of analytics events and the
 * impressions. The constructor writes one set of defaults, and a test that wants others calls
 * SetDefaults before StartAds.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "foundation/functional/future.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/monetization_components.h"
#include "services/bindings/remote_config.h"
#include "support/stage.h"

#include <nlohmann/json.hpp>

namespace topsy::ads {

/// A unit whose loads and shows the test answers: an interstitial, or a rewarded unit.
template <class Kind>
class FakeUnitOf final : public Kind {
public:
    using Result = decltype(std::declval<Kind>().TryShow().Result());

    explicit FakeUnitOf(std::string id, AdSettings settings = AdSettings::default_)
        : id(std::move(id)), adSettings(settings) {}

    // Counts the call first, so a load that throws is counted too. The exception leaves the call
    // itself and not the task, as this is no coroutine. A second load replaces pendingLoad, and
    // the promise of the first is then out of Answer's reach.
    Task<bool> Load() override {
        ++loads;
        if (throwOnLoad) throw std::runtime_error("the network broke");
        auto [future, promise] = Futures::Create<bool>();
        pendingLoad = promise;
        return ToTask(future);
    }
    bool IsAdLoaded() override { return loaded; }
    std::string DebugStr() const override { return "Fake"; }
    const std::string& adUnitId() const override { return id; }
    AdSettings settings() const override { return adSettings; }
    // Does not look at loaded: a show is counted and answered even if nothing was loaded, and it
    // always uses the ad up.
    Task<Result> TryShow() override {
        ++shows;
        loaded = false;
        return Show(showSeconds, result);
    }

    /// Answers the newest load.
    void Answer(bool loadedNow) {
        // Set before the promise completes, so code that continues from the load finds IsAdLoaded
        // in agreement. There must have been a Load that did not throw, or pendingLoad is null.
        loaded = loadedNow;
        pendingLoad->Complete(loadedNow);
    }

    std::string id;
    AdSettings adSettings;
    bool loaded = false;
    bool throwOnLoad = false;
    int loads = 0;
    int shows = 0;
    float showSeconds = 0;  ///< Of game time; below 0 the show never ends.
    Result result = Success();
    PromisePtr<bool> pendingLoad;

private:
    static Result Success() {
        if constexpr (std::is_same_v<Result, InterstitialAd::Result>) {
            return InterstitialAd::Shown::instance();
        } else {
            return RewardedAd::Shown::success();
        }
    }
    // Static and with its own copies of the values: the running show does not touch the unit, and
    // changing result afterwards affects only later shows.
    static Task<Result> Show(float seconds, Result result) {
        if (seconds < 0) co_await ToTask(Futures::CreateIncompletable<Unit>());
        co_await Seconds(seconds);
        co_return result;
    }
};

using FakeInterstitial = FakeUnitOf<IInterstitialAd>;
using FakeRewarded = FakeUnitOf<IRewardedAd>;

/// A network of fake units, ready when the test says.
class FakeNetwork final : public IAdNetwork {
public:
    explicit FakeNetwork(AdNetworkType type = AdNetworkType::Kidoz) : type(type) {}

    AdNetworkType GetAdNetworkType() const override { return type; }
    bool IsInitialized() override { return ready; }
    std::shared_ptr<IRewardedAd> CreateRewardedAdUnit(const std::string& adUnitId) override {
        return Made(rewarded, adUnitId);
    }
    std::shared_ptr<IInterstitialAd> CreateInterstitialAdUnit(const std::string& adUnitId) override {
        return Made(interstitials, adUnitId);
    }
    std::string ToString() const override { return "FakeNetwork"; }

    template <class Fake>
    std::shared_ptr<Fake> Made(std::map<std::string, std::shared_ptr<Fake>>& units, const std::string& id) {
        // One id gives the same unit each time, so a test can look up the fake that the code under
        // test uses and set its answers. A unit takes the network's settings when it is first
        // made; changing them later does not reach it.
        auto& unit = units[id];
        if (!unit) unit = std::make_shared<Fake>(id, settings);
        return unit;
    }

    AdNetworkType type;
    bool ready = true;
    AdSettings settings = AdSettings::default_;
    std::map<std::string, std::shared_ptr<FakeInterstitial>> interstitials;
    std::map<std::string, std::shared_ptr<FakeRewarded>> rewarded;
};

/// Fetched remote values from a table; a key that it lacks reads as the default.
class TableFetched final : public IRemoteFetched {
public:
    std::string GetString(const std::string& key) const override { return Find(strings, key, std::string()); }
    // A missing bool reads as true, not false.
    bool GetBool(const std::string& key) const override { return Find(bools, key, true); }
    std::int64_t GetLong(const std::string& key) const override { return Find(longs, key, std::int64_t{0}); }

    std::map<std::string, std::string> strings;
    std::map<std::string, bool> bools;
    std::map<std::string, std::int64_t> longs;

private:
    // T is deduced from the table and the default together, so both must have exactly the same
    // type; hence std::int64_t{0} and not 0 above.
    template <class T>
    static T Find(const std::map<std::string, T>& table, const std::string& key, T otherwise) {
        const auto found = table.find(key);
        return found == table.end() ? otherwise : found->second;
    }
};

/// A run with the services' and the ads' classes, remote defaults of the test's own, and a sink that notes every
/// analytics event and impression.
class AdsStage : public Stage {
protected:
    AdsStage() {
        app_.registerComponents = [](ComponentRegistry& classes) { RegisterMonetizationComponents(classes); };
        SetDefaults(R"({"kidoz": {}, "levelPlay": {}, "waterfallSettings": {},
                        "pullRewardedAds": [{"adNetwork": "CrossPromo", "adType": "Interstitial", "adUnitId": "r"}],
                        "pushAds": []})");
    }

    /// The remote defaults, with this ads configuration and gate values.
    void SetDefaults(std::string_view adsPriority, std::int64_t levels = 0, std::int64_t seconds = 0,
                     std::int64_t count = 0, std::int64_t minutes = 0) const {
        // The ads configuration is JSON held as a string inside JSON. dump() puts it in quotes and
        // escapes it, so {"pushAds": []} is written as "{\"pushAds\": []}". The doubled braces are
        // fmt's way to write a single one.
        Write("RemoteConfigData.json",
              fmt::format(R"({{"m_Data": [
                  {{"Key": "CanWatchAds", "Type": 0, "BoolValue": true}},
                  {{"Key": "AdsPriority", "Type": 2, "StringValue": {}}},
                  {{"Key": "IAds_LevelsChangedBeforeShow", "Type": 1, "LongValue": {}}},
                  {{"Key": "IAds_SecondsBetweenAds", "Type": 1, "LongValue": {}}},
                  {{"Key": "IAds_PeriodInterstitialCount", "Type": 1, "LongValue": {}}},
                  {{"Key": "IAds_PeriodInterstitialDurationMinutes", "Type": 1, "LongValue": {}}}]}})",
                          nlohmann::json(std::string(adsPriority)).dump(), levels, seconds, count, minutes));
    }

    void StartAds(std::string_view scene = "[]") {
        Start(scene);
        auto& binding = Analytics::AnalyticsBinding::instance();
        binding.onEvent.Add({sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
        binding.onEventWithParams.Add(
            {sink_.get(), [this](const std::string& name, const Analytics::Parameters&) { events_.push_back(name); }});
        binding.onAdImpressionEvent.Add(
            {sink_.get(), [this](const Analytics::AdImpression& i) { impressions_.push_back(i); }});
    }

    /// Whole seconds of frames.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / Time::kPhysicsStep + 0.5f)); }

    /// Hands the fetched values over.
    static void Fetch(std::shared_ptr<TableFetched> fetched) { RemoteConfig::ImplInit::Init(std::move(fetched)); }

    /// The lines logged since the last call that hold the text.
    std::vector<std::string> LinesWith(std::string_view text) {
        std::vector<std::string> found;
        // TakeLog empties the log, so lines that do not match are dropped as well and a later
        // search cannot find them.
        for (const LogLine& line : driver_->Host().TakeLog()) {
            if (line.text.find(text) != std::string::npos) found.push_back(line.text);
        }
        return found;
    }

    /// Runs the frames until the task is done, for at most a minute.
    template <class T>
    T Await(Task<T> task) {
        // 3000 frames of 0.02 seconds. A task that is already done takes no frame.
        for (int i = 0; i < 3000 && !task.IsDone(); ++i) Step();
        return task.Result();
    }

    std::vector<std::string> TakeEvents() { return std::exchange(events_, {}); }

    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    std::vector<std::string> events_;
    std::vector<Analytics::AdImpression> impressions_;
};

}  // namespace topsy::ads
