#include "game/core/building/camera_controll.h"
#include "game/core/building/zorder.h"
#include "game/core/objects/gravity_object.h"
#include "game/core/tweens/game_tweens.h"
#include "play_stage.h"

namespace topsy {
namespace {

constexpr std::string_view kCup = R"(
- name: Cup
  at: [8, 3.9]
  components:
    - BoxCollider: {size: [0.5, 0.5], offset: [0, 0.25]}
    - ObjectBottom
    - GravityObject: {m_Mask: [Ground, Counter]}
)";

class Gravity : public PlayStage {
protected:
    void StartWith(std::string_view extra = "") {
        StartPlay(std::string(kCup) + std::string(extra));
        Step();
        Sounds();
    }

    SceneObject& Cup() { return At("App/Building/Floor0/Cup"); }
    GravityObject& CupGravity() { return The<GravityObject>("App/Building/Floor0/Cup"); }

    /// Lets the cup fall from `y` and answers the fall's duration; 0 when it lands at once.
    float FallFrom(float y) {
        Cup().SetPosition({8, y, 0});
        CupGravity().ApplyGravity(true);
        const Ref<TweenPositionY> fall = Cup().GetComponent<TweenPositionY>();
        return fall ? fall->duration : 0;
    }
};

TEST_F(Gravity, AFallTakesATenthOfASecondAUnitWithinItsLimits) {
    StartWith();
    struct Case {
        float height;
        UITweener::Method method;
        float seconds;
    };
    for (const Case c : {Case{3, UITweener::Method::EaseIn, 0.3f}, Case{25, UITweener::Method::EaseIn, 2},
                         Case{0.5f, UITweener::Method::EaseIn, 0.1f}, Case{3, UITweener::Method::BounceIn, 0.6f}}) {
        CupGravity().m_FallMethod = c.method;
        EXPECT_NEAR(FallFrom(0.9f + c.height), c.seconds, 1e-4f) << c.height;
        EXPECT_TRUE(CupGravity().m_IsFalling);
        Step(110);
        EXPECT_FALSE(CupGravity().m_IsFalling);
        EXPECT_NEAR(Cup().Position().y, 0.9f, 1e-4f);
    }
}

TEST_F(Gravity, ALandingSoundsAndCallsBackAlsoWhenItIsAtOnce) {
    StartWith();
    int landings = 0;
    CupGravity().m_HitGroundDelegate = {&CupGravity(), [&] { ++landings; }};
    EXPECT_EQ(FallFrom(0.98f), 0);
    EXPECT_EQ(landings, 1);
    EXPECT_FALSE(CupGravity().m_IsFalling);
    EXPECT_FLOAT_EQ(Cup().Position().y, 0.9f);
    Step();
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));

    FallFrom(2);
    EXPECT_EQ(landings, 1);
    Step(12);
    EXPECT_EQ(landings, 2) << "the callback stays set";
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));
}

TEST_F(Gravity, AThingLetGoJustAboveTheGroundIsSetDownOnItAndOneInTheGroundStays) {
    StartWith(R"(
- {name: Shelf, layer: Counter, at: [8, 2], components: [BoxCollider: {size: [2, 0.1]}]}
)");
    // The room's ground is its lowest 0.9 units, where a thing stands at any depth; the shelf's top is at 2.05.
    for (const auto& [from, to] :
         {std::pair{0.97f, 0.9f}, std::pair{0.5f, 0.5f}, std::pair{2.12f, 2.05f}, std::pair{2.02f, 2.02f}}) {
        EXPECT_EQ(FallFrom(from), 0) << from;
        EXPECT_FLOAT_EQ(Cup().Position().y, to) << from;
        EXPECT_FLOAT_EQ(Cup().Position().z,
                        App::Instance->m_Zorder->GetOrderedPosition(Cup().Position(), ZLayer::Idle, 0).z)
            << "ordered where it stands, " << from;
    }
}

