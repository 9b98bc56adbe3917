/*
 * Checks how worn things go onto a character and come off it, and how a seat poses one. The tests
 * build a scene from text, carry a thing to a part of the character, let frames run, then compare
 * its parent, its local pose, the trigger's m_MountedObject and the animator's state. A press on a
 * worn thing takes it off at the press itself, so those checks come before the finger moves or
 * lifts. References to things are taken while they lie on the floor and stay in use after the
 * parent changes.
 */
#include "character_stage.h"

namespace topsy {
namespace {

// Turns parts of the character into target points for Carry. The positions are read at the moment
// of the call and returned by value, so a stored one does not follow the character when it moves;
// ask again after it has been carried or has slid.
class Mounts : public CharacterStage {
protected:
    Vector3 HeadOf(Character& kid) { return kid.Object().Find(kHead)->Position(); }
    Vector3 HandOf(Character& kid, std::string_view hand = kHand) { return kid.Object().Find(hand)->Position(); }
    static MountRefactor& ItemOf(std::string_view name) { return *Floor0(name)->GetComponent<MountRefactor>(); }
};

TEST_F(Mounts, AHatGoesOnAndASecondHatReplacesIt) {
    // Only the hat has a pose and only the cap has an emotion, so the local position checked below
    // can come from nothing but the hat, and the smile from nothing but the cap.
    StartWith(Kid("Kid", 10) + Thing("Hat", "MountRefactor", 4, 0.9f, "m_Type: Hat, m_Position: [0, 0.3, -0.01]") +
              Thing("Cap", "MountRefactor", 6, 0.9f, "m_Type: Hat, m_Emotion: Smile"));
    Character& kid = KidOf("Kid");
    SceneObject& hat = *Floor0("Hat");
    SceneObject& cap = *Floor0("Cap");
    MountRefactor& worn = *hat.GetComponent<MountRefactor>();
    Carry(hat, HeadOf(kid));
    Step();
    CharacterTrigger& head = Trigger(kid, kHead);
    EXPECT_EQ(hat.Parent(), kid.Object().Find(kHead));
    EXPECT_THAT(hat.LocalPosition(), IsNear(Vector3(0, 0.3f, -0.01f)));
    EXPECT_EQ(head.m_MountedObject, hat.GetComponent<MountRefactor>());
    EXPECT_FALSE(worn.m_UseGravity);
    EXPECT_THAT(Sounds(), testing::Contains("game/WearClothes")) << "a hat goes on with a puff";

    Carry(cap, HeadOf(kid));
    // No frame is stepped between the carry and these checks: the swap of the two hats is complete
    // by the time Carry returns.
    EXPECT_EQ(cap.Parent(), kid.Object().Find(kHead));
    EXPECT_EQ(hat.Parent(), World::Find("App/Building/Floor0")) << "the old hat comes off";
    EXPECT_FALSE(worn.m_IsMounted);
    Step(16);
    EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Smile) << "the new one's face, 0.3 s later";
    Step(40);
    EXPECT_NEAR(hat.Position().y, 0.9f, 0.01f) << "and the old hat lands under the character";
    // The hat began at x 4 and the character stands about x 10, so this tells a fall at the
    // character's feet from a return to the old place.
    EXPECT_NEAR(hat.Position().x, kid.Object().Position().x, 0.5f);
}

TEST_F(Mounts, APressPullsAThingOffAndItFollowsTheFinger) {
    StartWith(Kid("Kid", 10) + Thing("Hat", "MountRefactor", 4, 0.9f, "m_Type: Hat, m_Position: [0, 0.3, -0.1]") +
              Thing("Crown", "MountRefactor", 6, 0.9f, "m_Type: Hat, m_CanUnmount: false"));
    Character& kid = KidOf("Kid");
    SceneObject& hat = *Floor0("Hat");
    Carry(hat, HeadOf(kid));
    Step();
    Press(0, hat.Position() + Vector3(0, 0.2f, 0));
    // Hat and head lie over each other and either could take the press. An unpressed character
    // shows that the hat took it.
    EXPECT_FALSE(kid.m_Pressed) << "the press is the hat's";
    EXPECT_EQ(hat.Parent(), World::Find("App/Building/Floor0"));
    // Read before the finger moves: the press alone must free the trigger, or a second thing could
    // not be put on while the first is still held.
    EXPECT_FALSE(Trigger(kid, kHead).m_MountedObject);
    // The hat is let go at height 3 and gets 40 frames to fall. It has to land at 0.9 without
    // drifting from the finger's x of 4.
    MoveTo(0, {4, 3, 0}, 15);
    Lift(0, 40);
    EXPECT_NEAR(hat.Position().x, 4, 0.05f);
    EXPECT_NEAR(hat.Position().y, 0.9f, 0.01f);

    // The hat is off by now, so the crown goes onto an empty head and no replacement mixes into
    // this half of the test.
    SceneObject& crown = *Floor0("Crown");
    Carry(crown, HeadOf(kid));
    Step();
    ASSERT_EQ(crown.Parent(), kid.Object().Find(kHead));
    EXPECT_FALSE(crown.GetComponent<Collider>()->IsEnabled()) << "what stays on has no colliders";
    // With the crown's collider disabled the press goes through to the character. If the collider
    // stayed on, the crown would take the press and the character could not be picked up by its
    // head.
    Press(0, HeadOf(kid));
    EXPECT_TRUE(kid.m_Pressed) << "a press there picks the character up";
    Lift(0, 5);
    EXPECT_EQ(crown.Parent(), kid.Object().Find(kHead));
}

TEST_F(Mounts, TheBodyAndTheHandsTakeOverFromEachOther) {
    StartWith(Kid("Kid", 10) + Thing("Cup", "MountRefactor", 2, 0.9f, "m_Type: RightHand") +
              Thing("Spoon", "MountRefactor", 4, 0.9f, "m_Type: LeftHand") +
              Thing("Drum", "MountRefactor", 6, 0.9f, "m_Type: BothHands"));
    Character& kid = KidOf("Kid");
    SceneObject& cup = *Floor0("Cup");
    SceneObject& spoon = *Floor0("Spoon");
    SceneObject& drum = *Floor0("Drum");
    Carry(cup, HandOf(kid));
    Carry(spoon, HandOf(kid, kLeftHand));
    Step();
    // Both hands must be proven full here. Otherwise the later checks for empty hands would pass
    // even if nothing had ever been put in them.
    ASSERT_TRUE(Trigger(kid, kHand).m_MountedObject);
    ASSERT_TRUE(Trigger(kid, kLeftHand).m_MountedObject);

    Carry(drum, kid.Object().Find("BodyTrigger")->Position());
    Step(40);
    // A BothHands thing is recorded in the body's trigger and not in either hand's, which is why
    // the hands' triggers are empty while the character holds it.
    EXPECT_EQ(Trigger(kid, "BodyTrigger").m_MountedObject, drum.GetComponent<MountRefactor>());
    EXPECT_FALSE(Trigger(kid, kHand).m_MountedObject) << "a thing for the body empties both hands";
    EXPECT_FALSE(Trigger(kid, kLeftHand).m_MountedObject);
    EXPECT_NEAR(cup.Position().y, 0.9f, 0.01f);
    EXPECT_NEAR(spoon.Position().y, 0.9f, 0.01f);

    // One hand is enough to free the body: the spoon stays on the floor, and the cup alone makes
    // the drum drop.
    Carry(cup, HandOf(kid));
    Step(40);
    EXPECT_TRUE(Trigger(kid, kHand).m_MountedObject);
    EXPECT_FALSE(Trigger(kid, "BodyTrigger").m_MountedObject) << "a thing in a hand empties the body";
    EXPECT_NEAR(drum.Position().y, 0.9f, 0.01f);
}

TEST_F(Mounts, WhileCarriedTheCharacterTakesNothing) {
    // Without gravity the hat hangs at height 2, so it is still in the air when the character is
    // brought to x 13 underneath it.
    StartWith(Kid("Kid", 10) + Thing("Hat", "MountRefactor", 13, 2, "m_Type: Hat, m_UseGravity: false"));
    Character& kid = KidOf("Kid");
    Press(0, {10, 2, 0});
    MoveTo(0, {13, 0.5f, 0}, 20);
    // Read while the finger is still down, to show that the hat has signed up nothing for the
    // release. The trigger is checked again after the lift.
    EXPECT_TRUE(Floor0("Hat")->GetComponent<MountRefactor>()->Table(ActionType::Up).empty());
    Lift(0, 5);
    EXPECT_FALSE(Trigger(kid, kHead).m_MountedObject);
}

TEST_F(Mounts, ArmsUpThingsAreMirroredOnTheLeftHandAndRaiseIt) {
    for (const auto& [hand, scaleX, x] : {std::tuple{kHand, 1.0f, 0.1f}, std::tuple{kLeftHand, -1.0f, -0.1f}}) {
        // StartWith builds a new scene in each pass, so the references below must be fetched
        // inside the loop. The type stays RightHand in both passes, and still the left hand
        // accepts the fan.
        StartWith(Kid("Kid", 10) + Thing("Fan", "ArmsUpMount", 4, 0.9f,
                                         "m_Type: RightHand, m_Position: [0.1, 0.2, 0.3], m_Scale: [1, 1, 1]"));
        Character& kid = KidOf("Kid");
        SceneObject& fan = *Floor0("Fan");
        Carry(fan, HandOf(kid, hand));
        Step(40);
        ASSERT_EQ(fan.Parent(), kid.Object().Find(hand));
        // The given position (0.1, 0.2, 0.3) becomes (0.1, -0.2, -0.3) in the right hand and
        // (-0.1, -0.2, -0.3) in the left. Y and z change sign in both hands, x only in the left;
        // the scale turns y over in both and x only in the left.
        EXPECT_THAT(fan.LocalPosition(), IsNear(Vector3(x, -0.2f, -0.3f)));
        EXPECT_THAT(fan.LocalScale(), IsNear(Vector3(scaleX, -1, 1)));
        EXPECT_TRUE(PartOf(kid, hand, "Hand")->GetComponent<SpriteRenderer>()->flipY);
        // The arms have animator layers of their own, 4 for kHand and 5 for the left hand. Mixing
        // them up would test the arm that holds nothing.
        const int layer = hand == kHand ? 4 : 5;
        EXPECT_EQ(kid.m_Animator->LayerWeight(layer), 1) << "the arm holds it up";

        // The fan hangs with its y scale at -1, so its body lies below its origin. The other tests
        // press 0.2 above the origin, this one 0.2 below.
        Press(0, fan.Position() + Vector3(0, -0.2f, 0));
        MoveTo(0, {4, 3, 0}, 40);
        // The finger is still down here: distance lowers the arm, not the release.
        EXPECT_EQ(kid.m_Animator->LayerWeight(layer), 0) << "and comes down once it is far";
        Lift(0, 5);
        EXPECT_FALSE(PartOf(kid, hand, "Hand")->GetComponent<SpriteRenderer>()->flipY);
    }
}

TEST_F(Mounts, GlassesSitAtTheHeightOfTheOpenEyes) {
    StartWith(Kid("Kid", 10) +
              Thing("Specs", "GlassesMount", 4, 0.9f, "m_Type: Glasses, m_Position: [0.05, 0.9, -0.1]"));
    Character& kid = KidOf("Kid");
    SceneObject& specs = *Floor0("Specs");
    Carry(specs, HeadOf(kid));
    Step();
    EXPECT_EQ(specs.Parent(), PartOf(kid, kHead, "Eyes"));
    // X and z of m_Position come through unchanged, but the 0.9 for y does not: in the space of
    // the eyes the glasses end up at 0.15.
    EXPECT_THAT(specs.LocalPosition(), IsNear(Vector3(0.05f, 0.15f, -0.1f)));
}

TEST_F(Mounts, ABeardHangsFromTheBeardHolder) {
    StartWith(Kid("Kid", 10) + Thing("Beard", "BeardMount", 4, 0.9f, "m_Type: Beard, m_Position: [0, -0.1, -0.05]"));
    Character& kid = KidOf("Kid");
    SceneObject& beard = *Floor0("Beard");
    Carry(beard, HeadOf(kid));
    Step();
    // Taken after the step, so that mouth and beard are compared in the same frame. The beard's
    // parent is the holder, yet its offset is measured from the mouth, hence world positions here.
    const Vector3 mouth = PartOf(kid, kHead, "Mouth")->Position();
    EXPECT_EQ(beard.Parent(), PartOf(kid, kHead, "BeardParent"));
    EXPECT_THAT(beard.Position(), IsNear(mouth + Vector3(0, -0.1f, -0.05f))) << "posed under the mouth";
}

TEST_F(Mounts, AThingForOneHandGoesToThatHandOrStaysWhereItIsGiven) {
    for (const auto& [type, hand] :
         {std::pair{"Left", kLeftHand}, std::pair{"Right", kHand}, std::pair{"Both", kHand}}) {
        StartWith(Kid("Kid", 10) +
                  Thing("Bow", "MountToOtherHand", 4, 0.9f, std::string("m_Type: RightHand, m_HandType: ") + type));
        Character& kid = KidOf("Kid");
        SceneObject& bow = *Floor0("Bow");
        // The bow is put into kHand in all three passes; only m_HandType varies. Left moves it
        // across, while Right and Both leave it where it was given.
        Carry(bow, HandOf(kid));
        Step();
        EXPECT_EQ(bow.Parent(), kid.Object().Find(hand)) << type;
        // The trigger that received the bow keeps the record even when the bow hangs from the
        // other hand. For Left, parent and trigger therefore name different hands, and taking it
        // off has to work all the same.
        EXPECT_EQ(Trigger(kid, kHand).m_MountedObject, bow.GetComponent<MountRefactor>()) << type;
        Press(0, bow.Position() + Vector3(0, 0.2f, 0));
        EXPECT_EQ(bow.Parent(), World::Find("App/Building/Floor0")) << "it comes off the hand it was given to";
        Lift(0);
    }
}

TEST_F(Mounts, AHoopPosesTheCharacterAndHoldsIt) {
    // Both things play the same state, but only the hoop locks the animation. The rope is refused
    // because of the hoop's lock, not because of a setting of its own.
    StartWith(Kid("Kid", 10) +
              Thing("Hoop", "AnimatingMount", 4, 0.9f,
                    "m_Type: Body, m_AnimationStateName: Hoop, m_LockingAnimation: true, m_Position: [0, 1, -0.1]") +
              Thing("Rope", "AnimatingMount", 6, 0.9f, "m_Type: RightHand, m_AnimationStateName: Hoop"));
    Character& kid = KidOf("Kid");
    SceneObject& hoop = *Floor0("Hoop");
    Carry(hoop, kid.Object().Position() + Vector3(0, 1.2f, 0));
    Step(2);
    EXPECT_TRUE(kid.m_LockedAnimation);
    EXPECT_TRUE(kid.m_Animator->GetBool("Hoop"));
    EXPECT_EQ(kid.m_Animator->StateName(1), "Hoop");
    Carry(*Floor0("Rope"), HandOf(kid));
    // Forty frames give the rope ample time to be taken, so an empty hand means a refusal and not
    // a late mount.
    Step(40);
    EXPECT_FALSE(Trigger(kid, kHand).m_MountedObject) << "a locked character takes no other animating thing";

    Press(0, hoop.Position() + Vector3(0, 0.2f, 0));
    // The lock and the animator's flag are cleared by the press itself. A lock left behind would
    // make the character refuse animating things from then on.
    EXPECT_FALSE(kid.m_LockedAnimation);
    EXPECT_FALSE(kid.m_Animator->GetBool("Hoop"));
    Lift(0, 5);
}

TEST_F(Mounts, AThingDestroyedWhileWornLeavesTheTriggerEmptyAndTheCharacterFree) {
    StartWith(Kid("Kid", 10) + Thing("Hoop", "AnimatingMount", 4, 0.9f,
                                     "m_Type: Body, m_AnimationStateName: Hoop, m_LockingAnimation: true"));
    Character& kid = KidOf("Kid");
    // Held by a Ref because the object is destroyed during the test and Destroy is given the Ref.
    const Ref<SceneObject> hoop = Floor0("Hoop");
    Carry(*hoop, kid.Object().Position() + Vector3(0, 1.2f, 0));
    Step(2);
    ASSERT_TRUE(kid.m_LockedAnimation);
    Destroy(hoop);
    Step(2);
    EXPECT_FALSE(Trigger(kid, "BodyTrigger").m_MountedObject);
    // Nobody presses the hoop here, so the unlocking must follow from its destruction. Without it
    // the character would stay stuck in the pose of a thing that is gone.
    EXPECT_FALSE(kid.m_LockedAnimation);
    EXPECT_EQ(kid.m_Animator->StateName(1), "Idle");
}

// A pair is one object with two children, 0.15 to either side of its middle. On the feet the
// children use m_LeftPosition and m_RightPosition instead, so the two poses can be told apart: x
// is 0 when worn and 0.15 or -0.15 in the pair.
constexpr std::string_view kShoes = R"(
- name: Shoes
  at: [4, 0.9]
  components:
    - BoxCollider: {size: [0.6, 0.3], offset: [0, 0.15]}
    - ObjectBottom
    - ShoeMount: {m_Type: Shoes, m_EnableSlide: true, m_LeftPosition: [0, 0.1], m_RightPosition: [0, 0.1],
                  m_LeftScale: [1, 1, 1], m_RightScale: [1, 1, 1]}
  children:
    - {name: Left, at: [0.15, 0.1], sprite: toys/block}
    - {name: Right, at: [-0.15, 0.1], sprite: toys/block}
)";

