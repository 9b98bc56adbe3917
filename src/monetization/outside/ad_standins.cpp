#include "monetization/outside/ad_standins.h"

#include <nlohmann/json.hpp>

#include "engine/core/run_service.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/world.h"
#include "engine/storage/resources.h"
#include "engine/tasks/wait.h"
#include "foundation/log.h"

namespace topsy::outside {
namespace {

using nlohmann::json;

// Anything that is not an object gives the defaults, and so does each missing member. A member of
// the wrong type throws, except revenue.
StandInNetworkSettings ReadNetwork(const json& object) {
    StandInNetworkSettings s;
    if (!object.is_object()) return s;
    // The lookups below use at(), so a word that is not in these tables throws. Load catches that
    // and drops the settings as a whole, not just the one member.
    static const std::map<std::string, StandInNetworkSettings::Start> kStarts{
        {"succeed", StandInNetworkSettings::Start::Succeed},
        {"fail", StandInNetworkSettings::Start::Fail},
        {"silent", StandInNetworkSettings::Start::Silent}};
    static const std::map<std::string, StandInNetworkSettings::Load> kLoads{
        {"fill", StandInNetworkSettings::Load::Fill},
        {"noOffer", StandInNetworkSettings::Load::NoOffer},
        {"fail", StandInNetworkSettings::Load::Fail},
        {"silent", StandInNetworkSettings::Load::Silent}};
    s.start = kStarts.at(object.value("start", std::string("silent")));
    s.startDelay = object.value("startDelay", s.startDelay);
    s.failedStarts = object.value("failedStarts", s.failedStarts);
    s.load = kLoads.at(object.value("load", std::string("fill")));
    s.loadDelay = object.value("loadDelay", s.loadDelay);
    s.rewards = object.value("rewards", s.rewards);
    // Revenue has no default amount: a missing, null or non-numeric value leaves it unset, which
    // is different from a revenue of 0.
    if (object.contains("revenue") && object["revenue"].is_number()) s.revenue = object["revenue"].get<double>();
    return s;
}

struct Sdks {
    std::shared_ptr<IKidozSdk> kidoz;
    std::shared_ptr<ILevelPlaySdk> levelPlay;
    std::shared_ptr<IAdvertisingIdBridge> bridge;
    std::optional<StandInSettings> settings;

