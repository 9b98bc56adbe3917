/*
 * Drives the building's props as a child's finger would and checks what the scene does in answer:
 * new parents, scales, animator flags, sounds, particles. The fixtures enter a floor, look things
 * up by scene path and pass them to shared helpers, which turn a wanted world position into a
 * pixel through the main camera. Because pixels depend on where the camera stands, a thing is
 * brought into view before its grip is measured. Animations and falls take game time, so many
 * checks follow a Wait, and a thing's first position is saved before the carry that disturbs it.
 */
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "game/core/characters/character.h"
#include "game/core/objects/gravity_object.h"
#include "game/objects/photo.h"
#include "game/objects/scenery.h"
#include "game/objects/toggles.h"
#include "game/objects/toys.h"
#include "play.h"

namespace topsy {
namespace {

using testing::Contains;

/// In one room of the building, among its props.
class PropsPlay : public Play {
protected:
    /// A point of a floor, from its lower left corner.
    static Vector3 At(int floor, float x, float y) { return {x, y + 6.5f * static_cast<float>(floor), 0}; }
    // An empty path gives "App/Building/Floor3/", which the tests use for the floor itself when
    // they check what a dropped thing now hangs under.
    static Ref<SceneObject> On(int floor, std::string_view path) {
        return Find(fmt::format("App/Building/Floor{}/{}", floor, path));
    }
    /// A finger comes down on that point of the world, through the building's camera, and is lifted.
    void TapPoint(Vector3 world) { TapPixel(PixelOf(world)); }
    /// Carries the thing until its origin is at that point of the world.
    void CarryTo(const Ref<SceneObject>& thing, Vector3 to) {
        // The camera has to be in place first: both the grip and the target pixel are worked out
        // from its present view.
        BringIntoView(thing);
        // A carried thing rides a little above the finger.
        const Vector3 grip = Camera::Main()->ScreenToWorld(Reach(thing)) - WorldOf(thing);
        // The grip keeps the finger's offset from the origin, and 0.4 is taken off because the
        // thing rides higher. With a grip of (0.1, 0.2) and a target of (5, 1) the finger ends at
        // (5.1, 0.8).
        Drag(thing, PixelOf(to + grip - Vector3(0, 0.4f, 0)));
    }
    /// The same across the floor, in carries that each begin and end in view, as a child would take it along. None
    /// ends by the elevator, whose cabin would take the thing.
    void CarryFar(const Ref<SceneObject>& thing, Vector3 to) {
        constexpr float kHop = 7;
        // World x range in which no carry may end. The final target must lie outside it too: sent
        // to 15, a thing would shuttle between 13.6 and 18.4 until the hops run out.
        constexpr float kShaftLeft = 13.6f, kShaftRight = 18.4f;
        // Only x decides whether the thing has arrived, so one already within 0.3 of the target is
        // not carried at all, whatever its height. After eight hops the loop ends without a
        // failure, which leaves it to the caller to check the position.
        for (int hop = 0; hop < 8 && std::abs(WorldOf(thing).x - to.x) > 0.3f; ++hop) {
            const float from = WorldOf(thing).x;
            float next = std::clamp(to.x, from - kHop, from + kHop);
            // A stop by the shaft is pushed on to its far edge. From 10 towards 30.7 the first
            // stop would be 17 and becomes 18.4; the next are 25.4 and 30.7.
            if (next > kShaftLeft && next < kShaftRight) next = to.x > from ? kShaftRight : kShaftLeft;
            BringIntoView(Vector3((from + next) / 2, WorldOf(thing).y, 0));
            // The last hop uses the exact target height, and the comparison holds because clamp
            // hands back to.x itself. Earlier hops end half a unit above the target's floor: for y
            // 13.55 the remainder by 6.5 is 0.55, so they end at 13 + 0.5 = 13.5.
            CarryTo(thing, {next, next == to.x ? to.y : At(0, 0, 0.5f).y + (to.y - std::fmod(to.y, 6.5f)), 0});
        }
    }
};

class GymPlay : public PropsPlay {
protected:
    void SetUp() override { EnterFloor(3, false); }
    static Ref<SceneObject> Thing(std::string_view name) { return On(3, "GymThings/" + std::string(name)); }
};

TEST_F(GymPlay, ABallLetGoAtTheRingDropsThroughTheNet) {
    const Ref<SceneObject> ball = Thing("Ball1"), hoop = Thing("Hoop");
    BringIntoView(hoop);
    Heard();
    CarryTo(ball, WorldOf(hoop->Find("Basket/Target")) + Vector3(0.2f, -0.3f, 0));
    EXPECT_THAT(Heard(), Contains("game/BallIn"));
    // Floor 3 begins at 19.5, so the ball's origin must be at 20.41 or lower.
    EXPECT_LE(WorldOf(ball).y, At(3, 0, 0.91f).y) << "it fell through to the floor";
    EXPECT_FALSE(ball->GetComponent<GravityObject>()->m_IsFalling);
}

TEST_F(GymPlay, TheHulaHoopLiesFlatAndTheStickSwingsWhileHeld) {
    const Ref<SceneObject> hoop = Thing("HulaHoop");
    CarryTo(hoop, WorldOf(hoop) + Vector3(1.2f, 0, 0));
    EXPECT_NEAR(hoop->LocalScale().y, Circle::kLyingScale.y, 1e-3f);

    const Ref<SceneObject> stick = Thing("Stick");
    BringIntoView(stick);
    // The finger stays down through the next check, as a drag or a tap would have lifted it and
    // the swing lasts only while the stick is held.
    driver_->Down(0, Reach(stick));
    Wait(0.3f);
    EXPECT_NEAR(stick->LocalAngles().z, 25, 1e-3f);
    driver_->Up(0);
    Wait(1.5f);
    EXPECT_NEAR(stick->LocalAngles().z, 0, 1e-3f);
}

TEST_F(GymPlay, ThePuckLiesFlatOnTheFloorAndTheRopeComesOffItsHookAndGoesBack) {
    const Ref<SceneObject> puck = Thing("Puck");
    // Tilted by hand first, so that an angle of 0 after the drop shows the landing levelled it.
    puck->SetAngles({0, 0, 30});
    CarryTo(puck, At(3, 6.5f, 0.4f));
    EXPECT_NEAR(puck->Angles().z, 0, 1e-3f) << "flat on the boards";

    const Ref<SceneObject> rope = Thing("RopeHolder/Rope");
    // Read while the rope still hangs, as the place to bring it back to.
    const Vector3 hung = WorldOf(rope);
    CarryTo(rope, At(3, 7.5f, 0.5f));
    EXPECT_EQ(rope->Parent(), On(3, ""));
    EXPECT_TRUE(rope->GetComponent<Animator>()->GetBool("OnGround"));
    CarryTo(rope, hung + Vector3(0.3f, 0.2f, 0));
    EXPECT_EQ(rope->Parent(), Thing("RopeHolder")) << "back on its ring";
}

TEST_F(GymPlay, TheFlagLeavesItsSocketAndTheGloveItsShelf) {
    const Ref<SceneObject> flag = Thing("FlagSocket/Flag");
    CarryTo(flag, At(3, 12.2f, 0.5f));
    EXPECT_EQ(flag->Parent(), On(3, ""));
    EXPECT_LT(WorldOf(flag).y, At(3, 0, 1).y) << "on the floor";

    const Ref<SceneObject> glove = Thing("Glove");
    CarryTo(glove, At(3, 9.5f, 0.4f));
    EXPECT_LT(WorldOf(glove).y, At(3, 0, 1.1f).y) << "on the floor";
}

TEST_F(GymPlay, TheSkatesGoFromTheRinksBoardsOntoAChildsFeetAndLetItSlide) {
    const Ref<SceneObject> leo = On(3, "Leo"), skates = On(3, "IceSkates");
    CarryFar(leo, At(3, 11, 0.5f));
    // Leo's position is read only after his carry, because the skates must be dropped where he
    // stands and not on the point he was sent to.
    CarryTo(skates, WorldOf(leo));
    EXPECT_TRUE(skates->IsWithin(*leo));
    EXPECT_TRUE(leo->GetComponent<Character>()->m_SlidingShoes);
}

TEST_F(GymPlay, ALampGoesOutAndOnAgain) {
    const Ref<SceneObject> lamp = On(3, "Gym/Lamps/Lamp");
    Heard();
    TapThing(lamp);
    EXPECT_FALSE(lamp->Find("Light")->IsActive());
    TapThing(lamp);
    EXPECT_TRUE(lamp->Find("Light")->IsActive());
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"game/LightOff", "game/LightOn"}));
}

