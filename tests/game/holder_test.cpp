#include "game/core/objects/gravity_object.h"
#include "game/core/objects/snapper.h"
#include "play_stage.h"

namespace topsy {
namespace {

std::string Cup(std::string_view name, float x) {
    return fmt::format(R"(
- name: {}
  tag: Cup
  at: [{}, 0.5]
  components:
    - BoxCollider: {{size: [0.4, 0.4], offset: [0, 0.2]}}
    - ObjectBottom
    - Snapper
    - GravityObject
)",
                       name, x);
}

constexpr std::string_view kStand = R"(
- name: Stand
  at: [10, 2]
  components:
    - BoxCollider: {size: [2.6, 1], zone: true}
    - SnapperHolder: {m_SnapTags: [Cup], m_CanOrder: false}
)";

class Holders : public PlayStage {
protected:
    void StartWith(std::string_view things) {
        StartPlay(things);
        Step();
    }

    Ref<SceneObject> Thing(std::string_view name) { return World::Find("App/Building/Floor0/" + std::string(name)); }
    SnapperHolder& Stand() { return The<SnapperHolder>("App/Building/Floor0/Stand"); }

    /// Carries a thing by its origin until the thing itself stands at `to`, and lets it go there.
    void Carry(Ref<SceneObject> thing, Vector3 to) {
        Press(0, thing->Position());
        Step(15);
        MoveTo(0, to - Vector3(0, 0.4f, 0), 5);
        Lift(0);
    }
};

TEST_F(Holders, TakeWhatIsLetGoWithinReach) {
    for (const auto& [dx, taken] : {std::pair{0.9f, true}, std::pair{1.1f, false}}) {
        StartWith(Cup("Cup", 7) + std::string(kStand));
        const Ref<SceneObject> cup = Thing("Cup");
        Carry(cup, {10 + dx, 2, 0});
        Step(25);
        EXPECT_EQ(cup->Parent() == At("App/Building/Floor0/Stand"), taken) << dx;
        EXPECT_EQ(Stand().m_HoldingObject, taken);
        if (taken) {
            EXPECT_THAT(cup->Position(), IsNear(Vector3(10, 2, Stand().Object().Position().z - 0.1f)));
            EXPECT_FALSE(cup->GetComponent<GravityObject>()->m_UseGravity);
        } else {
            EXPECT_NEAR(cup->Position().y, 0.9f, 1e-3f);
        }
    }
}

TEST_F(Holders, TakeWhatLayAgainstThemBeforeItWasPickedUp) {
    StartWith(Cup("Cup", 8.6f) + R"(
- name: Stand
  at: [10, 1.2]
  components:
    - BoxCollider: {size: [2.6, 1.2], zone: true}
    - SnapperHolder: {m_SnapTags: [Cup], m_CanOrder: false}
)");
    const Ref<SceneObject> cup = Thing("Cup");
    Step(5);
    ASSERT_FALSE(Stand().m_HoldingObject) << "out of reach where it lies";
    Carry(cup, {10.2f, 1.2f, 0});
    Step(25);
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0/Stand"));
}

TEST_F(Holders, LetGoOfWhatIsPickedUpAndTakeItBack) {
    StartWith(Cup("Cup", 7) + std::string(kStand));
    const Ref<SceneObject> cup = Thing("Cup");
    Carry(cup, {10.2f, 2, 0});
    Step(25);
    Press(0, cup->Position());
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0"));
    EXPECT_FALSE(Stand().m_HoldingObject);
    Lift(0, 25);
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0/Stand")) << "let go at once, it snaps back";

    Press(0, cup->Position());
    MoveTo(0, {5, 2, 0}, 10);
    Lift(0, 30);
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0"));
    EXPECT_TRUE(cup->GetComponent<GravityObject>()->m_UseGravity);
    EXPECT_NEAR(cup->Position().y, 0.9f, 1e-3f);
}