    const StandInSettings& Settings() {
        // Read once and then kept, even when reading failed and gave the defaults, so both
        // networks and the bridge work from the same settings.
        if (!settings) settings = StandInSettings::Load();
        return *settings;
    }
};

RunLocal<Sdks> sdks;

// The cards on screen, oldest first. An entry can turn null when its object is destroyed without
// Close, so readers must drop the null ones first.
std::vector<Ref<AdTestCard>>& Cards() {
    static RunLocal<std::vector<Ref<AdTestCard>>> cards;
    return *cards;
}

}  // namespace

StandInSettings StandInSettings::Parse(const std::string& text) {
    const json root = json::parse(text);
    StandInSettings settings;
    // A missing network is read as an empty object and so ends with the defaults. A root that is
    // not an object throws here.
    settings.kidoz = ReadNetwork(root.value("kidoz", json::object()));
    settings.levelPlay = ReadNetwork(root.value("levelPlay", json::object()));
    settings.advertisingId = root.value("advertisingId", settings.advertisingId);
    settings.limitAdTracking = root.value("limitAdTracking", settings.limitAdTracking);
    return settings;
}

StandInSettings StandInSettings::Load() {
    const auto text = Resources::ReadText("OutsideAds");
    if (!text) return {};
    try {
        return Parse(*text);
    } catch (const std::exception& error) {
        Log::Error(std::string("OutsideAds: the settings of the ad stand-ins could not be read: ") + error.what());
        return {};
    }
}

IKidozSdk& KidozSdk() {
    if (!sdks->kidoz) sdks->kidoz = std::make_shared<StandInKidozSdk>(sdks->Settings().kidoz);
    return *sdks->kidoz;
}
ILevelPlaySdk& LevelPlaySdk() {
    if (!sdks->levelPlay) sdks->levelPlay = std::make_shared<StandInLevelPlaySdk>(sdks->Settings().levelPlay);
    return *sdks->levelPlay;
}
IAdvertisingIdBridge& AdvertisingIdBridge() {
    if (!sdks->bridge) {
        const StandInSettings& s = sdks->Settings();
        sdks->bridge = std::make_shared<StandInAdvertisingIdBridge>(
            IAdvertisingIdBridge::Info{.id = s.advertisingId, .limitAdTrackingEnabled = s.limitAdTracking});
    }
    return *sdks->bridge;
}
void UseKidozSdk(std::shared_ptr<IKidozSdk> sdk) {
    sdks->kidoz = std::move(sdk);
}
void UseLevelPlaySdk(std::shared_ptr<ILevelPlaySdk> sdk) {
    sdks->levelPlay = std::move(sdk);
}
void UseAdvertisingIdBridge(std::shared_ptr<IAdvertisingIdBridge> bridge) {
    sdks->bridge = std::move(bridge);
}

std::string LevelPlayAdInfo::ToString() const {
    // An ad without revenue prints as "revenue=none", while one of zero prints as "revenue=0".
    return fmt::format("[adUnit={0}, adNetwork={1}, instanceName={2}, revenue={3}]", adUnit, adNetwork, instanceName,
                       revenue ? fmt::format("{}", *revenue) : "none");
}

std::string LevelPlayImpressionData::ToString() const {
    return fmt::format("[adUnit={0}, adNetwork={1}, instanceName={2}, revenue={3}]", adUnit, adNetwork, instanceName,
                       revenue ? fmt::format("{}", *revenue) : "none");
}

// The card.

Ref<AdTestCard> AdTestCard::Open(const std::string& title, std::function<void()> closed) {
    // A missing template, a failed instantiation and a template without the component all end in
    // the same null card below.
    const Asset<Template> found = Resources::Load<Template>("AdTestCard");
    const Ref<SceneObject> made = found ? Instantiate(found) : nullptr;
    const Ref<AdTestCard> card = made ? made->GetComponent<AdTestCard>() : nullptr;
    if (!card) {
        // Without a card the ad closes at once, as an ad that the child dismissed.
        Log::Warning("AdTestCard: there is no card to show; the ad closes at once.");
        // This runs before Open returns, so the network's closing events are pushed while its show
        // call is still under way.
        if (closed) closed();
        return nullptr;
    }
    if (card->m_Title) card->m_Title->text = title;
    // Must not be empty: Close takes an empty callback to mean that the card is already closed.
    card->closed_ = std::move(closed);
    Cards().push_back(card);
    return card;
}

std::vector<Ref<AdTestCard>> AdTestCard::OpenCards() {
    std::erase_if(Cards(), [](const Ref<AdTestCard>& card) { return !card; });
    // A copy, so a caller can close cards while looping over it although Close edits the list
    // itself.
    return Cards();
}

void AdTestCard::OnWake() {
    if (m_Close) m_Close->clicked.Add({this, &AdTestCard::Close});
    if (BackManager::Instance)
        back_ = BackManager::Instance->Register(std::make_shared<BackEntity>(Callback<>{this, &AdTestCard::Close}));
}

void AdTestCard::OnTeardown() {
    // Covers a card that is destroyed without Close, whose back entry would otherwise outlive it.
    // The callback is not run in that case, so the network never reports the ad as closed.
    if (back_ && BackManager::Instance) back_ = BackManager::Instance->Unregister(back_);
}

void AdTestCard::Close() {
    // The callback doubles as the open flag. The button, the back key and a test can all end up
    // here, and only the first call gets past this line.
    if (!closed_) return;
    const std::function<void()> closed = std::exchange(closed_, nullptr);
    std::erase_if(Cards(), [this](const Ref<AdTestCard>& card) { return !card || card.Get() == this; });
    if (back_ && BackManager::Instance) back_ = BackManager::Instance->Unregister(back_);
    Destroy(Ref<SceneObject>(Object()));
    // Last, and from a local copy, so it needs nothing of the destroyed card. By now the card has
    // left the list and the back manager, so a listener may open the next ad straight away.
    closed();
}

// The children's network.

void StandInKidozSdk::Initialize(const std::string& publisherId, const std::string& securityToken) {
    // The token itself stays out of the record; the stars only show that one was given.
    Record("Initialize " + publisherId + (securityToken.empty() ? "" : " ***"));
    if (settings.start == StandInNetworkSettings::Start::Silent) return;
    // The count goes up with each call that is not silent. With failedStarts 2, the calls see 0, 1
    // and 2: the first two fail and the third succeeds if the settings say so.
    const bool succeed = starts_++ >= settings.failedStarts && settings.start == StandInNetworkSettings::Start::Succeed;
    Start(shared_from_this(), succeed).Forget();
}

Task<> StandInKidozSdk::Start(std::shared_ptr<StandInKidozSdk> self, bool succeed) {
    co_await RealSeconds(self->settings.startDelay);
    if (succeed) {
        // Set before the event, so a listener that asks IsInitialised already gets true.
        self->initialised_ = true;
        self->onInitSuccess.Push("stand-in started");
    } else {
        self->onInitError.Push("stand-in refused to start");
    }
}

void StandInKidozSdk::LoadInterstitial(bool autoShow) {
    // The flag is only recorded; a filled slot waits for ShowInterstitial whatever its value.
    Record(fmt::format("LoadInterstitial autoShow={}", autoShow));
    LoadSlot(shared_from_this(), false).Forget();
}

void StandInKidozSdk::LoadRewarded(bool autoShow) {
    Record(fmt::format("LoadRewarded autoShow={}", autoShow));
    LoadSlot(shared_from_this(), true).Forget();
}

// Loads are not merged: two calls give two answers, but the slot is a plain flag, so two fills
// still allow just one show.
Task<> StandInKidozSdk::LoadSlot(std::shared_ptr<StandInKidozSdk> self, bool rewardedSlot) {
    using Load = StandInNetworkSettings::Load;
    if (self->settings.load == Load::Silent) co_return;
    co_await RealSeconds(self->settings.loadDelay);
    StandInSlot& slot = rewardedSlot ? self->rewarded : self->interstitial;
    switch (self->settings.load) {
        case Load::Fill:
            // Set before the event, so a listener may show the ad from within it.
            slot.loaded = true;
            (rewardedSlot ? self->onRewardedReady : self->onInterstitialReady).Push("ready");
            break;
        case Load::NoOffer:
            (rewardedSlot ? self->onRewardedNoOffers : self->onInterstitialNoOffers).Push("no offers");
            break;
        case Load::Fail:
            (rewardedSlot ? self->onRewardedLoadFailed : self->onInterstitialLoadFailed).Push("failed");
            break;
        // Reached only if the public settings turned silent during the delay, since they are read
        // again after it.
        case Load::Silent:
            break;
    }
}

void StandInKidozSdk::ShowInterstitial() {
    Record("ShowInterstitial");
    // Showing an empty slot is recorded but pushes no event, so a caller waiting for a close must
    // check the slot first.
    if (!interstitial.loaded) return;
    interstitial.loaded = false;
    onInterstitialOpened.Push("opened");
    AdTestCard::Open("Test interstitial", [self = shared_from_this()] { self->onInterstitialClosed.Push("closed"); });
}

void StandInKidozSdk::ShowRewarded() {
    Record("ShowRewarded");
    if (!rewarded.loaded) return;
    rewarded.loaded = false;
    onRewardedOpened.Push("opened");
    AdTestCard::Open("Test rewarded ad", [self = shared_from_this()] {
        // The reward comes before the close, so a listener that settles the outcome on closing
        // already knows of it.
        if (self->settings.rewards) self->onRewardDone.Push("reward");
        self->onRewardedClosed.Push("closed");
    });
}

// The mediation network.

void StandInLevelPlaySdk::SetManualLoadRewardedVideo(bool manual) {
    Record(fmt::format("SetManualLoadRewardedVideo {}", manual));
}

void StandInLevelPlaySdk::SetConsent(bool consent) {
    Record(fmt::format("SetConsent {}", consent));
}

void StandInLevelPlaySdk::Init(const std::string& appKey, const std::vector<LevelPlayAdFormat>& formats) {
    std::string call = "Init " + appKey;
    for (const LevelPlayAdFormat format : formats) {
        call += format == LevelPlayAdFormat::RewardedVideo ? " RewardedVideo" : " Interstitial";
    }
    Record(std::move(call));
    // This network has no event for a failed start, so Fail looks the same as Silent to the
    // caller.
    if (settings.start == StandInNetworkSettings::Start::Succeed) Start(shared_from_this()).Forget();
}

void StandInLevelPlaySdk::OnApplicationPause(bool paused) {
    Record(fmt::format("OnApplicationPause {}", paused));
}

Task<> StandInLevelPlaySdk::Start(std::shared_ptr<StandInLevelPlaySdk> self) {
    co_await RealSeconds(self->settings.startDelay);
    self->onSdkInitializationCompleted.Push(Unit::_);
}

void StandInLevelPlaySdk::LoadInterstitial() {
    Record("LoadInterstitial");
    LoadSlot(shared_from_this(), false).Forget();
}

void StandInLevelPlaySdk::LoadRewardedVideo() {
    Record("LoadRewardedVideo");
    LoadSlot(shared_from_this(), true).Forget();
}

// Ready, opened, impression, reward and close events are all built from this, so they agree on the
// ad. An unset revenue stays unset in both revenue members.
LevelPlayAdInfo StandInLevelPlaySdk::AdInfo(bool rewardedSlot) const {
    return {.auctionId = "stand-in-auction",
            .adUnit = rewardedSlot ? "rewarded_video" : "interstitial",
            .ab = "A",
            .segmentName = "",
            .adNetwork = "stand-in",
            .instanceName = rewardedSlot ? "Stand-in rewarded" : "Stand-in interstitial",
            .instanceId = "0",
            .revenue = settings.revenue,
            .precision = "estimated",
            .lifetimeRevenue = settings.revenue,
            .encryptedCPM = ""};
}

Task<> StandInLevelPlaySdk::LoadSlot(std::shared_ptr<StandInLevelPlaySdk> self, bool rewardedSlot) {
    using Load = StandInNetworkSettings::Load;
    if (self->settings.load == Load::Silent) co_return;
    co_await RealSeconds(self->settings.loadDelay);
    StandInSlot& slot = rewardedSlot ? self->rewarded : self->interstitial;
    if (self->settings.load == Load::Fill) {
        slot.loaded = true;
        (rewardedSlot ? self->onRewardedReady : self->onInterstitialReady).Push(self->AdInfo(rewardedSlot));
        co_return;
    }
    // Unlike the children's network, this one has no separate event for a lack of offers; the
    // error's code tells the two cases apart.
    const LevelPlayError error = self->settings.load == Load::NoOffer ? LevelPlayError{509, "No ads to show"}
                                                                      : LevelPlayError{510, "Load failed"};
    (rewardedSlot ? self->onRewardedLoadFailed : self->onInterstitialLoadFailed).Push(error);
}

void StandInLevelPlaySdk::Impression(bool rewardedSlot) {
    const LevelPlayAdInfo info = AdInfo(rewardedSlot);
    // Pushed after the opening and before the card, so revenue is reported even if the card cannot
    // be made. With revenue 0.02 in the settings, each shown ad reports 0.02.
    onImpressionDataReady.Push({.auctionId = info.auctionId,
                                .adUnit = info.adUnit,
                                .adNetwork = info.adNetwork,
                                .instanceName = info.instanceName,
                                .instanceId = info.instanceId,
                                .country = "XX",
                                .revenue = info.revenue,
                                .precision = info.precision});
}

void StandInLevelPlaySdk::ShowInterstitial() {
    Record("ShowInterstitial");
    if (!interstitial.loaded) return;
    interstitial.loaded = false;
    onInterstitialOpened.Push(AdInfo(false));
    Impression(false);
    AdTestCard::Open("Test interstitial",
                     [self = shared_from_this()] { self->onInterstitialClosed.Push(self->AdInfo(false)); });
}

void StandInLevelPlaySdk::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    if (!rewarded.loaded) return;
    rewarded.loaded = false;
    onRewardedOpened.Push(AdInfo(true));
    Impression(true);
    AdTestCard::Open("Test rewarded ad", [self = shared_from_this()] {
        // The reward is pushed with a fixed placement name, ahead of the close event.
        if (self->settings.rewards) self->onRewarded.Push({"DefaultRewardedVideo", self->AdInfo(true)});
        self->onRewardedClosed.Push(self->AdInfo(true));
    });
}

}  // namespace topsy::outside
