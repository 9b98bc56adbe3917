/*
 * Plays through what a character can do under a finger: leave the strip and return to it, be
 * picked up by head or hands, wear and hold things, sit down, and ride to another floor with what
 * it wears. Tests aim at bones and holders found by path below the character, let things go there,
 * and read the result from parents and from the state of the character and the thing. Some things
 * are first set beside the character directly, because they start out of view or on another floor.
 */
#include "game/core/characters/character.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/core/characters/char_selection.h"
#include "game/core/characters/character_trigger.h"
#include "game/core/characters/mounts.h"
#include "play.h"

namespace topsy {
namespace {

// The bone paths start at the character's root and must match the skeleton's names exactly,
// including the trailing " 1".
constexpr std::string_view kHead = "Body1/Spine1/Spine2/Spine3/Head 1";
constexpr std::string_view kRightHand = "Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1";
constexpr std::string_view kLeftHand = "Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1";

class CharacterPlay : public Play {
protected:
    /// Carries a thing so that its origin is let go at `target`: the finger keeps its grip, and the pick-up hop lifts
    /// the thing 0.4 above it.
    void Put(const Ref<SceneObject>& thing, Vector3 target) {
        const Vector2 from = Reach(thing);
        const Vector3 grip = Camera::Main()->ScreenToWorld(from) - thing->Position();
        // With a thing at (10, 1) held at (10.2, 1.5), the grip is (0.2, 0.5). For a target of
        // (12, 3) the finger goes to (12.2, 3.1), and the hop brings the origin up to (12, 3).
        Drag(thing, PixelOf(target + grip - Vector3(0, 0.4f, 0)));
    }
    /// A finger on the character's head, above the strip and whatever it wears, carried by `by` pixels.
    void Carry(const Ref<SceneObject>& kid, Vector2 by) {
        // A fixed point 2 units above the origin is used, as the lower body may be covered by the
        // open strip.
        const Vector2 from = PixelOf(kid->Position() + Vector3(0, 2, 0));
        Stroke(from, from + by, 20, 5);
        Wait(1.5f);
    }
    /// A finger on an empty part of the wall pulls the view along.
    static Ref<SceneObject> Part(const Ref<SceneObject>& kid, std::string_view path) { return kid->Find(path); }
    static Character& Of(const Ref<SceneObject>& kid) { return *kid->GetComponent<Character>(); }
    static MountRefactor& Item(const Ref<SceneObject>& thing) { return *thing->GetComponent<MountRefactor>(); }
    /// Brings a thing from elsewhere on the floor to the character's side, as another finger would have.
    void Bring(const Ref<SceneObject>& thing, const Ref<SceneObject>& kid, float dx) {
        // The thing is set down 0.4 above the character's ground level, and the wait lets it
        // settle before a finger reaches for it.
        thing->SetPosition(kid->Position() + Vector3(dx, 0.4f, 0));
        Wait(0.5f);
    }
    static CharSelectionRefactor& Strip() { return *CharSelectionRefactor::Instance; }
    // Can be called whether or not the strip is open. Tests call it again before each use, because
    // the strip closes by itself when it is left alone.
    void OpenStrip() {
        if (!Strip().IsOpened()) Tap("App/GUI/Selection/Dock/Button");
        Wait(0.8f);
    }
};

TEST_F(CharacterPlay, ACharacterComesOutOfTheStripAndGoesBack) {
    EnterFloor(0, false);
    OpenStrip();
    const Ref<SceneObject> ravi = Find("App/Building/CharSelection/Rig/Ravi");
    ASSERT_TRUE(Of(ravi).m_InGUI);
    Drag(ravi, Reach(ravi) + Vector2(60, 330));
    EXPECT_FALSE(Of(ravi).m_InGUI);
    EXPECT_EQ(ravi->Parent(), Find("App/Building/Floor0"));
    EXPECT_NEAR(ravi->LocalScale().x, 3.92f, 1e-3f);
    // The strip starts with six characters; the count drops to five here and has to be back at six
    // once Ravi returns.
    EXPECT_EQ(Strip().m_CharactersInGUI.size(), 5u);
    EXPECT_NEAR(ravi->Position().y, 0.9f, 0.05f) << "it lands on the floor";

    OpenStrip();
    // A short carry is enough: with the strip open, Ravi already stands where a release puts him
    // into it.
    Carry(ravi, {-40, -20});
    EXPECT_TRUE(Of(ravi).m_InGUI);
    EXPECT_EQ(ravi->Parent(), Find("App/Building/CharSelection/Rig"));
    EXPECT_EQ(Strip().m_CharactersInGUI.size(), 6u);
    Wait(11);
    EXPECT_FALSE(Strip().IsOpened()) << "untouched, the strip closes by itself";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(CharacterPlay, TouchesOnTheHeadAndTheHandsPickACharacterUp) {
    EnterFloor(0, false);
    ASSERT_TRUE(CharRepositioning::Get()) << "the hub reaches its spacer";
    EXPECT_EQ(CharRepositioning::Get()->m_Characters.size(), 2u)
        << "the characters of the floor played so far are spaced";
    const Ref<SceneObject> mia = Find("App/Building/Floor0/Mia");
    for (const std::string_view part : {kHead, kRightHand, kLeftHand}) {
        // The touch is placed off the joint: half a unit above the head's and slightly below a
        // hand's. It is read anew in each round, since the character has been lifted and put down
        // in between.
        const Vector3 at = Part(mia, part)->Position() + Vector3(0, part == kHead ? 0.5f : -0.1f, 0);
        driver_->Down(0, PixelOf(at));
        driver_->Step(2);
        // Checked two steps after the touch and without any movement, so the press alone has to
        // pick the character up.
        EXPECT_TRUE(Of(mia).m_Pressed) << part;
        driver_->Up(0);
        Wait(1);
    }
}

TEST_F(CharacterPlay, ThingsGoOnTheHeadAndFeetAndAHatIsReplaced) {
    EnterFloor(2, false);
    const Ref<SceneObject> zoe = Find("App/Building/Floor2/Zoe");
    const Ref<SceneObject> beard = Find("App/Building/Floor2/FullBeard"),
                           glasses = Find("App/Building/Floor2/SunGlasses");
    const Ref<SceneObject> skates = Find("App/Building/Floor2/RollerSkates"), hat = Find("App/Building/Floor2/SunHat");
    const Ref<SceneObject> cap = Find("App/Building/Floor2/Cap");
    // The three things get different distances from Zoe so that they don't cover one another when
    // a finger reaches for them.
    Bring(beard, zoe, -1.5f);
    Bring(glasses, zoe, 1.5f);
    Bring(skates, zoe, 2.5f);
    Put(beard, Part(zoe, kHead)->Find("Mouth")->Position());
    Put(glasses, Part(zoe, kHead)->Find("Eyes")->Position());
    Put(skates, zoe->Position());
    EXPECT_TRUE(beard->IsWithin(*zoe));
    EXPECT_TRUE(glasses->IsWithin(*zoe));
    EXPECT_TRUE(Of(zoe).m_SlidingShoes);
    // The skates are one object on the floor but are worn in parts; the left part must hang from
    // the bone of the left foot.
    EXPECT_EQ(Part(zoe, "Body1/LeftLeg1 1/LeftLeg2 1/LeftLeg3 1/Left")->Parent()->name, "LeftLeg3 1");

    // Zoe and the hats, into view together.
    Carry(zoe, {-500, 0});
    Pan(500);
    Put(hat, Part(zoe, kHead)->Find("HatHolder")->Position());
    ASSERT_TRUE(hat->IsWithin(*zoe));
    // The smile set off by putting things on is short. By now the face must be neutral again, and
    // the sound check below proves that there was a smile at all.
    EXPECT_EQ(Of(zoe).m_CurrentEmotion, ExpressionType::Neutral) << "the smile has played out";
    EXPECT_THAT(Heard(), testing::Contains(testing::StartsWith("voices/Smile")));
    Put(cap, Part(zoe, kHead)->Find("HatHolder")->Position());
    EXPECT_TRUE(cap->IsWithin(*zoe));
    EXPECT_EQ(hat->Parent(), Find("App/Building/Floor2")) << "the old hat comes off";
    // It lands on the ground that Zoe stands on, no higher than the ground's back edge.
    EXPECT_FALSE(Item(hat).m_IsFalling);
    EXPECT_GE(hat->Position().y, 13.0f);
    EXPECT_LE(hat->Position().y, 13.9f + 0.02f + 1e-3f);

    Drag(glasses, PixelOf(zoe->Position() + Vector3(-2, 1, 0)));
    EXPECT_FALSE(Item(glasses).m_IsMounted) << "a press pulls them off";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

// Hands and body exclude each other: a thing at the body frees both hands, and a thing in one hand
// frees the body. Both hands are filled first, so that the drum has two things to push out.
TEST_F(CharacterPlay, HandsAndTheBodyTakeOverFromEachOther) {
    EnterFloor(0, true);
    const Ref<SceneObject> omar = Find("App/Building/Floor0/Omar");
    const Ref<SceneObject> balloon = Find("App/Building/Floor0/Balloon"), teddy = Find("App/Building/Floor0/Teddy");
    Put(balloon, Part(omar, kRightHand)->Position());
    ASSERT_TRUE(balloon->IsWithin(*omar));
    EXPECT_EQ(Of(omar).m_Animator->LayerWeight(4), 1) << "the balloon is held up high";
    Put(teddy, Part(omar, kLeftHand)->Position());
    ASSERT_TRUE(teddy->IsWithin(*omar));

    // The drum lives upstairs; it is brought along in the character's place.
    const Ref<SceneObject> drum = Find("App/Building/Floor3/Drum");
    drum->SetParent(Find("App/Building/Floor0"));
    drum->SetPosition(omar->Position() + Vector3(-2, 0.3f, 0));
    // The components that carry a floor number are told about floor 0 as well, so that they agree
    // with the drum's new parent.
    for (const auto& ordered : drum->GetComponents<OrderedObject>()) ordered->SetFloor(0);
    Wait(0.5f);
    Put(drum, omar->Find("BodyTrigger")->Position());
    EXPECT_TRUE(drum->IsWithin(*omar));
    EXPECT_FALSE(balloon->IsWithin(*omar)) << "the body's thing empties both hands";
    EXPECT_FALSE(teddy->IsWithin(*omar));
    Put(teddy, Part(omar, kLeftHand)->Position());
    EXPECT_TRUE(teddy->IsWithin(*omar));
    EXPECT_FALSE(drum->IsWithin(*omar)) << "a hand's thing empties the body";
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(CharacterPlay, AFingerAboveAHeadTakesWhatLiesBehindIt) {
    EnterFloor(0, true);
    const Ref<SceneObject> omar = Find("App/Building/Floor0/Omar");
    const Ref<SceneObject> teddy = Find("App/Building/Floor0/Teddy");
    // Within the reach of the hats' zone, above the head and its hair, with the teddy just behind.
    const Ref<SceneObject> hats = Part(omar, kHead)->Find("HatHolder");
    const Vector3 above = hats->Position() + Vector3(0, 0.5f, 0);
    // Guards the setup: if the point were outside the hats' zone, the test would pass without
    // showing that the zone lets the touch through.
    ASSERT_TRUE(hats->GetComponent<Collider>()->WorldShape().Contains(Vector2(above)));
    const Vector3 grip = Camera::Main()->ScreenToWorld(Reach(teddy)) - teddy->Position();
    // Taking the grip off the touch point puts the teddy's own gripping spot exactly under the
    // finger. The added 0.5 in z sets it behind Omar.
    teddy->SetPosition(Vector3(Vector2(above - grip), omar->Position().z + 0.5f));
    driver_->Step();

    const Vector3 omarAt = omar->Position();
    Stroke(PixelOf(above), PixelOf(above) + Vector2(150, 0), 10);
    Wait(1);
    // Exact equality is meant: Omar must not be picked up even for a moment, as landing again
    // could shift him slightly.
    EXPECT_EQ(omar->Position(), omarAt);
    EXPECT_GT(teddy->Position().x, above.x - grip.x + 0.5f);
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

TEST_F(CharacterPlay, ACharacterSitsOnAChairAndStandsUp) {
    EnterFloor(1, true);
    const Ref<SceneObject> kai = Find("App/Building/Floor1/Kai");
    const Ref<SceneObject> chair = Find("App/Building/Floor1/Cafe/ChairA");
    Put(kai, chair->Position());
    ASSERT_EQ(kai->Parent(), chair);
    // Sitting shows on animator layer 1, apart from the change of parent, so both are checked here
    // and again after standing up.
    EXPECT_EQ(Of(kai).m_Animator->StateName(1), "Sit");
    Drag(kai, Reach(kai) + Vector2(-200, 0));
    EXPECT_EQ(kai->Parent(), Find("App/Building/Floor1"));
    EXPECT_EQ(Of(kai).m_Animator->StateName(1), "Idle");
    // Floor 1 starts at 6.5, and characters stand 0.9 above a floor's base, as on floor 0, which
    // gives 7.4.
    EXPECT_NEAR(kai->Position().y, 7.4f, 0.05f);
}

TEST_F(CharacterPlay, WhatACharacterWearsGoesWithItToAnotherFloor) {
    EnterFloor(2, false);
    const Ref<SceneObject> zoe = Find("App/Building/Floor2/Zoe"), beard = Find("App/Building/Floor2/Goatee");
    Bring(beard, zoe, -1.5f);
    Put(beard, Part(zoe, kHead)->Find("Mouth")->Position());
    ASSERT_TRUE(beard->IsWithin(*zoe));
    OpenStrip();
    // Zoe travels in the strip, not in the cabin: she is let go into it on floor 2 and taken out
    // again on floor 3.
    Carry(zoe, {0, -30});
    ASSERT_TRUE(Of(zoe).m_InGUI);
    Tap("App/GUI/UD/Dock/Up/Up");
    for (int frame = 0; frame < 300 && driver_->App().currentFloor() != 3; ++frame) driver_->Step();
    Wait(2);
    OpenStrip();
    Drag(zoe, Reach(zoe) + Vector2(0, 330));
    EXPECT_EQ(zoe->Parent(), Find("App/Building/Floor3"));
    EXPECT_TRUE(beard->IsWithin(*zoe));
    // A worn thing keeps a floor number of its own, which has to follow its wearer. The drag below
    // relies on it: once taken off, the beard must end up under floor 3 and not under floor 2.
    EXPECT_EQ(Item(beard).GetFloor(), 3) << "the beard belongs to the new floor too";
    Drag(beard, PixelOf(zoe->Position() + Vector3(2, 1, 0)));
    EXPECT_EQ(beard->Parent(), Find("App/Building/Floor3"));
    EXPECT_THAT(Faults(), testing::IsEmpty());
}

}  // namespace
}  // namespace topsy
