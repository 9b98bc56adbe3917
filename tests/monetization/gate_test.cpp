/*
 * Tests the rules that decide whether an interstitial may be shown after a floor change: enough
 * rides, enough seconds since the last show, and not too many shows in a period. StartGate sets
 * the four limits and puts ShowingManager in place of the real manager. Ride then registers a
 * change, asks the gate and carries out the show if it is allowed. What the manager answers to
 * that show decides whether the gate books it, which in turn changes the answer to later rides.
 */
#include "monetization/ads/interstitial_gate.h"

#include "ads_stage.h"

namespace topsy::ads {
namespace {

using namespace testing;
using Reason = InterstitialShouldNotBeShown::Reason;

/// A manager whose interstitial is always there, and whose shows answer what the test says.
class ShowingManager final : public IAdsManager {
public:
    Task<RewardedAdShowResult> ShowRewarded() override { co_return RewardedAdShowResult::NoAd; }
    Task<InterstitialAdShowResult> ShowInterstitial() override {
        // Counts each call, whatever the answer is, so it can differ from the shows that the gate
        // books.
        ++shows;
        co_return answer;
    }
    bool IsInterstitialAvailable() override { return available; }
    bool IsRewardedAvailable() override { return false; }
    bool IsInitialized() override { return true; }
    std::vector<AdNetworkType> GetAllAvailableAdsFor(AdType) override { return {}; }
    std::shared_ptr<IInterstitialAdsProvider> interstitialAdsProvider() override { return nullptr; }

    InterstitialAdShowResult answer = InterstitialAdShowResult::Shown;
    bool available = true;
    int shows = 0;
};

class GateTest : public AdsStage {
protected:
    // The limits are written before the start, and the manager is replaced after it.
    void StartGate(std::int64_t levels, std::int64_t seconds, std::int64_t count, std::int64_t minutes) {
        SetDefaults(R"({})", levels, seconds, count, minutes);
        Start();
        SetAdsManagerInstance(manager);
        gate = std::make_shared<InterstitialAdsProvider>();
    }
    /// A floor change, as the camera makes it: the answer's text, after showing what may be shown.
    std::string Ride() {
        // The ride is registered before the question, so it counts towards its own decision: with
        // a limit of 3 the third ride may already show.
        gate->RegisterLevelChange();
        const auto answer = gate->TryGetInterstitial();
        // A refusal gives a null here and shows nothing. The returned text is the decision and not
        // the result of the show, so an ad that turns out to be gone still reads "CanShow".
        if (const auto canShow = InterstitialAdsProviderExts::AsCanShow(answer)) Await(canShow->Show());
        return answer->ToString();
    }
    static std::string Refused(Reason reason) { return InterstitialShouldNotBeShown(reason).ToString(); }

    std::shared_ptr<ShowingManager> manager = std::make_shared<ShowingManager>();
    std::shared_ptr<InterstitialAdsProvider> gate;
};

TEST_F(GateTest, TheFirstRidesAreFreeOfAdsAndTheCountIsNeverReset) {
    StartGate(3, 0, 100, 10);
    // Elements of a braced list are evaluated from left to right, so the rides run in this order.
    // The fourth passes at once because the show on the third did not set the ride count back to
    // zero.
    EXPECT_THAT((std::vector{Ride(), Ride(), Ride(), Ride()}),
                ElementsAre(Refused(Reason::NotEnoughLevelsChanged), Refused(Reason::NotEnoughLevelsChanged), "CanShow",
                            "CanShow"));
    EXPECT_EQ(manager->shows, 2);
    EXPECT_EQ(Refused(Reason::NotEnoughLevelsChanged), "[InterstitialShouldNotBeShown: reason=NotEnoughLevelsChanged]");
}

TEST_F(GateTest, ShowsAreSpacedFromTheEndOfTheLastBookedOne) {
    StartGate(0, 120, 100, 60);
    EXPECT_EQ(Ride(), "CanShow");
    // At 119 s the limit of 120 s still refuses; two more seconds make 121 and the next ride
    // passes.
    StepSeconds(119);
    EXPECT_EQ(Ride(), Refused(Reason::AdShownInPastSeconds));
    StepSeconds(2);
    // An error is booked like a show; an ad that had gone by the time of the show books nothing.
    manager->answer = InterstitialAdShowResult::Error;
    EXPECT_EQ(Ride(), "CanShow");
    EXPECT_EQ(Ride(), Refused(Reason::AdShownInPastSeconds));
    StepSeconds(121);
    manager->answer = InterstitialAdShowResult::NoAd;
    EXPECT_EQ(Ride(), "CanShow");
    // The first show and the error make two. The show that found no ad left both this count and
    // the spacing alone, so the next ride passes without a wait.
    EXPECT_EQ(gate->capAdShows, 2u);
    EXPECT_EQ(Ride(), "CanShow");
}

TEST_F(GateTest, APeriodAllowsSoManyShowsAndANewOneBeginsWithTheFirstDecisionAfterIt) {
    StartGate(0, 0, 2, 10);
    EXPECT_THAT((std::vector{Ride(), Ride(), Ride()}),
                ElementsAre("CanShow", "CanShow", Refused(Reason::TooManyAdsShownInPeriod)));
    // One second more than the period of ten minutes. The next ride is allowed and its show is the
    // first of a new count, so the count reads 1 and not 3.
    StepSeconds(10 * 60 + 1);
    EXPECT_EQ(Ride(), "CanShow");
    EXPECT_EQ(gate->capAdShows, 1u);
    // One of two shows is used and there is no spacing, so the missing ad is the reason left for
    // not showing.
    manager->available = false;
    EXPECT_EQ(Ride(), "HasNoInterstitial");
}

TEST_F(GateTest, ACountOfNoneAllowsNothingAndExtremeValuesDoNotWrap) {
    // The rows hold levels, seconds, count and minutes in that order. Three have a count of zero
    // with an ordinary, a negative and a huge period; the last joins the smallest and largest
    // values, where plain sums of times could overflow.
    for (const auto& [levels, seconds, count, minutes] :
         std::vector<std::array<std::int64_t, 4>>{{0, 0, 0, 30},
                                                  {0, 0, 0, -5},
                                                  {0, INT64_MAX, 0, INT64_MAX},
                                                  {INT64_MIN, INT64_MAX, INT64_MAX, INT64_MIN}}) {
        StartGate(levels, seconds, count, minutes);
        StepSeconds(1);
        const std::string first = Ride();
        const std::string second = Ride();
        // With a count of zero the first ride is refused already, and neither a negative nor a
        // huge period changes that.
        if (count == 0) {
            EXPECT_EQ(first, Refused(Reason::TooManyAdsShownInPeriod)) << minutes;
            EXPECT_EQ(second, Refused(Reason::TooManyAdsShownInPeriod)) << minutes;
        } else {
            // Huge spacing after a show, from a period that can never be used up.
            EXPECT_EQ(first, "CanShow");
            EXPECT_EQ(second, Refused(Reason::AdShownInPastSeconds));
        }
    }
}

}  // namespace
}  // namespace topsy::ads
