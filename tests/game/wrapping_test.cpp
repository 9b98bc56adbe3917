/*
 * Plays a gift shop and a clothes rail by pointer and by direct calls, and checks what the
 * machine, the bag, the boxes and the hangers do. Wrapping puts a thing as a hidden child inside a
 * box, the box rides to its place on the belt, and a tap destroys the box and brings the thing
 * back. The bag instead takes things as its own children and counts them. The waits are frames of
 * 0.02 seconds and must be long enough for the move, sound or ride that the next check reads.
 */
#include "engine/render/sprite_renderer.h"
#include "game/core/characters/mounts.h"
#include "game/objects/clothes_rack.h"
#include "game/objects/gift_wrapping.h"
#include "play_stage.h"

namespace topsy {
namespace {

// A wrapping machine with two belt offsets, a bag, and three things to wrap or pack; one may not be wrapped.
constexpr std::string_view kGiftShop = R"(
- name: Machine
  at: [6, 1.1]
  components:
    - BoxCollider: {size: [2, 1.2], offset: [0, 0.6], zone: true}
    - GiftMashine: {m_Offsets: [[0, 0, 0], [0.6, 0, 0]], m_CanOrder: false}
  children:
    - {name: MovePosition, at: [0, 0.4, -0.1]}
    - name: Track
      components: [MeshRenderer: {mesh: {quad: [0, 0, 1, 0.2]}}, MaterialOffsetAnimation: {m_XSpeed: 1}]
    - name: GiftBox
      at: [1, 0.2, -0.2]
      components:
        - SpriteRenderer: {sprite: test/square, size: [0.4, 0.4]}
        - BoxCollider: {size: [0.4, 0.4]}
        - ObjectBottom
        - GiftBox: {m_BoxColors: [coral, sun, sky]}
        - ArmsUpMount
        - TweenLocalPosition: {from: [1, 0.2, -0.2], to: [2, 0.2, -0.2], duration: 0.5, enabled: false}
      children: [{name: Ribbon, components: [SpriteRenderer: {sprite: test/square}]}]
- name: Bag
  at: [12, 0.5]
  components:
    - SpriteRenderer: {sprite: test/square, size: [0.6, 0.6]}
    - BoxCollider: {size: [0.8, 0.8], offset: [0, 0.4], zone: true}
    - ObjectBottom
    - GiftBag: {m_FullSprite: test/red, m_FullSpriteBackground: test/disc}
  children:
    - {name: MovePosition, at: [0, 0.5]}
    - {name: Background, components: [SpriteRenderer: {sprite: test/square}]}
- name: Ball
  at: [3, 0.5]
  scale: 0.8
  components:
    - BoxCollider: {size: [0.4, 0.4], offset: [0, 0.2]}
    - ObjectBottom
    - GravityObject
    - InBagPosition: {m_Position: [0, 0.2, -0.05], m_Rotation: [0, 0, 20]}
- name: Duck
  at: [4, 0.5]
  components:
    - BoxCollider: {size: [0.4, 0.4], offset: [0, 0.2]}
    - ObjectBottom
    - GravityObject
    - InBagPosition: {m_Position: [0, 0.2, -0.05], m_Rotation: [0, 0, 20]}
- name: Cat
  at: [2, 0.5]
  components:
    - BoxCollider: {size: [0.4, 0.4], offset: [0, 0.2]}
    - ObjectBottom
    - GravityObject
    - InBagPosition: {m_Position: [0, 0.2, -0.05], m_Rotation: [0, 0, 20]}
- name: Tool
  at: [9, 0.5]
  components:
    - BoxCollider: {size: [0.4, 0.4], offset: [0, 0.2]}
    - ObjectBottom
    - GravityObject: {m_CanMakeGift: false}
    - InBagPosition
)";

class Wrapping : public PlayStage {
protected:
    // The first frames and their sounds are used up here, so a test finds only the sounds of its
    // own actions.
    Wrapping() {
        StartPlay(kGiftShop);
        Step(5);
        Sounds();
    }