TEST_F(GymPlay, AChildJumpsOnTheTrampolineRidesTheBoardAndHoldsTheToys) {
    const Ref<SceneObject> leo = On(3, "Leo");
    // A reference into Leo's component, so each later check reads the state of that moment.
    const Character& kid = *leo->GetComponent<Character>();
    CarryFar(leo, At(3, 10, 0.5f));
    // The hula hoop into a hand, and then on to the trampoline.
    const Ref<SceneObject> hoop = Thing("HulaHoop");
    const Ref<SceneObject> hand = leo->Find("Body1/Spine1/Spine2/Spine3/RightArm1 1/RightArm2 1/RightArm3 1");
    ASSERT_TRUE(hand);
    CarryTo(hoop, WorldOf(hand));
    Wait(0.5f);
    EXPECT_TRUE(hoop->GetComponent<Circle>()->m_IsMounted);
    EXPECT_TRUE(hoop->GetComponent<Animator>()->GetBool("InHands"));
    EXPECT_EQ(kid.m_AnimationStateName, "HulaHoop");
    // Pulled off again, it lies on the floor.
    CarryTo(hoop, At(3, 11.5f, 0.4f));
    EXPECT_FALSE(hoop->GetComponent<Circle>()->m_IsMounted);

    // The glove on the other hand, and the rope from its hook into the free one.
    const Ref<SceneObject> glove = Thing("Glove"), rope = Thing("RopeHolder/Rope");
    const Ref<SceneObject> left = leo->Find("Body1/Spine1/Spine2/Spine3/LeftArm1 1/LeftArm2 1/LeftArm3 1");
    CarryTo(glove, WorldOf(left));
    Wait(0.5f);
    EXPECT_TRUE(glove->GetComponent<BaseBallGlove>()->m_IsMounted);
    EXPECT_LT(glove->LocalScale().x, 0) << "mirrored on the left hand";
    CarryTo(rope, WorldOf(hand));
    Wait(0.5f);
    EXPECT_TRUE(rope->GetComponent<RopeJump>()->m_IsMounted);
    EXPECT_TRUE(rope->Find("Particle1")->IsActive());
    EXPECT_EQ(kid.m_AnimationStateName, "JumpRope");
    // Both toys are put down before the trampoline, and the check after them makes sure that no
    // animation lock is left over to be mistaken for the one that jumping sets.
    CarryTo(rope, At(3, 12, 0.4f));
    CarryTo(glove, At(3, 12.5f, 0.4f));
    EXPECT_FALSE(kid.m_LockedAnimation) << "free to jump again";

    const Ref<SceneObject> trampoline = Thing("Trampoline");
    CarryFar(leo, WorldOf(trampoline) + Vector3(0.3f, 0.6f, 0));
    Wait(0.5f);
    ASSERT_EQ(leo->Parent(), trampoline) << "he jumps on it";
    EXPECT_TRUE(kid.m_LockedAnimation);
    EXPECT_EQ(kid.m_AnimationStateName, "Jump");
    EXPECT_TRUE(Shows(trampoline->Path() + "/Particle1"));

    const Ref<SceneObject> board = Thing("Skateboard");
    CarryTo(leo, WorldOf(board) + Vector3(0.2f, 0.3f, 0));
    Wait(0.5f);
    // The seat, not the board itself, becomes his parent, and leaving the trampoline has to
    // release the lock.
    ASSERT_EQ(leo->Parent(), board->Find("Seat")) << "he stands on the board";
    EXPECT_FALSE(kid.m_LockedAnimation);
    // A fling of the board sends him riding.
    BringIntoView(board);
    const Vector2 from = Reach(board);
    Stroke(from, from + Vector2(150, 0), 6);
    // Three frames only, so the ride and its particles are caught as they begin.
    driver_->Step(3);
    EXPECT_EQ(kid.m_AnimationStateName, "SkateRide");
    EXPECT_TRUE(kid.m_AnimationStateValue);
    EXPECT_TRUE(board->Find("Particle2")->GetComponent<ParticleSystem>()->IsEmitting());
    Wait(3);
    EXPECT_FALSE(board->Find("Particle2")->GetComponent<ParticleSystem>()->IsEmitting()) << "and stops";
}

