#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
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
    static Ref<SceneObject> On(int floor, std::string_view path) {
        return Find(fmt::format("App/Building/Floor{}/{}", floor, path));
    }
    /// A finger comes down on that point of the world, through the building's camera, and is lifted.
    void TapPoint(Vector3 world) { TapPixel(PixelOf(world)); }
    /// Carries the thing until its origin is at that point of the world.
    void CarryTo(const Ref<SceneObject>& thing, Vector3 to) {
        BringIntoView(thing);
        const Vector2 grip = Reach(thing) - PixelOf(WorldOf(thing));
        Drag(thing, PixelOf(to) + grip + Vector2(0, 0.2f * 120));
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
    EXPECT_LE(WorldOf(ball).y, At(3, 0, 0.91f).y) << "it fell through to the floor";
    EXPECT_FALSE(ball->GetComponent<GravityObject>()->m_IsFalling);
}

TEST_F(GymPlay, TheHulaHoopLiesFlatAndTheStickSwingsWhileHeld) {
    const Ref<SceneObject> hoop = Thing("HulaHoop");
    CarryTo(hoop, WorldOf(hoop) + Vector3(1.2f, 0, 0));
    EXPECT_NEAR(hoop->LocalScale().y, Circle::kLyingScale.y, 1e-3f);

    const Ref<SceneObject> stick = Thing("Stick");
    BringIntoView(stick);
    driver_->Down(0, Reach(stick));
    Wait(0.3f);
    EXPECT_NEAR(stick->LocalAngles().z, 25, 1e-3f);
    driver_->Up(0);
    Wait(1.5f);
    EXPECT_NEAR(stick->LocalAngles().z, 0, 1e-3f);
}

TEST_F(GymPlay, ThePuckLiesFlatOnTheFloorAndTheRopeComesOffItsHookAndGoesBack) {
    const Ref<SceneObject> puck = Thing("Puck");
    puck->SetAngles({0, 0, 30});
    CarryTo(puck, At(3, 6.5f, 0.4f));
    EXPECT_NEAR(puck->Angles().z, 0, 1e-3f) << "flat on the boards";

    const Ref<SceneObject> rope = Thing("RopeHolder/Rope");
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

TEST_F(GymPlay, ALampGoesOutAndOnAgain) {
    const Ref<SceneObject> lamp = On(3, "Gym/Lamps/Lamp");
    Heard();
    TapThing(lamp);
    EXPECT_FALSE(lamp->Find("Light")->IsActive());
    TapThing(lamp);
    EXPECT_TRUE(lamp->Find("Light")->IsActive());
    EXPECT_THAT(Heard(), testing::IsSupersetOf({"game/LightOff", "game/LightOn"}));
}

class SalonPlay : public PropsPlay {
protected:
    void SetUp() override { EnterFloor(2, true); }
    static Ref<SceneObject> Thing(std::string_view name) { return On(2, "SalonThings/" + std::string(name)); }
};

TEST_F(SalonPlay, TheBackdropCyclesAndThePrintShowsWhatTheLensSawAndIsCarriedOff) {
    const Ref<SceneObject> backdrop = Thing("PhotoBackdrop");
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
    TapThing(On(0, "Elevator/CallButtons/Button3"));
    Wait(4);
    EXPECT_EQ(driver_->App().currentFloor(), 3);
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
    CarryTo(it, home + Vector3(0.2f, 0, 0));
    EXPECT_NEAR(WorldOf(it).x, home.x, 1e-3f);
    EXPECT_NEAR(WorldOf(it).y, home.y, 1e-3f) << "back on its bracket";
}

TEST_F(KitchenPlay, ACupboardDoorSwingsAtEachPress) {
    const Ref<SceneObject> door = On(1, "KitchenThings/Cupboard/Door");
    TapThing(door);
    Wait(0.6f);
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
    const bool lit = Shows(spot->Path() + "/Head/Beam");
    TapThing(spot);
    EXPECT_NE(Shows(spot->Path() + "/Head/Beam"), lit);

    GoHome();
    EnterFloor(1, true);
    const Ref<SceneObject> plant = On(1, "CafeThings/Plant");
    TapThing(plant);
    Wait(0.15f);
    EXPECT_GT(plant->LocalScale().x, 1.02f) << "it wiggles";
}

}  // namespace
}  // namespace topsy