    static SceneObject& Thing(std::string_view path) { return At("App/Building/Floor0/" + std::string(path)); }
    // An unwrapped thing has the floor as its parent, so the result is a box only if it has a
    // GiftBox.
    static Ref<SceneObject> BoxOf(const SceneObject& item) { return item.Parent(); }
    void Carry(std::string_view thing, std::string_view onto) {
        // Takes hold 0.2 above the thing's origin, inside its collider, and lets go 0.5 above the
        // target's, inside both zones: the machine's reaches from 0 to 1.2 and the bag's from 0 to
        // 0.8.
        Drag(Thing(thing).Position() + Vector3(0, 0.2f, 0), Thing(onto).Position() + Vector3(0, 0.5f, 0));
    }
};

TEST_F(Wrapping, AThingIsWrappedRidesOutAndComesBackAtItsSizeWhenTapped) {
    const Ref<SceneObject> ball = Thing("Ball");
    Carry("Ball", "Machine");
    Step(25);
    EXPECT_THAT(Sounds(), testing::Contains("game/GiftMashine1"));
    Step(40);
    ASSERT_FALSE(ball->IsActive());
    const Ref<SceneObject> box = BoxOf(*ball);
    ASSERT_TRUE(box->GetComponent<GiftBox>());
    EXPECT_TRUE(Thing("Machine/Track").GetComponent<MaterialOffsetAnimation>()->IsEnabled()) << "the belt runs";
    const auto& sprite = *box->GetComponent<SpriteRenderer>();
    const auto& ribbon = *box->Child(0)->GetComponent<SpriteRenderer>();
    EXPECT_NE(sprite.color, ribbon.color);
    Step(30);
    EXPECT_THAT(box->LocalPosition(), IsNear(Vector3(2, 0.2f, -0.2f))) << "the first offset is none";

    const Ref<SceneObject> duck = Thing("Duck");
    Carry("Duck", "Machine");
    Step(100);
    ASSERT_TRUE(BoxOf(*duck)) << duck->Position().x << " " << duck->Position().y;
    // The ride ends at x 2 and the second offset adds 0.6. The first box still lies at 2, so
    // without the offset the two would share one place.
    EXPECT_THAT(BoxOf(*duck)->LocalPosition(), IsNear(Vector3(2.6f, 0.2f, -0.2f))) << "the second offset";
    Step(150);
    EXPECT_FALSE(Thing("Machine/Track").GetComponent<MaterialOffsetAnimation>()->IsEnabled()) << "stops after 2.5 s";

    // Held longer than a tap, so that it is carried and not opened.
    Press(0, box->Position());
    MoveTo(0, Vector3(10, 1.2f, 0), 30);
    Lift(0);
    Step(40);
    EXPECT_EQ(box->Parent(), At("App/Building/Floor0")) << "taken off the belt";
    Sounds();
    Press(0, box->Position());
    Lift(0);
    Step(10);
    EXPECT_GT(box->LocalScale().x, 1.1f) << "it swells before it pops";
    Step(30);
    // A Ref reads as false once its object is destroyed. The ball's Ref still holds, because the
    // ball left the box first.
    EXPECT_FALSE(box) << "popped";
    EXPECT_TRUE(ball->IsActive());
    EXPECT_THAT(ball->LocalScale(), IsNear(Vector3(0.8f)));
    EXPECT_THAT(Sounds(), testing::Contains("game/GiftBoxPopUp"));
    Step(60);
    EXPECT_NEAR(ball->Position().y, 0.9f, 0.6f) << "on the ground where the box was";
}

TEST_F(Wrapping, AWrapInterruptedByTheFloorGoingAwayEndsInABoxWhenItIsBack) {
    const Ref<SceneObject> ball = Thing("Ball");
    Carry("Ball", "Machine");
    Step(10);
    // Ten frames in, the wrap is under way and no box is finished. The floor then stays off for
    // two seconds, and the 80 frames after its return must be enough to finish.
    At("App/Building/Floor0").SetActive(false);
    Step(100);
    At("App/Building/Floor0").SetActive(true);
    Step(80);
    EXPECT_TRUE(BoxOf(*ball)->GetComponent<GiftBox>());
}

TEST_F(Wrapping, NeitherTheMachineNorTheBagTakesAThingThatMayNotBeWrapped) {
    // Tool has an InBagPosition as the others do, so what keeps it out is m_CanMakeGift: false.
    Carry("Tool", "Machine");
    Step(80);
    EXPECT_TRUE(Thing("Tool").IsActive());
    Carry("Tool", "Bag");
    Step(60);
    EXPECT_NE(Thing("Tool").Parent(), Thing("Bag"));
}

TEST_F(Wrapping, ABagLooksFullWhileItHoldsAnythingAndGivesThingsBack) {
    std::vector<Ref<SceneObject>> things;
    for (const char* name : {"Ball", "Duck", "Cat"}) {
        things.push_back(Thing(name));
        Carry(name, "Bag");
        Step(50);
        EXPECT_EQ(things.back()->Parent(), Thing("Bag"));
    }
    EXPECT_THAT(things[0]->LocalPosition(), IsNear(Vector3(0, 0.2f, -0.05f)));
    EXPECT_THAT(things[0]->LocalAngles(), IsNear(Vector3(0, 0, 20)));
    EXPECT_EQ(Thing("Bag").GetComponent<GiftBag>()->m_Counter, 3);
    EXPECT_EQ(Thing("Bag").GetComponent<SpriteRenderer>()->sprite, Thing("Bag").GetComponent<GiftBag>()->m_FullSprite);
    // Three things went in but the sound came once, and below three come out with one drop sound:
    // neither is played per thing.
    EXPECT_EQ(std::ranges::count(Sounds(), "game/ClothesPick"), 1);
    // All three sit at the same spot in the bag, so they are pulled out from the last one put in
    // back to the first.
    std::ranges::reverse(things);
    for (const Ref<SceneObject>& thing : things) {
        // x 8 is well outside the bag's zone, which spans 11.6 to 12.4, so the thing is not taken
        // in again.
        Drag(thing->Position() + Vector3(0, 0.1f, 0), Vector3(8, 1, 0));
        Step(50);
        EXPECT_EQ(thing->Parent(), At("App/Building/Floor0"));
    }
    EXPECT_EQ(Thing("Bag").GetComponent<GiftBag>()->m_Counter, 0);
    EXPECT_EQ(Thing("Bag").GetComponent<SpriteRenderer>()->sprite, Thing("Bag").GetComponent<GiftBag>()->m_EmptySprite);
    EXPECT_EQ(std::ranges::count(Sounds(), "game/DropClothes"), 1);
}

TEST_F(Wrapping, AGiftHeldByACharacterStaysShutAndAReshownBoxDrawsTwoNewColours) {
    const Ref<SceneObject> ball = Thing("Ball");
    Carry("Ball", "Machine");
    Step(100);
    const Ref<SceneObject> box = BoxOf(*ball);
    box->GetComponent<ArmsUpMount>()->m_IsMounted = true;
    box->GetComponent<GiftBox>()->ActionClick(Vector3(0));
    Step(40);
    EXPECT_TRUE(box) << "a box in a hand does not open";
    // The colours are drawn anew at each showing. Two independent draws from three colours would
    // match one time in three, so one round could pass by luck, while six would do so about 9
    // times in 100.
    for (int shown = 0; shown < 6; ++shown) {
        box->SetActive(false);
        box->SetActive(true);
        EXPECT_NE(box->GetComponent<SpriteRenderer>()->color, box->Child(0)->GetComponent<SpriteRenderer>()->color);
    }
}

TEST_F(Wrapping, TheBeltWrapsItsOffsetKeepingTheSign) {
    // Whole turns are cut towards zero: 2.25 loses 2, and -1.5 loses -1 and keeps -0.5, where
    // rounding down would give 0.5.
    EXPECT_THAT(MaterialOffsetAnimation::Wrapped({2.25f, -1.5f}), IsNear(Vector2(0.25f, -0.5f)));
}

/// Content faults that would loop for ever or leave a box without a ride are refused when the scene loads.
class WrappingContent : public PlayStage {};

TEST_F(WrappingContent, ABoxWithOneColourOrAMachineWithoutOffsetsIsALoadError) {
    // Play starts inside the test and not in a constructor, because the exception from loading is
    // the result to check.
    for (const std::string_view thing : {
             "- {name: Box, components: [GiftBox: {m_BoxColors: [coral]}]}",
             "- {name: Machine, components: [GiftMashine]}",
         }) {
        EXPECT_ANY_THROW(StartPlay(thing)) << thing;
    }
}

/// A rail of three hangers from x 2 to x 6.
constexpr std::string_view kRail = R"(
- name: Rail
  at: [2, 3.5]
  components: [ClothesHolderLine: {m_HolderStart: Start, m_HolderEnd: End, m_Holders: [../A, ../B, ../C]}]
  children: [{name: Start}, {name: End, at: [4, 0]}]
- name: A
  at: [5, 3.5]
  components: [BoxCollider: {size: [0.5, 0.5], zone: true}, MovingObject, ClothesSnapperHolder: {m_SnapTags: [Clothes]}]
- name: B
  at: [4, 3.5]
  components: [BoxCollider: {size: [0.5, 0.5], zone: true}, MovingObject, ClothesSnapperHolder: {m_SnapTags: [Clothes]}]
- name: C
  at: [2, 3.5]
  components: [BoxCollider: {size: [0.5, 0.5], zone: true}, MovingObject, ClothesSnapperHolder: {m_SnapTags: [Clothes]}]
- name: Logos
  at: [10, 3]
  components: [ClothesMashineLogos]
  children: [{name: L0}, {name: L1, active: false}, {name: L2, active: false}]
)";