TEST_F(Mounts, ShoesGoOnTheFeetAndSlidingOnesLetTheCharacterSlide) {
    StartWith(Kid("Kid", 10) + std::string(kShoes));
    Character& kid = KidOf("Kid");
    SceneObject& shoes = *Floor0("Shoes");
    Carry(shoes, kid.Object().Position());
    Step();
    // The shoes themselves leave the pair and hang from the leg bones. The object that holds them
    // remains, and it is what the trigger records and what a press picks up.
    EXPECT_EQ(shoes.Find("Left"), nullptr);
    EXPECT_EQ(kid.Object().Find("Body1/LeftLeg1 1/LeftLeg2 1/LeftLeg3 1/Left")->LocalPosition(), Vector3(0, 0.1f, 0));
    EXPECT_TRUE(kid.m_SlidingShoes);
    EXPECT_THAT(Sounds(), testing::Contains("game/WearClothes"));

    Press(0, {10, 2, 0});
    Step(12);
    // Six moves of 0.4 bring the finger from x 10 to 12.4, and the lift follows directly, so that
    // the character is let go in motion. A pause before the lift would take the speed away.
    for (int i = 1; i <= 6; ++i) MoveTo(0, {10 + 0.4f * i, 2, 0});
    Lift(0);
    const float let = kid.Object().Position().x;
    Step(60);
    EXPECT_GT(kid.Object().Position().x, let + 0.5f) << "thrown in sliding shoes, it slides on";

    // Measured again after the slide, since the last check asks that the character stays put once
    // the shoes are off.
    const float x = kid.Object().Position().x;
    Press(0, shoes.Position() + Vector3(0, 0.1f, 0));
    EXPECT_FALSE(kid.m_SlidingShoes);
    EXPECT_EQ(shoes.Find("Left")->LocalPosition(), Vector3(0.15f, 0.1f, 0)) << "both shoes are back in the pair";
    Lift(0, 30);
    EXPECT_NEAR(kid.Object().Position().x, x, 1e-3f);
}

