/*
 * Tests how the ads manager is built from a configuration and how it is replaced. A run starts
 * with the local defaults; a fetched configuration may then put a new manager in its place, take
 * over the units that both have, or be refused. AdsManager::Instance() therefore changes during a
 * test, and the tests hold on to the old manager to compare it with the new one. Time is moved by
 * hand, since units are made by passes that run about once a second. Expected errors are taken
 * with TakeFaults and compared in order.
 */
#include "monetization/ads/ads_manager.h"

#include "ads_stage.h"
#include "engine/storage/files.h"
#include "monetization/ads/interstitial_gate.h"

namespace topsy::ads {
namespace {

using namespace testing;
using State = AdInstanceState::State;

// The doubled braces come out of the formatting as single ones. Each list argument is pasted
// between square brackets as it stands, so several entries need commas between them and an empty
// text gives an empty list. The settings are the last parameter but the first value filled in.
std::string Priority(std::string_view rewarded, std::string_view push, std::string_view settings = "{}") {
    return fmt::format(R"({{"kidoz": {{}}, "levelPlay": {{}}, "waterfallSettings": {}, "pullRewardedAds": [{}],
                          "pushAds": [{}]}})",
                       settings, rewarded, push);
}

// Both units have the type Interstitial; the list an entry stands in, not its type, decides which
// waterfall gets it.
constexpr std::string_view kPromoRewarded = R"({"adNetwork": "CrossPromo", "adType": "Interstitial", "adUnitId": "r"})";
constexpr std::string_view kPromoPush = R"({"adNetwork": "CrossPromo", "adType": "Interstitial", "adUnitId": "p"})";

class ManagerTest : public AdsStage {
protected:
    void StartManager() {
        StartAds();
        AdsManager::Initialize(std::make_shared<InterstitialAdsProvider>(),
                               std::make_shared<AttributionReporterNoOp>());
    }
    // Null when the current instance is of another kind, such as the non-operational one, so
    // testing the result also tells which kind is in force.
    static std::shared_ptr<AdsManager> Working() {
        return std::dynamic_pointer_cast<AdsManager>(AdsManager::Instance());
    }
    static std::shared_ptr<TableFetched> Fetched(std::string priority, bool canWatch = true) {
        auto fetched = std::make_shared<TableFetched>();
        fetched->strings["AdsPriority"] = std::move(priority);
        fetched->bools["CanWatchAds"] = canWatch;
        return fetched;
    }
};

TEST_F(ManagerTest, TheLocalConfigurationServesUntilTheFetchedOneTakesOverItsInstances) {
    SetDefaults(Priority(kPromoRewarded, kPromoPush));
    StartManager();
    const auto local = Working();
    ASSERT_TRUE(local);
    EXPECT_THAT(LinesWith("Initializing ads manager with local config."), SizeIs(1));
    // Long enough for the first pass, after which the unit has its ad unit.
    StepSeconds(1.1f);
    const auto kept = local->rewardedAdWaterfall->ads[0];
    ASSERT_TRUE(kept->debugAdUnit());

    const std::string added = R"({"adNetwork": "CrossPromo", "adType": "Interstitial", "adUnitId": "q"})";
    // The fetched lists repeat "r" and "p" and add "q", with a delay of 2 for the new settings.
    Fetch(Fetched(Priority(kPromoRewarded, fmt::format("{}, {}", kPromoPush, added), R"({"delayBetweenLoads": 2})")));
    StepSeconds(1);
    const auto fetched = Working();
    ASSERT_TRUE(fetched);
    EXPECT_NE(fetched, local);
    EXPECT_THAT(TakeEvents(), Contains("ADS_Remote_Fetched_After_Timeout"));
    // The replaced manager must stop its loop, or two managers would update the units they share.
    EXPECT_FALSE(local->runUpdateLoop);
    EXPECT_EQ(AdsManager::debugInstanceIndex(), 2);
    // The same unit of the same network carries over with its state and its settings; new ones get the new settings.
    EXPECT_EQ(fetched->rewardedAdWaterfall->ads[0], kept);
    EXPECT_EQ(fetched->adNetworks.at(AdNetworkType::CrossPromo), local->adNetworks.at(AdNetworkType::CrossPromo));
    ASSERT_THAT(fetched->interstitialAdWaterfall->ads, SizeIs(2));
    EXPECT_EQ(fetched->interstitialAdWaterfall->ads[0], local->interstitialAdWaterfall->ads[0]);
    // The local settings are empty, so 8 is the value used when none is given. The unit taken over
    // keeps it, while "q" and the waterfall itself have the fetched 2.
    EXPECT_EQ(fetched->interstitialAdWaterfall->ads[0]->waterfallSettings.delayBetweenLoads, 8);
    EXPECT_EQ(fetched->interstitialAdWaterfall->ads[1]->waterfallSettings.delayBetweenLoads, 2);
    EXPECT_EQ(fetched->interstitialAdWaterfall->waterfallSettings.delayBetweenLoads, 2);
}

