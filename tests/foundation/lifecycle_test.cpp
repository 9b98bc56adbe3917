/*
 * Runs the application forwarders, the frame counter and the epoch clock against a simulated host.
 * The fixture registers the component types in its constructor, before a scene names them. Tests
 * then change the host's state through driver_, let Step carry the change to the components, and
 * compare what the subscribers collected.
 */
#include "foundation/lifecycle.h"

#include "engine/scene/world.h"
#include "support/stage.h"

namespace topsy {
namespace {

class LifecycleTest : public Stage {
protected:
    LifecycleTest() {
        Register<OnApplicationPauseForwarder, OnApplicationFocusForwarder, OnApplicationQuitForwarder, FpsCounter>();
    }
};

TEST_F(LifecycleTest, APauseForwarderPushesEachChangeToThoseSubscribedThen) {
    Start("[{name: F, components: [OnApplicationPauseForwarder, OnApplicationFocusForwarder]}]");
    std::vector<bool> paused;
    std::vector<bool> focused;
    auto subscription = The<OnApplicationPauseForwarder>("F").onApplicationPauseChanged().Subscribe(
        [&](bool value) { paused.push_back(value); });
    auto focus = The<OnApplicationFocusForwarder>("F").onApplicationFocusChanged().Subscribe(
        [&](bool value) { focused.push_back(value); });
    driver_->Pause();
    Step();
    // Subscribes after the pause has been delivered. Past values are not replayed, so this list
    // holds only the later false.
    std::vector<bool> late;
    auto lateSubscription = The<OnApplicationPauseForwarder>("F").onApplicationPauseChanged().Subscribe(
        [&](bool value) { late.push_back(value); });
    driver_->Resume();
    Step();
    EXPECT_THAT(paused, testing::ElementsAre(true, false));
    EXPECT_THAT(late, testing::ElementsAre(false));
    // Pausing takes the focus away and resuming gives it back, so these values are the reverse of
    // the paused ones.
    EXPECT_THAT(focused, testing::ElementsAre(false, true));
}

TEST_F(LifecycleTest, AQuitForwarderRaisesItsEventAndIsQuietWithoutSubscribers) {
    Start("[{name: Q, components: [OnApplicationQuitForwarder]}, {name: R, components: [OnApplicationQuitForwarder]}]");
    int quits = 0;
    // The handler is tied to owner, which must therefore live until End raises the event. R has no
    // subscriber and goes through the same quit.
    auto owner = std::make_shared<Referent>();
    The<OnApplicationQuitForwarder>("Q").onApplicationQuit.Add({owner.get(), [&] { ++quits; }});
    End();
    EXPECT_EQ(quits, 1);
}

TEST_F(LifecycleTest, TheCounterShowsNothingForASecondThenTheRoundedRate) {
    Start();
    FpsCounter::Instantiate();
    // The second call must not add another counter; the count at the end of the test checks this.
    FpsCounter::Instantiate();
    const Ref<FpsCounter> counter = FpsCounter::instance;
    ASSERT_TRUE(counter);
    // At the 50 frames a second shown later, 45 steps make 0.9 seconds and 55 make 1.1, one on
    // either side of the first second.
    Step(45);
    EXPECT_EQ(counter->Shown(), "");
    Step(10);
    EXPECT_EQ(counter->Shown(), "50");
    EXPECT_EQ(World::FindAll<FpsCounter>().size(), 1u);
}

TEST_F(LifecycleTest, TheEpochClockCountsWholeSecondsSince1970) {
    Start();
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(driver_->Host().UtcNow().time_since_epoch());
    EXPECT_EQ(EpochTime::GetTime(), static_cast<std::int32_t>(now.count()));
}

}  // namespace
}  // namespace topsy