class Rack : public PlayStage {
protected:
    // The rail starts at x 2 and its End child lies 4 further, so a factor f along it is x 2 + 4 *
    // f. m_Holders lists A first, the hanger nearest the end. The single frame lets the rail
    // arrange them.
    Rack() {
        StartPlay(kRail);
        Step();
    }
    static float X(std::string_view name) { return At("App/Building/Floor0/" + std::string(name)).Position().x; }
};

TEST_F(Rack, HangersKeepTheirRoomAndPushTheirNeighboursWithoutPassing) {
    // C was placed at 2, the very start, and is moved to factor 0.05, which is 2.2.
    EXPECT_NEAR(X("C"), 2 + 4 * 0.05f, 1e-4f) << "the last keeps one place from the start";
    ClothesHolderLine& rail = *At("App/Building/Floor0/Rail").GetComponent<ClothesHolderLine>();
    rail.SetPointFactor({2, 3.5f, 0}, {6, 3.5f, 0}, At("App/Building/Floor0/A"), 1, 0);
    EXPECT_NEAR(X("A"), 6, 1e-4f) << "hanger 0 reaches the end";
    // C dragged to the end pushes B and A ahead of it.
    At("App/Building/Floor0/C").SetPosition({6, 3.5f, 0});
    // Moving C by hand and naming it as the dragged hanger stands in for a pointer drag. Two
    // hangers lie ahead, each needing 0.05, so C stops at 0.9, x 5.6, B at 0.95, x 5.8, and A at
    // 1, x 6.
    rail.m_CurrentlyDragging = At("App/Building/Floor0/C").GetComponent<ClothesSnapperHolder>();
    rail.CalcOtherClothes();
    EXPECT_NEAR(X("C"), 2 + 4 * (1 - 2 * 0.05f), 1e-4f);
    EXPECT_NEAR(X("B"), 2 + 4 * 0.95f, 1e-4f);
    EXPECT_NEAR(X("A"), 6, 1e-4f);
}

TEST_F(Rack, TheCarouselWrapsRoundAndSlidesOnePlaceTheWayPressed) {
    ClothesMashineLogos& logos = *At("App/Building/Floor0/Logos").GetComponent<ClothesMashineLogos>();
    // One back from index 0 wraps to 2, the last of three.
    logos.SwitchLogo(-1);
    EXPECT_EQ(logos.GetIndex(), 2);
    SceneObject& last = At("App/Building/Floor0/Logos/L2");
    EXPECT_TRUE(last.IsActive());
    EXPECT_THAT(last.LocalPosition(), IsNear(Vector3(0.85f, 0, 0))) << "comes in from the right, one place";
    Step(20);
    EXPECT_THAT(last.LocalPosition(), IsNear(Vector3(0)));
    EXPECT_FALSE(At("App/Building/Floor0/Logos/L0").IsActive());
    logos.SwitchLogo(1);
    EXPECT_EQ(logos.GetIndex(), 0);
    EXPECT_THAT(At("App/Building/Floor0/Logos/L0").LocalPosition(), IsNear(Vector3(-0.85f, 0, 0)));
}

}  // namespace
}  // namespace topsy