TEST_F(Gravity, AThingThatOverhangsALedgeIsPulledOntoIt) {
    for (const auto& [step, pulled] : {std::pair{0.5f, 0.35f}, std::pair{0.29f, 0.0f}}) {
        StartWith(fmt::format(R"(
- {{name: Shelf, layer: Counter, at: [6.9, {}], components: [BoxCollider: {{size: [2, 0.2]}}]}}
)",
                              0.8f + step));
        Cup().SetPosition({8, 2, 0});
        CupGravity().ApplyGravity(false);
        Step(30);
        EXPECT_NEAR(Cup().Position().x, 8 - pulled, 1e-3f) << step;
        EXPECT_NEAR(Cup().Position().y, 0.9f + step, 1e-3f) << step;
    }
}

TEST_F(Gravity, APickedThingHopsFollowsTheFingerAndFallsWhenLetGo) {
    StartWith();
    Cup().SetPosition({8, 0.5f, 0});
    Press(0, {8, 0.7f, 0});
    EXPECT_TRUE(CupGravity().m_IsDraggable);
    EXPECT_NEAR(Cup().Position().y, 0.7f, 1e-4f) << "it jumps at once";
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));
    Step(15);
    MoveTo(0, {10, 3.7f, 0});
    EXPECT_NEAR(Cup().Position().x, 10, 0.02f);
    EXPECT_NEAR(Cup().Position().y, 3.9f, 0.02f) << "it is carried 0.2 above the finger's grab point";
    EXPECT_LT(Cup().Position().z, -5) << "a carried thing draws in front";
    Lift(0);
    EXPECT_TRUE(CupGravity().m_IsFalling);
    Step(30);
    EXPECT_FALSE(CupGravity().m_IsFalling);
    EXPECT_NEAR(Cup().Position().y, 0.9f, 1e-3f);
    EXPECT_FLOAT_EQ(Cup().Position().z,
                    App::Instance->m_Zorder->GetOrderedPosition(Cup().Position(), ZLayer::Idle, 0).z);
    EXPECT_THAT(Sounds(), testing::ElementsAre("test/Ding"));
}

TEST_F(Gravity, ACaughtThingStaysInTheFinger) {
    StartWith();
    Cup().SetPosition({8, 5, 0});
    CupGravity().ApplyGravity(false);
    Step(2);
    Press(0, Cup().Position() + Vector3(0, 0.2f, 0));
    EXPECT_FALSE(CupGravity().m_IsFalling);
    Step(20);
    EXPECT_GT(Cup().Position().y, 4.5f);
    Lift(0, 40);
    EXPECT_NEAR(Cup().Position().y, 0.9f, 1e-3f);
}

TEST_F(Gravity, AThingWithoutAPickOffsetKeepsItsGrabPoint) {
    StartWith();
    CupGravity().m_PickOffset = Vector3(0);
    Cup().SetPosition({8, 0.5f, 0});
    Press(0, {8.1f, 0.7f, 0});
    Step(15);
    MoveTo(0, {9.1f, 2.7f, 0});
    EXPECT_THAT(Vector2(Cup().Position()), IsNear(Vector2(9, 2.5f)));
    EXPECT_FALSE(Cup().GetComponent<TweenStartDragOffset>());
}

TEST_F(Gravity, AThingInTheCabinRidesItUntilItIsPickedUp) {
    StartWith();
    const Ref<SceneObject> cup = Cup();
    GravityObject& gravity = CupGravity();
    cup->SetPosition({16, 3, 0});
    gravity.ApplyGravity(false);
    Step(30);
    SceneObject& cabin = At("App/Building/Elevator/ElevatorCollider");
    EXPECT_EQ(cup->Parent(), cabin);
    EXPECT_NEAR(cup->Position().y, 1.4f, 1e-3f);
    Press(0, {16, 1.6f, 0});
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0"));
    Lift(0, 30);
}

TEST_F(Gravity, ASceneMayDropAThingAtItsStartSilently) {
    StartPlay(R"(
- name: Cup
  at: [8, 3.9]
  components: [ObjectBottom, GravityObject: {m_DontUseGravityOnStart: false}]
)");
    Step(20);
    EXPECT_NEAR(At("App/Building/Floor0/Cup").Position().y, 0.9f, 1e-3f);
    EXPECT_THAT(Sounds(), testing::IsEmpty());
}

TEST_F(Gravity, AThingMayBeDestroyedWhileItFalls) {
    StartWith();
    FallFrom(5);
    Step(3);
    Destroy(Cup());
    Step(30);
    SUCCEED();
}

}  // namespace
}  // namespace topsy
