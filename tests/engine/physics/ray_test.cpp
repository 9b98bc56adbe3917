/*
 * Casts rays at colliders in three ways: within the plane, where depth is ignored, through space
 * against the flat shapes, and along lines of sight, which only sight blockers stop. Each test
 * starts a scene and compares the hits by object name, with "nothing" for a miss.
 */
#include "engine/physics/physics.h"
#include "support/stage.h"

namespace topsy {
namespace {

class Rays : public Stage {
protected:
    static std::string NameOf(const RayHit& hit) { return hit ? hit.Object()->name : "nothing"; }
    // Looks from far in front towards greater z, so of two shapes in line the one with the lower z
    // is met first.
    static std::string Pick(Vector2 at) { return NameOf(Physics::Intersect({{at, -60}})); }
};

TEST_F(Rays, InThePlaneMeetTheNearestEdge) {
    Start(R"(
- {name: Ground, layer: Ground, at: [16, 0.45], components: [BoxCollider: {size: [32, 0.9]}]}
- {name: Ledge, layer: Counter, at: [5, 2], components: [BoxCollider: {size: [2, 0.2], offset: [0, -0.1]}]}
- {name: Ball, at: [10, 3, -7], scale: 2, components: [CircleCollider]}
- {name: Egg, at: [14, 3], scale: [1, 4], components: [CircleCollider]}
- name: Bowl
  at: [20, 2]
  components: [PolygonCollider: {points: [[-2, 2], [-1, 2], [0, 1], [1, 2], [2, 2], [0, 0]]}]
- {name: Veil, layer: Untouchable, at: [25, 3], components: [BoxCollider: {zone: true}]}
- {name: Off, at: [25, 2], components: [BoxCollider: {enabled: false}]}
)");
    constexpr Vector2 kDown(0, -1);
    constexpr Vector2 kLeft(-1, 0);
    const struct {
        Vector2 origin;
        Vector2 direction;
        const char* name;
        float distance;
    } cases[]{
        {{5, 5}, kDown, "Ledge", 3},       {{7, 5}, kDown, "Ground", 4.1f},   {{7, 0.5f}, kDown, "Ground", 0},
        {{7, 0.9f}, kDown, "Ground", 0},   {{8, 2.0008f}, kLeft, "Ledge", 2}, {{8, 2.002f}, kLeft, "nothing", 0},
        {{10.6f, 6}, kDown, "Ball", 2.2f}, {{14, 6}, kDown, "Egg", 1},        {{14.6f, 6}, kDown, "Ground", 5.1f},
        {{20, 3.5f}, kDown, "Bowl", 0.5f}, {{25, 5}, kDown, "Ground", 4.1f},  {{7, 5}, {0, 0}, "nothing", 0},
    };
    for (const auto& [origin, direction, name, distance] : cases) {
        const RayHit hit = Physics::Raycast(origin, direction, 100);
        EXPECT_EQ(NameOf(hit), name) << testing::PrintToString(origin);
        EXPECT_NEAR(hit.distance, distance, 1e-4) << testing::PrintToString(origin);
    }
    EXPECT_THAT(Physics::Raycast({5, 5}, kDown, 100, LayerMask::Of(8)).point, IsNear(Vector2(5, 0.9f)));
    // Veil is passed over by default because of its layer, not because it is a zone.
    EXPECT_EQ(NameOf(Physics::Raycast({25, 5}, kDown, 100, LayerMask::All())), "Veil");
    EXPECT_FALSE(Physics::Raycast({5, 5}, kDown, 2.9f));
}

TEST_F(Rays, InSpaceMeetACollidersPlaneButNotTheirOwnStart) {
    Start(R"(
- {name: Item, at: [0, 0, -12], components: [BoxCollider]}
- {name: Zone, at: [0.4, 0, -19], components: [BoxCollider: {zone: true}]}
- {name: Target, at: [3, 0, -6], components: [BoxCollider]}
- {name: Over, at: [3.6, 0, -6], components: [BoxCollider]}
)");
    EXPECT_EQ(Pick({0, 0}), "Zone");
    EXPECT_EQ(Pick({-0.3f, 0}), "Item");
    // Target and Over share a depth and overlap here; the later one wins.
    EXPECT_EQ(Pick({3.3f, 0}), "Over");
    // At z -6 this ray has come to x 3, which is in Target but short of Over, which begins at 3.1.
    // The next one runs along its own plane and never crosses one.
    EXPECT_EQ(NameOf(Physics::Intersect({{0, 0, -12}, {3, 0, 6}})), "Target");
    EXPECT_EQ(NameOf(Physics::Intersect({{0, 0, -12}, {3, 0, 0}})), "nothing");
}

TEST_F(Rays, SeeCollidersWhereTheyAreNowWhateverTheirTransform) {
    Start("[{name: Hinge, children: [{name: Door, at: [1, 0], components: [BoxCollider: {size: [2, 1]}]}]}]");
    SceneObject& hinge = At("Hinge");
    EXPECT_EQ(Pick({1.9f, 0}), "Door");
    hinge.SetAngles({0, 60, 0});
    // Turned by 60 degrees, the door of width 2 covers only 2 * cos 60 = 1 in x. No step is run in
    // between: a query must see the new transform at once.
    EXPECT_EQ(Pick({1.1f, 0}), "nothing");
    hinge.SetAngles({0, 0, 90});
    hinge.SetPosition({-700, 300, 0});
    EXPECT_EQ(Pick({-700, 301.9f}), "Door");
    The<BoxCollider>("Hinge/Door").SetSize({20, 1});
    // Centred at y 301 and now 20 long, the upright door reaches up to 311.
    EXPECT_EQ(Pick({-700, 310}), "Door");

    // Edge-on, shrunk away or lost, it troubles nothing.
    hinge.SetAngles({0, 90, 0});
    Step();
    hinge.SetLocalScale(Vector3(0));
    Step();
    hinge.SetLocalPosition(Vector3(std::numeric_limits<float>::quiet_NaN()));
    Step();
    EXPECT_EQ(Pick({-700, 300}), "nothing");
}

TEST_F(Rays, OfSightAreBlockedBySolidBoxesOnly) {
    Start(R"(
- {name: Flat, at: [1, 0], components: [BoxCollider]}
- {name: Far, at: [6, 0], components: [SightBlocker]}
- {name: Wall, at: [4, 0], rotation: 90, components: [SightBlocker: {size: [4, 0.2, 2]}]}
)");
    // Wall, turned upright, begins at x 3.9, just past the end of this line. The next line passes
    // at z -2, beyond its half depth of 1.
    EXPECT_FALSE(Physics::FirstBlocker({0, 0, 0}, {3.8f, 0, 0}));
    EXPECT_FALSE(Physics::FirstBlocker({0, 0, -2}, {8, 0, -2}));
    EXPECT_EQ(Physics::FirstBlocker({0, 0, 0}, {8, 0.2f, 0}), The<SightBlocker>("Wall"));
    At("Wall").SetActive(false);
    EXPECT_EQ(Physics::FirstBlocker({0, 0, 0}, {8, 0.2f, 0}), The<SightBlocker>("Far"));
}

}  // namespace
}  // namespace topsy
