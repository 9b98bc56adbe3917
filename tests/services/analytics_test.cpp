/*
 * Sends events through Analytics and checks what reaches a sink subscribed to its binding, and
 * what is logged as a fault. Subscribe has to follow Start and come before the events a test wants
 * to see, because events without a sink are dropped. Places are timed by starting and stopping
 * them by name, and the totals go out as one C_TimeSpent event when the app is paused. The last
 * tests let a zone manager and its reporter do the starting and stopping. A frame lasts 0.02
 * seconds, so 50 steps make one second.
 */
#include "services/bindings/analytics.h"

#include "engine/scene/world.h"
#include "support/stage.h"

namespace topsy {
namespace {

/// A target that starts in the one zone of its manager, which the reporter times.
constexpr std::string_view kTargetInAZone = R"(
- {name: Target, at: [1, 1]}
- {name: A, at: [1, 1], components: [{Zone: {_size: [2, 2], _zoneName: Kitchen}}]}
- {name: M, components: [{ZoneManager: {_target: /Target, _zones: [/A]}}, {AnalyticsZoneReporter: {_zoneManager: .}}]}
)";

/// Stands in for the sink: it notes every event that reaches it.
class AnalyticsTest : public Stage {
protected:
    // The component types must be known before a scene text can name them.
    AnalyticsTest() { Register<Zone, ZoneManager, AnalyticsZoneReporter>(); }

    // Both kinds of event go into one list, in the order they arrive. One with parameters becomes
    // a single line, such as "C_TimeSpent [Kitchen -> 3.00]".
    void Subscribe() {
        auto& binding = Analytics::AnalyticsBinding::instance();
        binding.onEvent.Add({sink_.get(), [this](const std::string& name) { events_.push_back(name); }});
        binding.onEventWithParams.Add({sink_.get(), [this](const std::string& name, const Analytics::Parameters& p) {
                                           std::string line = name;
                                           for (const auto& parameter : p) line += " " + parameter->ToString();
                                           events_.push_back(line);
                                       }});
    }
    // A frame follows each change, so that what the app does on leaving and on coming back has
    // happened before the test goes on.
    void PauseAndResume() {
        driver_->Pause();
        Step();
        driver_->Resume();
        Step();
    }