TEST_F(ManagerTest, AFetchedConfigurationThatCannotBeUsedLeavesTheLocalOneInForce) {
    SetDefaults(Priority(kPromoRewarded, kPromoPush));
    StartManager();
    const auto local = Working();
    // An unknown ad type makes the whole configuration unusable. An unknown network, as in a later
    // test, costs only its own entry.
    Fetch(Fetched(Priority(R"({"adNetwork": "CrossPromo", "adType": 7, "adUnitId": "r"})", "")));
    StepSeconds(1.1f);
    EXPECT_EQ(Working(), local);
    EXPECT_TRUE(local->runUpdateLoop);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Exception while parsing config"),
                                          HasSubstr("AdsManager: Remote ads config could not be parsed.")));
    EXPECT_THAT(TakeEvents(), Not(Contains("ADS_Remote_Fetched_After_Timeout")));
}

TEST_F(ManagerTest, WhenAdsMayNotBeWatchedNothingIsShownAndNothingIsSaid) {
    SetDefaults(Priority(kPromoRewarded, kPromoPush));
    // Must be set before the start. With this language the local configuration gives the manager
    // that shows nothing, until a fetched permission replaces it.
    options_.language = "Portuguese";
    StartManager();
    EXPECT_EQ(AdsManager::Instance(), AdsManagerNonOperational::instance());
    Fetch(Fetched(Priority(kPromoRewarded, kPromoPush), true));
    StepSeconds(1);
    ASSERT_TRUE(Working());
    // A fetched "no" puts the manager that shows nothing in place of the working one.
    End();
    StartManager();
    Fetch(Fetched(Priority(kPromoRewarded, kPromoPush), false));
    StepSeconds(1.1f);
    EXPECT_EQ(AdsManager::Instance(), AdsManagerNonOperational::instance());
    EXPECT_EQ(Await(AdsManager::Instance()->ShowInterstitial()), InterstitialAdShowResult::NoAd);
    // The provider of this manager is not the real gate, so a caller that casts to it must be
    // ready for null.
    EXPECT_FALSE(std::dynamic_pointer_cast<InterstitialAdsProvider>(AdsManager::Instance()->interstitialAdsProvider()));
    EXPECT_THAT(TakeFaults(), IsEmpty());
}

TEST_F(ManagerTest, BeforeAnyConfigurationShowsAreErrors) {
    // Initialize is left out on purpose. The answer is the same NoAd as from the non-operational
    // manager, but here it comes with a fault.
    StartAds();
    EXPECT_EQ(Await(AdsManager::Instance()->ShowRewarded()), RewardedAdShowResult::NoAd);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Trying to show rewarded ad, but AdsManager is not initialized.")));
}

