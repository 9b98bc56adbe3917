/*
 * Checks how a point on a floor becomes a draw depth, first through components that know their
 * collider and then through the plain rule. Floors are 32 wide and 6 high and start 6.5 apart.
 * Within one, z runs from -14 at the lower left to 0 at the upper right: 4 of that across the
 * width and 10 over the height. The selected layer takes off 5 and the foreground layer 10.
 */
#include "game/core/building/zorder.h"
#include "game/core/objects/ordered_object.h"
#include "play_stage.h"

namespace topsy {
namespace {

class DepthOrder : public PlayStage {
protected:
    DepthOrder() {
        StartPlay(R"(
- {name: Dot, at: [5, 3], components: [ObjectBottom, OrderedObject: {m_CanOrder: false}]}
- {name: Box, at: [5, 3], components: [BoxCollider: {size: [0.4, 0.6], offset: [0, 0.3]}, ObjectBottom, OrderedObject]}
- name: Wide
  at: [5, 3]
  components: [BoxCollider: {size: [40, 0.2]}, ObjectBottom, OrderedObject: {m_CanOrder: false}]
)");
        Step();
    }
};

TEST_F(DepthOrder, FollowsWhereTheFeetStandOnTheFloor) {
    auto& dot = The<OrderedObject>("App/Building/Floor0/Dot");
    dot.SetFloor(1);
    struct Case {
        Vector3 at;
        ZLayer layer;
        float z;
    };
    // For the last case, halfway across adds 2 and halfway up adds 5, so -14 becomes -7, and the
    // foreground's 10 brings it to -17.
    for (const Case& c : {Case{{0, 6.5f, 0}, ZLayer::Idle, -14}, Case{{32, 12.5f, 0}, ZLayer::Idle, 0},
                          Case{{0, 6.5f, 0}, ZLayer::Selected, -19}, Case{{32, 12.5f, 0}, ZLayer::Selected, -5},
                          Case{{16, 9.5f, 0}, ZLayer::ForeGround, -17}}) {
        EXPECT_FLOAT_EQ(dot.GetOrderedPosition(c.at, c.layer, 1).z, c.z) << c.at.x << " " << c.at.y;
    }
}

TEST_F(DepthOrder, FindsItsFloorOnlyInsideARectangle) {
    auto& dot = The<OrderedObject>("App/Building/Floor0/Dot");
    // With m_CanOrder false it isn't ordered at the start, so it has no floor yet. Passing -1
    // below makes it look one up from the point.
    EXPECT_EQ(dot.GetFloor(), -1);
    dot.GetOrderedPosition({32, 8, 0}, ZLayer::Idle, -1);
    EXPECT_EQ(dot.GetFloor(), -1) << "the right edge belongs to no floor";
    dot.GetOrderedPosition({31.9f, 6.5f, 0}, ZLayer::Idle, -1);
    EXPECT_EQ(dot.GetFloor(), 1);
    // Floor 0 ends at 6 and floor 1 begins at 6.5, so 6.2 lies in the gap.
    dot.GetOrderedPosition({5, 6.2f, 0}, ZLayer::Idle, -1);
    EXPECT_EQ(dot.GetFloor(), 1) << "between floors it keeps the one it had";
    // Beyond the last floor the last one is used.
    EXPECT_FLOAT_EQ(dot.GetCorners({}, 7)[0].y, 19.5f);
    EXPECT_FLOAT_EQ(dot.GetCorners({}, -1)[0].y, 0);
}

TEST_F(DepthOrder, KeepsTheColliderInsideTheFloor) {
    auto& box = The<OrderedObject>("App/Building/Floor0/Box");
    EXPECT_EQ(box.GetFloor(), 0) << "it was ordered when it started";
    // The collider reaches 0.2 each side and from the origin up to 0.6.
    EXPECT_THAT(box.GetOrderedPosition({-3, -1, 0}, ZLayer::Idle, 0), IsNear(Vector3(0.2f, 0, -13.975f)));
    // The box keeps x within 0.2 to 31.8 and y within 0 to 5.4. At that far corner z is -14 +
    // 3.975 + 9 = -1.025.
    EXPECT_THAT(box.GetOrderedPosition({40, 9, 0}, ZLayer::Idle, 0), IsNear(Vector3(31.8f, 5.4f, -1.025f)));
    // Wider than the floor, the lower end wins.
    auto& wide = The<OrderedObject>("App/Building/Floor0/Wide");
    wide.SetFloor(0);
    // Half the collider is 20, so the range would run from 20 to 12, and the clamp settles on 20.
    EXPECT_FLOAT_EQ(wide.GetOrderedPosition({3, 3, 0}, ZLayer::Idle, 0).x, 20);
}

TEST_F(DepthOrder, SetsTheFloorOfEveryOrderedComponentOfTheObject) {
    SceneObject& dot = At("App/Building/Floor0/Dot");
    const Ref<OrderedObject> second = dot.AddComponent<OrderedObject>();
    dot.GetComponent<OrderedObject>()->SetFloor(2);
    EXPECT_EQ(second->GetFloor(), 2);
    EXPECT_EQ(dot.GetComponent<ObjectBottom>()->GetPointByIndex(3), Vector3(0));
}

TEST_F(DepthOrder, ThePlainRuleClampsThePointItself) {
    const Zorder& zorder = *App::Instance->m_Zorder;
    // No collider margin here: x and y stop at the floor's own edges, and the z passed in is
    // replaced, giving -14 + 10 = -4.
    EXPECT_THAT(zorder.GetOrderedPosition({-5, 20, 3}, ZLayer::Idle, 0), IsNear(Vector3(0, 6, -4)));
    EXPECT_THAT(zorder.GetOrderedPosition({16, 16, 0}, ZLayer::Selected, 2), IsNear(Vector3(16, 16, -12)));
}

}  // namespace
}  // namespace topsy
