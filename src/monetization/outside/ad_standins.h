#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/button.h"
#include "engine/gui/graphic.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"
#include "monetization/outside/ad_sdks.h"
#include "services/back/back_manager.h"

namespace topsy::outside {

/// How one stand-in network behaves: each answer comes after its delay, in real seconds.
struct StandInNetworkSettings {
    enum class Start { Succeed, Fail, Silent };
    enum class Load { Fill, NoOffer, Fail, Silent };

    Start start = Start::Silent;
    float startDelay = 0.5f;
    /// Starting answers an error this many times before it answers as `start` says.
    int failedStarts = 0;
    Load load = Load::Fill;
    float loadDelay = 1;
    /// Whether a rewarded ad that is closed has earned its reward.
    bool rewards = true;
    /// Of each impression that opens, in dollars; none reports none.
    std::optional<double> revenue;
};

/// The settings of the stand-ins, from the resource "OutsideAds". Out of the box neither network ever starts.
struct StandInSettings {
    StandInNetworkSettings kidoz;
    StandInNetworkSettings levelPlay;
    std::string advertisingId = "00000000-0000-0000-0000-000000000000";
    bool limitAdTracking = false;

    /// The defaults when the resource is missing; a malformed one is logged as an error.
    static StandInSettings Load();
    static StandInSettings Parse(const std::string& text);
};

/// The card that a stand-in network shows in place of an ad: the whole screen, with a close button. The back key
/// closes it too, as it closes a network's own ad.
class AdTestCard final : public Component {
public:
    Ref<Text> m_Title;
    Ref<Button> m_Close;
    COMPONENT(AdTestCard, Component, m_Title, m_Close)

    /// Makes a card from the template "AdTestCard"; `closed` runs once when the child or a test closes it.
    static Ref<AdTestCard> Open(const std::string& title, std::function<void()> closed);
    static std::vector<Ref<AdTestCard>> OpenCards();

    void Close();

private:
    void OnWake() override;
    void OnTeardown() override;

    std::function<void()> closed_;
    BackEntityPtr back_;
};

/// What the stand-ins were asked, in order, for tests and for the developer's log: "Init appKey", "SetMetaData k=v".
class StandInCalls {
public:
    void Record(std::string call) { calls.push_back(std::move(call)); }
    std::vector<std::string> calls;
};

/// One slot of a stand-in network: loads as its settings say and shows a test card.
class StandInSlot {
public:
    bool loaded = false;
    int loadsAsked = 0;
};

class StandInKidozSdk final : public IKidozSdk,
                              public StandInCalls,
                              public std::enable_shared_from_this<StandInKidozSdk> {
public:
    explicit StandInKidozSdk(StandInNetworkSettings settings) : settings(settings) {}

    void Initialize(const std::string& publisherId, const std::string& securityToken) override;
    bool IsInitialised() override { return initialised_; }
    void LoadInterstitial(bool autoShow) override;
    bool IsInterstitialLoaded() override { return interstitial.loaded; }
    void ShowInterstitial() override;
    void LoadRewarded(bool autoShow) override;
    bool IsRewardedLoaded() override { return rewarded.loaded; }
    void ShowRewarded() override;

    StandInNetworkSettings settings;
    StandInSlot interstitial;
    StandInSlot rewarded;

private:
    static Task<> Start(std::shared_ptr<StandInKidozSdk> self, bool succeed);
    static Task<> LoadSlot(std::shared_ptr<StandInKidozSdk> self, bool rewardedSlot);

    bool initialised_ = false;
    int starts_ = 0;
};

class StandInLevelPlaySdk final : public ILevelPlaySdk,
                                  public StandInCalls,
                                  public std::enable_shared_from_this<StandInLevelPlaySdk> {
public:
    explicit StandInLevelPlaySdk(StandInNetworkSettings settings) : settings(settings) {}

    void InitAdQuality(const std::string& appKey) override { Record("InitAdQuality " + appKey); }
    void ValidateIntegration() override { Record("ValidateIntegration"); }
    void SetManualLoadRewardedVideo(bool manual) override;
    void SetMetaData(const std::string& key, const std::string& value) override {
        Record("SetMetaData " + key + "=" + value);
    }
    void SetConsent(bool consent) override;
    void Init(const std::string& appKey, const std::vector<LevelPlayAdFormat>& formats) override;
    void OnApplicationPause(bool paused) override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitial.loaded; }
    void ShowInterstitial() override;
    void LoadRewardedVideo() override;
    bool IsRewardedVideoAvailable() override { return rewarded.loaded; }
    void ShowRewardedVideo() override;

    /// What the stand-in says of the ads it shows.
    LevelPlayAdInfo AdInfo(bool rewardedSlot) const;

    StandInNetworkSettings settings;
    StandInSlot interstitial;
    StandInSlot rewarded;

private:
    static Task<> Start(std::shared_ptr<StandInLevelPlaySdk> self);
    static Task<> LoadSlot(std::shared_ptr<StandInLevelPlaySdk> self, bool rewardedSlot);
    void Impression(bool rewardedSlot);
};

/// Answers the id of a device whose advertising id is blocked, unless the settings say otherwise.
class StandInAdvertisingIdBridge final : public IAdvertisingIdBridge {
public:
    explicit StandInAdvertisingIdBridge(Info info) : info(std::move(info)) {}
    std::string CurrentActivity() override { return "StandInActivity"; }
    Info GetAdvertisingIdInfo(const std::string&) override { return info; }

    Info info;
};

}  // namespace topsy::outside