TEST_F(Mounts, ShoesWornFromTheStartGoOnSilentlyAndPuffLater) {
    // The trigger gets its shoes from the scene text, by path, so they are worn without anybody
    // carrying them there.
    StartWith(
        Kid("Kid", 10, "change: {ShoeTrigger: {set: {ShoeTrigger.m_MountedObject: /App/Building/Floor0/Shoes}}}") +
        std::string(kShoes));
    Character& kid = KidOf("Kid");
    // The next line follows this pointer, so an empty trigger has to end the test here.
    ASSERT_TRUE(Trigger(kid, "ShoeTrigger").m_MountedObject);
    SceneObject& shoes = Trigger(kid, "ShoeTrigger").m_MountedObject->Object();
    EXPECT_TRUE(shoes.GetComponent<ShoeMount>()->m_IsMounted);
    EXPECT_THAT(Sounds(), testing::Not(testing::Contains("game/WearClothes")));
    // The silence holds for the start only. With the particles enabled afterwards, taking the
    // shoes off and putting them back on must be heard.
    EXPECT_TRUE(shoes.GetComponent<ShoeMount>()->m_EnableParticles);

    Press(0, shoes.Position() + Vector3(0, 0.1f, 0));
    MoveTo(0, {4, 1.5f, 0}, 10);
    Lift(0, 30);
    Carry(shoes, kid.Object().Position());
    EXPECT_THAT(Sounds(), testing::Contains("game/WearClothes"));
}

