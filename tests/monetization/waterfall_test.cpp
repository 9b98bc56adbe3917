/*
 * Drives the ad waterfall with fake units whose answers, delays and errors the tests choose. Make
 * builds the instances in order, UpdateState runs one pass that may start loads, and Unit reaches
 * the fake behind an instance to let it answer. Show starts a show without waiting, so the test
 * steps time and then reads the shared answer. Time runs on two clocks: scaling it to zero stops
 * game time while real time goes on, which tells the penalty from the load timeout.
 */
#include "monetization/ads/waterfall.h"

#include "ads_stage.h"

namespace topsy::ads {
namespace {

using namespace testing;
using State = AdInstanceState::State;

class WaterfallTest : public AdsStage {
protected:
    WaterfallTest() { Start(); }

    /// Instances of the units a, b, c... of one fake network.
    std::shared_ptr<InterstitialWaterfall> Make(int count, Config::WaterfallSettings settings = {}) {
        std::vector<InterstitialInstance::Ptr> instances;
        for (int i = 0; i < count; ++i) {
            // The ids follow the index: 0 gives "a", 2 gives "c".
            instances.push_back(
                AdInstanceFactory::CreateInterstitial(network, std::string(1, static_cast<char>('a' + i)), settings));
        }
        // The waterfall is handed the real clock, so the spacing between loads does not depend on
        // the time scale.
        return std::make_shared<InterstitialWaterfall>(
            instances, settings, 0, [] { return Time::RealNow(); }, HandleInterstitialResult);
    }
    // The lookup throws for a unit that does not exist yet. Start its load first, or create it
    // through the network.
    FakeInterstitial& Unit(const std::string& id) { return *network->interstitials.at(id); }
    static std::vector<State> States(const InterstitialWaterfall& waterfall) {
        std::vector<State> states;
        for (const auto& ad : waterfall.ads) states.push_back(ad->state());
        return states;
    }
    // Both pointers come by value, so the coroutine itself keeps the waterfall and the answer
    // alive. References could dangle, since Show returns before the coroutine has finished.
    static Task<> Answer(std::shared_ptr<InterstitialWaterfall> waterfall,
                         std::shared_ptr<InterstitialWaterfall::ShowAnswer> into) {
        *into = co_await waterfall->ShowAdForResult();
    }
    std::shared_ptr<InterstitialWaterfall::ShowAnswer> Show(const std::shared_ptr<InterstitialWaterfall>& waterfall) {
        auto answer = std::make_shared<InterstitialWaterfall::ShowAnswer>();
        // Nothing awaits the task. The answer's first part stays none until the show has ended,
        // and the caller steps time until then.
        Answer(waterfall, answer).Forget();
        return answer;
    }

    std::shared_ptr<FakeNetwork> network = std::make_shared<FakeNetwork>();
};

TEST_F(WaterfallTest, WithNothingLoadingOnePassStartsEveryLoadAndPushesTheSpacingAfterEach) {
    const auto waterfall = Make(3);
    StepSeconds(2);
    waterfall->UpdateState();
    EXPECT_THAT(States(*waterfall), Each(State::Loading));
    // Three starts in the same instant leave the next time at 8 seconds from now, not 24: each
    // start sets it from the present and does not add to it.
    EXPECT_FLOAT_EQ(waterfall->CanLoadNextAdAt(), Time::RealNow() + 8);
}

TEST_F(WaterfallTest, WhileLoadsAreInFlightTheLimitAndTheSpacingDecide) {
    for (const int limit : {1, 3}) {
        network = std::make_shared<FakeNetwork>();
        // Counted from here, a loads at 1 second. With a limit of 3, b starts in the same pass and
        // puts c off until 9: at 8 seconds c still waits, at 10 it loads. With a limit of 1, a
        // holds the only slot, so b and c stay as they are throughout.
        const auto waterfall = Make(3, {.maxConcurrentLoadRequests = limit, .delayBetweenLoads = 8});
        StepSeconds(1);
        // Only a's unit exists when it starts loading alone.
        waterfall->ads[0]->UpdateState(true);
        waterfall->UpdateState();
        // With room for more, b starts since the spacing has passed, and its start makes c wait.
        const State second = limit == 3 ? State::Loading : State::Initial;
        EXPECT_THAT(States(*waterfall), ElementsAre(State::Loading, second, State::Initial)) << limit;
        StepSeconds(7);
        waterfall->UpdateState();
        EXPECT_THAT(States(*waterfall), ElementsAre(State::Loading, second, State::Initial)) << limit;
        StepSeconds(2);
        waterfall->UpdateState();
        EXPECT_THAT(States(*waterfall), ElementsAre(State::Loading, second, second)) << limit;
    }
}

TEST_F(WaterfallTest, AFailedOrBrokenLoadRestsForThePenaltyInRealTime) {
    const auto waterfall = Make(2, {.penaltyDuration = 10});
    // Created by hand, because the unit has to exist before it can be told to throw on its first
    // load.
    network->CreateInterstitialAdUnit("b");
    Unit("b").throwOnLoad = true;
    waterfall->UpdateState();
    Unit("a").Answer(false);
    StepSeconds(0.1f);
    // A load that breaks is a failed load: it rests too, and holds nothing up.
    EXPECT_THAT(States(*waterfall), ElementsAre(State::Penalized, State::Penalized));
    EXPECT_THAT(LinesWith("Ad load failed with an error: the network broke"), SizeIs(1));
    // Stops game time, and the penalty runs on. After 0.1 and 9.7 seconds it stands at 9.8 of 10;
    // the last 0.3 take it past the end.
    Time::SetScale(0);
    StepSeconds(9.7f);
    EXPECT_EQ(waterfall->ads[0]->state(), State::Penalized);
    StepSeconds(0.3f);
    EXPECT_EQ(waterfall->ads[0]->state(), State::Initial);
}

TEST_F(WaterfallTest, ALoadThatNeverAnswersTimesOutInGameTime) {
    const auto waterfall = Make(1, {.loadRequestTimeout = 60});
    waterfall->UpdateState();
    Time::SetScale(0);
    // Twice the timeout in real time, yet none of it counts while game time stands still. Only the
    // 60 seconds after the scale is back bring the timeout.
    StepSeconds(120);
    EXPECT_EQ(waterfall->ads[0]->state(), State::Loading);
    Time::SetScale(1);
    StepSeconds(60);
    EXPECT_EQ(waterfall->ads[0]->state(), State::Penalized);
    EXPECT_THAT(LinesWith("Ad loading timed out."), SizeIs(1));
    // The late answer is seen by the next pass, with an error for a unit that may not load by itself.
    Unit("a").Answer(true);
    waterfall->UpdateState();
    EXPECT_EQ(waterfall->ads[0]->state(), State::Loaded);
    EXPECT_THAT(TakeFaults(),
                ElementsAre(HasSubstr("Ad state changed to loaded out of place. Current state Penalized.")));
    // The penalty runs out during these seconds and finds the ad already loaded. That is logged,
    // and the state stays Loaded, so the ad is not lost.
    StepSeconds(10);
    EXPECT_EQ(waterfall->ads[0]->state(), State::Loaded);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("Ad was penalized, but state was Loaded after penalty.")));
}

