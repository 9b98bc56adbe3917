/*
 * Drops a board onto a shelf in the Counter layer and follows its turn into the pose listed for
 * that layer: first the target, then the turn under way, then the finished pose with its new
 * bottom.
 */
#include "game/core/objects/angle_depending_on_ground.h"
#include "play_stage.h"

namespace topsy {
namespace {

class Tilting : public PlayStage {};

TEST_F(Tilting, AThingTakesThePoseOfTheGroundItLandsOn) {
    StartPlay(R"(
- {name: Shelf, layer: Counter, at: [12, 2], components: [BoxCollider: {size: [2, 0.1]}]}
- name: Board
  at: [8, 0.5]
  components:
    - BoxCollider: {size: [0.6, 0.6], offset: [0, 0.3]}
    - ObjectBottom: {m_Width: 0.6}
    - AngleDependingOnGround:
        m_Mask: [Ground, Counter]
        m_Rotations:
          - {m_Mask: [Ground], m_Angle: [0, 0, 0], m_GroundCenter: [0, 0], m_GroundWidth: 0.6}
          - {m_Mask: [Counter], m_Angle: [0, 0, 90], m_GroundCenter: [0.3, 0], m_GroundWidth: 0.1}
)");
    Step();
    SceneObject& board = At("App/Building/Floor0/Board");
    auto& tilting = *board.GetComponent<AngleDependingOnGround>();
    board.SetPosition({12, 3, 0});
    tilting.ActionUp(Vector3(PixelOf(board.Position()), 0));
    EXPECT_EQ(tilting.m_TargetAngle, Vector3(0, 0, 90));
    // Ten steps of 0.02 s at 300 degrees a second make 60 degrees. Ten more would make 120, so the
    // turn has to stop at its target of 90.
    Step(10);
    EXPECT_NEAR(board.LocalAngles().z, 60, 0.5f) << "it turns at 300 degrees a second";
    Step(10);
    EXPECT_NEAR(board.LocalAngles().z, 90, 1e-3f);
    // The bottom started 0.6 wide; it now has the centre and width of the Counter entry.
    const auto& feet = *board.GetComponent<ObjectBottom>();
    EXPECT_THAT(feet.m_Center, IsNear(Vector3(0.3f, 0, 0)));
    EXPECT_FLOAT_EQ(feet.m_Width, 0.1f);
}

}  // namespace
}  // namespace topsy