    // Owner of the two callbacks in the binding.
    std::shared_ptr<Referent> sink_ = std::make_shared<Referent>();
    std::vector<std::string> events_;
};

// Forty characters pass without a word. Forty-one are cut to forty, so both calls deliver the same
// name, while the error quotes the name in full.
TEST_F(AnalyticsTest, NamesOver40CharactersAreCutWithAnError) {
    Start();
    Subscribe();
    const std::string forty(40, 'a');
    Analytics::instance().LogEvent(forty);
    // Taking the faults empties the list, so the next check sees just those of the longer name.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    Analytics::instance().LogEvent(forty + "b");
    EXPECT_THAT(TakeFaults(), testing::ElementsAre(testing::HasSubstr(
                                  "Analytics event name length over 40, truncating. eventName=[" + forty + "b].")));
    EXPECT_THAT(events_, testing::ElementsAre(forty, forty));
}

// All three ways of logging are tried without a sink. Nothing turns up once one subscribes, and
// the place was not even entered among the timed ones.
TEST_F(AnalyticsTest, EventsBeforeTheSinkAreDroppedNotQueued) {
    Start();
    Analytics::instance().LogEvent("C_GrownUpsClick");
    Analytics::instance().LogEvent("C_Params", {Analytics::Parameter::Create("n", std::int64_t{2})});
    Analytics::instance().LogEventTimeSpent("Kitchen", true);
    EXPECT_THAT(TakeFaults(),
                testing::Each(testing::HasSubstr("AnalyticsManager is not initialized yet. Failed to send event!")));
    Subscribe();
    Step();
    EXPECT_THAT(events_, testing::IsEmpty());
    EXPECT_TRUE(Analytics::AnalyticsBinding::instance().timeSpentPlaces.empty());
}

// Whole numbers are shown as they are and fractions with two decimals, so 2.5 becomes 2.50. The
// texts are compared to the letter, spacing included.
TEST_F(AnalyticsTest, ParametersShowTheirValues) {
    EXPECT_EQ(Analytics::Parameter::Create("who", "Ada")->ToString(), "[who -> Ada]");
    EXPECT_EQ(Analytics::Parameter::Create("n", std::int64_t{-3})->ToString(), "[n -> -3]");
    EXPECT_EQ(Analytics::Parameter::Create("t", 2.5)->ToString(), "[t -> 2.50]");
    const Analytics::AdImpression impression{"Max", "Net", "Interstitial", "Main", "USD", 0.25};
    EXPECT_EQ(impression.ToString(),
              "[adPlatform=Max, adSource=Net, adFormat=Interstitial,adUnitName=Main, currency=USD, value=0.25]");
}

TEST_F(AnalyticsTest, APauseSendsTheTotalsSinceStartUp) {
    Start();
    Subscribe();
    PauseAndResume();
    // With no place timed yet the event is still sent, without parameters.
    EXPECT_THAT(events_, testing::ElementsAre("C_TimeSpent"));
    events_.clear();

    auto& analytics = Analytics::instance();
    analytics.LogEventTimeSpent("Kitchen", true);
    // 150 frames of 0.02 seconds are the 3.00 expected below.
    Step(150);
    analytics.LogEventTimeSpent("Kitchen", true);  // changes nothing
    PauseAndResume();
    EXPECT_THAT(events_, testing::ElementsAre("C_TimeSpent [Kitchen -> 3.00]"));
    // Not counting again until it is started again.
    Step(100);
    // The 100 frames before this line are not counted and the 100 after it are: 3.00 + 2.00 gives
    // 5.00, where counting on through the gap would give 7.00.
    analytics.LogEventTimeSpent("Kitchen", true);
    Step(100);
    PauseAndResume();
    EXPECT_THAT(events_, testing::ElementsAre("C_TimeSpent [Kitchen -> 3.00]", "C_TimeSpent [Kitchen -> 5.00]"));
}

// The two messages differ: the first stop meets a name never started, the last one a place that is
// known but already stopped.
TEST_F(AnalyticsTest, StoppingAPlaceThatIsNotRunningIsLogged) {
    Start();
    Subscribe();
    auto& analytics = Analytics::instance();
    analytics.LogEventTimeSpent("Stage", false);
    analytics.LogEventTimeSpent("Stage", true);
    analytics.LogEventTimeSpent("Stage", false);
    analytics.LogEventTimeSpent("Stage", false);
    EXPECT_THAT(TakeFaults(),
                testing::ElementsAre(testing::HasSubstr("at [Stage], because there was no place registered."),
                                     testing::HasSubstr("at [Stage], because the place was not activated.")));
}

// 100 frames would be 2.00 seconds. The total stays just below, since the place starts only once
// the manager has found the target in the zone.
TEST_F(AnalyticsTest, TheZoneReporterTimesTheZonesOfItsManager) {
    Start(kTargetInAZone);
    Subscribe();
    Step(100);
    PauseAndResume();
    EXPECT_THAT(events_, testing::ElementsAre(testing::StartsWith("C_TimeSpent [Kitchen -> 1.9")));
}

// A pause ends the counting of a place, as the test of the totals shows, so a zone that is never
// left must be started again afterwards without being entered anew.
TEST_F(AnalyticsTest, AZoneTheTargetStaysInCountsOnAfterAPause) {
    Start(kTargetInAZone);
    Subscribe();
    Step(100);
    PauseAndResume();
    Step(100);
    // Well outside the zone, which is 2 by 2 around (1, 1).
    World::Find("/Target")->SetPosition({5, 5, 0});
    Step(60);  // the manager sees it leave
    PauseAndResume();
    // If the place had not been running again, stopping it on leaving the zone would have logged a
    // fault.
    EXPECT_THAT(TakeFaults(), testing::IsEmpty());
    ASSERT_EQ(events_.size(), 2u);
    // Two seconds before the pause, and three after it until the manager saw the target leave.
    EXPECT_THAT(events_[1], testing::StartsWith("C_TimeSpent [Kitchen -> 5."));
}

}  // namespace
}  // namespace topsy