class SalonPlay : public PropsPlay {
protected:
    void SetUp() override { EnterFloor(2, true); }
    static Ref<SceneObject> Thing(std::string_view name) { return On(2, "SalonThings/" + std::string(name)); }
};

TEST_F(SalonPlay, TheBackdropCyclesAndThePrintShowsWhatTheLensSawAndIsCarriedOff) {
    const Ref<SceneObject> backdrop = Thing("PhotoBackdrop");
    // Gathers the digit of the photo on view after each tap. A tap that showed two photos, or
    // none, would add two digits or none, so one comparison covers all five taps.
    std::string shown;
    for (int tap = 0; tap < 5; ++tap) {
        TapThing(backdrop);
        Wait(1.2f);
        for (int k = 1; k <= 5; ++k) {
            if (Shows(backdrop->Path() + "/Photos/Photo" + std::to_string(k))) shown += std::to_string(k);
        }
    }
    EXPECT_EQ(shown, "23451");

    const Ref<SceneObject> camera = Thing("PhotoCamera");
    TapThing(camera);
    Wait(1);
    std::vector<Ref<SceneObject>> prints = camera->Find("Camera2")->Children();
    ASSERT_EQ(prints.size(), 1u);
    const Ref<SceneObject> photo = prints[0];
    const Bitmap picture = photo->Find("Photo")->GetComponent<SpriteRenderer>()->sprite->texture->pixels(0);
    const Bitmap seen = Thing("Film")->GetComponent<RenderTarget>()->Read();
    // Corners of the view and of the print hold the same colours.
    for (const auto& [u, v] : {std::pair{0.1f, 0.1f}, std::pair{0.5f, 0.5f}, std::pair{0.9f, 0.3f}}) {
        // The two bitmaps may differ in size, so the same fraction of each is sampled: at u = 0.1
        // a width of 200 gives column 20 and one of 400 gives column 40.
        const Pixel a = picture.At(static_cast<int>(u * picture.size.width), static_cast<int>(v * picture.size.height));
        const Pixel b = seen.At(static_cast<int>(u * seen.size.width), static_cast<int>(v * seen.size.height));
        EXPECT_NEAR(a.r, b.r, 40) << u << "," << v;
        EXPECT_NEAR(a.g, b.g, 40) << u << "," << v;
        EXPECT_NEAR(a.b, b.b, 40) << u << "," << v;
    }
    CarryTo(photo, WorldOf(camera) + Vector3(-1.5f, 0.2f, 0));
    EXPECT_EQ(photo->Parent(), On(2, ""));
    EXPECT_FALSE(photo->GetComponent<GravityObject>()->m_IsFalling);
}