TEST_F(Mounts, AShoeTakenOffByAnotherPairStandsUnderTheFeetAtOnce) {
    std::string second(kShoes);
    // The first "Shoes" in the text is the object's name, and only that one is replaced. The
    // m_Type further down keeps its value, so the boots are still a pair for the feet.
    second.replace(second.find("Shoes"), 5, "Boots");
    second.replace(second.find("[4, 0.9]"), 8, "[6, 0.9]");
    StartWith(Kid("Kid", 10) + std::string(kShoes) + second);
    Character& kid = KidOf("Kid");
    SceneObject& shoes = *Floor0("Shoes");
    SceneObject& boots = *Floor0("Boots");
    Carry(shoes, kid.Object().Position());
    Carry(boots, kid.Object().Position() + Vector3(0.2f, 0, 0));
    Step();
    const Vector3 feet = kid.Object().Find("ShoeTrigger")->Position();
    // Only one frame has been stepped since the carry, where other tests allow 40 for a fall. The
    // old pair must therefore be set down 0.3 below the trigger directly.
    EXPECT_NEAR(shoes.Position().y, feet.y - 0.3f, 1e-3f);
    EXPECT_EQ(shoes.Find("Right")->LocalPosition(), Vector3(-0.15f, 0.1f, 0));
    EXPECT_TRUE(boots.GetComponent<ShoeMount>()->m_IsMounted);
}