TEST_F(Holders, HoldOneThingAtATime) {
    StartWith(Cup("Cup", 7) + Cup("Mug", 12) + std::string(kStand));
    Carry(Thing("Cup"), {10, 2, 0});
    Step(25);
    const Ref<SceneObject> mug = Thing("Mug");
    Carry(mug, {10.3f, 2, 0});
    Step(40);
    EXPECT_EQ(mug->Parent(), At("App/Building/Floor0"));
    EXPECT_NEAR(mug->Position().y, 0.9f, 1e-3f);
}

TEST_F(Holders, NeverTakeWhatCarriesThem) {
    StartWith(R"(
- name: Tray
  tag: Cup
  at: [7, 0.5]
  components: [BoxCollider: {size: [1.2, 0.2], offset: [0, 0.1]}, ObjectBottom, Snapper, GravityObject]
  children:
    - {name: Stand, at: [0, 0.3], components: [BoxCollider: {size: [1, 0.6], zone: true}, SnapperHolder: {m_SnapTags: [Cup], m_CanOrder: false}]}
)");
    const Ref<SceneObject> tray = Thing("Tray");
    Carry(tray, {9, 2, 0});
    Step(30);
    EXPECT_EQ(tray->Parent(), At("App/Building/Floor0"));
    EXPECT_FALSE(The<SnapperHolder>("App/Building/Floor0/Tray/Stand").m_HoldingObject);
}

TEST_F(Holders, WithoutTagsTakeThingsByName) {
    StartWith(Cup("Cup", 7) + Cup("Lid", 12) + R"(
- name: Stand
  at: [10, 2]
  components: [BoxCollider: {size: [2.6, 1], zone: true}, SnapperHolder: {m_SnapName: Lid, m_CanOrder: false}]
)");
    const Ref<SceneObject> cup = Thing("Cup");
    Carry(cup, {10, 2, 0});
    Step(30);
    EXPECT_EQ(cup->Parent(), At("App/Building/Floor0"));
    const Ref<SceneObject> lid = Thing("Lid");
    Carry(lid, {10, 2, 0});
    Step(30);
    EXPECT_EQ(lid->Parent(), At("App/Building/Floor0/Stand"));
}

TEST_F(Holders, ShowTheirSceneThingFromTheStartAndAreFreedWhenItIsGone) {
    StartWith(Cup("Cup", 7) + R"(
- name: Stand
  at: [10, 2]
  components:
    - BoxCollider: {size: [2.6, 1], zone: true}
    - SnapperHolder: {m_SnapTags: [Cup], m_CanOrder: false, m_SnapObject: ../Cup}
)");
    Sounds();
    Step(25);
    const Ref<SceneObject> cup = Thing("Stand/Cup");
    ASSERT_TRUE(cup);
    EXPECT_THAT(Vector2(cup->Position()), IsNear(Vector2(10, 2)));
    EXPECT_THAT(Sounds(), testing::IsEmpty());
    Destroy(cup);
    Step(2);
    EXPECT_FALSE(Stand().m_HoldingObject);
}

}  // namespace
}  // namespace topsy

namespace topsy {
namespace {

TEST_F(Holders, AHolderForNearThingsTakesOnlyWhatIsLetGoCloseBy) {
    for (const auto& [dx, taken] : {std::pair{0.5f, true}, std::pair{0.8f, false}}) {
        StartWith(Cup("Cup", 7) + R"(
- name: Stand
  at: [10, 2]
  components:
    - BoxCollider: {size: [2.6, 1], zone: true}
    - SnapperHolderDistance: {m_SnapTags: [Cup], m_CanOrder: false, m_MinDistance: 0.6}
)");
        const Ref<SceneObject> cup = Thing("Cup");
        Carry(cup, {10 + dx, 2, 0});
        Step(30);
        EXPECT_EQ(cup->Parent() == At("App/Building/Floor0/Stand"), taken) << dx;
        if (!taken) continue;
        Press(0, cup->Position());
        MoveTo(0, {5, 2, 0}, 10);
        Lift(0, 30);
        EXPECT_EQ(cup->Parent(), At("App/Building/Floor0"));
        EXPECT_TRUE(cup->GetComponent<GravityObject>()->m_CanOrder);
    }
}

}  // namespace
}  // namespace topsy