TEST_F(SalonPlay, TheCallButtonsSendTheElevatorToTheirFloors) {
    const Ref<SceneObject> own = On(2, "Elevator/CallButtons/Button2");
    Heard();
    TapThing(own);
    Wait(0.5f);
    EXPECT_EQ(driver_->App().currentFloor(), 2) << "its own floor's button does nothing";
    EXPECT_THAT(Heard(), testing::Not(Contains("game/Elevator")));
    TapThing(On(2, "Elevator/CallButtons/Button0"));
    Wait(4);
    EXPECT_EQ(driver_->App().currentFloor(), 0);
    // Looked up under floor 0 this time, since the view has moved there and the floors have their
    // own buttons.
    TapThing(On(0, "Elevator/CallButtons/Button3"));
    Wait(4);
    EXPECT_EQ(driver_->App().currentFloor(), 3);
}

TEST_F(SalonPlay, APhotoShowsWhoStandsBeforeTheBackdrop) {
    const Ref<SceneObject> camera = Thing("PhotoCamera");
    const auto print = [&] {
        TapThing(camera);
        Wait(1);
        const std::vector<Ref<SceneObject>> prints = camera->Find("Camera2")->Children();
        // Takes the last child, because the first print may still be there when the second is
        // taken.
        return prints.back()->Find("Photo")->GetComponent<SpriteRenderer>()->sprite->texture->pixels(0);
    };
    const Bitmap empty = print();
    const Ref<SceneObject> zoe = On(2, "Zoe");
    CarryFar(zoe, At(2, 30.7f, 0.55f));
    // CarryFar gives up quietly after its hops, so her place is checked before she is
    // photographed.
    ASSERT_NEAR(WorldOf(zoe).x, 30.7f, 0.5f);
    const Bitmap posed = print();
    ASSERT_EQ(posed.size, empty.size);
    // Her figure fills the middle of the picture, where the backdrop was.
    int changed = 0;
    // Middle half of the height and middle third of the width, a sixth of the picture. A twentieth
    // of the whole must have changed, which is about 30 percent of this region.
    for (int y = posed.size.height / 4; y < posed.size.height * 3 / 4; ++y) {
        for (int x = posed.size.width / 3; x < posed.size.width * 2 / 3; ++x) {
            const Pixel a = posed.At(x, y), b = empty.At(x, y);
            // The sum is compared first and the result added as 0 or 1: differences of 30, 20 and
            // 15 count as one pixel, three of 20 do not.
            changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    }
    EXPECT_GT(changed, posed.size.width * posed.size.height / 20);
}

class KitchenPlay : public PropsPlay {
protected:
    void SetUp() override { EnterFloor(1, false); }
};

TEST_F(KitchenPlay, TheExtinguisherSpraysWhileHeldAndHangsUpAgain) {
    const Ref<SceneObject> it = On(1, "KitchenThings/Extinguisher");
    const Vector3 home = WorldOf(it);
    const ParticleSystem& spray = *it->Find("Fire_Extinguisher1/Particles")->GetComponent<ParticleSystem>();
    BringIntoView(it);
    Heard();
    driver_->Down(0, Reach(it));
    Wait(0.5f);
    EXPECT_TRUE(spray.IsEmitting());
    EXPECT_TRUE(it->GetComponent<AudioSource>()->IsPlaying());
    driver_->Up(0);
    Wait(1);
    EXPECT_FALSE(spray.IsEmitting());

    CarryTo(it, At(1, 4, 0.4f));
    EXPECT_LT(WorldOf(it).y, At(1, 0, 1).y) << "it stays where it falls";
    // Let go 0.2 aside, so a match within 0.001 shows that the extinguisher was pulled home.
    CarryTo(it, home + Vector3(0.2f, 0, 0));
    EXPECT_NEAR(WorldOf(it).x, home.x, 1e-3f);
    EXPECT_NEAR(WorldOf(it).y, home.y, 1e-3f) << "back on its bracket";
}

TEST_F(KitchenPlay, ACupboardDoorSwingsAtEachPress) {
    const Ref<SceneObject> door = On(1, "KitchenThings/Cupboard/Door");
    TapThing(door);
    Wait(0.6f);
    // The same turn as -70 degrees.
    EXPECT_NEAR(door->LocalAngles().y, 290, 0.5f);
    TapThing(door);
    Wait(0.6f);
    EXPECT_NEAR(door->LocalAngles().y, 0, 0.5f);
}

/// Every kind of toggle, floor by floor.
class TogglesPlay : public PropsPlay {};

TEST_F(TogglesPlay, EveryKindAnswersATap) {
    EnterFloor(0, false);
    const Ref<SceneObject> van = On(0, "MarketThings/Van");
    BringIntoView(van);
    TapPoint(WorldOf(van) + Vector3(0.3f, 0.8f, 0));
    Wait(1);
    EXPECT_TRUE(van->GetComponent<CarBackdoors>()->m_IsOpened);
    EXPECT_TRUE(van->Find("Collider")->GetComponent<Collider>()->IsEnabled());

    const Ref<SceneObject> drawer = On(0, "GiftShopThings/Drawer2");
    TapThing(drawer);
    EXPECT_TRUE(Shows(drawer->Path() + "/HoldParent"));
    const Ref<SceneObject> jack = On(0, "GiftShopThings/JackInTheBox");
    TapThing(jack);
    EXPECT_TRUE(Shows(jack->Path() + "/Jack"));
    Wait(3.2f);
    EXPECT_FALSE(Shows(jack->Path() + "/Jack"));
    const Ref<SceneObject> sign = On(0, "GiftShopThings/SmileSign");
    TapThing(sign);
    // Read at once after the tap, since the sign is back to its first picture 1.5 s later.
    EXPECT_EQ(sign->GetComponent<SpriteRenderer>()->sprite->name, "props/toggles/wink-sign");
    Wait(1.5f);
    EXPECT_EQ(sign->GetComponent<SpriteRenderer>()->sprite->name, "props/toggles/smile-sign");

    GoHome();
    EnterFloor(3, true);
    const Ref<SceneObject> curtains = On(3, "StageThings/Curtains");
    TapThing(curtains->Find("CurtainLeft/Touch"));
    Wait(1);
    EXPECT_NEAR(curtains->Find("CurtainLeft")->LocalScale().x, 0.25f, 1e-3f);
    EXPECT_NEAR(curtains->Find("CurtainRight")->LocalScale().x, 0.25f, 1e-3f) << "both gather";
    const Ref<SceneObject> disco = On(3, "StageThings/DiscoBall");
    TapThing(disco);
    EXPECT_TRUE(disco->GetComponent<DiscoBallClick>()->m_Enabled);
    EXPECT_TRUE(Shows(disco->Path() + "/Light/Dot1"));
    const Ref<SceneObject> spot = On(3, "StageThings/StageLight");
    // The beam's first state is noted and not assumed, so the check asks just that a tap turns it
    // over.
    const bool lit = Shows(spot->Path() + "/Head/Beam");
    TapThing(spot);
    EXPECT_NE(Shows(spot->Path() + "/Head/Beam"), lit);

    GoHome();
    EnterFloor(1, true);
    const Ref<SceneObject> plant = On(1, "CafeThings/Plant");
    TapThing(plant);
    // Catches the scale in the middle of the wiggle; a longer wait could find the plant at rest
    // again.
    Wait(0.15f);
    EXPECT_GT(plant->LocalScale().x, 1.02f) << "it wiggles";
}

}  // namespace
}  // namespace topsy
