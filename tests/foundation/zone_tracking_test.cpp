#include "foundation/zone_tracking.h"

#include "drive/allocations.h"
#include "support/stage.h"

namespace topsy {
namespace {

class ZoneTrackingTest : public Stage {
protected:
    ZoneTrackingTest() { Register<Zone, ZoneManager>(); }

    /// Zones A (x 0 to 2) and B (x 2 to 4), each from y 0 to 2, and the target at `at`.
    void StartZones(Vector2 at) {
        Start(fmt::format(R"(
- {{name: Target, at: [{}, {}]}}
- {{name: A, at: [1, 1], components: [{{Zone: {{_size: [2, 2], _zoneName: Kitchen}}}}]}}
- {{name: B, at: [3, 1], components: [{{Zone: {{_size: [2, 2], _zoneName: Stage}}}}]}}
- {{name: M, components: [{{ZoneManager: {{_target: /Target, _zones: [/A, /B]}}}}]}}
)",
                          at.x, at.y));
        subscription_ = The<ZoneManager>("M").zoneActivationChanged().Subscribe(
            [this](const auto& change) { changes_.push_back((change.second ? "+" : "-") + change.first->zoneName()); });
    }
    void MoveTarget(Vector2 to) { At("Target").SetLocalPosition({to, 0}); }

    std::vector<std::string> changes_;
    Disposable subscription_;
};

TEST_F(ZoneTrackingTest, ExitsComeBeforeEntriesOncePerSecond) {
    StartZones({0.5f, 0.5f});
    Step();
    EXPECT_THAT(changes_, testing::ElementsAre("+Kitchen"));
    MoveTarget({3, 1});
    Step(48);
    EXPECT_THAT(changes_, testing::ElementsAre("+Kitchen"));
    Step(2);
    EXPECT_THAT(changes_, testing::ElementsAre("+Kitchen", "-Kitchen", "+Stage"));
}

TEST_F(ZoneTrackingTest, ALeaveAndReturnWithinASecondIsNotSeen) {
    StartZones({0.5f, 0.5f});
    Step(10);
    MoveTarget({9, 9});
    Step(10);
    MoveTarget({0.5f, 0.5f});
    Step(100);
    EXPECT_THAT(changes_, testing::ElementsAre("+Kitchen"));
}

TEST_F(ZoneTrackingTest, AStillTargetIsLookedAtWithoutAllocating) {
    StartZones({2, 1});  // on B's left edge, so in B alone
    Step(60);
    const std::int64_t before = AllocationCount();
    Step(100);
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_THAT(changes_, testing::ElementsAre("+Stage"));
}

TEST_F(ZoneTrackingTest, LeftAndBottomEdgesAreInsideRightAndTopOnesOutside) {
    StartZones({9, 9});
    Step();
    const Zone& a = The<Zone>("A");
    EXPECT_TRUE(a.Holds({0, 0}));
    EXPECT_FALSE(a.Holds({2, 1}));
    EXPECT_FALSE(a.Holds({1, 2}));
    // On B's left edge the target is in B; A, moved, is tested where it is now.
    MoveTarget({2, 1});
    At("A").SetLocalPosition({1.5f, 1, 0});
    Step(51);
    EXPECT_THAT(changes_, testing::ElementsAre("+Kitchen", "+Stage"));
}

}  // namespace
}  // namespace topsy