TEST_F(ManagerTest, NetworksAreMadeOnceInterstitialsFirstAndUnusableEntriesAreSkipped) {
    SetDefaults(Priority(R"({"adNetwork": "Kidoz", "adType": "Rewarded", "adUnitId": "k"},
                            {"adNetwork": 9, "adType": "Rewarded", "adUnitId": "n"},
                            {"adNetwork": "SuperAwesome", "adType": "Rewarded", "adUnitId": "s"})",
                         R"({"adNetwork": "LevelPlay", "adType": "Interstitial", "adUnitId": "l"},
                            {"adNetwork": "LevelPlay", "adType": "Rewarded", "adUnitId": "lr"})"));
    StartManager();
    // The push network comes first although the rewarded list is written first, and LevelPlay is
    // named once for its two entries. Networks that cannot be made are still listed here and
    // reported as faults afterwards.
    EXPECT_THAT(LinesWith("Initializing ad networks: "),
                ElementsAre("AdsManager: Initializing ad networks: LevelPlay, Kidoz, 9, SuperAwesome"));
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Client does not support AdNetworkType [9]."),
                                          HasSubstr("Could not find ad network: 9"),
                                          HasSubstr("Could not find ad network: SuperAwesome"),
                                          HasSubstr("Push rewarded ads are not supported. Ignoring config value for: "
                                                    "[LevelPlayAN, lr].")));
    const auto manager = Working();
    // Of three rewarded entries only "k" is left, and of two push entries only "l".
    EXPECT_THAT(manager->rewardedAdWaterfall->ads, SizeIs(1));
    EXPECT_THAT(manager->interstitialAdWaterfall->ads, SizeIs(1));
    EXPECT_THROW((void)manager->GetAllAvailableAdsFor(static_cast<AdType>(2)), ArgumentOutOfRange);
}

TEST_F(ManagerTest, WithoutFocusThePassesStopButAShowStillShows) {
    SetDefaults(Priority(kPromoRewarded, ""));
    StartManager();
    // Half a second is too short for the first pass, so the pause comes before any ad unit is
    // made.
    StepSeconds(0.5f);
    driver_->Pause();
    StepSeconds(2);
    const auto manager = Working();
    EXPECT_FALSE(manager->shouldUpdateManager);
    EXPECT_FALSE(manager->rewardedAdWaterfall->ads[0]->debugAdUnit());
    // The show is tried in spite of the fault and finds no ad unit. The log line checked at the
    // end proves that the call went on after reporting the missing focus.
    EXPECT_EQ(Await(manager->ShowRewarded()), RewardedAdShowResult::NoAd);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Trying to show rewarded ad but shouldUpdateManager is false.")));
    driver_->Resume();
    StepSeconds(1.1f);
    EXPECT_TRUE(manager->shouldUpdateManager);
    EXPECT_TRUE(manager->rewardedAdWaterfall->ads[0]->debugAdUnit());
    EXPECT_THAT(LinesWith("Trying to show rewarded ad. debugInstanceIndex=1"), SizeIs(1));
}

TEST_F(ManagerTest, TheShippedDefaultsBuildAManagerThatNeverShowsAnAd) {
    // Replaces the fixture's defaults with the file from the last resource folder. That file must
    // exist, since the result is dereferenced without a check.
    Write("RemoteConfigData.json", *ReadFile(options_.resourceFolders.back() / "RemoteConfigData.json"));
    StartManager();
    const auto manager = Working();
    ASSERT_TRUE(manager);
    EXPECT_THAT(manager->interstitialAdWaterfall->ads, IsEmpty());
    const auto gate = std::dynamic_pointer_cast<InterstitialAdsProvider>(manager->interstitialAdsProvider());
    // Four rides are registered first so that the refusal below comes from the allowed count of
    // shows and not from too few rides.
    for (int ride = 0; ride < 4; ++ride) gate->RegisterLevelChange();
    EXPECT_EQ(gate->TryGetInterstitial()->ToString(),
              InterstitialShouldNotBeShown(InterstitialShouldNotBeShown::Reason::TooManyAdsShownInPeriod).ToString());
    // A minute leaves time for many passes, so the missing rewarded ad is not just one that has
    // yet to load.
    StepSeconds(60);
    EXPECT_FALSE(manager->IsRewardedAvailable());
    EXPECT_THAT(TakeFaults(), IsEmpty());
}

}  // namespace
}  // namespace topsy::ads
