/*
 * Starts the game through GameAlone and checks its four floors by way of App::Instance and its
 * camera. One test switches floors with FastElevatorSwitch and looks at the things found there;
 * the other rides with ElevatorSwitchFloor and looks at where the camera stops.
 */
#include "engine/scene/world.h"
#include "game/core/building/camera_controll.h"
#include "game/core/input/input_process.h"
#include "game/core/objects/gravity_object.h"
#include "play_stage.h"
#include "support/game_alone.h"

namespace topsy {
namespace {

class Building : public PlayStage {
protected:
    Building() {
        driver_.emplace(GameAlone());
        Step(10);
    }
};

TEST_F(Building, OpensOnItsGroundFloorWithEveryThingAtRestInsideItsFloor) {
    const CameraControll& camera = *App::Instance->m_Camera;
    EXPECT_EQ(camera.GetFloor(), 0);
    for (int floor = 0; floor < 4; ++floor) {
        EXPECT_EQ(camera.GetFloorObject(floor)->IsActiveSelf(), floor == 0) << floor;
    }
    for (int floor = 0; floor < 4; ++floor) {
        App::Instance->m_Camera->FastElevatorSwitch(floor);
        Step(60);
        // The search is expected to find orderable things of the current floor only: one from
        // another floor would fail the GetFloor check.
        for (const Ref<GravityObject>& thing : World::FindAll<GravityObject>()) {
            SceneObject& object = thing->Object();
            EXPECT_FALSE(thing->m_IsFalling) << object.Path();
            // Things that cannot be ordered need only be at rest; their floor and place are not
            // checked.
            if (!thing->m_CanOrder) continue;
            EXPECT_EQ(thing->GetFloor(), floor) << object.Path();
            EXPECT_TRUE(camera.m_FloorRects[static_cast<std::size_t>(floor)].Contains(Vector2(object.Position())))
                << object.Path();
        }
    }
}

TEST_F(Building, TakesTheCameraToEveryFloorAndBack) {
    CameraControll& camera = *App::Instance->m_Camera;
    // Starting from floor 0, this order gives rides of one and of two floors, both up and down.
    for (const int floor : {1, 3, 2, 0}) {
        camera.ElevatorSwitchFloor(floor, -1);
        Step(100);
        EXPECT_EQ(camera.GetFloor(), floor);
        // Floors are 6.5 apart and the camera stands 3 above each, so floor 2 puts it at y = 16.
        EXPECT_FLOAT_EQ(camera.m_Camera->Object().Position().y, 6.5f * static_cast<float>(floor) + 3);
        EXPECT_TRUE(App::Instance->m_Inputs->m_InputsEnabled);
    }
}

}  // namespace
}  // namespace topsy
