/*
 * Checks how angles turn into rotations and back, and how an object's pose depends on its parent.
 * The scenes are small enough to work out by hand, and poses are compared with IsNear because they
 * pass through floating point.
 */
#include "support/stage.h"

namespace topsy {
namespace {

using Pose = Stage;

TEST(Angles, TurnAboutZThenXThenY) {
    // Right goes up about z, away about x, and right again about y.
    EXPECT_THAT(FromEuler({0, 0, 90}) * Vector3(1, 0, 0), IsNear(Vector3(0, 1, 0)));
    EXPECT_THAT(FromEuler({90, 0, 90}) * Vector3(1, 0, 0), IsNear(Vector3(0, 0, 1)));
    EXPECT_THAT(FromEuler({90, 90, 90}) * Vector3(1, 0, 0), IsNear(Vector3(1, 0, 0)));

    // Angles read back lie from 0 up to 360. With x at 90, y and z turn about the same axis, so
    // only their difference is left: 50 - 20 = 30, read as y.
    const std::pair<Vector3, Vector3> readBack[]{{{10, 20, 30}, {10, 20, 30}},
                                                 {{0, 0, -90}, {0, 0, 270}},
                                                 {{0, 180, 0}, {0, 180, 0}},
                                                 {{0, 0, 360}, {0, 0, 0}},
                                                 {{90, 50, 20}, {90, 30, 0}}};
    for (const auto& [set, read] : readBack) EXPECT_THAT(ToEuler(FromEuler(set)), IsNear(read));
}

TEST_F(Pose, ChildrenFollowAndKeepTheirPlaceWhenTheyChangeParent) {
    Start(R"(
- name: Turned
  at: [10, 0, 1]
  rotation: 90
  scale: 2
  children: [{name: Thing, at: [1, 0, -1], rotation: 30, scale: [1, 3]}]
- {name: Mirrored, at: [0, 5], rotation: 20, scale: [-0.5, 0.5, 0.5]}
- {name: Door, rotation: [0, 180, 0]}
)");
    SceneObject& thing = At("Turned/Thing");
    // The offset (1, 0, -1) is doubled to (2, 0, -2), turned by 90 degrees to (0, 2, -2) and added
    // to (10, 0, 1).
    EXPECT_THAT(thing.Position(), IsNear(Vector3(10, 2, -1)));
    At("Turned").SetPosition({20, 0, 1});
    EXPECT_THAT(thing.Position(), IsNear(Vector3(20, 2, -1)));

    // A point away from the pivot shows a mistake in rotation or scale that the position alone
    // would hide.
    const Vector3 corner = Transform(thing.ToWorld(), Vector3(1, 1, 1));
    // The parents are a mirrored one, one turned about y, and none. The last has to stay last,
    // since the scale checked below is then the one in the world: 2 times (1, 3, 1).
    for (const Ref<SceneObject> parent : {World::Find("Mirrored"), World::Find("Door"), Ref<SceneObject>()}) {
        ASSERT_TRUE(thing.SetParent(parent));
        EXPECT_THAT(Transform(thing.ToWorld(), Vector3(1, 1, 1)), IsNear(corner));
        EXPECT_THAT(thing.ToLocal(corner), IsNear(Vector3(1)));
        EXPECT_THAT(thing.Angles(), IsNear(Vector3(0, 0, 120)));
    }
    EXPECT_THAT(thing.LocalScale(), IsNear(Vector3(2, 6, 2)));
}

TEST_F(Pose, AParentOfNoSizeGivesNoInfinitiesAndACircleIsRefused) {
    Start("[{name: A, scale: 0, children: [{name: B, children: [{name: C}]}]}, {name: D, at: [1, 2], scale: 3}]");
    SceneObject& moved = At("D");
    moved.SetParent(At("A"));
    // No local position under a parent of scale 0 can keep the place in the world, so it becomes 0
    // and the scale stays as it was.
    EXPECT_EQ(moved.LocalPosition(), Vector3(0));
    EXPECT_EQ(moved.LocalScale(), Vector3(3));

    EXPECT_FALSE(At("A").SetParent(At("A/B/C")));
    EXPECT_FALSE(At("A").SetParent(At("A")));
    // The refused moves have left the tree unchanged.
    EXPECT_EQ(At("A/B/C").Path(), "A/B/C");
}

}  // namespace
}  // namespace topsy
