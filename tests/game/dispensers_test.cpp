/*
 * Takes things off a shelf by touch and checks what stays behind. Carrying off the thing on
 * display leaves a fresh copy in its place and marks the taken one with m_Dublicated, which keeps
 * it from being copied again. Both stay children of the shelf, so its child count is the taken
 * things still kept plus the one on display.
 */
#include "game/objects/dispensers.h"
#include "game/core/objects/gravity_object.h"
#include "props_stage.h"

namespace topsy {
namespace {

// Builds a shelf with one component of the test's choice on the shelf and one on the apple. The
// apple starts without gravity, so it hangs there until it is taken.
std::string Display(std::string_view limiter, std::string_view item = "ObjectInstanceCreator") {
    return fmt::format(R"(
- name: Shelf
  at: [6, 2]
  components: [{}]
  children:
    - name: Apple
      tag: Fruit
      rotation: 20
      components:
        - CircleCollider: {{radius: 0.2}}
        - ObjectBottom: {{m_Center: [0, -0.2]}}
        - {}
        - GravityObject: {{m_UseGravity: false, m_CanOrder: false}}
      children:
        - {{name: Leaf, active: false}}
)",
                       limiter, item);
}

class Dispensers : public PropsStage {
protected:
    /// Takes the thing on display and lets it fall at `x`.
    Ref<SceneObject> Take(float x) {
        // Fetched before the carry, since afterwards the copy is the one on display.
        const Ref<SceneObject> shown = Shown();
        Carry(shown, {x, 1.5f, 0});
        Step(30);
        return shown;
    }
    /// The one on display.
    static Ref<SceneObject> Shown() {
        for (const Ref<SceneObject>& apple : Thing("Shelf")->Children()) {
            // Expects a creator component on each child, including when the item is an
            // ExpandedInstance.
            if (!apple->GetComponent<ObjectInstanceCreator>()->m_Dublicated) return apple;
        }
        return nullptr;
    }
    int Apples() { return Thing("Shelf")->ChildCount(); }
};

TEST_F(Dispensers, LeaveAnIdenticalThingBehindAndLetTheTakenOneFall) {
    StartWith(Display("ObjectInstanceLimiter", "ObjectInstanceCreator: {m_ResetRotation: true}"));
    const Ref<SceneObject> first = Take(9);
    const Ref<SceneObject> shown = Shown();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, first);
    EXPECT_EQ(shown->Parent(), first->Parent());
    // Passing its own z back leaves the depth out of the comparison.
    EXPECT_THAT(shown->Position(), IsNear(Vector3(6, 2, shown->Position().z)));
    EXPECT_NEAR(shown->LocalAngles().z, 20, 1e-3f) << "the copy keeps the authored tilt";
    EXPECT_NEAR(first->LocalAngles().z, 0, 1e-3f) << "the taken one straightens";
    // The ground is at 0.9 and the apple's bottom is 0.2 below its origin.
    EXPECT_NEAR(first->Position().y, 1.1f, 1e-3f) << "it fell onto the ground";
    EXPECT_TRUE(first->GetComponent<ObjectInstanceCreator>()->m_Dublicated);
    EXPECT_FALSE(shown->GetComponent<ObjectInstanceCreator>()->m_Dublicated);

    Carry(first, {11, 1.5f, 0});
    Step(30);
    EXPECT_EQ(Apples(), 2) << "a thing already taken makes no copy";
    Take(12);
    EXPECT_EQ(Apples(), 3);
}

TEST_F(Dispensers, KeepTenTakenThingsOrAllWithoutALimiter) {
    // The second shelf gets a component that sets no limit. Twelve are taken, so the limiter has
    // to drop the two oldest, and the reference to the first turns false.
    for (const auto& [limiter, kept] : {std::pair{"ObjectInstanceLimiter", 10}, std::pair{"ObjectColor", 12}}) {
        StartWith(Display(limiter));
        const Ref<SceneObject> oldest = Take(8);
        // Spreads the drops over eight places from 8 to 10.1.
        for (int i = 1; i < 12; ++i) Take(8 + 0.3f * static_cast<float>(i % 8));
        EXPECT_EQ(Apples(), kept + 1) << limiter;
        EXPECT_EQ(static_cast<bool>(oldest), kept == 12) << limiter;
    }
}

TEST_F(Dispensers, UnfoldHiddenPartsAsTheyLeave) {
    StartWith(Display("ObjectInstanceLimiter", "ExpandedInstance"));
    const Ref<SceneObject> taken = Take(9);
    EXPECT_TRUE(taken->Child(0)->IsActiveSelf());
    // The copy must keep its hidden part hidden, or the display would change after the first take.
    EXPECT_FALSE(Shown()->Child(0)->IsActiveSelf());
}

}  // namespace
}  // namespace topsy