TEST_F(WaterfallTest, AFailedShowFallsThroughOnlyWithinTheWindowFromTheRequest) {
    // The window is 3 seconds from the request. A failure after 1 second still leaves time to try
    // b, which is then shown; after 5 seconds the error of a is the final answer and b is never
    // asked.
    for (const float failsAfter : {1.0f, 5.0f}) {
        network = std::make_shared<FakeNetwork>();
        const auto waterfall = Make(2);
        waterfall->UpdateState();
        Unit("a").Answer(true);
        Unit("b").Answer(true);
        // A moment for both loads to be taken in, since only a ready ad can be shown.
        StepSeconds(0.1f);
        Unit("a").showSeconds = failsAfter;
        Unit("a").result = std::make_shared<const InterstitialAd::Error>("boom");
        const auto answer = Show(waterfall);
        StepSeconds(failsAfter + 0.5f);
        ASSERT_TRUE(answer->first.isSome()) << failsAfter;
        const bool fellThrough = failsAfter < 3;
        EXPECT_EQ(Unit("b").shows, fellThrough ? 1 : 0);
        // The second part names the instance that the final answer came from.
        EXPECT_EQ(answer->second, fellThrough ? "b" : "a");
        EXPECT_EQ(answer->first.unsafeGet()->ToString(), fellThrough ? "[Shown]" : "[Error:boom]");
        EXPECT_THAT(TakeFaults(), SizeIs(fellThrough ? 1 : 2));
        // A shown instance is loaded again by the next pass.
        EXPECT_EQ(waterfall->ads[0]->state(), State::Initial);
    }
}

TEST_F(WaterfallTest, NothingReadyShowsNothingAndAShowWithoutAnswerCountsAsShown) {
    const auto waterfall = Make(2);
    const auto nothing = Show(waterfall);
    StepSeconds(0.1f);
    EXPECT_TRUE(nothing->first.isNone());
    EXPECT_EQ(nothing->second, "");
    // An answer that is still pending looks just like this one, so the log lines are what prove
    // that both instances were tried.
    EXPECT_THAT(LinesWith("ad not ready for instance"), SizeIs(2));

    waterfall->UpdateState();
    Unit("a").Answer(true);
    // A negative time makes the fake show without ever reporting back.
    Unit("a").showSeconds = -1;
    StepSeconds(0.1f);
    const auto timedOut = Show(waterfall);
    // The show is given up between 29.5 and 30.5 seconds: none at the first check, shown at the
    // second.
    StepSeconds(29.5f);
    EXPECT_TRUE(timedOut->first.isNone());
    StepSeconds(1);
    EXPECT_EQ(timedOut->first.unsafeGet(), InterstitialAd::Shown::instance());
}

TEST_F(WaterfallTest, AnInterstitialInTheRewardedWaterfallAlwaysCountsAsWatched) {
    const auto instance = AdInstanceFactory::CreateInterstitialAsRewarded(network, "a", {});
    instance->UpdateState(true);
    Unit("a").Answer(true);
    StepSeconds(0.1f);
    // One interstitial behind the rewarded interface is the whole waterfall.
    const auto waterfall = std::make_shared<RewardedWaterfall>(
        std::vector{instance}, Config::WaterfallSettings{}, 0, [] { return Time::RealNow(); }, HandleRewardedResult);
    const auto answer = std::make_shared<RewardedWaterfall::ShowAnswer>();
    // The lambda object is gone at the end of this statement while its coroutine may still be
    // running. It therefore captures nothing and takes both pointers as parameters, which the
    // coroutine keeps.
    [](std::shared_ptr<RewardedWaterfall> shown, std::shared_ptr<RewardedWaterfall::ShowAnswer> into)
        -> Task<> { *into = co_await shown->ShowAdForResult(); }(waterfall, answer).Forget();
    StepSeconds(0.1f);
    // The answer holds the base type; the cast gives null for any other outcome, such as an error.
    const auto* result = dynamic_cast<const RewardedAd::Shown*>(answer->first.unsafeGet().get());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->userRewarded);
    EXPECT_EQ(instance->debugAdUnit()->DebugStr(), "[InterstitialAsRewarded:Fake]");
}

}  // namespace
}  // namespace topsy::ads
