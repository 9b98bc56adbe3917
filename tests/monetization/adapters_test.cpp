#include "monetization/ads/network_adapters.h"

#include "ads_stage.h"
#include "monetization/outside/ad_standins.h"

namespace topsy::ads {
namespace {

using namespace testing;
using outside::StandInNetworkSettings;

class AdaptersTest : public AdsStage {
protected:
    AdaptersTest() { Write("templates/AdTestCard.yaml", "components: [AdTestCard]\n"); }

    void StartNetworks(StandInNetworkSettings settings) {
        StartAds();
        kidoz = std::make_shared<outside::StandInKidozSdk>(settings);
        levelPlay = std::make_shared<outside::StandInLevelPlaySdk>(settings);
        outside::UseKidozSdk(kidoz);
        outside::UseLevelPlaySdk(levelPlay);
    }
    static Config Accounts() {
        Config config;
        config.kidoz = {.publisherId = Some(std::string("pub")), .securityToken = Some(std::string("token"))};
        config.levelPlay.appKey = Some(std::string("key"));
        return config;
    }
    static void CloseCards() {
        for (const auto& card : outside::AdTestCard::OpenCards()) card->Close();
    }

    std::shared_ptr<AdEventsReporter> reporter =
        std::make_shared<AdEventsReporter>(std::make_shared<AttributionReporterNoOp>());
    std::shared_ptr<outside::StandInKidozSdk> kidoz;
    std::shared_ptr<outside::StandInLevelPlaySdk> levelPlay;
};

TEST_F(AdaptersTest, TheMediationNetworkIsStartedForChildrenInOrder) {
    StartNetworks({.start = StandInNetworkSettings::Start::Succeed, .startDelay = 0.5f});
    const auto adapter = LevelPlayAN::Create(Accounts(), reporter);
    // The whole list is compared in order: the settings for children and consent have to reach the
    // SDK before Init, which comes last.
    EXPECT_THAT(
        levelPlay->calls,
        ElementsAre("InitAdQuality key", "ValidateIntegration", "SetManualLoadRewardedVideo true",
                    "SetMetaData is_deviceid_optout=true", "SetMetaData do_not_sell=true",
                    "SetMetaData is_child_directed=true", "SetMetaData AdMob_TFCD=true", "SetMetaData AdMob_TFUA=true",
                    "SetMetaData AdMob_MaxContentRating=MAX_AD_CONTENT_RATING_G",
                    "SetMetaData Google_Family_Self_Certified_SDKS=true", "SetMetaData UnityAds_coppa=true",
                    "SetMetaData Vungle_coppa=true", "SetConsent false", "Init key RewardedVideo Interstitial"));
    EXPECT_TRUE(World::Find(LevelPlayAN::kPauseHandlerName));
    EXPECT_FALSE(adapter->IsInitialized());
    // The start takes 0.5 seconds, so the adapter must say no right after Create and yes after
    // 0.6.
    StepSeconds(0.6f);
    EXPECT_TRUE(adapter->IsInitialized());
    // A pause of the app reaches the SDK through the handler object found above.
    driver_->Pause();
    Step();
    EXPECT_EQ(levelPlay->calls.back(), "OnApplicationPause true");
}

TEST_F(AdaptersTest, UnitsOfOneSlotShareItsReadinessAndItsCallbacks) {
    StartNetworks({.start = StandInNetworkSettings::Start::Succeed, .startDelay = 0, .loadDelay = 0.1f});
    const auto adapter = KidozAN::Create(Accounts(), reporter);
    StepSeconds(0.1f);
    ASSERT_TRUE(adapter->IsInitialized());
    const auto first = adapter->CreateInterstitialAdUnit("one");
    const auto second = adapter->CreateInterstitialAdUnit("two");
    EXPECT_EQ(Await(first->TryShow())->ToString(), "[Error:Interstitial is not loaded.]");
    EXPECT_TRUE(Await(first->Load()));
    EXPECT_TRUE(second->IsAdLoaded());
    // The load was asked of unit one, yet unit two can show it. The show is awaited before
    // CloseCards, so an interstitial's answer does not depend on the close.
    EXPECT_EQ(Await(second->TryShow()), InterstitialAd::Shown::instance());
    CloseCards();
    // Show and close are reported under both names, but ADS_CS only under the first, which asked
    // for the load.
    EXPECT_THAT(TakeEvents(),
                ElementsAre("ADS_CS_KI_one", "ADS_S_KI_one", "ADS_S_KI_two", "ADS_WS_KI_one", "ADS_WS_KI_two"));
    // The token is recorded as stars.
    EXPECT_EQ(kidoz->calls.front(), "Initialize pub ***");
}

TEST_F(AdaptersTest, AFailingStartIsTriedAgainEveryFifteenSeconds) {
    StartNetworks({.start = StandInNetworkSettings::Start::Succeed, .startDelay = 0.5f, .failedStarts = 2});
    const auto adapter = KidozAN::Create(Accounts(), reporter);
    // Two refusals after half a second each, and fifteen seconds after each.
    StepSeconds(31.2f);
    // Refused at 0.5, tried again at 15.5, refused at 16, tried at 31 and accepted at 31.5: at
    // 31.2 the third try is still running.
    EXPECT_FALSE(adapter->IsInitialized());
    StepSeconds(1);
    EXPECT_TRUE(adapter->IsInitialized());
    EXPECT_THAT(LinesWith("KidozAN: [OnKidozInit"),
                ElementsAre(HasSubstr("InitError"), HasSubstr("InitError"), HasSubstr("InitSuccess")));
}

TEST_F(AdaptersTest, ARewardThatComesJustAfterTheCloseStillCounts) {
    StartNetworks({.start = StandInNetworkSettings::Start::Succeed, .startDelay = 0, .loadDelay = 0});
    const auto adapter = LevelPlayAN::Create(Accounts(), reporter);
    StepSeconds(0.1f);
    const auto unit = adapter->CreateRewardedAdUnit("r");
    for (const float late : {0.5f, 2.0f}) {
        ASSERT_TRUE(Await(unit->Load()));
        // Kept as a task and not awaited here, because a rewarded show answers only after the
        // close and the wait for a late reward.
        auto show = unit->TryShow();
        Step();
        // The card closes with no reward; the reward follows after a while.
        levelPlay->settings.rewards = false;
        CloseCards();
        StepSeconds(late);
        levelPlay->onRewarded.Push({"placement", levelPlay->AdInfo(true)});
        const auto result = Await(std::move(show));
        // The limit lies between the two delays: 0.5 seconds after the close still counts, 2
        // seconds does not and is reported as ADS_WC.
        const bool counted = late < 1;
        EXPECT_EQ(result->ToString(), counted ? "[Shown:userRewarded=True]" : "[Shown:userRewarded=False]");
        EXPECT_THAT(TakeEvents(), ElementsAre("ADS_CS_LP_r", "ADS_S_LP_r", counted ? "ADS_WS_LP_r" : "ADS_WC_LP_r"));
    }
}

TEST_F(AdaptersTest, EveryPaidImpressionReachesAnalyticsAlsoWithoutRevenue) {
    StartNetworks({.start = StandInNetworkSettings::Start::Succeed, .startDelay = 0, .loadDelay = 0});
    const auto adapter = LevelPlayAN::Create(Accounts(), reporter);
    StepSeconds(0.1f);
    const auto unit = adapter->CreateInterstitialAdUnit("i");
    ASSERT_TRUE(Await(unit->Load()));
    Await(unit->TryShow());
    CloseCards();
    // One show makes one impression; lacking revenue it carries the value 0 and is not dropped.
    ASSERT_THAT(impressions_, SizeIs(1));
    EXPECT_EQ(impressions_[0].adPlatform, "IronSource");
    EXPECT_EQ(impressions_[0].currency, "USD");
    EXPECT_EQ(impressions_[0].value, 0);
    const auto params = Exts::ToParams(levelPlay->AdInfo(false));
    std::vector<std::string> names;
    for (const auto& parameter : params) names.push_back(parameter->Name());
    EXPECT_THAT(names, ElementsAre("auctionId", "adUnit", "ab", "segmentName", "adNetwork", "instanceName",
                                   "instanceId", "precision", "encryptedCPM"));
}

TEST_F(AdaptersTest, AFailedLoadAnswersFalseAndReportsIt) {
    for (const auto load : {StandInNetworkSettings::Load::NoOffer, StandInNetworkSettings::Load::Fail}) {
        StartNetworks({.start = StandInNetworkSettings::Start::Succeed, .startDelay = 0, .load = load, .loadDelay = 0});
        const auto adapter = LevelPlayAN::Create(Accounts(), reporter);
        StepSeconds(0.1f);
        // The unit is a temporary that lives until Await has returned, so its load can finish.
        EXPECT_FALSE(Await(adapter->CreateInterstitialAdUnit("i")->Load()));
        // TakeEvents and LinesWith empty what they read, so the second pass counts only its own
        // event and line.
        EXPECT_THAT(TakeEvents(), ElementsAre("ADS_RF_LP_i"));
        EXPECT_THAT(LinesWith("OnAdLoadFailedEvent:[errorCode="), SizeIs(1));
    }
}

}  // namespace
}  // namespace topsy::ads
