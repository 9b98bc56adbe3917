/*
 * Puts the elevator doors and then the building's scenes into a driven run of the whole app and
 * measures the placed objects. The door test flips one animator parameter, steps frames and reads
 * where the leaves stand. The depth test loads two scenes and a cabin, then walks the world's
 * objects, inactive ones included, and compares their depths.
 */
#include "app/app_setup.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"
#include "game/core/objects/ordered_object.h"
#include "support/stage.h"

namespace topsy {
namespace {

using namespace testing;

class TheBuilding : public Stage {
protected:
    TheBuilding() { driver_.emplace(TopsyTower()); }
};

TEST_F(TheBuilding, TheElevatorDoorsSlideIntoTheFrameAndBack) {
    const Ref<SceneObject> doors = Instantiate(Resources::Load<Template>("elevator/Doors"), {});
    Animator& animator = *doors->GetComponent<Animator>();
    SceneObject& left = *doors->Find("Left");
    SceneObject& right = *doors->Find("Right");
    // Each leaf's origin is its outer edge, and the doorway is 2.36 wide.
    const auto inner = [](const SceneObject& leaf, float side) {
        // A leaf is 1.18 wide at scale 1, so a left leaf at x = -1.18 has its inner edge at -1.18
        // + 1.18 = 0, the middle. Scaled to 0 the edge would fall back onto the origin.
        return leaf.LocalPosition().x - side * 1.18f * leaf.LocalScale().x;
    };
    const auto expectShut = [&] {
        EXPECT_NEAR(inner(left, -1), 0, 1e-3f);
        EXPECT_NEAR(inner(right, 1), 0, 1e-3f);
    };
    Step(2);
    expectShut();

    animator.SetBool("Open", true);
    // Fifteen frames must catch the leaf half way, which a jump straight to the open pose would
    // fail.
    Step(15);
    EXPECT_THAT(inner(left, -1), AllOf(Lt(-0.2f), Gt(-1.0f)));
    Step(30);
    // Multiplying by the side turns both leaves' positions into distances outward from the middle,
    // so one pair of limits serves both.
    for (const auto& [leaf, side] : {std::pair{&left, -1.0f}, {&right, 1.0f}}) {
        // Folded into the post, clear of the doorway.
        EXPECT_GE(side * inner(*leaf, side), 1.18f) << leaf->name;
        EXPECT_LE(side * leaf->LocalPosition().x, 1.5f) << leaf->name;
    }

    animator.SetBool("Open", false);
    Step(40);
    expectShut();
}

TEST_F(TheBuilding, LedgesLieAtDepthZeroAndTheBuildingBehindIt) {
    constexpr int kCounter = 9;
    ASSERT_TRUE(Scenes::LoadNow("Game"));
    ASSERT_TRUE(Scenes::LoadNow("game/elevator"));
    Instantiate(Resources::Load<Template>("elevator/Cabin"), {.position = Vector3(16, 1.3f, 0)});
    int ledges = 0;
    World::Visit(Include::InactiveToo, [&](SceneObject& object) {
        const std::string path = object.Path();
        if (!path.starts_with("App/Building") && !path.starts_with("Elevator") && !path.starts_with("Cabin")) return;
        // Loose things take their depth from where they stand on the floor, in front of the building.
        if (object.GetComponentUpward<OrderedObject>()) return;
        for (const Ref<Renderer>& renderer : object.GetComponents<Renderer>()) {
            EXPECT_GE(object.Position().z, 0.5f) << renderer->Describe();
        }
        // The depth check above applies to renderers on every layer; only the box check below is
        // for counters.
        if (object.Layer() != kCounter) return;
        for (const Ref<BoxCollider>& box : object.GetComponents<BoxCollider>()) {
            ++ledges;
            EXPECT_NEAR(object.Position().z, 0, 1e-4f) << path;
            EXPECT_LE(box->Size().y * object.Scale().y, 0.15f) << path;
        }
    });
    // Without this the test would pass even if no counter had been visited.
    EXPECT_GT(ledges, 0);
}

}  // namespace
}  // namespace topsy