// Seats.

constexpr std::string_view kChair = R"(
- name: Chair
  at: [13, 1.2]
  components:
    - BoxCollider: {size: [2, 2], zone: true}
    - AnimationSnapper: {m_SnapTags: [Character], m_StateName: Sit, m_LockAnimation: true, m_Emotion: Laugh,
                         m_MinDistance: 1, m_CanOrder: false}
)";

TEST_F(Mounts, ASeatPosesTheCharacterAndAPressStandsItUpOnce) {
    StartWith(Kid("Kid", 8) + std::string(kChair));
    Character& kid = KidOf("Kid");
    AnimationSnapper& chair = *Floor0("Chair")->GetComponent<AnimationSnapper>();
    // The character is let go 0.3 from the middle of the chair, well within its m_MinDistance of
    // 1.
    Carry(kid.Object(), {13.3f, 1.2f, 0});
    Step(25);
    EXPECT_EQ(kid.Object().Parent(), Floor0("Chair"));
    EXPECT_TRUE(kid.m_LockedAnimation);
    EXPECT_EQ(kid.m_Animator->StateName(1), "Sit");
    EXPECT_EQ(kid.m_CurrentEmotion, ExpressionType::Laugh);
    EXPECT_TRUE(chair.HoldsSomething());
    EXPECT_EQ(chair.Seated(), &kid);

    Press(0, kid.Object().Position() + Vector3(0, 1, 0));
    EXPECT_FALSE(kid.m_LockedAnimation);
    EXPECT_FALSE(kid.m_Animator->GetBool("Sit"));
    EXPECT_EQ(kid.Object().Parent(), World::Find("App/Building/Floor0"));
    EXPECT_FALSE(chair.HoldsSomething());
    // At x 8 the character is 5 units from the chair, out of its reach, so the release cannot seat
    // it again.
    MoveTo(0, {8, 2, 0}, 10);
    Lift(0, 40);
    // Sitting down leaves an action for the next press. It must be gone after it has run, or later
    // presses would make the character stand up again from a seat it has left.
    EXPECT_TRUE(kid.Table(ActionType::Down).empty()) << "standing up runs once";
    EXPECT_NEAR(kid.Object().Position().y, 0.9f, 0.01f);
}

}  // namespace
}  // namespace topsy
