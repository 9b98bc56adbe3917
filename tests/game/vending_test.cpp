/*
 * Covers things that hand out other things: a drink column, an exchanger that turns food into
 * something else, and a sweets box. The tests tap or carry, wait for the dispensing to end, and
 * then count children and check parents to see that exactly one item came out. They also take the
 * item away, since that is what makes the drink column and the sweets box ready again.
 */
#include "game/objects/vending.h"
#include "engine/render/sprite_renderer.h"
#include "engine/storage/resources.h"
#include "game/objects/dispensers.h"
#include "props_stage.h"

namespace topsy {
namespace {

// The column holds three drinks from front (-0.5) to back (0.5), with their colliders disabled
// while they are stacked. DrinkReference is an inactive fourth child from which the refill is
// made.
constexpr std::string_view kVending = R"(
- name: Vending
  at: [10, 1]
  children:
    - {name: DropTarget, at: [0, 0.2]}
    - {name: Particle1, active: false}
    - {name: Particle2, active: false}
    - name: Column
      at: [0, 2]
      components:
        - BoxCollider: {size: [1, 1.5]}
        - DrinkBoxGroup: {m_Drinks: [Can, Can2, Can3]}
      children:
        - {name: Can, at: [0, -0.5], components: [BoxCollider: {size: [0.2, 0.3], enabled: false}, ObjectBottom: {m_Center: [0, -0.15]}, GravityObject]}
        - {name: Can2, at: [0, 0], components: [BoxCollider: {size: [0.2, 0.3], enabled: false}, ObjectBottom: {m_Center: [0, -0.15]}, GravityObject]}
        - {name: Can3, at: [0, 0.5], components: [BoxCollider: {size: [0.2, 0.3], enabled: false}, ObjectBottom: {m_Center: [0, -0.15]}, GravityObject]}
        - name: DrinkReference
          active: false
          components: [BoxCollider: {size: [0.2, 0.3], enabled: false}, ObjectBottom: {m_Center: [0, -0.15]}, GravityObject]
)";

class Vending : public PropsStage {};

TEST_F(Vending, DropTheFrontDrinkOntoTheTrayAndMoveTheOthersUp) {
    StartWith(kVending);
    DrinkBoxGroup& column = Of<DrinkBoxGroup>("Vending/Column");
    const Ref<SceneObject> front = Thing("Vending/Column/Can");
    const Ref<SceneObject> second = Thing("Vending/Column/Can2");
    const Vector2 tap = PixelOf(Thing("Vending/Column")->Position());
    Tap(tap);
    Wait(0.5f);
    // Comes half a second after the first tap, while the column is still busy.
    Tap(tap);
    Wait(1);
    EXPECT_EQ(column.m_Drinks[0], second);
    // Three drinks, the reference and one refill. The dropped can still counts as a child until it
    // is carried off; a second drop would have made it 6.
    EXPECT_EQ(Thing("Vending/Column")->ChildCount(), 5) << "taps while dispensing are ignored";
    EXPECT_THAT(second->LocalPosition(), IsNear(Vector3(0, -0.5f, 0)));
    const Vector3 tray = Thing("Vending/DropTarget")->Position();
    const Vector3 landed = front->Position() - Vector3(0, -0.15f, 0);
    // The landing spot may vary from 0.15 left to 0.08 right of the tray's centre; the 1e-4 allows
    // for rounding.
    EXPECT_GE(landed.x - tray.x, -0.15f - 1e-4f);
    EXPECT_LE(landed.x - tray.x, 0.08f + 1e-4f);
    EXPECT_NEAR(front->LocalAngles().z, 270, 0.1f) << "it lies on its side";
    // Enabled by now, so that a finger can pick the drink up.
    EXPECT_TRUE(front->GetComponent<BoxCollider>()->IsEnabled());

    Carry(front, {6, 1.5f, 0});
    Step(20);
    EXPECT_EQ(front->Parent(), Thing(""));
    EXPECT_NEAR(front->LocalAngles().z, 0, 0.1f) << "picked up, it stands again";
    // Taking the drink away is what lets the column dispense again.
    EXPECT_TRUE(column.m_CanCreate);
}

// The rule matches by sprite: the apple shows test/disc, which is the m_Input. The shelf's limiter
// and the apple's creator keep a supply, as an apple carried off is replaced by another.
constexpr std::string_view kExchanger = R"(
- name: Exchanger
  at: [10, 2]
  components:
    - BoxCollider: {size: [1, 1], zone: true}
    - FoodExchanger:
        m_Changables:
          - {Name: apples, m_Input: test/disc, m_Outputs: [test/Star, test/Ball]}
  children:
    - {name: DestroyPosition, at: [0, 0.2]}
    - {name: CreatePosition, at: [0.6, -0.3]}
- name: Shelf
  at: [5, 2.5]
  components: [ObjectInstanceLimiter]
  children:
    - name: Apple
      tag: FoodExchangable
      sprite: test/disc
      components:
        - CircleCollider: {radius: 0.2}
        - ObjectBottom: {m_Center: [0, -0.2]}
        - ObjectInstanceCreator
        - GravityObject: {m_UseGravity: false, m_CanOrder: false}
)";

