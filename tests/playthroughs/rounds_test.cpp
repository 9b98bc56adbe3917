#include "drive/monkey.h"
#include "engine/scene/world.h"
#include "play.h"

namespace topsy {
namespace {

int CountObjects() {
    int objects = 0;
    World::Visit(Include::InactiveToo, [&](SceneObject&) { ++objects; });
    return objects;
}

class Rounds : public Play {};

// A child goes in, plays a while, goes home and starts the building afresh, over and over. Whatever a round made is
// gone with the reset, so the world is as large after the last round as after the first.
TEST_F(Rounds, EnteringPlayingAndResettingLeavesNothingBehind) {
    constexpr int kRounds = 50;
    int afterFirst = 0;
    for (int round = 1; round <= kRounds; ++round) {
        EnterFloor(round % 4, round % 2 == 0);
        ASSERT_THAT(RunMonkey(*driver_, 400), testing::IsEmpty()) << "round " << round;
        GoHome();
        Tap("Intro/GUI/ReloadButton/Reload");
        Tap("Gui/CleanDialogDefault/Panel/Confirm");
        Wait(1);
        ASSERT_FALSE(World::Find("App/Building")) << "the building was unloaded in round " << round;
        if (round == 1) afterFirst = CountObjects();
        ASSERT_EQ(CountObjects(), afterFirst) << "after round " << round;
    }
}

}  // namespace
}  // namespace topsy