class Exchanger : public PropsStage {
protected:
    // The outputs are loaded from templates, so both must be written before an exchange can make
    // them.
    Exchanger() {
        Write("templates/test/Star.yaml", "{name: Star, at: [12, 1.1]}");
        Write("templates/test/Ball.yaml", "{name: Ball, at: [12, 1.1]}");
    }
    // Carries the apple that is not marked as a duplicate into the exchanger's zone. At least one
    // such apple must be on the shelf, or `shown` stays empty. The returned Ref lets the caller
    // see when the apple is destroyed.
    Ref<SceneObject> Feed() {
        Ref<SceneObject> shown;
        for (const Ref<SceneObject>& apple : Thing("Shelf")->Children()) {
            if (!apple->GetComponent<ObjectInstanceCreator>()->m_Dublicated) shown = apple;
        }
        Carry(shown, {10, 2, 0});
        return shown;
    }
};

TEST_F(Exchanger, SwallowTheFoodLetGoAndGiveItsOutputsInTurn) {
    StartWith(kExchanger);
    std::vector<std::string> made;
    // Three rounds for two outputs, so that the third shows the list starting over with Star.
    for (int i = 0; i < 3; ++i) {
        const Ref<SceneObject> apple = Feed();
        Wait(0.1f);
        EXPECT_FALSE(Of<FoodExchanger>("Exchanger").m_CanChange);
        EXPECT_FALSE(apple->GetComponent<ObjectInstanceCreator>()) << "swallowed, it leaves no copy behind";
        Wait(3.1f);
        // A Ref tests false once its object has been destroyed.
        EXPECT_FALSE(apple);
        EXPECT_TRUE(Of<FoodExchanger>("Exchanger").m_CanChange);
        // The new thing is the last child of the floor, as it was added most recently.
        made.push_back(Thing("")->Child(Thing("")->ChildCount() - 1)->name);
    }
    EXPECT_THAT(made, testing::ElementsAre("Star", "Ball", "Star"));
    // Still one apple after three rounds: the copies neither pile up nor run out.
    EXPECT_EQ(Thing("Shelf")->ChildCount(), 1);
}

TEST_F(Exchanger, LetFoodWithoutARuleFall) {
    StartWith(kExchanger);
    // With another sprite the apple matches no rule, though its tag is unchanged.
    At("App/Building/Floor0/Shelf/Apple").GetComponent<SpriteRenderer>()->sprite =
        Resources::Load<Sprite>("test/square");
    const Ref<SceneObject> apple = Feed();
    Wait(1);
    EXPECT_TRUE(apple);
    EXPECT_TRUE(Of<FoodExchanger>("Exchanger").m_CanChange);
    // The ground is at 0.9 and the apple's bottom lies 0.2 below its origin, which gives 1.1.
    EXPECT_NEAR(apple->Position().y, 1.1f, 1e-3f);
}

TEST_F(Exchanger, RefuseARuleThatGivesNothingAtLoad) {
    // An empty output list has to fail while the scene loads, not at the first exchange.
    EXPECT_THROW(StartPlay(R"(
- name: Exchanger
  components: [FoodExchanger: {m_Changables: [{Name: none, m_Input: test/disc, m_Outputs: []}]}]
  children: [{name: DestroyPosition}, {name: CreatePosition}]
)"),
                 std::exception);
}

// The inactive reference is the pattern for each portion. Its tween slides the portion out of the
// box, and gravity is off so that it stays there until taken.
constexpr std::string_view kSweets = R"(
- name: Sweets
  at: [10, 2]
  components: [BoxCollider: {size: [0.8, 0.6]}, SweetsBox: {m_CanOrder: false}]
  children:
    - name: SweetsReference
      active: false
      at: [0, -0.3]
      components:
        - BoxCollider: {size: [0.3, 0.2]}
        - ObjectBottom: {m_Center: [0, -0.1]}
        - GravityObject: {m_UseGravity: false, m_CanOrder: false}
        - TweenLocalPosition: {from: [0, -0.3], to: [0.5, -0.5], duration: 0.3, ignoreTimeScale: false}
)";

TEST_F(Exchanger, ServeOneSweetAtATime) {
    StartWith(kSweets);
    const Vector2 box = PixelOf(Thing("Sweets")->Position());
    Tap(box);
    Wait(0.5f);
    Tap(box);
    Wait(0.5f);
    // The reference and one portion; the second tap added nothing.
    EXPECT_EQ(Thing("Sweets")->ChildCount(), 2) << "one portion until it is taken";
    const Ref<SceneObject> portion = Thing("Sweets/Sweets");
    EXPECT_EQ(portion->GetComponent<GravityObject>()->GetFloor(), 0) << "waiting in the box, it is on the box's floor";
    Carry(portion, {6, 1.5f, 0});
    Wait(0.5f);
    EXPECT_EQ(portion->Parent(), Thing(""));
    // Gravity was off in the pattern, so the fall shows that taking the sweet switched it on. It
    // rests at 0.9 plus the 0.1 down to its bottom.
    EXPECT_NEAR(portion->Position().y, 1.0f, 1e-3f) << "taken, it falls like anything else";
    Tap(box);
    Wait(0.5f);
    // The taken portion has left the box, so this tap serves a new one and the count is 2 again.
    EXPECT_EQ(Thing("Sweets")->ChildCount(), 2);
}

}  // namespace
}  // namespace topsy
